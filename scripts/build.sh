#!/bin/sh
# Usage: build.sh PRESET
set -eu
cd "$(dirname "$0")/.."

cmake --preset "$1" --log-level=WARNING >/dev/null
cmake --build --preset "$1"
