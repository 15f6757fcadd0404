'use strict';

// The build under test: the release build, or the folder that TOKENSEAL_BUILD names.

const path = require('node:path');

const ROOT = path.join(__dirname, '..', '..');
const BUILD = path.resolve(ROOT, process.env.TOKENSEAL_BUILD ?? 'build/release');

exports.ROOT = ROOT;
exports.builtFile = (name) => path.join(BUILD, `${name}.node`);
exports.ADDON = exports.builtFile('tokenseal');
exports.IS_SANITIZED = path.basename(BUILD) === 'sanitize';
exports.IS_EMULATED = process.env.TOKENSEAL_EMULATED !== undefined;
