#!/usr/bin/env bash
# Builds the libFuzzer targets with clang++ into build-fuzz/ (or $LUMETTA_FUZZ_BUILD_DIR) and runs
# each for SECONDS (default 25) from its committed corpus in fuzz/corpus/<target>/. New inputs
# go to a scratch corpus, crashes to build-fuzz/crashes/. Extra arguments go to every fuzzer
# (e.g. -jobs=4). Targets run side by side, one a core. Exits non-zero when a fuzzer finds a crash.
#   ./scripts/fuzz.sh            # the short run of every target
#   ./scripts/fuzz.sh 3600 png   # one target for an hour
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMETTA_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-25}
shift || true
targets=()
while [ $# -gt 0 ] && [[ $1 != -* ]]; do targets+=("$1"); shift; done
if [ ${#targets[@]} -eq 0 ]; then
  targets=()
  for d in "$root"/fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DLUMETTA_FUZZ=ON -DBUILD_TESTING=OFF -DLUMETTA_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzzers
mkdir -p "$build/crashes"
# One target's run: prints its line, and fails when the fuzzer found a crash.
fuzz_one() {
  local t=$1 scratch="$build/corpus/$1" log="$build/fuzz_$1.log" runs
  shift
  mkdir -p "$scratch"
  if "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$build/crashes/$t-" "$@" "$scratch" "$root/fuzz/corpus/$t" >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz $t: $runs executions in ${seconds} s, no crash"
  else
    echo "fuzz $t: CRASH (log $log, inputs $build/crashes/$t-*)" >&2
    tail -n 40 "$log" >&2
    return 1
  fi
}
# As many targets at once as there are cores: each fuzzer runs on one.
jobs=$(nproc)
failed=0
pids=()
for t in "${targets[@]}"; do
  fuzz_one "$t" "$@" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit $failed
