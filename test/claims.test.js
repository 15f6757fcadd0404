'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { ADDON } = require('./support/addon');
const checks = require('./support/checks');
const { SECRET } = require('./support/reference');
const { VALID, manyMembers, nestedArrays, tokenOf } = require('./support/tokens');

const { fails, growsWithSize, notAString, spyOn, throwsSame, withThrowingGetter } = checks;
const { verifySync } = require(ADDON);

const NOTHING_REQUIRED = { requiredSpecClaims: [] };
const verify = (payload, options) => verifySync(tokenOf(payload), SECRET, options);
const read = (payload) => verify(payload, NOTHING_REQUIRED);

/** Each row is a payload, options, and the message of its refusal unless it passes. */
function judges(rows, common = {}) {
  for (const [payload, options, message] of rows) {
    const call = () => verify(payload, options && { ...common, ...options });
    if (message) fails(call, 'GenericFailure', message, [payload, options]);
    else assert.doesNotThrow(call, JSON.stringify([payload, options]));
  }
}

// The boundaries to the second are in test/native, where the clock can be set.
test('the defaults for "exp", "nbf" and the leeway', () => {
  const now = Math.floor(Date.now() / 1000);
  const [justExpired, expired, future] = [now - 1, now - 61, now + 3600];
  judges([
    [{}, undefined, 'Missing required claim: exp'],
    [{}, { validateExp: false }, 'Missing required claim: exp'],
    [{ exp: justExpired }, null],
    [{ exp: expired }, null, 'ExpiredSignature'],
    [{ exp: expired }, { validateExp: false }],
    [{ exp: justExpired }, { leeway: -0 }, 'ExpiredSignature'],
    [{ exp: 0 }, { leeway: 4294967295 }],
    ...[-5, 0.5, 4294967296].flatMap((leeway) => [
      [{ exp: justExpired }, { leeway }],
      [{ exp: expired }, { leeway }, 'ExpiredSignature'],
    ]),
    [{ exp: future, nbf: future }, {}],
    [{ exp: future, nbf: future }, { validateNbf: true }, 'ImmatureSignature'],
    [{ exp: expired, nbf: future }, { validateExp: false, validateNbf: true }, 'ImmatureSignature'],
    [{ exp: future, nbf: now + 60 }, { validateNbf: true }],
  ]);
});

test('a malformed time is missing if required, and invalid if tested', () => {
  for (const value of ['"4102444800"', 'null', '-1', '-0.4', '18446744073709551616', '[1,2]']) {
    judges([
      [`{"exp":${value}}`, {}, 'Missing required claim: exp'],
      [`{"nbf":${value},"exp":${value}}`, NOTHING_REQUIRED, 'Invalid format for claim: exp'],
      [`{"exp":${value}}`, { ...NOTHING_REQUIRED, validateExp: false }],
      [`{"nbf":${value},"exp":0}`, { validateNbf: true }, 'Invalid format for claim: nbf'],
    ]);
  }
});

test('required claims, in the order of the list', () => {
  const requiring = (...names) => ({ requiredSpecClaims: names });
  judges([
    [{}, requiring('iat', 'EXP', 'jti')],
    [{}, requiring('sub', 'aud'), 'Missing required claim: sub'],
    [{}, requiring('aud', 'sub'), 'Missing required claim: aud'],
    [{ sub: null }, requiring('sub'), 'Missing required claim: sub'],
    [{ iss: ['a', null] }, requiring('iss'), 'Missing required claim: iss'],
    [{ inner: { nbf: 1 }, exp: 0 }, requiring('nbf'), 'Missing required claim: nbf'],
    [{ nbf: 1, sub: '', iss: [], aud: '' }, requiring('nbf', 'sub', 'iss', 'aud')],
  ]);
});

test('"sub", "iss" and "aud" against expected values', () => {
  const lists = (name, message) => [
    ...['y', ['z', 'y'], null, undefined].map((v) => [{ [name]: v }, { [name]: ['x', 'y'] }]),
    ...['Y', 'y\0', ['z'], [], 42, ['y', 1], [['y']], { y: 'y' }].flatMap((value) => [
      [{ [name]: value }, { [name]: ['x', 'y'] }, message],
      [{ [name]: value }, {}],
    ]),
    [{ [name]: '' }, { [name]: [] }, message],
  ];
  const all = { sub: 'a', iss: ['a'], aud: ['a'] };
  judges(
    [
      ...lists('iss', 'InvalidIssuer'),
      ...lists('aud', 'InvalidAudience'),
      ...['alice', null, undefined].map((sub) => [{ sub }, { sub: 'alice' }]),
      ...['bob', 'alice2', 'alic', 42, ['alice']].map((sub) => [
        { sub },
        { sub: 'alice' },
        'InvalidSubject',
      ]),
      [{ sub: 42 }, { sub: '' }, 'InvalidSubject'],
      [{ sub: 42 }, {}],
      [{ aud: 'b', iss: 'b', sub: 'b', exp: 0 }, all, 'ExpiredSignature'],
      [{ aud: 'b', iss: 'b', sub: 'b' }, all, 'InvalidSubject'],
      [{ aud: 'b', iss: 'b' }, all, 'InvalidIssuer'],
    ],
    NOTHING_REQUIRED,
  );
});

