'use strict';

// Tokens by node:crypto alone: the tests' oracle and the benchmark's yardstick.

const crypto = require('node:crypto');

const KEY_TYPES = {
  ES256: ['ec', { namedCurve: 'P-256' }],
  ES384: ['ec', { namedCurve: 'P-384' }],
  EdDSA: ['ed25519'],
  RSA: ['rsa', { modulusLength: 2048 }],
};

/** A new key pair as PEM texts. */
function generateKeys(type, options) {
  return crypto.generateKeyPairSync(type, {
    ...options,
    privateKeyEncoding: { type: 'pkcs8', format: 'pem' },
    publicKeyEncoding: { type: 'spki', format: 'pem' },
  });
}

const SECRET = 'a secret of exactly thirty-two b';
const generated = {};

const isHmac = (algorithm) => algorithm.startsWith('HS');

/** The one key pair of this process for an algorithm; for HMAC, both halves are the secret. */
function keysFor(algorithm) {
  if (isHmac(algorithm)) return { privateKey: SECRET, publicKey: SECRET };
  const name = algorithm in KEY_TYPES ? algorithm : 'RSA';
  return (generated[name] ??= generateKeys(...KEY_TYPES[name]));
}

const hashOf = (algorithm) => (algorithm === 'EdDSA' ? null : `sha${algorithm.slice(2)}`);

function keyOptions(algorithm, key) {
  if (algorithm.startsWith('ES')) return { key, dsaEncoding: 'ieee-p1363' };
  if (!algorithm.startsWith('PS')) return key;
  const { RSA_PKCS1_PSS_PADDING, RSA_PSS_SALTLEN_DIGEST } = crypto.constants;
  return { key, padding: RSA_PKCS1_PSS_PADDING, saltLength: RSA_PSS_SALTLEN_DIGEST };
}

// With a callback, which HMAC does not offer, these two run on the thread pool.

function signInput(algorithm, input, key, callback) {
  const hash = hashOf(algorithm);
  if (isHmac(algorithm)) return crypto.createHmac(hash, key).update(input).digest();
  return crypto.sign(hash, Buffer.from(input), keyOptions(algorithm, key), callback);
}

function verifyInput(algorithm, input, key, signature, callback) {
  if (isHmac(algorithm)) return crypto.timingSafeEqual(signInput(algorithm, input, key), signature);
  const options = keyOptions(algorithm, key);
  return crypto.verify(hashOf(algorithm), Buffer.from(input), options, signature, callback);
}

module.exports = { SECRET, generateKeys, hashOf, isHmac, keysFor, signInput, verifyInput };
