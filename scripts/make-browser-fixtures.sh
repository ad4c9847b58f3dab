#!/usr/bin/env bash
# Makes the browser test fixtures from the real browsers: Debian's firefox-esr and chromium
# run headless against a small site on 127.0.0.1 (scripts/browser-fixtures.py), then small
# copies of their profile databases (VACUUMed, 1 KiB pages, no journal) and listings of
# their cache folders are saved in tests/fixtures/.
#
# What a headless browser cannot be made to produce is added with SQL into the database the
# browser made: Chromium's saved address and card (they need the user to accept a prompt).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/tests/fixtures"
need=()
for p in firefox-esr chromium python3-websockets sqlite3; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${need[@]}"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Chromium and Firefox keep some state under HOME: keep it inside the work folder.
export HOME="$work/home"
mkdir -p "$HOME"

# copy_db SOURCE NAME: a consistent copy (the write-ahead log folded in), compacted.
copy_db() {
  local dest="$out/$2"
  rm -f "$dest"
  sqlite3 "$1" ".backup '$dest'"
  sqlite3 "$dest" "PRAGMA journal_mode=DELETE; PRAGMA page_size=1024; VACUUM;" >/dev/null
  echo "$2: $(stat -c %s "$dest") bytes"
}

# list_cache FOLDER NAME: the cache's files, relative to FOLDER, one a line.
list_cache() {
  (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) > "$out/$2"
  echo "$2: $(wc -l < "$out/$2") files"
}

echo "== Firefox $(firefox-esr --version 2>/dev/null | awk '{print $3}')"
/usr/bin/python3 "$root/scripts/browser-fixtures.py" firefox "$work/firefox"
copy_db "$work/firefox/places.sqlite" firefox-places.sqlite
copy_db "$work/firefox/cookies.sqlite" firefox-cookies.sqlite
copy_db "$work/firefox/formhistory.sqlite" firefox-formhistory.sqlite
list_cache "$work/firefox/cache2" firefox-cache2.txt

echo "== Chromium $(chromium --version 2>/dev/null | awk '{print $2}')"
/usr/bin/python3 "$root/scripts/browser-fixtures.py" chromium "$work/chromium"
profile="$work/chromium/Default"
# Today's Chrome for Windows keeps its cookies in Network\Cookies; on Linux they stay here.
copy_db "$profile/History" chrome-history.sqlite
copy_db "$profile/Cookies" chrome-cookies.sqlite
copy_db "$profile/Web Data" chrome-webdata.sqlite
sqlite3 "$out/chrome-webdata.sqlite" "
  INSERT INTO addresses (guid, use_count, use_date, date_modified, language_code, label, record_type)
    VALUES ('7d1e0c4e-0000-4000-8000-000000000001', 1, 13400000000, 13400000000, 'en', '', 0);
  INSERT INTO address_type_tokens (guid, type, value, verification_status)
    VALUES ('7d1e0c4e-0000-4000-8000-000000000001', 3, 'Ada', 2),
           ('7d1e0c4e-0000-4000-8000-000000000001', 9, 'ada@example.com', 2);
  INSERT INTO credit_cards (guid, name_on_card, expiration_month, expiration_year, date_modified)
    VALUES ('7d1e0c4e-0000-4000-8000-000000000002', 'Ada Tester', 12, 2030, 13400000000);
  VACUUM;"
list_cache "$profile/Cache" chrome-cache.txt
