'use strict';

const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const { test } = require('node:test');
const { ADDON } = require('./support/addon');
const { fails } = require('./support/checks');
const der = require('./support/der');
const { generateKeys, keysFor, signInput, verifyInput } = require('./support/reference');
const { ALGORITHMS, VALID, partsOf } = require('./support/tokens');

const { OID, bits, componentsOf, element, integer, octets, pem, sequence, toBytes, toNumber } = der;
const { signSync } = require(ADDON);

const sign = (algorithm, key, claims = VALID) => signSync(claims, key, { algorithm });

function assertVerifies(algorithm, token, publicKey = keysFor(algorithm).publicKey) {
  const { input, signature } = partsOf(token);
  assert.ok(verifyInput(algorithm, input, publicKey, signature), `${algorithm}: ${token}`);
}

function privateKeyInfo(algorithm, key, publicKey, version = publicKey ? 1n : 0n) {
  const fields = [integer(version), sequence(...algorithm), octets(key)];
  if (publicKey) fields.push(element(0x81, '\0', publicKey));
  return pem('PRIVATE KEY', sequence(...fields));
}

test('node:crypto verifies every algorithm, and agrees where the result is fixed', () => {
  for (const algorithm of ALGORITHMS) {
    const { privateKey } = keysFor(algorithm);
    const token = sign(algorithm, privateKey);
    assert.match(token, /^[\w-]+\.[\w-]+\.[\w-]+$/);
    assertVerifies(algorithm, token);
    assert.equal(token === sign(algorithm, Buffer.from(privateKey)), !algorithm.startsWith('PS'));
    const { input, signature } = partsOf(token);
    if (!/^[EP]S/.test(algorithm)) {
      assert.deepEqual(signature, signInput(algorithm, input, privateKey), algorithm);
    }
  }
});

test('an HMAC secret has any length, and a PEM text is just a secret', () => {
  const secrets = [0, 64, 65, 128, 129].map((size) => crypto.randomBytes(size));
  for (const algorithm of ['HS256', 'HS384', 'HS512']) {
    for (const secret of [...secrets, keysFor('ES256').privateKey]) {
      assertVerifies(algorithm, sign(algorithm, secret), secret);
    }
  }
});

test('an r or s that starts with a zero byte is padded', () => {
  // With a fixed key, so that these claims give the same signatures every time.
  const scalar = Buffer.alloc(32, 7);
  const key = privateKeyInfo([OID.ec, OID.ES256], sequence(integer(1n), octets(scalar)));
  for (const offset of [0, 32]) {
    let iat = 0;
    while (partsOf(sign('ES256', key, { iat })).signature[offset] !== 0) assert.ok(++iat < 5000);
    assertVerifies('ES256', sign('ES256', key, { iat }), crypto.createPublicKey(key));
  }
});

test('a key of the wrong kind is refused at the PEM stage', () => {
  const [ec, rsa, ed] = ['ES256', 'RS256', 'EdDSA'].map(keysFor);
  const sec1 = crypto.createPrivateKey(ec.privateKey).export({ type: 'sec1', format: 'pem' });
  for (const [algorithm, keys] of Object.entries({
    ES256: ['', 'secret', sec1, ec.publicKey, rsa.privateKey, ed.privateKey],
    RS256: [ec.privateKey, ed.publicKey],
    EdDSA: [ed.publicKey, ec.privateKey, generateKeys('ed448').privateKey],
  })) {
    for (const key of keys)
      fails(() => sign(algorithm, key), 'InvalidArg', 'InvalidKeyFormat', key);
  }
  fails(
    () => sign('RS256', pem('PRIVATE KEY', sequence(OID.rsa))),
    'InvalidArg',
    'InvalidEcdsaKey',
  );
});

test('an EC private key is in range, on its curve, and with its own public key', () => {
  const { d, x, y } = componentsOf(keysFor('ES256').privateKey);
  const point = Buffer.concat([Buffer.of(4), x, y]);
  const [compressed, negated] = [0, 1].map((flip) => Buffer.of(2 + ((y[31] ^ flip) & 1), ...x));
  const order = der.hex('ffffffff00000000ffffffffffffffffbce6faada7179e84f3b9cac2fc632551');
  const fields = (scalar, ...rest) => sequence(integer(1n), octets(scalar), ...rest);
  const embed = (publicKey) => element(0xa1, bits(publicKey));
  const key = (inner, outer) => privateKeyInfo([OID.ec, OID.ES256], inner, outer);

  for (const good of [
    key(fields(d)),
    key(fields(d, element(0xa0, OID.ES384), embed(compressed))),
    key(fields(d, embed(point)), point),
  ]) {
    assertVerifies('ES256', sign('ES256', good));
  }
  const short = d.subarray(8);
  const padded = toBytes(toNumber(short), 32);
  assert.equal(sign('ES256', key(fields(short))), sign('ES256', key(fields(padded))));

  for (const bad of [
    key(fields(d.subarray(9))),
    key(fields(Buffer.of(0, ...d))),
    key(fields(Buffer.alloc(32))),
    key(fields(order)),
    key(fields(d, embed(negated))),
    key(fields(d, embed(Buffer.of(0)))),
    key(fields(d), negated),
    key(fields(d, integer(0n))),
    key(sequence(integer(2n), octets(d))),
    privateKeyInfo([OID.ec], fields(d)),
    keysFor('ES384').privateKey,
    generateKeys('ec', { namedCurve: 'secp256k1' }).privateKey,
  ]) {
    fails(() => sign('ES256', bad), 'GenericFailure', 'InvalidEcdsaKey', bad);
  }
  fails(() => sign('ES384', key(fields(d))), 'GenericFailure', 'InvalidEcdsaKey');
});

