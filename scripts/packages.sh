#!/bin/sh
# Usage: packages.sh install|check GROUP...
# Finds the system packages that the groups need and lack. "install" installs them;
# "check" changes nothing: it names them and fails.
set -eu

mode=$1
shift

# Debian 12's default clang, 14, has no std::expected.
packages_of() {
  case $manager:$1 in
    apt:build) echo g++ cmake ninja-build pkg-config libssl-dev libsodium-dev libmimalloc-dev ;;
    apt:test) echo libgtest-dev binutils openssl ;;
    apt:lint) echo clang-format-19 clang-tidy-19 shellcheck ;;
    apt:fuzz) echo clang-19 libclang-rt-19-dev ;;
    apt:cross) echo g++-aarch64-linux-gnu qemu-user-static ;;
    apk:build) echo g++ cmake samurai pkgconf openssl-dev openssl-libs-static libsodium-dev \
      libsodium-static mimalloc2-dev ;;
    apk:test) echo gtest-dev binutils openssl ;;
    none:build) echo c++ cmake ninja pkg-config libcrypto libsodium mimalloc ;;
    none:test) echo gtest readelf openssl ;;
    *) echo "The $1 tools are set up only on systems with apt." >&2 && return 1 ;;
  esac
}

# A tool counts wherever it came from.
is_installed() {
  command -v "${1%-build}" >/dev/null || case $manager in
    apt) dpkg-query -W -f '${Status}\n' "$1" | grep -q 'ok installed' ;;
    apk) apk info -e "$1" ;;
    none) pkg-config --exists "$1" ;;
  esac >/dev/null 2>&1
}

if command -v apt-get >/dev/null; then
  manager=apt install='apt-get install -y --no-remove --no-install-recommends'
elif command -v apk >/dev/null; then
  manager=apk install='apk add'
else
  manager=none
fi

missing=
for group; do
  packages=$(packages_of "$group")
  for package in $packages; do
    is_installed "$package" || missing="$missing $package"
  done
done
[ -n "$missing" ] || exit 0

sudo=
if [ "$(id -u)" != 0 ]; then
  if command -v sudo >/dev/null; then sudo=sudo; else mode=check; fi
fi
if [ "$mode" = check ] || [ $manager = none ]; then
  echo "tokenseal needs these system packages:$missing" >&2
  [ $manager = none ] || echo "Get them, as root, with: $install$missing" >&2
  exit 1
fi

echo "Installing system packages:$missing"
# One unreachable repository is no reason to stop; the install fails if it matters.
[ $manager != apt ] || $sudo apt-get update -qq || true
# shellcheck disable=SC2086 # lists of words
$sudo env DEBIAN_FRONTEND=noninteractive $install $missing
