#!/usr/bin/env bash
# Installs the build and test tools on Debian 12, skipping what is already there.
set -euo pipefail
need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
packages=(cmake ninja-build g++ googletest libgtest-dev libsqlite3-dev libexpat1-dev
          mingw-w64 g++-mingw-w64-x86-64-posix wine wine64 xvfb fonts-wine dpkg-dev tcl python3
          nsis openssl osslsigncode)
# `setup.sh fuzz`: clang and libFuzzer as well, for the fuzz build (`make fuzz`) only.
[ "${1:-}" = fuzz ] && packages+=(clang libfuzzer-14-dev libclang-rt-14-dev)
for p in "${packages[@]}"; do
  have_pkg "$p" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${need[@]}"
fi
