'use strict';

const ALGORITHMS = [
  ...['HS256', 'HS384', 'HS512', 'ES256', 'ES384', 'RS256'],
  ...['RS384', 'RS512', 'PS256', 'PS384', 'PS512', 'EdDSA'],
];

/** A segment of exact text or bytes, or of an object's JSON. */
function segment(content) {
  const isRaw = typeof content === 'string' || Buffer.isBuffer(content);
  return Buffer.from(isRaw ? content : JSON.stringify(content)).toString('base64url');
}

/** The text of `count` members whose names differ only at their far end. */
const manyMembers = (count) =>
  Array.from({ length: count }, (_, i) => `"${String(i).padStart(24, 'n')}":1`).join();

const nestedArrays = (depth) => '['.repeat(depth) + ']'.repeat(depth);

module.exports = { ALGORITHMS, manyMembers, nestedArrays, segment };
