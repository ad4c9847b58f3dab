#!/usr/bin/env bash
# Runs every benchmark natively (release build) and the Windows ones under Wine.
set -euo pipefail
native=${1:?native release build}; windows=${2:?windows build}
root=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
benches=("$native"/bench/*_bench)
if [ ${#benches[@]} -eq 0 ]; then echo "no benchmarks built"; exit 0; fi
echo "== native (in-memory ports)"
for b in "${benches[@]}"; do "$b"; done
# The memory of a list ten times the size, in a process of its own.
"$native/bench/registry_scan_bench" --list 1000000
win=("$windows"/bench/*_bench.exe)
if [ ${#win[@]} -gt 0 ]; then
  echo "== Windows build under Wine (real adapters)"
  bash "$root/scripts/wine-session.sh" test bash -c 'for b in "$@"; do "'"$root"'/scripts/wine-run.sh" "$b"; done
    "'"$root"'/scripts/wine-run.sh" "'"$windows"'/bench/registry_scan_bench.exe" --list 1000000' _ "${win[@]}"
fi
