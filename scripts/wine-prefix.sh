#!/usr/bin/env bash
# Makes a Wine prefix fit for the program and its tests: booted once as a template, with real
# user folders instead of links into the Linux home, no Z: drive (a walk of all drives must not
# walk the Linux file system) and Wine's fonts for correct dialogs.
# Usage: wine-prefix.sh TEMPLATE_DIR
set -euo pipefail
template=$(realpath -m "${1:?template folder}")
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -f "$template/.orvane-ready" ] && exit 0
rm -rf "$template"
mkdir -p "$(dirname "$template")"
WINEPREFIX="$template" wineboot -i >/dev/null 2>&1
WINEPREFIX="$template" wineserver -w
for home in "$template"/drive_c/users/*/; do
  for link in "$home"* "$home"AppData/Roaming/Microsoft/Windows/Templates; do
    if [ -L "$link" ]; then rm -f "$link"; mkdir -p "$link"; fi
  done
done
rm -f "$template/dosdevices/z:"
if [ -d /usr/share/wine/fonts ]; then
  mkdir -p "$template/drive_c/windows/Fonts"
  cp -n /usr/share/wine/fonts/*.ttf "$template/drive_c/windows/Fonts/" 2>/dev/null || true
fi
touch "$template/.orvane-ready"