test('an Ed25519 private key is a 32-byte seed with its own public key', () => {
  const { d, x } = componentsOf(keysFor('EdDSA').privateKey);
  assertVerifies('EdDSA', sign('EdDSA', privateKeyInfo([OID.ed25519], octets(d), x)));
  for (const bad of [
    privateKeyInfo([OID.ed25519], octets(d), d),
    privateKeyInfo([OID.ed25519], octets(d), Buffer.of(...x, 0)),
    privateKeyInfo([OID.ed25519], octets(d.subarray(1))),
    privateKeyInfo([OID.ed25519], d),
    privateKeyInfo([OID.ed25519], octets(d), x, 0n),
    privateKeyInfo([OID.ed25519], octets(d), null, 1n),
    privateKeyInfo([OID.ed25519], octets(d), x, 2n),
    privateKeyInfo([OID.ed25519, element(0x05)], octets(d)),
  ]) {
    fails(() => sign('EdDSA', bad), 'GenericFailure', 'InvalidEddsaKey', bad);
  }
});

function failsToSign(algorithm, key, cause) {
  const message = `Signing failed: signature error: ${cause}`;
  fails(() => sign(algorithm, key), 'GenericFailure', message, key);
}

test('an RSA key that is inconsistent or hostile never signs', () => {
  const { privateKey, publicKey } = keysFor('RS256');
  const { p, q } = componentsOf(privateKey);
  const good = der.rsaFields(toNumber(p), toNumber(q));
  assert.equal(sign('RS256', der.rsaPrivateKey(good)), sign('RS256', privateKey));

  const huge = (1n << 800_000n) + 1n;
  const offByTwo = Object.keys(good).slice(1);
  for (const [changes, cause] of [
    ...offByTwo.map((name) => [{ [name]: good[name] + 2n }, 'inconsistent components']),
    [{ p: 1n, q: good.n }, 'inconsistent components'],
    [{ p: 0n }, 'inconsistent components'],
    [{ qi: good.qi + good.p }, 'inconsistent components'],
    [{ d: huge }, 'inconsistent components'],
    // Consistent in every respect, but 2^1024 + 1 is not prime.
    [der.rsaFields((1n << 1024n) + 1n, good.q), 'inconsistent components'],
    [{ n: 0n, e: 0n }, 'invalid modulus'],
    [{ n: good.n + 1n }, 'invalid modulus'],
    [{ n: (1n << 8192n) + 1n }, 'modulus too large'],
    [{ e: huge }, 'invalid public exponent'],
    [{ e: 1n, d: 1n, dp: 1n, dq: 1n }, 'invalid public exponent'],
    [{ version: 1n }, 'not a two-prime RSA private key'],
  ]) {
    failsToSign('RS256', der.rsaPrivateKey({ ...good, ...changes }), cause);
  }
  for (const key of [publicKey, der.rsaPublicKey(good), der.rsaPrivateKey({ n: 1n, e: 3n })]) {
    failsToSign('PS256', key, 'not a two-prime RSA private key');
  }
});

test('a modulus must have room for the digest and its padding', () => {
  // A Mersenne prime, times the least prime that makes the modulus this long.
  function keyOfBits(size) {
    const p = (1n << 127n) - 1n;
    let q = (1n << BigInt(size - 1)) / p + 1n;
    while (!crypto.checkPrimeSync(q) || !der.rsaFields(p, q)) q++;
    return der.rsaPrivateKey(der.rsaFields(p, q));
  }
  for (const [algorithm, least, cause] of [
    ['RS256', 61 * 8 + 1, 'message too long'],
    ['RS512', 93 * 8 + 1, 'message too long'],
    ['PS256', 65 * 8 + 2, 'internal error'],
    ['PS384', 97 * 8 + 2, 'internal error'],
  ]) {
    failsToSign(algorithm, keyOfBits(least - 1), cause);
    assert.doesNotThrow(() => sign(algorithm, keyOfBits(least)));
  }
});
