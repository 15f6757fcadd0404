'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { ADDON, IS_EMULATED, builtFile } = require('./support/addon');
const { fails, throwsSame } = require('./support/checks');
const { SECRET, keysFor } = require('./support/reference');
const { ALGORITHMS, VALID, partsOf, tokenOf } = require('./support/tokens');

const { sign, signSync, verify, verifySync } = require(ADDON);
const helper = require(builtFile('helper'));

const POOL_SIZE = Number(process.env.UV_THREADPOOL_SIZE ?? 4);
const TOKEN = signSync(VALID, SECRET);
const ABORTED = { code: 'Cancelled', message: 'AbortError', name: 'AbortError' };

const signWith = (signal) => sign(VALID, SECRET, null, signal);
const verifyWith = (signal) => verify(TOKEN, SECRET, null, signal);

/** Runs `body` while `count` pool threads are held. With all held, what it queues stays queued. */
function holdingThreads(body, count = POOL_SIZE) {
  for (let i = 0; i < count; i++) helper.holdThread();
  try {
    return body();
  } finally {
    helper.releaseThreads();
  }
}

test('thousands of calls in flight give what the synchronous forms give', async () => {
  async function roundTrip(algorithm, iat) {
    const { privateKey, publicKey } = keysFor(algorithm);
    const [claims, options] = [{ ...VALID, iat }, { algorithms: [algorithm] }];
    const token = await sign(claims, privateKey, { algorithm });
    if (!algorithm.startsWith('PS'))
      assert.equal(token, signSync(claims, privateKey, { algorithm }));
    assert.deepEqual(verifySync(token, publicKey, options), claims);
    assert.deepEqual(await verify(token, Buffer.from(publicKey), options), claims);
  }
  const length = IS_EMULATED ? 240 : 2400;
  await Promise.all(Array.from({ length }, (_, i) => roundTrip(ALGORITHMS[i % 12], i)));
  assert.match(partsOf(await sign({}, new Uint8Array())).payload, /^\{"iat":\d+\}$/);
});

test('a bad argument throws at once, and a failure of the work rejects', async () => {
  const signal = {};
  fails(() => sign({ a: NaN }, 1), 'InvalidArg', /JSON number/);
  fails(() => sign({}, Buffer.of(1), { keyId: 1 }, signal), 'StringExpected', /Header.keyId$/);
  fails(() => verify(1, SECRET), 'StringExpected', /Number 1/);
  fails(() => verify(TOKEN, 1, null, signal), 'InvalidArg', /none of the accepted types/);
  assert.deepEqual(signal, {});

  const badKey = { code: 'InvalidArg', message: 'InvalidKeyFormat' };
  await assert.rejects(sign({}, 'bad', { algorithm: 'RS256' }), badKey);
  await assert.rejects(verify(TOKEN, 'bad', { algorithms: ['EdDSA'] }), badKey);
  const expired = { code: 'GenericFailure', message: 'ExpiredSignature' };
  await assert.rejects(verify(tokenOf({ exp: 0 }), SECRET), expired);
});

test('an exception while the result is built rejects, as it would be thrown', async () => {
  const index = 9999; // beyond any array of Node's own
  const token = tokenOf({ ...VALID, list: Array(index + 1).fill(0) });
  const set = () => assert.fail('setter');
  Object.defineProperty(Array.prototype, index, { set, configurable: true });
  const outcome = await verify(token, SECRET).catch((error) => error);
  delete Array.prototype[index];
  assert.equal(outcome.message, 'setter');
});

test('the bytes of a key are taken during the call', async () => {
  const key = new Uint8Array(Buffer.from(SECRET));
  const calls = holdingThreads(() => {
    const queued = [sign(VALID, key), verify(TOKEN, key)];
    structuredClone(key.fill(0).buffer, { transfer: [key.buffer] });
    return queued;
  });
  assert.deepEqual(await Promise.all(calls), [TOKEN, VALID]);
});

