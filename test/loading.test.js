'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');
const { ADDON, IS_SANITIZED, ROOT } = require('./support/addon');
const { inChild } = require('./support/checks');
const { ALGORITHMS } = require('./support/tokens');

const addon = require(ADDON);

test('Algorithm holds its twelve names, hidden and fixed', () => {
  const fixed = { writable: false, enumerable: false, configurable: false };
  assert.deepEqual(
    Object.entries(Object.getOwnPropertyDescriptors(addon.Algorithm)),
    ALGORITHMS.map((name) => [name, { value: name, ...fixed }]),
  );
  assert.equal(Object.getPrototypeOf(addon.Algorithm), Object.prototype);
  assert.ok(Object.isExtensible(addon.Algorithm));
});

test('workers load the addon, all at once or each after the last has ended', () => {
  async function main(file, batches, size) {
    const { once } = require('node:events');
    const { Worker } = require('node:worker_threads');
    const source = `
      const addon = require(${JSON.stringify(file)});
      if (addon.decodeHeader('eyJhbGciOiJIUzI1NiJ9..').algorithm !== 'HS256') throw Error();`;
    const run = () => once(new Worker(source, { eval: true }), 'exit');
    for (let i = 0; i < batches; i++) await Promise.all(Array.from({ length: size }, run));
  }
  inChild(main, { args: [1, 16] });
  inChild(main, { args: [20, 1] });
});

test('an addon that is not built says how to build it', (t) => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tokenseal-'));
  t.after(() => fs.rmSync(folder, { recursive: true }));
  fs.copyFileSync(path.join(ROOT, 'index.js'), path.join(folder, 'index.js'));
  assert.throws(() => require(folder), /not built.*npm rebuild tokenseal/);
});

const releaseOnly = { skip: IS_SANITIZED && 'the sanitizer build has no mimalloc' };

test('the binary exports one symbol and is hardened', releaseOnly, () => {
  const readelf = (option) => execFileSync('readelf', ['-W', option, ADDON], { encoding: 'utf8' });
  const symbols = readelf('--dyn-syms');
  const defined = [...symbols.matchAll(/(?:GLOBAL|WEAK|UNIQUE) +\w+ +\d+ (\S+)/g)];
  assert.deepEqual(
    defined.map((match) => match[1]),
    ['napi_register_module_v1'],
  );
  assert.match(symbols, /__stack_chk_fail/);
  assert.doesNotMatch(symbols, /UND (EVP_|BN_|CRYPTO_|OPENSSL_|sodium_|_Zn)/);
  assert.match(readelf('--dynamic'), /Flags: NOW NODELETE/);
  assert.match(readelf('--segments'), /GNU_STACK.* RW .*GNU_RELRO/s);
});

test('mimalloc obeys its options, and running out of it is an Error', releaseOnly, () => {
  function main(file) {
    const { decodeHeader } = require(file);
    // From the host's heap, which the limit must not touch.
    const huge = Buffer.alloc(200 << 20, 'A').latin1Slice();
    for (const token of [huge, 'eyJhbGciOiJIUzI1NiJ9..']) {
      try {
        console.log(decodeHeader(token).algorithm);
      } catch (error) {
        console.log(error.code, error.message);
      }
    }
  }
  const env = { mimalloc_reserve_os_memory: '128MiB', mimalloc_limit_os_alloc: '1' };
  assert.equal(inChild(main, { env }).stdout, 'GenericFailure Out of memory\nHS256\n');
});
