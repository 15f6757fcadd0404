'use strict';

// Builds DER and PEM by hand, so that a test can make keys that no tool would.

const hex = (text) => Buffer.from(text.replaceAll(' ', ''), 'hex');
const toNumber = (bytes) => BigInt(`0x0${bytes.toString('hex')}`);

function toBytes(number, size = Math.ceil(number.toString(16).length / 2)) {
  return hex(number.toString(16).padStart(2 * size, '0'));
}

/** An element of an identifier octet and contents, given as Buffers or Latin-1 texts. */
function element(identifier, ...parts) {
  const contents = Buffer.concat(parts.map((part) => Buffer.from(part, 'latin1')));
  const length = toBytes(BigInt(contents.length));
  const lengthOfLength = contents.length < 0x80 ? [] : [0x80 | length.length];
  return Buffer.concat([Buffer.from([identifier, ...lengthOfLength]), length, contents]);
}

const sequence = (...parts) => element(0x30, ...parts);
const octets = (...parts) => element(0x04, ...parts);
const bits = (...parts) => element(0x03, '\0', ...parts);
const integer = (n) => element(0x02, toBytes(n)[0] < 0x80 ? '' : '\0', toBytes(n));

const OID = {
  ec: hex('0607 2a8648ce3d0201'),
  ES256: hex('0608 2a8648ce3d030107'),
  ES384: hex('0605 2b81040022'),
  rsa: hex('0609 2a864886f70d010101'),
  ed25519: hex('0603 2b6570'),
};

function pem(label, der) {
  const lines = der.toString('base64').replace(/.{1,64}/g, '$&\n');
  return `-----BEGIN ${label}-----\n${lines}-----END ${label}-----\n`;
}

const derOf = (text) => Buffer.from(text.replace(/-----.*-----/g, ''), 'base64');

/** A key's components as Buffers, by their JWK names. */
function componentsOf(privateKey) {
  const jwk = require('node:crypto').createPrivateKey(privateKey).export({ format: 'jwk' });
  return Object.fromEntries(Object.entries(jwk).map(([k, v]) => [k, Buffer.from(v, 'base64url')]));
}

function inverse(value, modulus) {
  let [a, b, x, y] = [value % modulus, modulus, 1n, 0n];
  while (b !== 0n) [a, b, x, y] = [b, a % b, y, x - (a / b) * y];
  return a === 1n ? (x + modulus) % modulus : undefined;
}

/** The fields of an RSAPrivateKey, in order, from two factors and the public exponent. */
function rsaFields(p, q, e = 65537n) {
  const d = inverse(e, (p - 1n) * (q - 1n));
  const qi = inverse(q, p);
  return d && { version: 0n, n: p * q, e, d, p, q, dp: d % (p - 1n), dq: d % (q - 1n), qi };
}

const integers = (fields) => sequence(...Object.values(fields).map(integer));
const rsaPrivateKey = (fields) => pem('RSA PRIVATE KEY', integers(fields));
const rsaPublicKey = ({ n, e }) => pem('RSA PUBLIC KEY', integers({ n, e }));

module.exports = {
  ...{ OID, bits, componentsOf, derOf, element, hex, integer, octets, pem, sequence },
  ...{ inverse, rsaFields, rsaPrivateKey, rsaPublicKey, toBytes, toNumber },
};