test('a detached key is refused at once, and not taken for the empty secret', () => {
  const key = new Uint8Array(Buffer.from(SECRET));
  structuredClone(key, { transfer: [key.buffer] });
  const forged = tokenOf(VALID, 'HS256', '');
  for (const [call, input] of [
    [signSync, VALID],
    [sign, VALID],
    [verifySync, forged],
    [verify, forged],
  ]) {
    fails(() => call(input, key), 'InvalidArg', "The key's buffer is detached", call.name);
  }
  for (const buffer of [new ArrayBuffer(0), new SharedArrayBuffer(0)]) {
    assert.deepEqual(verifySync(forged, new Uint8Array(buffer)), VALID);
  }
});

test('an abort cancels the queued calls of its signal, past those that have settled', async () => {
  const controller = new AbortController();
  const { signal } = controller;
  const heard = [];
  signal.onabort = () => heard.push('handler');
  signal.addEventListener('abort', () => heard.push('listener'));
  assert.equal(await signWith(signal), TOKEN);

  const [other, ...queued] = holdingThreads(() => {
    const calls = Array.from({ length: 100 }, (_, i) => (i % 2 ? signWith : verifyWith)(signal));
    const other = signWith(new AbortController().signal);
    controller.abort();
    assert.equal(signal.onabort(), undefined);
    return [other, ...calls];
  });
  await Promise.all(queued.map((call) => assert.rejects(call, ABORTED)));
  assert.ok(Object.hasOwn(await queued[0].catch((error) => error), 'name'));
  assert.equal(await other, TOKEN);
  assert.deepEqual(heard, ['listener']);
  assert.equal(signal.onabort.name, 'onabort');
  signal.onabort();
});

test('an abort leaves work alone that has started, or was given a fired signal', async () => {
  const controller = new AbortController();
  const calls = holdingThreads(() => {
    const started = signWith(controller.signal);
    helper.holdThread();
    controller.abort();
    return [started, signWith(controller.signal)];
  }, POOL_SIZE - 1);
  assert.deepEqual(await Promise.all(calls), [TOKEN, TOKEN]);
});

test('any object serves as a signal, and nothing else does', async () => {
  const eager = Object.defineProperty({}, 'onabort', {
    set(handler) {
      handler.call(this);
    },
  });
  const { proxy, revoke } = Proxy.revocable({}, {});
  for (const signal of [Object.freeze({}), () => {}, eager, proxy]) {
    assert.deepEqual([await signWith(signal), await verifyWith(signal)], [TOKEN, VALID]);
  }
  revoke();
  assert.throws(() => signWith(proxy), TypeError);
  for (const signal of [0, '', false, Symbol(), 1n, helper.createExternal()]) {
    fails(() => signWith(signal), 'InvalidArg', 'Wrap AbortSignal failed', signal);
  }
  const set = () => {
    throw 7;
  };
  throwsSame(() => signWith(Object.defineProperty({}, 'onabort', { set })), 7);
});

// (module (type (struct)) (func (export "f") (result anyref) struct.new 0))
const WASM = Buffer.from(
  '0061736d010000000107025f006000016e0302010107050101660000' + '0a07010500fb00000b',
  'hex',
);
const withWasmObjects = { skip: !WebAssembly.validate(WASM) && 'this Node has none' };

test('a WebAssembly object as the signal is an error', withWasmObjects, () => {
  const opaque = new WebAssembly.Instance(new WebAssembly.Module(WASM)).exports.f();
  assert.throws(() => signWith(opaque), Error);
});

test("another addon's wrap is never taken for a signal's list", async () => {
  const [wrapped, tagged, stolen] = [helper.wrap({}), helper.tag({}), {}];
  await signWith(stolen);
  helper.wrap(helper.removeWrap(stolen));
  for (const signal of [wrapped, wrapped, tagged, stolen]) {
    fails(() => signWith(signal), 'InvalidArg', 'Wrap AbortSignal failed');
  }
  assert.equal(helper.wrap(tagged), tagged);

  const signal = {};
  await signWith(signal);
  for (const receiver of [
    wrapped,
    tagged,
    stolen,
    { __proto__: signal },
    undefined,
    null,
    1,
    Symbol(),
    helper.createExternal(),
  ]) {
    const message = 'Unwrap async_task from AbortSignal failed';
    fails(() => signal.onabort.call(receiver), 'InvalidArg', message, receiver);
  }
  assert.equal(helper.ifWrapped(wrapped), wrapped);
});
