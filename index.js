'use strict';

const fs = require('node:fs');
const path = require('node:path');

const file = path.join(__dirname, 'build', 'release', 'tokenseal.node');
if (!fs.existsSync(file)) {
  throw new Error(
    `The tokenseal addon is not built: ${file} is missing. ` +
      'Run `npm rebuild tokenseal` in your application, or `npm run build` in a clone.',
  );
}
const addon = require(file);

// One assignment each, which is how `import` finds the names.
exports.sign = addon.sign;
exports.signSync = addon.signSync;
exports.decodeHeader = addon.decodeHeader;
exports.verify = addon.verify;
exports.verifySync = addon.verifySync;
exports.Algorithm = addon.Algorithm;
exports.SignTask = addon.SignTask;
exports.VerifyTask = addon.VerifyTask;
