#!/bin/sh
# Runs the arm64 Node that AARCH64_NODE names. The kernel cannot start that binary by itself, so
# process.execPath is made to name this script, for the sake of child processes.
scripts=$(cd "$(dirname "$0")" && pwd)
NODE_OPTIONS="--require \"$scripts/qemu-exec-path.js\"" \
  exec qemu-aarch64-static -L /usr/aarch64-linux-gnu "$AARCH64_NODE" "$@"
