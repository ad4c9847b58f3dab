#!/usr/bin/env bash
# The browser sections against an open-source peer, BleachBit, on the same heavy profiles:
#   orvane-cli scan --sections 17-21     against  bleachbit --preview OPTIONS
#   orvane-cli repair --sections 17-21   against  bleachbit --clean OPTIONS
# with the options of the same traces (cache, cookies, history, form history of Firefox and
# Chromium). Each run is timed as a user starts it, from process start to end, on a fresh copy
# of the profiles: Orvane under Wine (a persistent wineserver, as in a desktop session) with
# the Windows layout in its own prefix, BleachBit natively with the Linux layout in a private
# HOME. The two sides take turns, so that a load on the machine falls on both alike; the
# median of the rounds is compared. Afterwards both say what they left behind.
#   bench-peer.sh WINDOWS_BUILD
set -euo pipefail
windows=$(cd "${1:?windows build folder}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${ORVANE_BENCH_ROUNDS:-3}
work="$root/build/bench-peer"
profiles="$work/profiles"
home="$work/home"
logs="$work/logs"
python=/usr/bin/python3
options="firefox.cache firefox.cookies firefox.url_history firefox.forms
         chromium.cache chromium.cookies chromium.history chromium.form_history"

if ! dpkg-query -W -f='${Status}' bleachbit 2>/dev/null | grep -q "install ok installed"; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends bleachbit
fi
echo "== BleachBit $(dpkg-query -W -f='${Version}' bleachbit), $(wine --version)"

# The profiles are made once, and again when the fixtures or the maker change.
generator="$root/scripts/bench-peer-profiles.py"
stamp="$profiles/.made"
if [ ! -f "$stamp" ] || [ -n "$(find "$generator" "$root"/tests/fixtures/*.sqlite "$root"/tests/fixtures/*-cache*.txt \
                                     -newer "$stamp" 2>/dev/null)" ]; then
  echo "making the profiles (100,000 visits, 10,000 cookies, form entries and cache files per browser)"
  "$python" "$generator" "$root/tests/fixtures" "$profiles"
  touch "$stamp"
fi

# Orvane's own prefix, fresh from the template.
template="$root/build/wine/template"
bash "$root/scripts/wine-prefix.sh" "$template"
export WINEPREFIX="$root/build/wine/bench-peer" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
cp -a "$template" "$WINEPREFIX"
export XDG_DATA_HOME="$WINEPREFIX/xdg-data"
mkdir -p "$XDG_DATA_HOME" "$logs"
trap 'wineserver -k 2>/dev/null || true' EXIT
wineserver -p
wineboot -u </dev/null >/dev/null 2>&1 || true
bin="$WINEPREFIX/drive_c/Program Files/Orvane"
mkdir -p "$bin"
cp "$windows/orvane-cli.exe" "$windows/bench/peer_floor.exe" "$bin/"
for setting in "IE false" "Firefox true" "Chrome true"; do
  set -- $setting
  wine reg add 'HKLM\Software\Orvane' /v "$1" /t REG_SZ /d "$2" /f >/dev/null 2>&1
done
user=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -1)

lay_orvane() {
  rm -rf "$user/AppData/Roaming/Mozilla" "$user/AppData/Local/Mozilla" "$user/AppData/Local/Google" "$bin/backup"
  cp -a "$profiles/windows/AppData/." "$user/AppData/"
  sync
}
lay_bleachbit() {
  rm -rf "$home"
  mkdir -p "$home"
  cp -a "$profiles/linux/." "$home/"
  sync
}
orvane() { (cd "$bin" && wine "C:\\Program Files\\Orvane\\orvane-cli.exe" "$@"); }
# The bare program doing the same file and SQLite work (bench/peer_floor.cpp): Wine's own cost.
floor() { (cd "$bin" && wine "C:\\Program Files\\Orvane\\peer_floor.exe" "$@"); }
user_windows="C:\\users\\$(basename "$user")"
peer() { env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 bleachbit "$@" $options; }

# timed LOG COMMAND...: the command's wall time in seconds; its output goes to the log.
timed() {
  local log=$1; shift
  local start end
  start=$(date +%s%N)
  "$@" >"$log" 2>&1 || true
  end=$(date +%s%N)
  echo "scale=3; ($end - $start) / 1000000000" | bc
}

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

