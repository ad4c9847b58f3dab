#!/usr/bin/env bash
# Builds the installer from a Windows build with NSIS (makensis). With ORVANE_SIGN_KEY and
# ORVANE_SIGN_CERT set (a PEM key and certificate; ORVANE_SIGN_TIMESTAMP optionally names a
# time-stamp server), the uninstaller and the installer are signed with osslsigncode as
# makensis finishes each (scripts/sign-file.sh); without them the build is unsigned and says so.
# Usage: make-installer.sh BUILD_DIR OUT_FILE
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:?Windows build folder}")
out=$(realpath -m "${2:?installer file to write}")
for f in Orvane.exe orvane-cli.exe tellomir.exe; do
  [ -f "$build/$f" ] || { echo "make-installer.sh: $build/$f is missing; build the Windows programs first" >&2; exit 1; }
done
sign=()
if [ -n "${ORVANE_SIGN_KEY:-}" ] || [ -n "${ORVANE_SIGN_CERT:-}" ]; then
  for v in ORVANE_SIGN_KEY ORVANE_SIGN_CERT; do
    [ -n "${!v:-}" ] || { echo "make-installer.sh: $v is not set; signing needs both ORVANE_SIGN_KEY and ORVANE_SIGN_CERT" >&2; exit 1; }
    [ -r "${!v}" ] || { echo "make-installer.sh: $v names ${!v}, which cannot be read" >&2; exit 1; }
  done
  command -v osslsigncode >/dev/null || { echo "make-installer.sh: osslsigncode is missing (scripts/setup.sh installs it)" >&2; exit 1; }
  sign=(-DSIGN_COMMAND="bash $root/scripts/sign-file.sh")
  echo "make-installer.sh: signing the installer and its uninstaller with $ORVANE_SIGN_CERT" >&2
else
  echo "make-installer.sh: UNSIGNED build: ORVANE_SIGN_KEY and ORVANE_SIGN_CERT are not set, so neither the installer nor its uninstaller is signed" >&2
fi
mkdir -p "$(dirname "$out")"
rm -f "$out"
makensis -V2 -INPUTCHARSET UTF8 -DBUILD_DIR="$build" -DOUT_FILE="$out" "${sign[@]}" "$root/installer/orvane.nsi"
echo "$out"
