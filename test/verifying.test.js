'use strict';

const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const { test } = require('node:test');
const { ADDON } = require('./support/addon');
const { fails } = require('./support/checks');
const der = require('./support/der');
const { SECRET, hashOf, keysFor, signInput } = require('./support/reference');
const { ALGORITHMS, VALID, partsOf, segment, tokenOf } = require('./support/tokens');

const { OID, bits, componentsOf, hex, pem, sequence, toBytes, toNumber } = der;
const { verifySync } = require(ADDON);

const verify = (algorithm, token, key = keysFor(algorithm).publicKey) =>
  verifySync(token, key, { algorithms: [algorithm] });
const inputFor = (alg) => `${segment({ alg })}.${segment(VALID)}`;
const signedWith = (alg, signature) => `${inputFor(alg)}.${segment(signature)}`;
const publicKeyInfo = (oid, key) => pem('PUBLIC KEY', sequence(sequence(oid), bits(key)));

function isForged(algorithm, signature, key) {
  const token = signedWith(algorithm, signature);
  fails(() => verify(algorithm, token, key), 'GenericFailure', 'InvalidSignature', token);
}

test("node:crypto's tokens verify, and no altered one does", () => {
  for (const algorithm of ALGORITHMS) {
    const token = tokenOf(VALID, algorithm);
    assert.deepEqual(verify(algorithm, token), VALID);
    for (let index = 0; index < token.length; index += 3) {
      const changed = token.slice(0, index) + (token[index] === 'A' ? 'Q' : 'A');
      assert.throws(() => verify(algorithm, changed + token.slice(index + 1)), {
        code: 'GenericFailure',
      });
    }
    const { signature } = partsOf(token);
    const resized = [[], signature.subarray(0, -1), [...signature, 0], [0, ...signature]];
    for (const bytes of resized) isForged(algorithm, Buffer.from(bytes));
    signature[signature.length - 1] ^= 1;
    isForged(algorithm, signature);
  }
});

test('the steps fail in their order', () => {
  const [ec, rsa, ed] = ['ES256', 'RS256', 'EdDSA'].map(keysFor);
  const noAlgorithm = 'Validation `algorithms` should contain at least one valid algorithm';
  const unsigned = (alg, signature = '') => `${segment({ alg })}.!.${signature}`;
  const signed = (input) => `${input}.${segment(signInput('HS256', input, SECRET))}`;
  const notAMap = 'JSON error: invalid type: sequence, expected a map at line 1 column 0';

  for (const [token, key, algorithms, message] of [
    ['', 'bad', [], noAlgorithm],
    ['', 'bad', ['RS256', 'HS256'], 'InvalidKeyFormat'],
    ['', ec.privateKey, ['ES256'], 'InvalidKeyFormat'],
    ['', ed.privateKey, ['EdDSA'], 'InvalidKeyFormat'],
    ['', pem('PUBLIC KEY', sequence(OID.ed25519)), ['EdDSA'], 'InvalidEcdsaKey'],
  ]) {
    fails(() => verifySync(token, key, { algorithms }), 'InvalidArg', message, key);
  }
  for (const [token, key, algorithms, message] of [
    ['a.b', SECRET, undefined, 'InvalidToken'],
    ['e30.a.b.c', SECRET, undefined, 'Base64 error: Invalid symbol 46, offset 3.'],
    [unsigned('none'), SECRET, undefined, /^JSON error: unknown variant `none`/],
    [tokenOf(VALID, 'HS384'), SECRET, undefined, 'InvalidAlgorithm'],
    [tokenOf(VALID, 'HS256', rsa.publicKey), rsa.publicKey, ['RS256'], 'InvalidAlgorithm'],
    [tokenOf(VALID, 'HS256', rsa.publicKey), rsa.publicKey, ['RS256', 'HS256'], 'InvalidKeyFormat'],
    [unsigned('ES384', '!'), ec.publicKey, ['ES256', 'ES384', 'HS256'], 'InvalidEcdsaKey'],
    [unsigned('HS256', '!'), SECRET, ['HS256', 'RS256'], 'InvalidAlgorithm'],
    [unsigned('HS256', 'AA=='), SECRET, undefined, 'Base64 error: Invalid padding'],
    [unsigned('HS256'), SECRET, undefined, 'InvalidSignature'],
    [tokenOf(VALID, 'RS256'), rsa.privateKey, ['RS256'], 'InvalidSignature'],
    [signed(`${segment({ alg: 'HS256' })}.!`), SECRET, undefined, /^Base64 error: .* 33, offset 0/],
    [tokenOf('[]'), SECRET, undefined, notAMap],
  ]) {
    fails(() => verifySync(token, key, { algorithms }), 'GenericFailure', message, token);
  }
  const algorithms = ['RS256', 'PS512', 'RS256'];
  assert.deepEqual(verifySync(tokenOf(VALID, 'PS512'), rsa.publicKey, { algorithms }), VALID);
});

