#!/usr/bin/env bash
# Builds the SQLite amalgamation for the Windows build from Debian's sqlite3 source
# package and compiles it with mingw-w64. The result is cached in the build folder.
set -euo pipefail
out=${1:?output folder}
mkdir -p "$out"
[ -f "$out/libsqlite3.a" ] && [ -f "$out/sqlite3.h" ] && exit 0
SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
if ! grep -rqs '^Types: deb deb-src\|^deb-src\|Types:.*deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    | $SUDO tee /etc/apt/sources.list.d/orvane-src.sources >/dev/null
  $SUDO apt-get update -q
fi
work="$out/src"
rm -rf "$work"; mkdir -p "$work"
( cd "$work" && apt-get source -q --download-only sqlite3 >/dev/null && dpkg-source -x --no-check sqlite3_*.dsc tree >/dev/null )
( cd "$work/tree" && ./configure -q --disable-tcl >/dev/null && make -s sqlite3.c >/dev/null )
x86_64-w64-mingw32-gcc-posix -O2 -c "$work/tree/sqlite3.c" -o "$out/sqlite3.o" \
  -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION
x86_64-w64-mingw32-ar rcs "$out/libsqlite3.a" "$out/sqlite3.o"
cp "$work/tree/sqlite3.h" "$out/sqlite3.h"
rm -rf "$work" "$out/sqlite3.o"
