'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { ADDON } = require('./support/addon');
const { fails, growsWithSize } = require('./support/checks');
const { ALGORITHMS, manyMembers, nestedArrays, segment } = require('./support/tokens');

const { decodeHeader } = require(ADDON);

const decode = (header) => decodeHeader(`${segment(header)}..`);

/** Each row is a header with "§" where the position is taken, and the message. */
function refusesJson(rows) {
  for (const [marked, message] of rows) {
    const [before, after] = marked.split('§');
    const lines = before.split('\n');
    const position = `line ${lines.length} column ${lines.at(-1).length}`;
    const header = Buffer.from(before + after, 'latin1');
    fails(() => decode(header), 'InvalidArg', `JSON error: ${message} at ${position}`, marked);
  }
}

test('the fields come back in a fixed order, and no other member does', () => {
  const header = {
    ...{ 'x5t#S256': 'g', x5t: 'f', x5c: ['d', 'd', ''], x5u: 'c', kid: 'é\0😀', jku: 'a' },
    ...{ cty: '', alg: 'PS384', typ: 'x', crit: ['b64'], enc: 'x', zip: 'x', url: 'x' },
    ...{ nonce: 'x', jwk: { kty: 'oct', k: '' }, other: [{ alg: 1 }], ALG: 2 },
  };
  assert.deepEqual(Object.entries(decodeHeader(`${segment(header)}.not base64.\0`)), [
    ['algorithm', 'PS384'],
    ['contentType', ''],
    ['jsonKeyUrl', 'a'],
    ['keyId', 'é\0😀'],
    ['x5Url', 'c'],
    ['x5CertChain', ['d', 'd', '']],
    ['x5CertThumbprint', 'f'],
    ['x5TS256CertThumbprint', 'g'],
  ]);
});

test('every way to write a header', () => {
  for (const algorithm of ALGORITHMS) assert.deepEqual(decode({ alg: algorithm }), { algorithm });
  for (const [json, fields] of [
    [' \t\r\n{ "\\u0061lg" : "HS256" } \n', {}],
    ['{"alg":{ "HS256" : null }}', {}],
    ['{"alg":"HS256","cty":null,"x5c":null,"jwk":null,"x":1,"x":2}', {}],
    ['{"alg":"HS256","x5c":[]}', { x5CertChain: [] }],
    [`{"alg":"HS256","x":${nestedArrays(126)},"y":${nestedArrays(126)}}`, {}],
    [
      String.raw`{"alg":"HS256","kid":"\"\\\/\b\f\n\r\t\u00e9\u20AC\uD83D\ude00"}`,
      { keyId: '"\\/\b\f\n\r\té€😀' },
    ],
  ]) {
    assert.deepEqual(decode(json), { algorithm: 'HS256', ...fields }, json);
  }
});

test('a token needs two dots and a canonical base64url header', () => {
  for (const token of ['', 'e30', 'e30.']) {
    fails(() => decodeHeader(token), 'InvalidArg', 'InvalidToken');
  }
  for (const [header, message] of [
    ['e30.e30', 'Invalid symbol 46, offset 3.'],
    ['AA+/', 'Invalid symbol 43, offset 2.'],
    ['AA\0A', 'Invalid symbol 0, offset 2.'],
    ['AAé', 'Invalid symbol 195, offset 2.'],
    ['A+AA\n', 'Invalid symbol 10, offset 4.'],
    ['A+AA=', 'Invalid symbol 43, offset 1.'],
    ['AAAA=', 'Invalid symbol 61, offset 4.'],
    ['AA==AAAA', 'Invalid symbol 61, offset 2.'],
    ['AAA==', 'Invalid symbol 61, offset 3.'],
    ['A===', 'Invalid symbol 61, offset 1.'],
    ['AA=A', 'Invalid symbol 61, offset 2.'],
    ['AAAAA', 'Invalid input length: 5'],
    ['AB==', 'Invalid padding'],
    ['AA=', 'Invalid padding'],
    ['AAAAe30=', 'Invalid padding'],
    ['AI', 'Invalid last symbol 73, offset 1.'],
    ['AAAAAAC', 'Invalid last symbol 67, offset 6.'],
  ]) {
    fails(() => decodeHeader(`${header}..`), 'InvalidArg', `Base64 error: ${message}`, header);
  }
});

