#!/usr/bin/env bash
# Fails when a file of src/ includes a header of a layer above its own. The layers, bottom to
# top; a layer may include its own folder and every folder listed before it.
#   base, platform, core, scan, cleaners, repair, reports, support, tools, update, engine, ui
# platform/memory and platform/win32 are adapters: they see base and platform only.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
layers=(base platform core scan cleaners repair reports support tools update engine ui)
rank() {
  local i
  for i in "${!layers[@]}"; do [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }; done
  echo -1
}
status=0
while IFS= read -r -d '' file; do
  rel=${file#"$root"/src/}
  own=${rel%%/*}
  own_rank=$(rank "$own")
  while IFS= read -r header; do
    target=${header%%/*}
    target_rank=$(rank "$target")
    [ "$target_rank" -lt 0 ] && continue  # a system or third-party header
    if [ "$target_rank" -gt "$own_rank" ]; then
      echo "src/$rel includes $header: $target is above $own" >&2
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$root/src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
exit $status