scan=(); preview=(); repair=(); clean=(); floor_start=(); floor_scan=(); floor_clean=()
for round in $(seq "$rounds"); do
  # Turns: Orvane first in odd rounds, BleachBit first in even ones.
  for turn in 1 2; do
    if [ $(((round + turn) % 2)) -eq 0 ]; then
      lay_orvane; scan+=("$(timed "$logs/scan-$round.txt" orvane scan --sections 17-21)")
      lay_orvane; repair+=("$(timed "$logs/repair-$round.txt" orvane repair --sections 17-21)")
      floor_start+=("$(timed "$logs/floor-start-$round.txt" floor start)")
      lay_orvane; floor_scan+=("$(timed "$logs/floor-scan-$round.txt" floor scan "$user_windows")")
      lay_orvane; floor_clean+=("$(timed "$logs/floor-clean-$round.txt" floor clean "$user_windows")")
    else
      lay_bleachbit; preview+=("$(timed "$logs/preview-$round.txt" peer --preview)")
      lay_bleachbit; clean+=("$(timed "$logs/clean-$round.txt" peer --clean)")
    fi
  done
  echo "round $round: scan ${scan[-1]} s, preview ${preview[-1]} s, repair ${repair[-1]} s, clean ${clean[-1]} s"
done

found=$(grep -o '^Total: [0-9]*' "$logs/scan-$rounds.txt" | grep -o '[0-9]*' || echo "?")
repaired=$(grep -o '^Repaired: [0-9]* of [0-9]*' "$logs/repair-$rounds.txt" || echo "Repaired: ?")
bb_files=$(grep -o '^Files to be deleted: [0-9]*' "$logs/preview-$rounds.txt" | grep -o '[0-9]*$' || echo "?")
echo "Orvane scan found $found; repair: ${repaired#Repaired: }; BleachBit preview lists $bb_files files to delete"

ratio() {
  local name=$1 work=$2 base=$3
  local r
  r=$(echo "scale=2; $work / $base" | bc)
  printf '%s: ratio %.2f (goal <= 1.00; orvane %.3f s, against %.3f s, median of %d) %s\n' "$name" "$r" "$work" \
    "$base" "$rounds" "$([ "$(echo "$r <= 1.0" | bc)" = 1 ] && echo ok || echo OVER)"
}
ratio "scan --sections 17-21 against bleachbit --preview" "$(median "${scan[@]}")" "$(median "${preview[@]}")"
# The repair's limit is the larger of BleachBit's clean and 1.25 times the bare program's clean.
repair_limit=$(echo "a = $(median "${clean[@]}"); b = 1.25 * $(median "${floor_clean[@]}"); if (a > b) a else b" | bc)
ratio "repair --sections 17-21 against its limit (the larger of bleachbit --clean and 1.25 x the floor)" \
  "$(median "${repair[@]}")" "$repair_limit"

# Where Orvane's time goes: the same work done bare under Wine, and what is left above it.
printf 'floor under Wine (bare program, same files and databases, median of %d): start %.3f s, scan %.3f s, clean %.3f s\n' \
  "$rounds" "$(median "${floor_start[@]}")" "$(median "${floor_scan[@]}")" "$(median "${floor_clean[@]}")"
echo "  floor scan:  $(cat "$logs/floor-scan-$rounds.txt")"
echo "  floor clean: $(cat "$logs/floor-clean-$rounds.txt")"
printf 'orvane above the floor: scan %.2f times, repair %.2f times\n' \
  "$(echo "scale=3; $(median "${scan[@]}") / $(median "${floor_scan[@]}")" | bc)" \
  "$(echo "scale=3; $(median "${repair[@]}") / $(median "${floor_clean[@]}")" | bc)"

# What each side left: a second scan of Orvane's, and the traces counted alike on both sides.
second=$(orvane scan --sections 17-21 | grep -o '^Total: [0-9]*' | grep -o '[0-9]*' || echo "?")
echo "left behind by orvane (a second scan finds $second):"
echo "  $("$python" "$generator" left windows "$user")"
echo "left behind by bleachbit:"
echo "  $("$python" "$generator" left linux "$home")"