test('faults of JSON syntax', () => {
  const table = {
    'EOF while parsing a value': ['§', ' \n §', '{"x":§', '{"x":1,§', '{"x":[1,§', '{"x":tr§'],
    'EOF while parsing a list': ['{"x":[§', '{"x":[1 §'],
    'EOF while parsing an object': ['{§', '{"x"§', '{"x":1§'],
    'EOF while parsing a string': ['{"x§', '{"\\§', '{"\\u00§', '{"\\ud800§', '{"\\ud800\\§'],
    'expected `:`': ['{"x" 1§}'],
    'expected `,` or `]`': ['{"x":[1 2§]}', '{"x":[1}§'],
    'expected `,` or `}`': ['{\n"x":1\n ]§'],
    'expected ident': ['{"x":trU§e}', '{"kid":nul}§', 'fas§le'],
    'expected value': ['\xef§\xbb\xbf{}', '{"x":+§1}', '{"x":.§5}', '{"x":[,§1]}', '{"kid":}§'],
    'invalid escape': ['{"\\x§":1}', '{"\\u00g0§":1}', '{"\\u+123§":1}'],
    'invalid number': ['{"x":01§}', '{"x":-}§', '{"x":1.e§1}', '{"x":1e+}§', '{"x":1.§'],
    'number out of range': [
      ...['{"x":1e309§}', '{"x":-0.01e99999999999999999999§}'],
      `{"x":1${'0'.repeat(400)}e-9§}`,
    ],
    'invalid unicode code point': [
      ...['{"\xff"§', '{"\xc0\x80"§', '{"\xe0\x9f\xbf"§', '{"\xed\xa0\x80"§'],
      ...['{"\xf4\x90\x80\x80"§', '{"\xe2\x82"§', '{"\x80\\n"§'],
    ],
    'control character (\\u0000-\\u001F) found while parsing a string': ['{"\x1f§"', '{"\n§"'],
    'key must be a string': ['{1§:1}', '{"x":1,,§}'],
    'lone leading surrogate in hex escape': ['{"\\udc00§"', '{"\\ud800\\ud800§"'],
    'unexpected end of hex escape': ['{"\\ud800"§', '{"\\ud800\\n§"'],
    'trailing comma': ['{"x":1, }§', '{"x":[1,]§}', '{"x5c":["a",]§}'],
    'trailing characters': ['{"alg":"HS256"} x§'],
    'recursion limit exceeded': [
      `{"x":${'['.repeat(127)}§${'['.repeat(100_000)}`,
      `{"jwk":{"x":${'{"x":'.repeat(125)}{§`,
    ],
  };
  refusesJson(Object.entries(table).flatMap(([text, rows]) => rows.map((row) => [row, text])));
});

test('members of the wrong type, repeated or missing', () => {
  refusesJson([
    [' §[', 'invalid type: sequence, expected struct Header'],
    ['null§', 'invalid type: null, expected struct Header'],
    ['{"cty":5§}', 'invalid type: integer `5`, expected a string'],
    ['{"typ":-5§}', 'invalid type: integer `-5`, expected a string'],
    ['{"enc":-0§}', 'invalid type: floating point `-0.0`, expected a string'],
    ['{"zip":1E16§}', 'invalid type: floating point `1e+16`, expected a string'],
    ['{"url":true§}', 'invalid type: boolean `true`, expected a string'],
    ['{"nonce": §{]', 'invalid type: map, expected a string'],
    ['{"x5c":["a",null§]}', 'invalid type: null, expected a string'],
    ['{"crit":"\\"\\u001b\'"§}', 'invalid type: string "\\"\\u{1b}\'", expected a sequence'],
    ['{"jwk":§[]}', 'invalid type: sequence, expected struct Jwk'],
    ['{"kid":null,"k\\u0069d" \n §x', 'duplicate field `kid`'],
    ['{"alg":"HS256","alg"§:"HS256"}', 'duplicate field `alg`'],
    ['{"typ":"JWT"}§ x', 'missing field `alg`'],
  ]);
});

