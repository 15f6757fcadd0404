'use strict';

// A real host hardly ever fails these calls. faulty_host.node is the addon over one that does.

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { builtFile } = require('./support/addon');
const { fails, inChild } = require('./support/checks');
const { SECRET } = require('./support/reference');
const { VALID, segment, tokenOf } = require('./support/tokens');

const FAULTY_HOST = builtFile('faulty_host');
const { decodeHeader, sign, signSync, verifySync } = require(FAULTY_HOST);

const NO_STRING = 'Failed to convert a native string into a JavaScript `string`';

/** Each row is a Node-API function, how many of its calls still succeed, and the message. */
function reports(call, rows) {
  for (const [name, skip, message, times = 1] of rows) {
    process.env.HOST_FAULT = `napi_${name} 15 ${skip} ${times}`;
    fails(call, 'QueueFull', message, name);
  }
}

test('the last named status keeps its name, and any later one is Unknown', () => {
  for (const [status, code] of [
    [22, 'NoExternalBuffersAllowed'],
    [23, 'Unknown'],
  ]) {
    process.env.HOST_FAULT = `napi_get_cb_info ${status} 0 1`;
    fails(decodeHeader, code, 'Failed to initialize napi function call.');
  }
});

test('registration goes on after a failure, and throws the first', () => {
  function load() {
    const module = { exports: {} };
    try {
      process.dlopen(module, FAULTY_HOST);
    } finally {
      assert.equal(process.env.HOST_FAULT, undefined);
    }
  }
  const functions = ['sign', 'sign_sync', 'decode_header', 'verify', 'verify_sync'];
  reports(load, [
    ...functions.map((name, i) => [
      'create_function',
      i,
      `Failed to register function \`${name}\``,
    ]),
    ['create_function', 0, 'Failed to register function `sign`', 5],
    ['create_string_utf8', 11, NO_STRING],
    ['create_object', 0, 'Failed to create object'],
    ['define_properties', 0, 'Failed to define properties'],
    ['set_named_property', 1, 'Failed to register export `signSync`'],
    ['define_class', 0, 'Failed to register class `SignTask`', 2],
    ['set_named_property', 7, 'Failed to register class `VerifyTask`'],
  ]);
});

test('in decodeHeader', () => {
  reports(
    () => decodeHeader(`${segment({ alg: 'HS256', x5c: ['a', 'b'] })}..`),
    [
      ['create_object', 0, 'Failed to create object'],
      ['create_string_utf8', 0, NO_STRING],
      ['set_named_property', 1, 'Failed to set property'],
      ['create_array_with_length', 0, 'Failed to create napi Array'],
      ['set_element', 1, 'Failed to set element with index `1`'],
    ],
  );
});

test('in signSync', () => {
  reports(
    () => signSync({ a: [0, 1] }, 'k', { x5CertChain: ['b'] }),
    [
      ['get_property_names', 0, 'Failed to get property names of given object'],
      ['get_array_length', 0, 'Failed to get Array length'],
      ['get_element', 0, ''],
      ['get_property', 0, 'Failed to get property with field `a`'],
      ['typeof', 0, ''],
      ['is_array', 0, 'Failed to detect whether given js is an array'],
      ['get_element', 2, 'Failed to get element with index `1`'],
      ['typeof', 4, /into an optional value$/],
      ['get_named_property', 0, 'Failed to get property'],
      ['typeof', 5, ''],
      ['get_element', 3, 'Failed to get element with index `0` on Header.x5CertChain'],
      ['create_string_utf8', 0, NO_STRING],
    ],
  );
});

test('in verifySync', () => {
  const token = tokenOf({ '\0': [null, true, 0.5], ...VALID });
  reports(
    () => verifySync(token, SECRET),
    [
      ['create_object', 0, 'Failed to create napi Object'],
      ['get_null', 0, 'Failed to create napi null value'],
      ['get_boolean', 0, /native boolean/],
      ['create_double', 0, /native double/],
      ['create_int64', 0, /native 64-bit integer/],
      ['create_string_utf8', 0, 'Failed to create property key with `\0`'],
      ['define_properties', 0, 'Failed to set property with field `\0`', 2],
    ],
  );
});

test('in starting a task and in the abort handler', async () => {
  const signal = {};
  reports(
    () => sign({}, Buffer.of(1), null, signal),
    [
      ['create_function', 0, ''],
      ['set_named_property', 0, ''],
      ['get_undefined', 0, 'Get undefined failed in async_work::run'],
      ['create_promise', 0, 'Create promise failed in async_work::run'],
      ['create_async_work', 0, 'Create async work failed in async_work::run'],
      ['queue_async_work', 0, 'Queue async work failed in async_work::run'],
    ],
  );
  reports(
    () => signal.onabort(),
    [
      ['get_cb_info', 0, 'Get callback info in AbortController abort callback failed'],
      ['get_undefined', 0, 'Get undefined in AbortSignal::on_abort callback failed'],
    ],
  );
  for (const name of ['get_typedarray_info', 'create_reference']) {
    process.env.HOST_FAULT = `napi_${name} 15 0 1`;
    fails(() => sign({}, Buffer.of(1)), 'InvalidArg', /none of the accepted types/);
  }
  process.env.HOST_FAULT = 'napi_create_string_utf8 15 0 1';
  await assert.rejects(sign({}, 'k'), { code: 'QueueFull', message: NO_STRING });
});

test('in completing a task, where the error is an uncaught exception', () => {
  async function main(_, file, helperFile, rows) {
    const { once } = require('node:events');
    const helper = require(helperFile);
    for (const [name, algorithm, aborts] of rows) {
      const signal = {};
      helper.holdThread();
      require(file)
        .sign({}, Buffer.of(1), { algorithm }, signal)
        .catch(() => {});
      if (aborts) signal.onabort();
      process.env.HOST_FAULT = `napi_${name} 15 0 1`;
      helper.releaseThreads();
      const [error] = await once(process, 'uncaughtException');
      console.log(error.code, error.message);
      signal.onabort();
    }
  }
  const rows = [
    ['resolve_deferred', 'HS256', false, 'Resolve promise failed'],
    ['reject_deferred', 'RS256', false, 'Reject promise failed'],
    ['reject_deferred', 'HS256', true, 'Reject AbortError failed'],
    ['reference_unref', 'HS256', false, 'Failed to unref ArrayBuffer reference in drop'],
    ['delete_reference', 'HS256', false, 'Failed to delete ArrayBuffer reference in drop'],
    ['delete_async_work', 'HS256', false, 'Delete async work failed'],
  ];
  const env = { UV_THREADPOOL_SIZE: '1' };
  const { stdout } = inChild(main, { args: [FAULTY_HOST, builtFile('helper'), rows], env });
  assert.equal(stdout, rows.map((row) => `QueueFull ${row.at(-1)}\n`).join(''));
});
