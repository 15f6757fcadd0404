'use strict';

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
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

/** An object that logs every trap, and gives `values` for its properties. */
function spyOn(values) {
  const log = [];
  const trap = (name) => (target, key) => {
    log.push(name === 'get' ? key : `trap ${name}`);
    return Reflect[name](target, key);
  };
  return { log, object: new Proxy(values, new Proxy({}, { get: (_, name) => trap(name) })) };
}

/** Gives `object` a getter that throws `thrown`. */
function withThrowingGetter(object, name, thrown) {
  const get = () => {
    throw thrown;
  };
  return Object.defineProperty(object, name, { get, enumerable: true });
}

/** A new folder that is removed after the test. */
function temporaryFolder(t) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tokenseal-'));
  t.after(() => fs.rmSync(folder, { recursive: true }));
  return folder;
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
    timeout: 300_000,
    killSignal: 'SIGKILL',
  });
  assert.deepEqual([child.status, child.signal], [0, null], child.stderr);
  return child;
}

function processorTime(call) {
  const start = process.cpuUsage();
  call();
  const { user, system } = process.cpuUsage(start);
  return user + system;
}

/**
 * Ten times the size must cost far less than a hundred times. `prepare(size)` gives the call.
 * A busy machine only ever adds time, so the least of several tries is what counts.
 */
function growsWithSize(prepare) {
  const [small, large] = [prepare(10_000), prepare(100_000)];
  let [tenSmall, oneLarge] = [Infinity, Infinity];
  for (let tries = 1; tries <= 12; tries++) {
    tenSmall = Math.min(
      tenSmall,
      processorTime(() => Array.from({ length: 10 }, small)),
    );
    oneLarge = Math.min(oneLarge, processorTime(large));
    if (tries > 1 && oneLarge < 5 * tenSmall) return;
  }
  assert.fail(`ten times the size cost ${(10 * oneLarge) / tenSmall} times as much`);
}

module.exports = {
  fails,
  growsWithSize,
  inChild,
  notAString,
  spyOn,
  temporaryFolder,
  throwsSame,
  withThrowingGetter,
};