test('a repeated name takes its later value, unless it is a tested claim', () => {
  assert.equal(JSON.stringify(read('{"b":1,"a":2,"b":3}')), '{"b":3,"a":2}');
  const large = `{${manyMembers(40)},${manyMembers(30).replaceAll(':1', ':2')}}`;
  assert.deepEqual(Object.entries(read(large)), Object.entries(JSON.parse(large)));

  const duplicate = (name, at) => `JSON error: duplicate field \`${name}\` at line 1 column ${at}`;
  judges([
    ['{"exp":0,"\\u0065xp" :4102444800}', {}, duplicate('exp', 20)],
    ['{"aud":null,"aud":null}', {}, duplicate('aud', 17)],
    [`{"iss":1,${manyMembers(20)},"iss":1}`, {}, duplicate('iss', 594)],
    ['{"sub":1,"sub":1,}', {}, 'JSON error: trailing comma at line 1 column 18'],
    [`{"a":${nestedArrays(127)}}`, {}, 'JSON error: recursion limit exceeded at line 1 column 132'],
  ]);
});

test('how numbers come back', () => {
  for (const [literal, value] of [
    ['9007199254740993', 9007199254740992],
    ['9223372036854775807', 2 ** 63],
    ['9223372036854775808', '9223372036854775808'],
    ['18446744073709551615', '18446744073709551615'],
    ['18446744073709551616', 2 ** 64],
    ['-9223372036854775808', -(2 ** 63)],
    ['-9223372036854775809', -(2 ** 63)],
    ['-0', -0],
    ['1e0', 1],
    ['5e-324', 5e-324],
    ['1e-999', 0],
    ['-1e-99999999999999999999', -0],
    [`0.${'0'.repeat(400)}1e+9`, 0],
  ]) {
    assert.equal(read(`{"n":${literal}}`).n, value, literal);
  }
});

test('the result is built as JSON.parse builds it', (t) => {
  for (const name of ['trap', '4294967294']) {
    Object.defineProperty(Object.prototype, name, { set: assert.fail, configurable: true });
    t.after(() => delete Object.prototype[name]);
  }
  const members = '"__proto__":{"admin":true},"trap":null,"a\\u0000b":true,"":"é","7":[]';
  const payload = `{${members},"inner":[{${members}}],"4294967294":1,"0":2}`;
  const claims = read(payload);
  assert.equal(claims.admin, undefined);
  assert.deepEqual(
    Object.entries(Object.getOwnPropertyDescriptors(claims)),
    Object.entries(Object.getOwnPropertyDescriptors(JSON.parse(payload))),
  );
});

test('cost grows with the size of a payload or an audience list, not its square', () => {
  growsWithSize((size) => {
    const token = tokenOf(`{${manyMembers(size)}}`);
    return () => verifySync(token, SECRET, NOTHING_REQUIRED);
  });
  growsWithSize((size) => {
    const names = (prefix) => [...Array.from({ length: size }, (_, i) => prefix + i), 'shared'];
    const [token, aud] = [tokenOf({ ...VALID, aud: names('a') }), names('b')];
    return () => verifySync(token, SECRET, { aud });
  });
});

test('validation options are read once each, in order, after the token and the key', () => {
  const { log, object } = spyOn({});
  fails(() => verifySync(1, 2, object), 'StringExpected', notAString('Number 1 '));
  fails(() => verifySync('', 2, object), 'InvalidArg', /none of the accepted types/);
  verify(VALID, object);
  assert.deepEqual(log, [
    ...['aud', 'requiredSpecClaims', 'leeway', 'validateExp', 'validateNbf', 'sub'],
    ...['algorithms', 'iss', 'validateSignature'],
  ]);
  assert.deepEqual(verify(VALID, 5), VALID);
  fails(() => verify(VALID, 'text'), 'StringExpected', /`function sub.* on Validation.sub$/);
  throwsSame(() => verify(VALID, { algorithms: withThrowingGetter([], 0, 7) }), 7);
});

test('a bad validation option is named', () => {
  for (const [field, value, code, message] of [
    ['aud', 'api', 'ArrayExpected', 'Failed to get Array length'],
    ['iss', null, 'ArrayExpected', 'Failed to get Array length'],
    ['requiredSpecClaims', [1], 'StringExpected', '`Number 1 ` into a native string'],
    ['leeway', '60', 'NumberExpected', '`String` into a 64-bit floating-point number'],
    ['leeway', 60n, 'NumberExpected', '`Unknown` into a 64-bit floating-point number'],
    ['leeway', NaN, 'InvalidArg', 'cannot be converted to a JSON number'],
    ['validateExp', 0, 'BooleanExpected', 'into a boolean'],
    ['validateSignature', null, 'BooleanExpected', 'into a boolean'],
    ['algorithms', 'HS256', 'ArrayExpected', 'Failed to get Array length'],
    ['algorithms', ['HS256', 'none'], 'InvalidArg', '`"none"` does not match .* `Algorithm`'],
    ['algorithms', new Array(1e9), 'StringExpected', '`Undefined` into a native string'],
  ]) {
    const pattern = new RegExp(`${message} on Validation\\.${field}$`);
    fails(() => verify(VALID, { [field]: value }), code, pattern);
  }
});
