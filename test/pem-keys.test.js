'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { ADDON } = require('./support/addon');
const { fails, temporaryFolder } = require('./support/checks');
const { OID, bits, derOf, element, hex, octets, pem, sequence } = require('./support/der');
const { keysFor } = require('./support/reference');
const { VALID, tokenOf } = require('./support/tokens');

const { verifySync } = require(ADDON);

const verify = (key, alg = 'ES256') => verifySync(tokenOf(VALID, alg), key, { algorithms: [alg] });
const KEY = keysFor('ES256').publicKey;

function accepts(keys) {
  for (const key of keys) assert.doesNotThrow(() => verify(key), `${key}`);
}

function refuses(keys) {
  for (const key of keys) fails(() => verify(key), 'InvalidArg', 'InvalidKeyFormat', key);
}

const afterBegin = (text) => KEY.replace('-----\n', `-----\n${text}`);
const latin1 = (text) => Buffer.from(text, 'latin1');

test('the PEM envelope is read leniently', () => {
  accepts([
    KEY.replaceAll('\n', '\r\n'),
    KEY.replaceAll('\n', ''),
    KEY.replaceAll('\n', '\v\f\u0085\u00a0\u2028\u3000'),
    latin1(`\xff text ${KEY}\xff${keysFor('ES384').publicKey}`),
    afterBegin('\n\n \t'),
    afterBegin('Name: é\nOther:\n\n'),
    afterBegin('Name: value\n\n').replaceAll('\n', '\r\n'),
  ]);
  refuses([
    `-${KEY}`,
    KEY.slice(0, -2),
    KEY.replace('END PUBLIC', 'END RSA PUBLIC'),
    KEY.replaceAll('PUBLIC KEY', 'public key'),
    KEY.replaceAll('PUBLIC KEY', 'PUBLIC KEY '),
    KEY.replaceAll('PUBLIC KEY', ''),
    KEY.replace('\n-----END', '\n\n-----END'),
    afterBegin('Name: value\nno colon\n\n'),
    latin1(afterBegin('Name: \xff\n\n')),
    latin1(afterBegin('\xa0')),
    afterBegin('\u200b'),
    KEY.replace('==', ''),
    KEY.replace('==', '======'),
    KEY.replace(/.==/, 'B=='),
    ...[...'*,-.:@[_`{'].map((byte) => KEY.replace(/.{9}==/, `${byte}AAAAAAAA==`)),
    pem('PUBLIC KEY', Buffer.alloc(0)),
  ]);
});

/** The key with more elements before it, which are read but hold no key. */
const preceded = (extra) => pem('PUBLIC KEY', Buffer.concat([extra, derOf(KEY)]));
const wrap = (identifier, depth, inner) =>
  depth === 0 ? inner : wrap(identifier, depth - 1, element(identifier, inner));

test('every DER element is checked by the rule of its type', () => {
  const decoys = [OID.rsa, octets('decoy')];
  accepts(
    [
      ...['0101ff', '0200', '0501ff', '1601ff', '0d80', '0288 0000000000000001 00'].map(hex),
      ...['1f8100 01ff', '1f8180808010 00', 'a003 300000', '8001 30', '3104 0300 0480'].map(hex),
      element(0x31, hex('0302 0800')),
      element(0x0c, Buffer.from('é')),
      element(0x13, "Az09 '()+,-./:=?"),
      element(0x17, '240229235959Z'),
      element(0x18, '20000229000000.5Z'),
      element(0x31, ...decoys),
      element(0xa0, sequence(...decoys)),
      hex('0608 2a8648ce3d020101'),
    ].map(preceded),
  );
  refuses(
    [
      ...['3000', '3100', '3080', '0100', '01020000', '0600', '060181', '030101'].map(hex),
      ...['0289 000000000000000001 00', '0288 ffffffffffffffff', '3002 0205', '3001 1f'].map(hex),
      ...[0x0c, 0x14, 0x1c, 0x1e].map((tag) => element(tag, '\xff')),
      element(0x13, 'a@b'),
      ...['230229000000Z', '240101240000Z', '2401010000Z', '240101000000+'].map((time) =>
        element(0x17, time),
      ),
      element(0x18, '19000229000000Z'),
      OID.ed25519,
      hex('0604 2b806570'),
    ].map(preceded),
  );
});

test('DER nests only so deep', () => {
  const leaf = element(0x05);
  accepts([wrap(0x30, 64, leaf), wrap(0xa0, 3000, leaf)].map(preceded));
  refuses([wrap(0x30, 65, leaf), wrap(0x31, 65, leaf), wrap(0x30, 3000, leaf)].map(preceded));
});

test("a certificate is of its subject's kind, whoever signed it", (t) => {
  const folder = temporaryFolder(t);
  const [issuerFile, subjectFile] = ['issuer', 'subject'].map((name) => path.join(folder, name));
  const command = ['x509', '-new', '-subj', '/CN=test', '-days', '36500'];
  const files = ['-key', issuerFile, '-force_pubkey', subjectFile];
  const algorithms = ['ES256', 'ES384', 'PS256', 'EdDSA'];
  for (const issuer of algorithms) {
    fs.writeFileSync(issuerFile, keysFor(issuer).privateKey);
    for (const subject of algorithms) {
      fs.writeFileSync(subjectFile, keysFor(subject).publicKey);
      // Without the sanitizer's runtime, should this process have it preloaded.
      const env = { PATH: process.env.PATH };
      const certificate = execFileSync('openssl', [...command, ...files], { env });
      assert.deepEqual(verify(certificate, subject), VALID);
      const other = subject === 'EdDSA' ? 'ES256' : 'EdDSA';
      fails(() => verify(certificate, other), 'InvalidArg', 'InvalidKeyFormat');
    }
  }

  function signedByEd25519(...subjectAlgorithm) {
    const subject = sequence(sequence(...subjectAlgorithm), bits(Buffer.alloc(32)));
    return pem('CERTIFICATE', sequence(sequence(sequence(OID.ed25519), subject)));
  }
  const x25519 = signedByEd25519(hex('0603 2b656e'));
  fails(() => verify(x25519, 'EdDSA'), 'InvalidArg', 'InvalidKeyFormat');
  const explicitCurve = signedByEd25519(OID.ec, sequence(sequence(octets('a'), octets('b'))));
  fails(() => verify(explicitCurve), 'GenericFailure', 'InvalidEcdsaKey');
});