test('"alg" is one of the twelve names', () => {
  const expected = `expected one of ${ALGORITHMS.map((name) => `\`${name}\``).join(', ')}`;
  refusesJson([
    ['{"alg":"none"§}', `unknown variant \`none\`, ${expected}`],
    ['{"alg":"HS256\\u0000"§}', `unknown variant \`HS256\0\`, ${expected}`],
    ['{"alg":{"hs256"§:null}}', `unknown variant \`hs256\`, ${expected}`],
    ['{"alg":n§ull}', 'expected value'],
    ['{"alg":0§}', 'expected value'],
    ['{"alg":{}§}', 'expected value'],
    ['{"alg":{"HS256":null,§"HS384":null}}', 'expected value'],
    ['{"alg":{1§}}', 'key must be a string'],
    ['{"alg":{"HS256":1§}}', 'invalid type: integer `1`, expected unit'],
    ['{"alg":{"HS256":ni§l}}', 'expected ident'],
    ['{"alg":{"HS256":null§', 'EOF while parsing an object'],
  ]);
});

test('"jwk" is a well-formed key of one of four types', () => {
  for (const members of [
    '"kty":"EC","crv":"P-521","x":"","y":"","d":1,"d":2',
    '"kty":"RSA","n":"","e":"","use":null,"key_ops":["any"],"x5c":[],"alg":"any"',
    '"kty":{"OKP":null},"crv":{"Ed25519":null},"x":"","alg":{"any":null}',
    '"kty":0,"crv":3,"x":"","alg":99',
    '"kty":0,"k":"","x":1',
  ]) {
    assert.deepEqual(decode(`{"alg":"EdDSA","jwk":{${members}}}`), { algorithm: 'EdDSA' });
  }

  const noType = 'the key parameters match none of the key types';
  const notSingle = 'invalid value: map, expected map with a single key';
  const rows = [
    ['"kty":"EC","crv":"P-256","x":""', noType],
    ['"kty":"OKP","crv":4,"x":""', noType],
    ['"kty":"OKP","crv":"X25519","x":""', noType],
    ['"kty":1,"k":""', noType],
    ['"kty":{"oct":1},"k":""', noType],
    ['"kty":"oct","k":"","k":""', noType],
    ['"kty":"RSA","n":"","e":3', noType],
    ['"kid":null,"kid":1', 'duplicate field `kid`'],
    ['"use":[],"use":""', 'invalid type: sequence, expected a string'],
    ['"key_ops":"sign"', 'invalid type: string "sign", expected a sequence'],
    ['"x5c":[1.5]', 'invalid type: floating point `1.5`, expected a string'],
    ['"alg":-1', 'invalid type: integer `-1`, expected string or map'],
    ['"alg":{"a":false}', 'invalid type: boolean `false`, expected unit'],
    ['"alg":{}', notSingle],
    ['"alg":{"a":null,"a":null}', notSingle],
  ];
  refusesJson(rows.map(([members, message]) => [`{"jwk":{${members} }§ ,`, message]));
  refusesJson([['{"jwk":{"use":1,}§}', 'trailing comma']]);
});

test('cost grows with the size of a header, not its square', () => {
  growsWithSize((size) => {
    const members = manyMembers(size);
    const token = `${segment(`{"alg":"HS256",${members},"jwk":{${members},"kty":0,"k":""}}`)}..`;
    return () => decodeHeader(token);
  });
});
