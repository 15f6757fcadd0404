'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { ADDON } = require('./support/addon');
const { fails, notAString, throwsSame } = require('./support/checks');

const { decodeHeader } = require(ADDON);

const named = (name) => Object.defineProperty(() => {}, 'name', { value: name });
const throwing = (thrown) => ({
  toJSON() {
    throw thrown;
  },
});

function caught(value) {
  try {
    decodeHeader(value);
  } catch (error) {
    return error;
  }
}

test('a value that is not a string is described', () => {
  for (const [value, description] of [
    [undefined, 'Undefined'],
    [null, 'Null'],
    [true, 'Boolean true '],
    [1e21, 'Number 1e+21 '],
    [Symbol('s'), 'Symbol'],
    [1n, 'Unknown'],
    [{ a: [1, '{}'] }, 'Object {"a":[1,"{}"]}'],
    [new String('a.b.c'), 'Object "a.b.c"'],
    [{ toJSON() {} }, 'Undefined'],
    [named('f'), 'function f(..) '],
    [named(''), 'function anonymous(..) '],
    [named(7), 'Number 7 '],
  ]) {
    fails(() => decodeHeader(value), 'StringExpected', notAString(description));
  }
});

test('a description that would never end is cut short', (t) => {
  const ouroboros = named('');
  Object.defineProperty(ouroboros, 'name', { value: ouroboros });
  fails(() => decodeHeader(ouroboros), 'StringExpected', notAString('Function'));

  const stringify = t.mock.method(JSON, 'stringify', () => ({}));
  const error = caught({});
  stringify.mock.restore();
  assert.equal(error.code, 'StringExpected');
});

test('an Error thrown while describing reaches the caller itself', () => {
  const looping = new TypeError('loop');
  looping.cause = looping;
  const hostile = Object.defineProperty(new Error(), 'cause', { get: assert.fail });
  hostile.toString = assert.fail;
  for (const error of [looping, hostile]) throwsSame(() => decodeHeader(throwing(error)), error);
  assert.throws(() => decodeHeader({ big: 1n }), TypeError);
});

test('any other thrown value becomes a GenericFailure that keeps its cause', () => {
  fails(() => decodeHeader(throwing('text')), 'GenericFailure', 'text');
  fails(() => decodeHeader(throwing(Symbol())), 'GenericFailure', /without a string form/);

  const looping = {};
  looping.cause = looping;
  assert.equal(caught(throwing(looping)).cause, looping);
  assert.equal(caught(throwing({ cause: 0 })).cause, 0);
  assert.ok(!('cause' in caught(throwing({ cause: null }))));
});