test('without validateSignature a token is only decoded', () => {
  const options = { validateSignature: false, algorithms: [], sub: 'bob' };
  const decode = (token) => verifySync(token, '', options);
  const header = segment({ alg: 'RS256' });
  assert.deepEqual(decode(`${header}.${segment('{"exp":1,"exp":0}')}.!`), { exp: 0 });
  for (const [token, message] of [
    ['a.b', 'InvalidToken'],
    ['e30.e30.', 'JSON error: missing field `alg` at line 1 column 2'],
    [`${header}.A.`, 'Base64 error: Invalid input length: 1'],
    [`${header}.${segment('{} 1')}.`, 'JSON error: trailing characters at line 1 column 4'],
  ]) {
    fails(() => decode(token), 'GenericFailure', message);
  }
});

const CURVES = {
  ES256: {
    prime: 2n ** 256n - 2n ** 224n + 2n ** 192n + 2n ** 96n - 1n,
    order: 2n ** 256n - 0xffffffff00000000000000004319055258e8617b0c46353d039cdaafn,
  },
  ES384: {
    prime: 2n ** 384n - 2n ** 128n - 2n ** 96n + 2n ** 32n - 1n,
    order: 2n ** 384n - 0x389cb27e0bc8d220a7e5f24db74f58851313e695333ad68dn,
  },
};

for (const [algorithm, { prime, order }] of Object.entries(CURVES)) {
  const { d, x, y } = componentsOf(keysFor(algorithm).privateKey);
  const keyOf = (...bytes) => publicKeyInfo(OID.ec, Buffer.of(...bytes));

  test(`${algorithm}: the forms of a point`, () => {
    const token = tokenOf(VALID, algorithm);
    const odd = y.at(-1) & 1;
    assert.deepEqual(verify(algorithm, token, keyOf(2 + odd, ...x)), VALID);
    isForged(algorithm, partsOf(token).signature, keyOf(3 - odd, ...x));

    // The scalars d and -d share an x; the compact form stands for the one with the smaller y.
    const scalars = [d, toBytes(order - toNumber(d), d.length)];
    const [smaller, larger] = (2n * toNumber(y) < prime ? scalars : scalars.reverse()).map((s) => {
      const inner = sequence(der.integer(1n), der.octets(s), der.element(0xa0, OID[algorithm]));
      return tokenOf(VALID, algorithm, pem('EC PRIVATE KEY', inner));
    });
    assert.deepEqual(verify(algorithm, smaller, keyOf(5, ...x)), VALID);
    isForged(algorithm, partsOf(larger).signature, keyOf(5, ...x));

    const outOfField = toBytes(prime);
    for (const key of [
      ...[keyOf(), keyOf(0), keyOf(5), keyOf(4, ...x), keyOf(2 + odd, ...x, 0)],
      ...[keyOf(6 + odd, ...x, ...y), keyOf(4, ...y, ...x), keyOf(5, ...x, ...y)],
      ...[keyOf(2, ...outOfField), keyOf(5, ...outOfField)],
    ]) {
      fails(() => verify(algorithm, token, key), 'GenericFailure', 'InvalidEcdsaKey', key);
    }
  });

  test(`${algorithm}: r and s lie between zero and the order, and lead to a finite point`, () => {
    const { signature } = partsOf(tokenOf(VALID, algorithm));
    const [r, s] = [signature.subarray(0, d.length), signature.subarray(d.length)].map(toNumber);
    const join = (pair) => Buffer.concat(pair.map((number) => toBytes(number, d.length)));
    assert.deepEqual(verify(algorithm, signedWith(algorithm, join([r, order - s]))), VALID);
    for (const bad of [0n, order]) {
      for (const pair of [
        [bad, s],
        [r, bad],
        [bad, bad],
      ])
        isForged(algorithm, join(pair));
    }
    // With r = -z/d the sum is the point at infinity, for which libcrypto reports an error.
    const z = toNumber(crypto.createHash(hashOf(algorithm)).update(inputFor(algorithm)).digest());
    isForged(algorithm, join([order - ((z * der.inverse(toNumber(d), order)) % order), s]));
  });
}

