'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { ADDON, IS_SANITIZED, ROOT } = require('./support/addon');
const { fails, inChild, temporaryFolder } = require('./support/checks');
const { keysFor } = require('./support/reference');
const { ALGORITHMS } = require('./support/tokens');

const addon = require(ADDON);

test('the eight exports, in order', () => {
  const functions = ['sign', 'signSync', 'decodeHeader', 'verify', 'verifySync'];
  const classes = ['SignTask', 'VerifyTask'];
  assert.deepEqual(Object.keys(addon), [...functions, 'Algorithm', ...classes]);
  for (const name of [...functions, ...classes]) assert.equal(addon[name].name, name);
  for (const name of classes) {
    fails(() => new addon[name](), undefined, 'Class contains no `constructor`, can not new it!');
  }
});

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
      addon.verifySync(addon.signSync({ exp: 4e9 }, 'secret'), 'secret');
      if (Object.keys(addon).length !== 8) throw new Error('an export is missing');`;
    const run = () => once(new Worker(source, { eval: true }), 'exit');
    for (let i = 0; i < batches; i++) await Promise.all(Array.from({ length: size }, run));
  }
  inChild(main, { args: [1, 16] });
  inChild(main, { args: [20, 1] });
});

test('no OpenSSL configuration is read', (t) => {
  const configuration = path.join(temporaryFolder(t), 'openssl.cnf');
  // Under this, libcrypto would have no hash at all.
  const text = 'openssl_conf = a\n[a]\nalg_section = b\n[b]\ndefault_properties = fips=yes\n';
  fs.writeFileSync(configuration, text);
  function main(file, configuration, key) {
    process.env.OPENSSL_CONF = configuration;
    require(file).signSync({}, key, { algorithm: 'ES256' });
  }
  inChild(main, { args: [configuration, keysFor('ES256').privateKey] });
});

test('an addon that is not built says how to build it', (t) => {
  const folder = temporaryFolder(t);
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
  assert.doesNotMatch(symbols, /UND (EVP_|BN_|CRYPTO_|OPENSSL_|sodium_|_Z[nd])/);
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
