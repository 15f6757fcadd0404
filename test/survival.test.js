'use strict';

// Each test runs in a process of its own, which must end cleanly.

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { IS_EMULATED, IS_SANITIZED, builtFile } = require('./support/addon');
const { inChild } = require('./support/checks');
const { keysFor } = require('./support/reference');
const { nestedArrays } = require('./support/tokens');

const RSA_KEY = keysFor('RS256').privateKey;
const ROUNDS = IS_EMULATED ? 2 : 10;

test('process.exit() while RSA work is running', () => {
  function main(file, key, waits) {
    const { sign } = require(file);
    const calls = Array.from({ length: 40 }, () => sign({}, key, { algorithm: 'PS256' }));
    if (!waits) process.exit(0);
    calls[0].then(() => process.exit(0));
  }
  for (let round = 0; round < ROUNDS; round++) inChild(main, { args: [RSA_KEY, round % 2] });
});

test('workers terminated with work queued', () => {
  async function main(file, key, rounds, alsoInMain) {
    const { once } = require('node:events');
    const { Worker } = require('node:worker_threads');
    function work(file, key) {
      const { sign, signSync, verify } = require(file);
      const controller = new AbortController();
      for (let i = 0; i < 30; i++) {
        sign({}, Buffer.from(key), { algorithm: 'RS256' }, controller.signal).catch(() => {});
        verify(signSync({ exp: i % 2 ? 4e9 : 0 }, 'k'), 'k').catch(() => {});
      }
      require('node:worker_threads').parentPort.postMessage('queued');
      for (;;) signSync({ busy: true }, 'k');
    }
    if (alsoInMain) require(file);
    for (let round = 0; round < rounds; round++) {
      const worker = new Worker(`(${work})(...${JSON.stringify([file, key])})`, { eval: true });
      await once(worker, 'message');
      await worker.terminate();
    }
  }
  for (const alsoInMain of [false, true]) inChild(main, { args: [RSA_KEY, ROUNDS, alsoInMain] });
});

test('a getter or toJSON that never returns can still be stopped', () => {
  async function main(file) {
    const assert = require('node:assert/strict');
    const { once } = require('node:events');
    const { Worker } = require('node:worker_threads');
    const catching = (call) => `try { require(${JSON.stringify(file)}).${call} } catch {}`;

    const getter = catching('signSync({ get a() { for (;;); } }, "k")');
    const run = () => require('node:vm').runInThisContext(getter, { timeout: 50 });
    require(file);
    assert.throws(run, { code: 'ERR_SCRIPT_EXECUTION_TIMEOUT' });

    const spin = 'require("node:worker_threads").parentPort.postMessage(0); for (;;);';
    const source = `for (;;) ${catching(`decodeHeader({ toJSON() { ${spin} } })`)}`;
    const worker = new Worker(source, { eval: true });
    await once(worker, 'message');
    await worker.terminate();
  }
  inChild(main);
});

test('a signal is collected before its tasks end, and a key only after', () => {
  async function main(file, helperFile) {
    const assert = require('node:assert/strict');
    const { setImmediate: turn } = require('node:timers/promises');
    const helper = require(helperFile);
    const collect = () => turn().then(gc).then(turn);
    function start() {
      const [key, signal] = [new Uint8Array(1), {}];
      return [require(file).sign({}, key, null, signal), new WeakRef(key), new WeakRef(signal)];
    }
    helper.holdThread();
    const [call, key, signal] = start();
    await collect();
    const whileQueued = [key.deref() !== undefined, signal.deref() !== undefined];
    helper.releaseThreads();
    assert.deepEqual(whileQueued, [true, false]);
    await call;
    await collect();
    assert.equal(key.deref(), undefined);
  }
  const env = { UV_THREADPOOL_SIZE: '1' };
  inChild(main, { args: [builtFile('helper')], env, flags: ['--expose-gc'] });
});

