'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { ADDON, builtFile } = require('./support/addon');
const checks = require('./support/checks');
const { manyMembers, nestedArrays, partsOf } = require('./support/tokens');

const { fails, growsWithSize, notAString, spyOn, throwsSame, withThrowingGetter } = checks;
const { decodeHeader, signSync, verifySync } = require(ADDON);

const payloadOf = (claims) => partsOf(signSync(claims, 'k')).payload;
const headerOf = (header) => partsOf(signSync({}, 'k', header)).header;

test('the JSON text of each kind of claim', () => {
  for (const [value, text] of [
    [[null, true, false, [], {}], '[null,true,false,[],{}]'],
    [[-0, 4294967295, -2147483648], '[0,4294967295,-2147483648]'],
    [[4294967296, -2147483649, 1e15], '[4294967296.0,-2147483649.0,1000000000000000.0]'],
    [[1.5, 12345678.9, 0.1 + 0.2, 0.000025], '[1.5,12345678.9,0.30000000000000004,0.000025]'],
    [[1e16, 1e-6, -1.5e-7, 5e-324], '[1e+16,1e-6,-1.5e-7,5e-324]'],
    [Number.MAX_VALUE, '1.7976931348623157e+308'],
    ['"\\/\b\t\n\f\r\0\x1b\x7fé😀', '"\\"\\\\/\\b\\t\\n\\f\\r\\u0000\\u001b\x7fé😀"'],
    [{ b: 1, a: undefined, 10: 2, 2: 3 }, '{"2":3,"10":2,"b":1}'],
    [{ __proto__: { inherited: 1 }, own: 2, [Symbol()]: 3 }, '{"own":2,"inherited":1}'],
    [[new Date(), new Uint8Array([7])], '[{},{"0":7}]'],
    [{ 'a\ud800': '\udc00', 'b\0c': 1 }, '{"a\ufffd":"\ufffd","b\\u0000c":1}'],
  ]) {
    assert.equal(payloadOf({ iat: 1, value }), `{"iat":1,"value":${text}}`);
  }
});

test('"iat" is appended only where there is none', () => {
  assert.equal(payloadOf({ iat: null }), '{"iat":null}');
  for (const [claims, others] of [
    [{ iat: undefined, IAT: 1 }, '"IAT":1,'],
    ['ab', '"0":"a","1":"b",'],
    [5, ''],
  ]) {
    const before = Math.floor(Date.now() / 1000);
    const [, rest, iat] = payloadOf(claims).match(/^\{(.*)"iat":(\d+)\}$/);
    assert.equal(rest, others);
    assert.ok(before <= iat && iat <= Date.now() / 1000);
  }
});

test('claims that JSON cannot hold are refused, before the key is looked at', () => {
  for (const [value, message] of [
    [[undefined], /^undefined cannot be represented/],
    [new Array(1e9), /^undefined cannot be represented/],
    [Symbol(), /symbols cannot be represented/],
    [{ toJSON() {} }, /functions cannot be represented/],
    [require(builtFile('helper')).createExternal(), /^External .* cannot be represented/],
    [1n, /any other kind cannot be represented/],
    [NaN, /cannot be converted to a JSON number/],
    [[{ deep: -Infinity }], /cannot be converted to a JSON number/],
  ]) {
    fails(() => signSync({ value }, 42), 'InvalidArg', message);
  }
  assert.throws(() => signSync(null, 'k'), TypeError);
  throwsSame(() => signSync({ a: withThrowingGetter({}, 'b', 7) }, 'k'), 7);
});

test('claims nest as deep as they can be read back, and no deeper', () => {
  const nested = (depth) => ({ iat: 1, exp: 4e9, deep: JSON.parse(nestedArrays(depth - 1)) });
  assert.deepEqual(verifySync(signSync(nested(127), 'k'), 'k'), nested(127));
  const cyclic = {};
  cyclic.self = cyclic;
  for (const claims of [nested(128), cyclic]) {
    fails(() => signSync(claims, 'k'), 'InvalidArg', /cyclic or nested more than 127 levels/);
  }
});

test('cost grows with the number of claims, not its square', () => {
  growsWithSize((size) => {
    const claims = JSON.parse(`{${manyMembers(size)}}`);
    return () => signSync(claims, 'k');
  });
});

