#!/usr/bin/env bash
# The installer under Wine, silently, in a prefix of its own (a copy of the template, removed
# afterwards): a signed build (a throwaway certificate made here) whose installer and
# installed uninstaller carry valid signatures; install, check files, shortcut, report folder,
# its access list and uninstall entry, run the installed orvane-cli.exe, then uninstall and
# check what went and what was kept. Then the folders: a link planted at the report folder
# stops the install and is never followed; a custom folder gets its access list; the
# uninstaller's removal of data never follows links; a folder of other files, or an access
# list that cannot be set, stops the install. Wine's icacls changes nothing: a stand-in
# records the calls instead.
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
mkdir -p "$work"
# A throwaway code-signing certificate, valid for a day.
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=Orvane test signing" \
  -addext "extendedKeyUsage=codeSigning" -keyout "$work/sign-key.pem" -out "$work/sign-cert.pem" >/dev/null 2>&1
status=0
ORVANE_SIGN_KEY="$work/sign-key.pem" bash "$root/scripts/make-installer.sh" "$build" "$work/half.exe" \
  >/dev/null 2>"$work/half.txt" || status=$?
check "a key without a certificate is refused" test "$status" -ne 0 -a ! -e "$work/half.exe"
check "  and the message names what is missing" grep -q "ORVANE_SIGN_CERT is not set" "$work/half.txt"
ORVANE_SIGN_KEY="$work/sign-key.pem" ORVANE_SIGN_CERT="$work/sign-cert.pem" \
  bash "$root/scripts/make-installer.sh" "$build" "$work/OrvaneSetup.exe" >/dev/null 2>"$work/make.txt"
check "the build says it signs" grep -q "signing the installer and its uninstaller" "$work/make.txt"
signed() { osslsigncode verify -CAfile "$work/sign-cert.pem" -in "$1" >"$work/verify.txt" 2>&1 ||
  { sed 's/^/     /' "$work/verify.txt" | tail -5; return 1; }; }