test('EdDSA: the point and the scalar are canonical', () => {
  const { x } = componentsOf(keysFor('EdDSA').privateKey);
  const token = tokenOf(VALID, 'EdDSA');
  const littleEndian = (number) => toBytes(number, 32).reverse();
  assert.deepEqual(verify('EdDSA', token, publicKeyInfo(OID.ed25519, Buffer.of(...x, 9))), VALID);

  // Too short; no x for this y; y not below the prime; x zero but negative.
  const notPoints = [2n, 2n ** 255n - 18n, 2n ** 255n + 1n].map(littleEndian);
  for (const point of [x.subarray(1), ...notPoints]) {
    const key = publicKeyInfo(OID.ed25519, point);
    fails(() => verify('EdDSA', `${token}!`, key), 'GenericFailure', 'InvalidEddsaKey', point);
  }

  const { signature } = partsOf(token);
  const order = 2n ** 252n + 27742317777372353535851937790883648493n;
  const s = toNumber(signature.subarray(32).reverse());
  isForged('EdDSA', Buffer.concat([signature.subarray(0, 32), littleEndian(s + order)]));
  // Under the neutral element as the key, this would be a signature of every message.
  const neutral = littleEndian(1n);
  isForged(
    'EdDSA',
    Buffer.concat([neutral, littleEndian(0n)]),
    publicKeyInfo(OID.ed25519, neutral),
  );
});

const DIGEST = crypto.createHash('sha256').update(inputFor('RS256')).digest('hex');
const DIGEST_INFO = `3031300d060960864801650304020105000420${DIGEST}`;
const padded = (size, info, type = '01') =>
  hex(`00${type}`.padEnd(2 * size - info.length - 2, 'f') + `00${info}`);

test('RSA: only the exact padding verifies', () => {
  const key = keysFor('RS256').privateKey;
  const { RSA_NO_PADDING, RSA_PKCS1_PSS_PADDING } = crypto.constants;
  const raw = (encoded) => crypto.privateEncrypt({ key, padding: RSA_NO_PADDING }, encoded);
  assert.deepEqual(verify('RS256', signedWith('RS256', raw(padded(256, DIGEST_INFO)))), VALID);
  for (const loose of [
    padded(256, `${DIGEST_INFO}00`),
    padded(256, DIGEST_INFO, '02'),
    padded(256, `302f300b06096086480165030402010420${DIGEST}`),
    padded(256, `308131${DIGEST_INFO.slice(4)}`),
    padded(256, DIGEST),
  ]) {
    isForged('RS256', raw(loose));
  }

  const pss = (saltLength) =>
    crypto.sign('sha256', inputFor('PS256'), { key, padding: RSA_PKCS1_PSS_PADDING, saltLength });
  for (const saltLength of [0, 31, 33]) isForged('PS256', pss(saltLength));
  // The same number, in fewer bytes than the modulus has.
  let signature = pss(32);
  while (signature[0] !== 0) signature = pss(32);
  isForged('PS256', signature.subarray(1));
});

test('RSA: the limits of a public key', () => {
  const passes = (signature, key) =>
    assert.deepEqual(verify('RS256', signedWith('RS256', signature), key), VALID);

  // For a small e, any s is a true signature under the modulus s^e minus the encoded message.
  function fitted(size, e, parity = 1n) {
    const bytes = Math.ceil(size / 8);
    const message = toNumber(padded(bytes, DIGEST_INFO));
    let s = 1n << (BigInt(size) / e);
    while (s ** e - message >= 1n << BigInt(size)) s -= s >> 8n;
    while (s ** e - message < 1n << BigInt(size - 1)) s += s >> 8n;
    if (((s - message) & 1n) !== parity) s++;
    return [toBytes(s, bytes), der.rsaPublicKey({ n: s ** e - message, e })];
  }
  passes(...fitted(4096, 3n));
  isForged('RS256', ...fitted(4097, 3n));
  isForged('RS256', ...fitted(2048, 3n, 0n));
  isForged('RS256', ...fitted(2048, 4n));

  const { n, p, q } = componentsOf(keysFor('RS256').privateKey);
  isForged('RS256', padded(256, DIGEST_INFO), der.rsaPublicKey({ n: toNumber(n), e: 1n }));
  function nearest(e, step) {
    const fields = der.rsaFields(toNumber(p), toNumber(q), e);
    if (!fields) return nearest(e + step, step);
    const signature = signInput('RS256', inputFor('RS256'), der.rsaPrivateKey(fields));
    return [signature, der.rsaPublicKey(fields)];
  }
  passes(...nearest(2n ** 33n - 1n, -2n));
  isForged('RS256', ...nearest(2n ** 33n + 1n, 2n));
});

test('RSA: a public key is strict DER', () => {
  const { n, e } = componentsOf(keysFor('RS256').privateKey);
  const [modulus, exponent] = [n, e].map((bytes) => der.integer(toNumber(bytes)));
  const { signature } = partsOf(tokenOf(VALID, 'RS256'));
  for (const bytes of [
    sequence(der.element(2, n), exponent),
    sequence(modulus, der.element(2, '\0', e)),
    sequence(modulus, hex('028103'), e),
    sequence(modulus, exponent, exponent),
    Buffer.concat([sequence(modulus, exponent), exponent]),
  ]) {
    isForged('RS256', signature, pem('RSA PUBLIC KEY', bytes));
  }
});
