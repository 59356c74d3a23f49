#!/usr/bin/env bash
# Runs each fuzz target of a WL_FUZZ build for FUZZ_SECONDS (one process each, one after the
# other) from its seed corpus, and prints per target the executions, the coverage and any
# crash, hang or oversized allocation with the input file that caused it.
# Usage: run-fuzz.sh BUILD_DIR [TARGET...]   (all targets when none is named)
set -uo pipefail

build=${1:?usage: run-fuzz.sh BUILD_DIR [TARGET...]}
shift
seconds=${FUZZ_SECONDS:-60}
# A hang is one input over FUZZ_TIMEOUT seconds. On a busy machine one second is not enough:
# the sanitizer's leak check alone then takes longer than a whole input does on a quiet one.
timeout=${FUZZ_TIMEOUT:-10}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
fuzz_dir="$source_dir/tests/fuzz"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in "$fuzz_dir"/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

failed=0
summary=()
for target in "${targets[@]}"; do
  exe="$build/tests/fuzz/fuzz_$target"
  if [ ! -x "$exe" ]; then
    echo "run-fuzz: $exe is missing" >&2
    failed=1
    continue
  fi
  # New inputs go to a working corpus in the build tree; the seeds stay as they are.
  work="$build/fuzz/$target"
  artifacts="$build/fuzz/$target-findings"
  mkdir -p "$work" "$artifacts"
  dict=()
  [ -f "$fuzz_dir/dict/$target.dict" ] && dict=(-dict="$fuzz_dir/dict/$target.dict")
  log="$build/fuzz/$target.log"
  echo "== $target: fuzzing for $seconds s (log $log)"
  # An allocation over 256 MB is a finding too.
  QT_QPA_PLATFORM=offscreen "$exe" "$work" "$fuzz_dir/corpus/$target" "${dict[@]}" \
    -max_total_time="$seconds" -timeout="$timeout" -malloc_limit_mb=256 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" >"$log" 2>&1
  status=$?
  runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' | tail -1)
  cover=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1)
  line="$target: ${runs:-?} executions, ${cover:-no coverage figures}"
  findings=$(ls "$artifacts" 2>/dev/null)
  if [ $status -ne 0 ] || [ -n "$findings" ]; then
    failed=1
    line="$line, FAILED (exit $status)"
    grep -E '^==[0-9]+==ERROR|SUMMARY:|ALARM|out-of-memory|malloc\(|runtime error' "$log" | head -5
    for f in $findings; do echo "   input: $artifacts/$f"; done
  fi
  echo "$line"
  summary+=("$line")
done
echo "== summary"
printf '%s\n' "${summary[@]}"
exit $failed
