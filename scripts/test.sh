#!/bin/sh
set -eu
cd "$(dirname "$0")/.."

sh scripts/setup.sh build test
sh scripts/build.sh test
ctest --test-dir build/release --output-on-failure
node --test test/*.test.js
