#!/usr/bin/env bash
# Runs a command against a project-local Wine prefix with a display.
#   wine-session.sh test CMD...   fresh copy of the template prefix, then CMD (ctest) with
#                                 scripts/wine-run.sh as the way each test program starts
#   wine-session.sh run BUILD     the program's own prefix; starts Orvane.exe (without a
#                                 display also saves a screenshot of its window and says where)
#   wine-session.sh screens BUILD OUT   a fresh prefix; screenshots of the windows into OUT
# Where there is no display, Xvfb is started for the session and ended afterwards.
set -euo pipefail
mode=${1:?test or run}; shift
root=$(cd "$(dirname "$0")/.." && pwd)
wine_dir="$root/build/wine"
template="$wine_dir/template"
bash "$root/scripts/wine-prefix.sh" "$template"

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
case "$mode" in
  test)
    export WINEPREFIX="$wine_dir/test"
    rm -rf "$WINEPREFIX"
    cp -a "$template" "$WINEPREFIX"
    ;;
  run)
    export WINEPREFIX="$wine_dir/run"
    [ -d "$WINEPREFIX" ] || cp -a "$template" "$WINEPREFIX"
    ;;
  screens)
    export WINEPREFIX="$wine_dir/screens"
    rm -rf "$WINEPREFIX"
    cp -a "$template" "$WINEPREFIX"
    ;;
  *) echo "wine-session.sh: unknown mode $mode" >&2; exit 2 ;;
esac
# The recycle bin is the desktop trash: keep it inside the session.
export XDG_DATA_HOME="$WINEPREFIX/xdg-data"
mkdir -p "$XDG_DATA_HOME"

xvfb_pid=""
headless=0
cleanup() {
  WINEPREFIX="$WINEPREFIX" wineserver -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ] || [ "${ORVANE_XVFB:-}" = 1 ]; then
  headless=1
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    break
  done
fi
# One persistent wineserver for the session: later programs start in milliseconds.
wineserver -p
# Start Wine's own services now, detached from our output: started later by a test program
# they would inherit its pipes and keep the test runner waiting for them to close.
wineboot -u </dev/null >/dev/null 2>&1 || true
# The program files live inside the prefix, where the program expects its folder.
bin="$WINEPREFIX/drive_c/Program Files/Orvane"
mkdir -p "$bin"

case "$mode" in
  test)
    export ORVANE_WINE_BIN="$bin"
    "$@"
    ;;
  run)
    build=${1:?build folder}
    cp "$build"/Orvane.exe "$build"/orvane-cli.exe "$bin/"
    if [ "$headless" = 1 ]; then
      echo "No display: running on Xvfb $DISPLAY. What a scan finds now:"
      wine "C:\\Program Files\\Orvane\\orvane-cli.exe" scan || true
      cp "$build"/tests/orvane-screens.exe "$bin/"
      wine "C:\\Program Files\\Orvane\\Orvane.exe" &
      program=$!
      shot="$root/build/screens/running.png"
      mkdir -p "$root/build/screens"
      if wine "C:\\Program Files\\Orvane\\orvane-screens.exe" --window 'C:\running.png' &&
         cp "$WINEPREFIX/drive_c/running.png" "$shot"; then
        echo "Orvane.exe is running on the virtual display $DISPLAY. Its window as it looks now: $shot"
      else
        echo "Orvane.exe is running on the virtual display $DISPLAY (no screenshot could be taken)."
      fi
      echo "Press Ctrl-C to end it."
      wait "$program"
    else
      wine "C:\\Program Files\\Orvane\\Orvane.exe"
    fi
    ;;
  screens)
    build=${1:?build folder}
    out=${2:?output folder}
    mkdir -p "$out"
    cp "$build"/tests/orvane-screens.exe "$bin/"
    rm -f "$WINEPREFIX"/drive_c/main-*.png "$WINEPREFIX"/drive_c/flow-*.png "$WINEPREFIX"/drive_c/support-*.png
    wine "C:\\Program Files\\Orvane\\orvane-screens.exe" 'C:\'
    cp "$WINEPREFIX"/drive_c/main-*.png "$WINEPREFIX"/drive_c/flow-*.png "$WINEPREFIX"/drive_c/support-*.png "$out/"
    ls "$out"/*.png
    ;;
esac