const realFrames = { skip: IS_SANITIZED && 'the sanitizer makes every frame several times larger' };

test("the deepest claims, from a worker's last bit of stack", realFrames, () => {
  function main(file, deepest) {
    function work(file, deepest) {
      const { signSync, verifySync } = require(file);
      const claims = { exp: 4e9, deep: JSON.parse(deepest) };
      (function descend() {
        try {
          descend();
        } catch {
          verifySync(signSync(claims, 'k'), 'k');
        }
      })();
    }
    const { Worker } = require('node:worker_threads');
    new Worker(`(${work})(...${JSON.stringify([file, deepest])})`, { eval: true });
  }
  const objects = `${'{"a":'.repeat(126)}1${'}'.repeat(126)}`;
  for (const deepest of [nestedArrays(126), objects]) inChild(main, { args: [deepest] });
});

// Enough objects for a collection to start at the bottom, which Node 24 and later survive only
// near the JavaScript stack.
test('deep claims that allocate, at the end of the stack', realFrames, () => {
  function main(file, name, open, close, enough) {
    const assert = require('node:assert/strict');
    const addon = require(file);
    const objects = JSON.stringify(Array(20_000).fill({ a: 'b' }));
    const claims = { exp: 4e9, deep: JSON.parse(open.repeat(123) + objects + close.repeat(123)) };
    const input = name === 'signSync' ? claims : addon.signSync(claims, 'k');
    const thrown = new Set();
    let successes = 0;
    (function descend() {
      try {
        descend();
      } catch {}
      if (successes === enough) return;
      try {
        addon[name](input, 'k');
        successes++;
      } catch (error) {
        thrown.add(error.name);
      }
    })();
    assert.deepEqual([successes, ...thrown], [enough, 'RangeError']);
  }
  const enough = IS_EMULATED ? 2 : 60;
  for (const name of ['signSync', 'verifySync']) {
    inChild(main, { args: [name, '[', ']', enough] });
    inChild(main, { args: [name, '{"a":', '}', enough] });
  }
});

test('whatever its names, a result takes at most 40 times the length of its token', () => {
  async function main(file, element) {
    const addon = require(file);
    const segment = (text) => Buffer.from(text).toString('base64url');
    const payload = `{"x":[${Array(Math.ceil(100_000 / element.length)).fill(element)}]}`;
    const token = `${segment('{"alg":"HS256"}')}.${segment(payload)}.`;
    const results = [];
    const heapUsed = () => (gc(), process.memoryUsage().heapUsed);
    for (const name of ['verifySync', 'verify']) {
      const before = heapUsed();
      results.push(await addon[name](token, '', { validateSignature: false }));
      const times = (heapUsed() - before) / token.length;
      require('node:assert').ok(times <= 40, `${name}: ${times} times for ${element}`);
    }
  }
  for (const element of ['{"a":0,"1023":0}', `${'{"999":'.repeat(10)}0${'}'.repeat(10)}`]) {
    inChild(main, { args: [element], flags: ['--expose-gc'] });
  }
});

const skip = (IS_SANITIZED || IS_EMULATED) && 'the resident set says little here';

test('memory is flat over a million calls, on one signal or on one each', { skip }, (t) => {
  async function main(file, isShared) {
    const { sign } = require(file);
    const { signal } = new AbortController();
    const call = () => sign({}, 'k', null, isShared ? signal : {});
    async function residentAfter(calls) {
      for (let done = 0; done < calls; done += 200) {
        await Promise.all(Array.from({ length: 200 }, call));
      }
      return process.memoryUsage.rss();
    }
    const warm = await residentAfter(300_000);
    console.log((await residentAfter(1_000_000)) - warm);
  }
  for (const isShared of [true, false]) {
    const megabytes = inChild(main, { args: [isShared] }).stdout / 1e6;
    t.diagnostic(`the resident set grew by ${megabytes.toFixed(1)} MB`);
    assert.ok(megabytes < 20);
  }
});
