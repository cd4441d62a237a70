#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang under address and UB
# sanitizers and runs each for a bounded time: fuzz.sh [SECONDS per target, 60].
# A crashing or property-breaking input is kept in $FUZZ_BUILD/findings/<target>/
# and the script exits 1. FUZZ_BUILD defaults to build-fuzz in the repository.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${FUZZ_BUILD:-$here/build-fuzz}
"$here/scripts/deps.sh"

mkdir -p "$build"
CXX=${FUZZ_CXX:-clang++} cmake -S "$here/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  > "$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for seeds in "$here"/fuzz/corpus/*/; do
  target=$(basename "$seeds")
  [ -x "$build/$target" ] || { echo "== $target: not built (no reader yet), skipped"; continue; }
  # New inputs go to a working corpus beside the build; the seeds stay as they are.
  work="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$work" "$findings"
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096
        -artifact_prefix="$findings/" -print_final_stats=1)
  [ -f "$here/fuzz/$target.dict" ] && args+=(-dict="$here/fuzz/$target.dict")
  echo "== $target: $seconds s"
  if ! "$build/$target" "${args[@]}" "$work" "$seeds" > "$build/$target.log" 2>&1; then
    failed+=("$target")
    tail -n 60 "$build/$target.log"
  fi
  grep -E '^stat::number_of_executed_units|^Done' "$build/$target.log" | tail -n 2 || true
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}; inputs kept in $build/findings/"
  find "$build/findings" -type f
  exit 1
fi
echo "fuzzing: no findings"
