'use strict';

const { decodeHeader } = require('..');

console.log('header:', decodeHeader('eyJhbGciOiJIUzI1NiJ9..'));
