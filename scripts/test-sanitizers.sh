#!/bin/sh
# The JavaScript tests under AddressSanitizer and UBSan, and the cores under ThreadSanitizer.
set -eu
cd "$(dirname "$0")/.."

sh scripts/setup.sh build test
sh scripts/build.sh sanitize
# Node is not built with the sanitizer, so its runtime is preloaded. Node also leaves memory to the
# end of the process on purpose; leaks are the fuzzers' to find.
TOKENSEAL_BUILD=build/sanitize ASAN_OPTIONS=detect_leaks=0 \
  LD_PRELOAD="$(c++ -print-file-name=libasan.so) $(c++ -print-file-name=libstdc++.so)" \
  node --test test/*.test.js

sh scripts/build.sh threads
# Instrumented frames do not fit the small stack.
build/threads/test/native/core_test --gtest_filter='-*Stack'
