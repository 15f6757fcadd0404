'use strict';

// Runs the README's examples as written, in the current folder: its openssl lines first, for the
// keys, and then each JavaScript block as a program of its own. The files it links to must exist.

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');

const readme = fs.readFileSync('node_modules/tokenseal/README.md', 'utf8');
const blocks = (language) =>
  [...readme.matchAll(new RegExp(`^\`\`\`${language}\n(.*?)^\`\`\``, 'gms'))].map(
    ([, code]) => code,
  );

for (const [, file] of readme.matchAll(/\]\(([\w./-]+)\)/g)) {
  fs.accessSync(`node_modules/tokenseal/${file}`);
}

const commands = blocks('sh').filter((code) => code.includes('openssl '));
const programs = blocks('js');
assert.ok(commands.length > 0 && programs.length > 0);

for (const code of commands) execFileSync('sh', ['-ec', code], { stdio: 'pipe' });
for (const input of programs) {
  const type = input.includes('require(') ? 'commonjs' : 'module';
  execFileSync(process.execPath, [`--input-type=${type}`], { input });
}
console.log(`README: ${commands.length + programs.length} examples ran`);
