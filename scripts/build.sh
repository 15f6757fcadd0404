#!/bin/sh
# Usage: build.sh PRESET
set -eu
cd "$(dirname "$0")/.."

# A cache is of no use once the folder has been moved.
cmake --preset "$1" >/dev/null 2>&1 || cmake --preset "$1" --fresh --log-level=WARNING
cmake --build --preset "$1"