test('a key is the UTF-8 of a string or the bytes that a Uint8Array views', () => {
  const sign = (key, header) => signSync({ iat: 1 }, key, header);
  const bytes = new Uint8Array(Buffer.from('..é\0x..'));
  assert.equal(sign(bytes.subarray(2, -2)), sign('é\0x'));
  assert.notEqual(sign('é\0x'), sign('é\0y'));
  assert.equal(sign(new Uint8Array()), sign(''));

  const { buffer } = bytes;
  const others = [buffer, new DataView(buffer), new Uint8ClampedArray(1), new Int8Array(1)];
  for (const key of [undefined, 42, new String('k'), ...others]) {
    fails(() => sign(key, { keyId: 1 }), 'InvalidArg', /types: string, Uint8Array, $/, key);
  }

  const expected = sign(bytes);
  const saboteur = {
    get keyId() {
      structuredClone(bytes.fill(0).buffer, { transfer: [buffer] });
    },
  };
  assert.equal(sign(bytes, saboteur), expected);
});

test('header fields are read once each, and written in the same order', () => {
  const header = {
    ...{ algorithm: 'HS512', contentType: 'a"', jsonKeyUrl: 'b', keyId: '', x5Url: 'c' },
    ...{ x5CertChain: ['d', 'e'], x5CertThumbprint: 'f', x5TS256CertThumbprint: 'g' },
  };
  const { log, object } = spyOn(Object.fromEntries(Object.entries(header).reverse()));
  assert.equal(
    headerOf(object),
    '{"typ":"JWT","alg":"HS512","cty":"a\\"","jku":"b","kid":"","x5u":"c",' +
      '"x5c":["d","e"],"x5t":"f","x5t#S256":"g"}',
  );
  assert.deepEqual(log, Object.keys(header));
  assert.deepEqual(decodeHeader(signSync({}, 'k', header)), header);

  assert.match(headerOf({ __proto__: { x5CertChain: [] } }), /"HS256","x5c":\[\]\}$/);
  for (const empty of [undefined, null, 'HS512', { alg: 'HS512', keyId: undefined }]) {
    assert.equal(headerOf(empty), '{"typ":"JWT","alg":"HS256"}');
  }
});

test('a bad header field is named', () => {
  const noEnum = 'Failed to convert napi value into enum `Algorithm`.';
  const noMatch = (quoted) =>
    `value \`${quoted}\` does not match any variant of enum \`Algorithm\``;
  const unprintable = withThrowingGetter({}, 'a', 'thrown');
  for (const [field, value, code, message] of [
    ['algorithm', 'hs256', 'InvalidArg', noMatch('"hs256"')],
    ['algorithm', 'HS256\0', 'InvalidArg', noMatch('"HS256\\0"')],
    ['algorithm', '"\\\t\n\r\'é', 'InvalidArg', noMatch(String.raw`"\"\\\t\n\r'é"`)],
    ['algorithm', '\x7f\u0301\u202e', 'InvalidArg', noMatch('"\\u{7f}\\u{301}\\u{202e}"')],
    ['algorithm', null, 'StringExpected', `${noEnum} StringExpected, ${notAString('Null')}`],
    ['algorithm', unprintable, 'GenericFailure', `${noEnum} GenericFailure, thrown`],
    ['algorithm', withThrowingGetter({}, 'a', ''), 'GenericFailure', `${noEnum} GenericFailure`],
    ['contentType', unprintable, 'GenericFailure', 'thrown'],
    ['keyId', null, 'StringExpected', notAString('Null')],
    ['x5CertChain', 'a', 'ArrayExpected', 'Failed to get Array length'],
    ['x5CertChain', ['a', 1], 'StringExpected', notAString('Number 1 ')],
    ['x5CertChain', new Array(1e9), 'StringExpected', notAString('Undefined')],
  ]) {
    fails(() => headerOf({ [field]: value }), code, `${message} on Header.${field}`);
  }

  const error = new RangeError();
  const { log, object } = spyOn(withThrowingGetter({}, 'keyId', error));
  throwsSame(() => headerOf(object), error);
  assert.equal(log.at(-1), 'keyId');
});
