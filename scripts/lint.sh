#!/bin/sh
set -eu
cd "$(dirname "$0")/.."

sh scripts/setup.sh build lint
sh scripts/format.sh --check
shellcheck .ci/run scripts/*.sh

cmake --preset release -B build/lint >/dev/null
find src -name '*.cc' -print0 | xargs -0 -n 1 -P "$(nproc)" clang-tidy-19 -p build/lint --quiet \
  --extra-arg=-fno-caret-diagnostics
