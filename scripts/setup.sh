#!/bin/sh
# Usage: setup.sh GROUP...
# Installs what a clone lacks: the groups' system packages and the npm packages.
set -eu
cd "$(dirname "$0")/.."

sh scripts/packages.sh install "$@"

installed=node_modules/.installed-lock
if ! cmp -s package-lock.json $installed; then
  echo "Installing npm packages"
  npm ci --ignore-scripts --include=dev
  cp package-lock.json $installed
fi
