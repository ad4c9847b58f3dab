#!/usr/bin/env bash
# Runs the fuzz harnesses of a fuzz build (`make fuzz`) one after the other, each in a single
# process (the machine is shared), for SECONDS each. A harness starts from its committed seeds
# (fuzz/corpus/<name>), the fixtures that fit it and what its earlier runs found (kept in
# BUILD/corpus/<name>, never committed). An input that breaks a property ends that harness's
# run and is kept in BUILD/artifacts/<name>/; the full output is in BUILD/logs/<name>.log.
#   scripts/fuzz.sh BUILD SECONDS [NAME...]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
seconds=$2
shift 2
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for dir in "$root"/fuzz/corpus/*/; do names+=("$(basename "$dir")"); done
fi
status=0
for name in "${names[@]}"; do
  corpus=$build/corpus/$name
  artifacts=$build/artifacts/$name
  log=$build/logs/$name.log
  mkdir -p "$corpus" "$artifacts" "$build/logs"
  case $name in
    reg_file) cp -n "$root"/tests/fixtures/*.reg "$corpus"/ ;;
  esac
  dict=()
  [ -f "$root/fuzz/dict/$name.dict" ] && dict=(-dict="$root/fuzz/dict/$name.dict")
  echo "$name: fuzzing for ${seconds}s"
  "$build/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "${dict[@]}" "$corpus" "$root/fuzz/corpus/$name" >"$log" 2>&1
  rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ $rc -eq 0 ]; then
    echo "$name: ${runs:-?} executions, no property broken"
  else
    echo "$name: FAILED after ${runs:-?} executions (exit $rc): $log, $artifacts/"
    status=1
  fi
done
exit $status
