'use strict';

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const { inspect } = require('node:util');
const { ADDON } = require('./addon');

/** Asserts that `call` throws an Error with this code and message, a text or a pattern. */
function fails(call, code, message, input) {
  const label = inspect(input ?? String(call), { maxStringLength: 200 });
  assert.throws(
    call,
    (error) => {
      assert.ok(error instanceof Error, label);
      const matches = message instanceof RegExp && message.test(error.message);
      assert.deepEqual(
        { label, code: error.code, message: error.message },
        { label, code, message: matches ? error.message : message },
      );
      return true;
    },
    label,
  );
}

/** Asserts that `call` throws this very value. */
function throwsSame(call, expected) {
  assert.throws(call, (thrown) => thrown === expected);
}

/** The message for a value that is not a string. */
const notAString = (description) =>
  `Failed to convert JavaScript value \`${description}\` into a native string`;

/** Runs `main(addonFile, ...args)` in a new process, which must end cleanly. Gives its output. */
function inChild(main, { args = [], env = {}, flags = [] } = {}) {
  const source = `(${main})(...${JSON.stringify([ADDON, ...args])})`;
  const child = spawnSync(process.execPath, [...flags, '-e', source], {
    env: { ...process.env, ...env },
    encoding: 'utf8',
  });
  assert.deepEqual([child.status, child.signal], [0, null], child.stderr);
  return child;
}

function processorTime(call) {
  const times = Array.from({ length: 3 }, () => {
    const start = process.cpuUsage();
    call();
    const { user, system } = process.cpuUsage(start);
    return user + system;
  });
  return Math.min(...times);
}

/** Ten times the size must cost far less than a hundred times. `prepare(size)` gives the call. */
function growsWithSize(prepare) {
  const small = prepare(10_000);
  const tenSmall = processorTime(() => Array.from({ length: 10 }, small));
  const ratio = (10 * processorTime(prepare(100_000))) / tenSmall;
  assert.ok(ratio < 45, `ten times the size cost ${ratio} times as much`);
}

module.exports = { fails, growsWithSize, inChild, notAString, throwsSame };
