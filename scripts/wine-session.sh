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
# Screenshots at 150 % need a screen as large as such settings come with.
screen_size=1024x768
[ "$mode" = screens ] && screen_size=1920x1080
if [ -z "${DISPLAY:-}" ] || [ "${ORVANE_XVFB:-}" = 1 ]; then
  headless=1
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "$screen_size"x24 -nolisten tcp >/dev/null 2>&1 &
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
# Wine's desktop process ends a few seconds after the last Windows program, and the next
# program starts it again as its child, holding that program's pipes: the test runner then
# waits for it. An idle command interpreter, detached from our output and waiting on a pipe
# only this script writes to, keeps the desktop up for the whole session.
hold_fifo=$(mktemp -u)
mkfifo "$hold_fifo"
wine cmd.exe /k <"$hold_fifo" >/dev/null 2>&1 &
exec 9>"$hold_fifo"
rm -f "$hold_fifo"
# The program files live inside the prefix, where the program expects its folder.
bin="$WINEPREFIX/drive_c/Program Files/Orvane"
mkdir -p "$bin"

case "$mode" in
  test)
    export ORVANE_WINE_BIN="$bin"
    # Without a window manager, Wine waits about 2 s for one to withdraw every managed window
    # it destroys; the tests' windows are left unmanaged, so closing one takes no time.
    # (Screenshots keep the default, the look a user's desktop gives.)
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    "$@"
    ;;
  run)
    build=${1:?build folder}
    cp "$build"/Orvane.exe "$build"/orvane-cli.exe "$bin/"
    # ORVANE_UPDATE_SERVER=HOST[:PORT] points the update check at another server (a local
    # one for trying updates: python3 -m http.server PORT --bind 127.0.0.1).
    if [ -n "${ORVANE_UPDATE_SERVER:-}" ]; then
      update_host=${ORVANE_UPDATE_SERVER%%:*}
      update_port=80
      [ "$update_host" != "$ORVANE_UPDATE_SERVER" ] && update_port=${ORVANE_UPDATE_SERVER##*:}
      wine reg add 'HKLM\Software\Orvane' /v UpdateServer /d "$update_host" /f >/dev/null
      wine reg add 'HKLM\Software\Orvane' /v UpdatePort /d "$update_port" /f >/dev/null
    fi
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
    # Every picture the program writes at the top of drive C is one of its screenshots.
    rm -f "$WINEPREFIX"/drive_c/*.png "$WINEPREFIX"/drive_c/report-sample.html
    wine "C:\\Program Files\\Orvane\\orvane-screens.exe" 'C:\'
    cp "$WINEPREFIX"/drive_c/*.png "$WINEPREFIX"/drive_c/report-sample.html "$out/"
    # The report page as a browser shows it. Wine's own browser control needs Gecko, which a
    # test prefix does not have; a headless Chromium on the Linux side renders it (installed
    # here, for the screenshots only, when missing).
    if ! command -v chromium >/dev/null; then
      SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
      DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends chromium >/dev/null ||
        echo "wine-session.sh: chromium could not be installed" >&2
    fi
    if command -v chromium >/dev/null; then
      chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=1024,1100 \
        --screenshot="$out/report-page.png" "file://$out/report-sample.html" >/dev/null 2>&1 ||
        echo "wine-session.sh: chromium could not render the report page" >&2
    else
      echo "wine-session.sh: no chromium: the report page ($out/report-sample.html) is not rendered" >&2
    fi
    # The main and results windows again at 125 % and 150 % (120 and 144 dots per inch), each
    # in a copy of the prefix whose display setting says so.
    wineserver -k
    base_prefix=$WINEPREFIX
    for dpi in 120 144; do
      export WINEPREFIX="$wine_dir/screens-$dpi"
      rm -rf "$WINEPREFIX"
      cp -a "$base_prefix" "$WINEPREFIX"
      wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
      wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
        /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
      wineserver -k  # the setting is read when the session starts
      wineserver -p
      rm -f "$WINEPREFIX"/drive_c/dpi*.png
      wine "C:\\Program Files\\Orvane\\orvane-screens.exe" --scaled 'C:\'
      cp "$WINEPREFIX"/drive_c/dpi*.png "$out/"
      wineserver -k
      rm -rf "$WINEPREFIX"
    done
    export WINEPREFIX=$base_prefix
    ls "$out"/*.png
    ;;
esac
