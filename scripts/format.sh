#!/bin/sh
# Usage: format.sh [--check]
set -eu
cd "$(dirname "$0")/.."

sh scripts/setup.sh lint
if [ "${1-}" = --check ]; then
  clang_format='--dry-run --Werror' prettier=--check
else
  clang_format=-i prettier=--write
fi
# shellcheck disable=SC2086 # a list of words
find src test fuzz \( -name '*.cc' -o -name '*.h' \) -exec clang-format-19 $clang_format {} +
npx prettier --log-level warn $prettier .
