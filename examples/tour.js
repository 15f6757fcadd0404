'use strict';

const { generateKeyPairSync, randomBytes } = require('node:crypto');
const { Algorithm, decodeHeader, sign, signSync, verify, verifySync } = require('..');

const claims = { sub: 'alice', exp: Math.floor(Date.now() / 1000) + 600 };

function withSecret() {
  console.log('\nWith a shared secret, synchronously');
  const secret = randomBytes(32);
  const token = signSync(claims, secret);
  console.log('  signed:  ', token);
  console.log('  header:  ', decodeHeader(token));
  console.log('  verified:', verifySync(token, secret));
}

async function withKeyPair() {
  console.log('\nWith a key pair, on the thread pool');
  const { privateKey, publicKey } = generateKeyPairSync('ec', {
    namedCurve: 'P-256',
    privateKeyEncoding: { type: 'pkcs8', format: 'pem' },
    publicKeyEncoding: { type: 'spki', format: 'pem' },
  });
  const validation = { algorithms: [Algorithm.ES256] };
  const token = await sign(claims, privateKey, { algorithm: Algorithm.ES256, keyId: 'key-1' });
  console.log('  signed:  ', token);
  console.log('  header:  ', decodeHeader(token));
  console.log('  verified:', await verify(token, publicKey, validation));

  console.log('\nThe same token, with "alice" changed to "admin"');
  const [header, , signature] = token.split('.');
  const payload = Buffer.from(JSON.stringify({ ...claims, sub: 'admin' })).toString('base64url');
  try {
    await verify(`${header}.${payload}.${signature}`, publicKey, validation);
  } catch (error) {
    console.log('  refused: ', error.code, error.message);
  }
}

withSecret();
withKeyPair();
