#!/usr/bin/env bash
# Starts one Windows program of the build under Wine (CMake's cross-compiling emulator):
# the program, the product's executables and the tests' helper programs are copied into the
# prefix's program folder first, so that nothing reaches the Linux file system through a
# drive letter. ctest starts the program once a test case: a copy is made again only when the
# build's file is newer.
set -euo pipefail
exe=${1:?program}; shift
: "${WINEPREFIX:?run through scripts/wine-session.sh}"
bin=${ORVANE_WINE_BIN:-"$WINEPREFIX/drive_c/Program Files/Orvane"}
mkdir -p "$bin"
build=$(cd "$(dirname "$exe")" && pwd)
cp -p -u "$exe" "$bin/"
for product in "$build"/../Orvane.exe "$build"/../orvane-cli.exe "$build"/../tellomir.exe \
               "$build"/Orvane.exe "$build"/orvane-cli.exe "$build"/tellomir.exe "$build"/fake-orvane.exe \
               "$build"/uninstall_probe.exe "$build"/dll_search_probe.exe "$build"/orvane_dll_probe.dll; do
  [ -f "$product" ] && cp -p -u "$product" "$bin/"
done
cd "$bin"
exec wine "C:\\Program Files\\Orvane\\$(basename "$exe")" "$@"
