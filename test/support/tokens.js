'use strict';

const { keysFor, signInput } = require('./reference');

const ALGORITHMS = [
  ...['HS256', 'HS384', 'HS512', 'ES256', 'ES384', 'RS256'],
  ...['RS384', 'RS512', 'PS256', 'PS384', 'PS512', 'EdDSA'],
];

/** A segment of exact text or bytes, or of an object's JSON. */
function segment(content) {
  const isRaw = typeof content === 'string' || Buffer.isBuffer(content);
  return Buffer.from(isRaw ? content : JSON.stringify(content)).toString('base64url');
}

/** A token signed by node:crypto. */
function tokenOf(payload, alg = 'HS256', key = keysFor(alg).privateKey) {
  const input = `${segment({ alg })}.${segment(payload)}`;
  return `${input}.${segment(signInput(alg, input, key))}`;
}

function partsOf(token) {
  const [header, payload, signature] = token.split('.').map((s) => Buffer.from(s, 'base64url'));
  const input = token.slice(0, token.lastIndexOf('.'));
  return { header: `${header}`, payload: `${payload}`, signature, input };
}

/** Claims that pass the default validation until the year 2100. */
const VALID = Object.freeze({ sub: 'alice', iat: 1, exp: 4102444800 });

/** The text of `count` members whose names differ only at their far end. */
const manyMembers = (count) =>
  Array.from({ length: count }, (_, i) => `"${String(i).padStart(24, 'n')}":1`).join();

const nestedArrays = (depth) => '['.repeat(depth) + ']'.repeat(depth);

module.exports = { ALGORITHMS, VALID, manyMembers, nestedArrays, partsOf, segment, tokenOf };
