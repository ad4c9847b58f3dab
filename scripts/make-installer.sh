#!/usr/bin/env bash
# Builds the installer from a Windows build with NSIS (makensis).
# Usage: make-installer.sh BUILD_DIR OUT_FILE
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:?Windows build folder}")
out=$(realpath -m "${2:?installer file to write}")
for f in Orvane.exe orvane-cli.exe tellomir.exe; do
  [ -f "$build/$f" ] || { echo "make-installer.sh: $build/$f is missing; build the Windows programs first" >&2; exit 1; }
done
mkdir -p "$(dirname "$out")"
makensis -V2 -INPUTCHARSET UTF8 -DBUILD_DIR="$build" -DOUT_FILE="$out" "$root/installer/orvane.nsi"
echo "$out"
