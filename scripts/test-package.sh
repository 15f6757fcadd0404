#!/bin/sh
# Installs the packed package in an empty application, and uses it as a new user would.
set -eu
cd "$(dirname "$0")/.."
project=$PWD

sh scripts/setup.sh build test
app=$(mktemp -d)
trap 'rm -rf "$app"' EXIT
tarball=$(npm pack --silent --pack-destination "$app")

cd "$app"
echo '{ "private": true }' >package.json
npm install "./$tarball"

cp "$project/test/package/consumer.mts" .
"$project/node_modules/.bin/tsc" --strict --exactOptionalPropertyTypes --module nodenext \
  --target es2022 consumer.mts
node consumer.mjs
node "$project/test/package/run-readme.js"
