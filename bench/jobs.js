'use strict';

// The same job three ways: Tokenseal, node:crypto given the key's text on every call, and
// node:crypto given a KeyObject made beforehand.

const crypto = require('node:crypto');
const { promisify } = require('node:util');
const tokenseal = require('..');
const { hashOf, isHmac, keysFor, signInput, verifyInput } = require('../test/support/reference');

const NOW = Math.floor(Date.now() / 1000);
const CLAIMS = {
  iss: 'https://issuer.example',
  sub: 'user-1234567890',
  aud: 'api',
  iat: NOW,
  exp: NOW + 3600,
  name: 'Alice Example',
  admin: false,
};

const encode = (value) => Buffer.from(JSON.stringify(value)).toString('base64url');
const decode = (segment) => JSON.parse(Buffer.from(segment, 'base64url').toString());
const signingInput = (alg) => `${encode({ typ: 'JWT', alg })}.${encode(CLAIMS)}`;
const append = (input, signature) => `${input}.${signature.toString('base64url')}`;

function take(token) {
  const [header, payload, signature] = token.split('.');
  const input = `${header}.${payload}`;
  return { alg: decode(header).alg, input, payload, bytes: Buffer.from(signature, 'base64url') };
}

function claimsIf(valid, payload) {
  if (!valid) throw new Error('the signature does not verify');
  return decode(payload);
}

const signOnPool = promisify(signInput);
const verifyOnPool = promisify(verifyInput);

const reference = {
  signSync(alg, key) {
    const input = signingInput(alg);
    if (!isHmac(alg)) return append(input, signInput(alg, input, key));
    return `${input}.${crypto.createHmac(hashOf(alg), key).update(input).digest('base64url')}`;
  },
  async sign(alg, key) {
    const input = signingInput(alg);
    return append(input, await signOnPool(alg, input, key));
  },
  verifySync(token, key) {
    const { alg, input, payload, bytes } = take(token);
    return claimsIf(verifyInput(alg, input, key, bytes), payload);
  },
  async verify(token, key) {
    const { alg, input, payload, bytes } = take(token);
    return claimsIf(await verifyOnPool(alg, input, key, bytes), payload);
  },
};

/** The three jobs for one of the functions "sign", "signSync", "verify" and "verifySync". */
function jobsFor(name, algorithm) {
  const { privateKey, publicKey } = keysFor(algorithm);
  const signs = name.startsWith('sign');
  const key = signs ? privateKey : publicKey;
  const parseKey = signs ? crypto.createPrivateKey : crypto.createPublicKey;
  const keyObject = isHmac(algorithm) ? crypto.createSecretKey(key, 'utf8') : parseKey(key);

  const token = reference.signSync(algorithm, privateKey);
  const options = signs ? { algorithm } : { algorithms: [algorithm] };
  const ourOptions = algorithm === 'HS256' ? undefined : options;
  const [ourInput, theirInput] = signs ? [CLAIMS, algorithm] : [token, token];
  const [ours, theirs] = [tokenseal[name], reference[name]];
  return {
    tokenseal: () => ours(ourInput, key, ourOptions),
    keyText: () => theirs(theirInput, key),
    keyObject: () => theirs(theirInput, keyObject),
  };
}

module.exports = { jobsFor };
