#!/usr/bin/env bash
# The installer under Wine, silently, in a prefix of its own (a copy of the template, removed
# afterwards): install, check files, shortcut, report folder and uninstall entry, run the
# installed orvane-cli.exe, then uninstall and check what went and what was kept.
# Usage: test-installer.sh WINDOWS_BUILD_DIR     (ctest runs it inside `make test-wine`)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:?Windows build folder}")
work="$build/installer-test"
prefix="$root/build/wine/installer-test-$$"
template="$root/build/wine/template"

fails=0
passes=0
check() {  # check NAME COMMAND...: one line per check, counted
  local name=$1; shift
  if "$@"; then passes=$((passes + 1)); echo "ok   $name"; else fails=$((fails + 1)); echo "FAIL $name"; fi
}

xvfb_pid=""
cleanup() {
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$prefix" "$work"
}
trap cleanup EXIT

rm -rf "$work"
bash "$root/scripts/make-installer.sh" "$build" "$work/OrvaneSetup.exe" >/dev/null
bash "$root/scripts/wine-prefix.sh" "$template"
cp -a "$template" "$prefix"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" XDG_DATA_HOME="$prefix/xdg-data"
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 141 190); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    break
  done
fi
wineserver -p
wineboot -u </dev/null >/dev/null 2>&1 || true

c="$prefix/drive_c"
program="$c/Program Files/Orvane"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvane'
reg_value() {  # reg_value KEY NAME: the value's data as `reg query` prints it
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    awk -v n="$2" '$1 == n { sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+/, ""); print; exit }'
}
key_exists() { wine reg query "$1" >/dev/null 2>&1; }
equals() { [ "$1" = "$2" ] || { echo "     got '$1', want '$2'"; return 1; }; }
positive() { [ $(($1)) -gt 0 ] 2>/dev/null; }

mkdir -p "$c/setup"
cp "$work/OrvaneSetup.exe" "$c/setup/"
wine 'C:\setup\OrvaneSetup.exe' /S </dev/null
for f in Orvane.exe orvane-cli.exe tellomir.exe Uninstall.exe; do
  check "installed $f" test -f "$program/$f"
done
check "Start-menu shortcut" test -f "$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Orvane.lnk"
check "report folder under the common application data" test -d "$c/ProgramData/Orvane"

version=$(sed -n 's/.*VALUE "ProductVersion", "\([^"]*\)".*/\1/p' "$root/resources/orvane.rc")
check "DisplayName" equals "$(reg_value "$uninstall_key" DisplayName)" "Orvane"
check "DisplayVersion is the program's version" equals "$(reg_value "$uninstall_key" DisplayVersion)" "$version"
check "Publisher" equals "$(reg_value "$uninstall_key" Publisher)" "Orvane"
check "DisplayIcon" equals "$(reg_value "$uninstall_key" DisplayIcon)" 'C:\Program Files\Orvane\Orvane.exe,0'
check "InstallLocation" equals "$(reg_value "$uninstall_key" InstallLocation)" 'C:\Program Files\Orvane'
check "UninstallString is quoted" equals "$(reg_value "$uninstall_key" UninstallString)" '"C:\Program Files\Orvane\Uninstall.exe"'
check "QuietUninstallString" equals "$(reg_value "$uninstall_key" QuietUninstallString)" '"C:\Program Files\Orvane\Uninstall.exe" /S'
check "EstimatedSize in KB" positive "$(reg_value "$uninstall_key" EstimatedSize)"

# The installed console tool runs (0: nothing found, 1: problems found; 2 or a crash fail).
status=0
wine 'C:\Program Files\Orvane\orvane-cli.exe' scan --sections 13 </dev/null >"$work/cli.txt" 2>&1 || status=$?
check "installed orvane-cli.exe runs a scan (status $status)" test "$status" -le 1
check "its output names the section" grep -qi "Windows Temporary" "$work/cli.txt"

# What a user leaves behind: a backup, a report, and the program's own start-up entry.
mkdir -p "$program/backup"
echo set >"$program/backup/registry_2026.dat"
echo report >"$c/ProgramData/Orvane/orvn_2026_1.html"
wine reg add 'HKLM\Software\Microsoft\Windows\CurrentVersion\Run' /v Orvane /d '"C:\Program Files\Orvane\Orvane.exe"' /f >/dev/null 2>&1
wine reg add 'HKLM\Software\Orvane' /v ShowInTaskbarOnClose /d true /f >/dev/null 2>&1

# The uninstaller runs from a copy in the temporary folder and returns at once: wait for its end.
wine 'C:\Program Files\Orvane\Uninstall.exe' /S </dev/null
for _ in $(seq 300); do
  key_exists "$uninstall_key" || [ -e "$program/Orvane.exe" ] || break
  sleep 0.1
done
sleep 1
for f in Orvane.exe orvane-cli.exe tellomir.exe Uninstall.exe; do
  check "uninstall removed $f" test ! -e "$program/$f"
done
check "uninstall removed the shortcut" test ! -e "$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Orvane.lnk"
check "uninstall removed the uninstall entry" bash -c "! WINEPREFIX='$prefix' wine reg query '$uninstall_key' >/dev/null 2>&1"
check "uninstall removed the Run entry" equals "$(reg_value 'HKLM\Software\Microsoft\Windows\CurrentVersion\Run' Orvane)" ""
check "uninstall removed the settings" bash -c "! WINEPREFIX='$prefix' wine reg query 'HKLM\Software\Orvane' >/dev/null 2>&1"
check "a silent uninstall keeps the backups" test -f "$program/backup/registry_2026.dat"
check "a silent uninstall keeps the reports" test -f "$c/ProgramData/Orvane/orvn_2026_1.html"

echo "installer: $passes passed, $fails failed"
[ "$fails" -eq 0 ]