check "the installer's signature verifies" signed "$work/OrvaneSetup.exe"
bash "$root/scripts/wine-prefix.sh" "$template"
cp -a "$template" "$prefix"
# icacls.exe=n: the stand-in below, not the builtin, runs as icacls.
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;icacls.exe=n" XDG_DATA_HOME="$prefix/xdg-data"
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
roaming=$(ls -d "$c"/users/*/AppData/Roaming | grep -v /Public/ | head -1)
# Wine's icacls changes nothing and says so; the stand-in records what setup asks of it.
cp "$build/tests/acl_recorder.exe" "$c/windows/system32/icacls.exe"
acl_calls() { tr -d '\r' <"$c/acl-calls.txt" 2>/dev/null; }
admin_only='/inheritance:r /grant:r *S-1-5-32-544:(OI)(CI)F *S-1-5-18:(OI)(CI)F *S-1-5-32-545:(OI)(CI)RX /L /Q'
has_acl_call() {  # has_acl_call FOLDER ARGUMENTS: icacls was run on the folder with them
  acl_calls | grep -qiF "\"$1\" $2" || { echo "     icacls calls:"; acl_calls | sed 's/^/       /'; return 1; }
}
no_acl_call() { ! acl_calls | grep -qiF "\"$1\""; }
# A folder elsewhere, holding a file, that links planted by a user point at.
mkdir -p "$c/elsewhere/reports" "$c/elsewhere/backup"
echo keep >"$c/elsewhere/reports/keep.html"
echo keep >"$c/elsewhere/backup/keep.dat"
untouched() { [ -f "$c/elsewhere/$1" ] && [ "$(cat "$c/elsewhere/$1")" = keep ] &&
  [ "$(ls "$c/elsewhere/$(dirname "$1")")" = "$(basename "$1")" ]; }
wait_uninstalled() {  # the uninstaller runs from a copy in the temporary folder and returns at once
  for _ in $(seq 300); do
    key_exists "$uninstall_key" || [ -e "$1/Orvane.exe" ] || break
    sleep 0.1
  done
  sleep 1
}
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

# A user planted a link where the report folder goes: setup cannot remove the link alone here
# (Wine opens its target), so it stops before installing anything and leaves the target be.
ln -s "$c/elsewhere/reports" "$c/ProgramData/Orvane"
status=0
wine 'C:\setup\OrvaneSetup.exe' /S </dev/null || status=$?
check "a link at the report folder stops the install (status $status)" test "$status" -ne 0
check "  nothing was installed" test ! -e "$program/Orvane.exe"
check "  the link's target and its file are untouched" untouched reports/keep.html
check "  no access list was set through the link" no_acl_call 'C:\ProgramData\Orvane'
rm "$c/ProgramData/Orvane"

wine 'C:\setup\OrvaneSetup.exe' /S </dev/null
for f in Orvane.exe orvane-cli.exe tellomir.exe Uninstall.exe; do
  check "installed $f" test -f "$program/$f"
done
check "Start-menu shortcut" test -f "$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Orvane.lnk"
check "report folder under the common application data" test -d "$c/ProgramData/Orvane"
check "  owned by Administrators" has_acl_call 'C:\ProgramData\Orvane' '/setowner *S-1-5-32-544 /L /Q'
check "  Administrators and SYSTEM full control, Users read" has_acl_call 'C:\ProgramData\Orvane' "$admin_only"
check "Program Files keeps its own access list" no_acl_call 'C:\Program Files\Orvane'
check "the installed uninstaller's signature verifies" signed "$program/Uninstall.exe"
check "the installed program itself is not signed by setup" bash -c "! osslsigncode verify -CAfile '$work/sign-cert.pem' -in '$program/Orvane.exe' >/dev/null 2>&1"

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

wine 'C:\Program Files\Orvane\Uninstall.exe' /S </dev/null
wait_uninstalled "$program"
for f in Orvane.exe orvane-cli.exe tellomir.exe Uninstall.exe; do
  check "uninstall removed $f" test ! -e "$program/$f"
done
check "uninstall removed the shortcut" test ! -e "$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Orvane.lnk"
check "uninstall removed the uninstall entry" bash -c "! WINEPREFIX='$prefix' wine reg query '$uninstall_key' >/dev/null 2>&1"
check "uninstall removed the Run entry" equals "$(reg_value 'HKLM\Software\Microsoft\Windows\CurrentVersion\Run' Orvane)" ""
check "uninstall removed the settings" bash -c "! WINEPREFIX='$prefix' wine reg query 'HKLM\Software\Orvane' >/dev/null 2>&1"
check "a silent uninstall keeps the backups" test -f "$program/backup/registry_2026.dat"
check "a silent uninstall keeps the reports" test -f "$c/ProgramData/Orvane/orvn_2026_1.html"


# A custom folder outside Program Files is made writable by administrators only.
custom="$c/Apps/Orvane"
rm -f "$c/acl-calls.txt"
wine 'C:\setup\OrvaneSetup.exe' /S '/D=C:\Apps\Orvane' </dev/null
check "installed into the custom folder" test -f "$custom/Orvane.exe"
check "  owned by Administrators" has_acl_call 'C:\Apps\Orvane' '/setowner *S-1-5-32-544 /L /Q'
check "  Administrators and SYSTEM full control, Users read" has_acl_call 'C:\Apps\Orvane' "$admin_only"
check "  an earlier install's reports are kept" test -f "$c/ProgramData/Orvane/orvn_2026_1.html"

# The data removal never follows a link: links planted at the report folder and at the
# backups lead to folders of other files; the user's own data folder is a real one.
rm -rf "$c/ProgramData/Orvane"
ln -s "$c/elsewhere/reports" "$c/ProgramData/Orvane"
ln -s "$c/elsewhere/backup" "$custom/backup"
mkdir -p "$roaming/Orvane"
echo mine >"$roaming/Orvane/settings.dat"
wine 'C:\Apps\Orvane\Uninstall.exe' /S /DELETEDATA </dev/null
wait_uninstalled "$custom"
check "uninstall removed the custom folder's programs" test ! -e "$custom/Orvane.exe"
check "/DELETEDATA removed the user's own data folder" test ! -e "$roaming/Orvane"
check "  the report link's target and its file are untouched" untouched reports/keep.html
check "  the backup link's target and its file are untouched" untouched backup/keep.dat
# Wine cannot remove a link alone (it removes or renames the target): the link is left.
check "  the report link is left as it was" test -L "$c/ProgramData/Orvane"
rm -f "$c/ProgramData/Orvane" "$custom/backup"

# Folders setup must not take over: one holding other files, and one whose access list
# cannot be set.
status=0
wine 'C:\setup\OrvaneSetup.exe' /S '/D=C:\setup' </dev/null || status=$?
check "a folder of other files is refused (status $status)" test "$status" -ne 0 -a ! -e "$c/setup/Orvane.exe"
check "  and keeps its access list" no_acl_call 'C:\setup'
touch "$c/acl-fail"
status=0
wine 'C:\setup\OrvaneSetup.exe' /S '/D=C:\Apps2\Orvane' </dev/null || status=$?
rm -f "$c/acl-fail"
check "an access list that cannot be set stops the install (status $status)" test "$status" -ne 0 -a ! -e "$c/Apps2/Orvane/Orvane.exe"

echo "installer: $passes passed, $fails failed"
[ "$fails" -eq 0 ]
