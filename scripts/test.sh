#!/bin/sh
set -eu
cd "$(dirname "$0")/.."

sh scripts/setup.sh build test
sh scripts/build.sh test
node --test test/*.test.js
