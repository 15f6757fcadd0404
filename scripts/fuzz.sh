#!/bin/sh
# Usage: fuzz.sh [LIBFUZZER OPTION...]
# Runs the three fuzzers side by side; without options, for ten minutes. What they learn stays in
# build/fuzz/corpus, and an input that fails is saved in build/fuzz.
set -eu
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- -max_total_time=600

sh scripts/setup.sh build fuzz
sh scripts/build.sh fuzz

cd build/fuzz
runs=
for name in json keys tokens; do
  mkdir -p corpus/$name
  fuzz/fuzz_$name -timeout=60 "$@" corpus/$name ../../fuzz/seeds/$name >$name.log 2>&1 &
  runs="$runs $name:$!"
done

status=0
for run in $runs; do
  name=${run%:*}
  if wait "${run#*:}"; then
    echo "$name: $(grep '^Done' "$name.log")"
  else
    tail -n 60 "$name.log"
    status=1
  fi
done
exit $status
