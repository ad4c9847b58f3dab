#!/usr/bin/env bash
# Fails when a file of src/ or app/ includes a header its folder may not see. Each folder names
# the folders it may include besides its own; every other project header is refused.
#
# The front ends (ui/ and app/) reach the system only through engine/: of the folders below
# it they may include base/ and platform/ (plain helpers and the port interfaces; app/ also
# wires the Win32 adapters) and the value types in front_end_values, which the windows and the
# console show as they are.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

declare -A allowed=(
  [base]=""
  [platform]="base"
  [platform/memory]="base platform"
  [platform/win32]="base platform"
  [core]="base platform"
  [scan]="base platform core"
  [cleaners]="base platform core scan"
  [repair]="base platform core scan cleaners"
  [reports]="base platform core scan"
  [support]="base platform core scan cleaners repair"
  [tools]="base platform core scan cleaners repair"
  [update]="base platform core"
  [engine]="base platform core scan cleaners repair reports support tools update"
  [ui/logic]="base platform engine"
  [ui/console]="base platform engine ui/logic"
  [ui/controls]="base platform platform/win32 ui/logic"
  [ui/windows]="base platform platform/win32 engine ui/logic ui/controls"
  [app]="base platform platform/win32 engine ui/logic ui/console ui/controls ui/windows"
  # How the program starts (one instance, elevation) is decided before any engine exists.
  [app/orvane_main.cpp]="base platform platform/win32 core engine ui/logic ui/controls ui/windows"
  # The relaunch after an update links only what it runs: no engine, no scan, no SQLite.
  [app/tellomir.cpp]="base platform platform/win32 core update ui/logic"
)
front_end_values=(scan/sections.h scan/error.h scan/error_list.h core/registry_item.h)

# The folder a path belongs to: the longest key of `allowed` that it starts with (or is).
folder_of() {
  local path=$1 best=""
  local key
  for key in "${!allowed[@]}"; do
    case "$path" in
      "$key" | "$key"/*) [ ${#key} -gt ${#best} ] && best=$key ;;
    esac
  done
  echo "$best"
}

is_front_end() { case "$1" in ui/* | app | app/*) return 0 ;; esac; return 1; }

status=0
while IFS= read -r -d '' file; do
  rel=${file#"$root"/}
  rel=${rel#src/}
  own=$(folder_of "$rel")
  [ -z "$own" ] && continue
  while IFS= read -r header; do
    target=$(folder_of "$header")
    [ -z "$target" ] && continue  # a system or third-party header
    [ "$target" = "$own" ] && continue
    ok=0
    for folder in ${allowed[$own]}; do [ "$folder" = "$target" ] && ok=1; done
    if [ $ok = 0 ] && is_front_end "$own"; then
      for value in "${front_end_values[@]}"; do [ "$value" = "$header" ] && ok=1; done
    fi
    if [ $ok = 0 ]; then
      echo "$rel includes $header: $own may not see $target" >&2
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$root/src" "$root/app" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
exit $status
