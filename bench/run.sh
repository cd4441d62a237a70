#!/usr/bin/env bash
# Builds Release into build-bench/ and runs the benchmarks, then sets the
# medians against the budgets. Exits 1 when a figure is over its budget.
# BUILD_DIR overrides the build directory; arguments go to both programs
# (e.g. --benchmark_filter=...).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build-bench}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDEPRIMO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_engine bench_batch bench_properties bench_startup bench_whole_case deprimo-calc

engine_out="$(mktemp)"
batch_out="$(mktemp)"
properties_out="$(mktemp)"
startup_out="$(mktemp)"
case_out="$(mktemp)"
trap 'rm -f "$engine_out" "$batch_out" "$properties_out" "$startup_out" "$case_out"' EXIT

echo "== engine solves"
"$build/bin/bench_engine" "$@" | tee "$engine_out"
echo "== batch of 100 000 cases through deprimo-calc --batch"
"$build/bin/bench_batch" "$@" | tee "$batch_out"
echo "== fluid properties"
"$build/bin/bench_properties" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@" | tee "$properties_out"
echo "== start-up to the main screen (offscreen)"
"$build/bin/bench_startup" "$@" | tee "$startup_out"
echo "== one whole case, New case to the results screen (offscreen)"
"$build/bin/bench_whole_case" "$@" | tee "$case_out"

# Console rows: name  time unit  cpu unit  iterations [counters]
summary() {
  awk -v limit="$2" -v unit="$3" -v what="$4" '
    $1 ~ /_median$/ && $1 ~ what {
      name = $1; sub(/_median$/, "", name); gsub(/\/(iterations:[0-9]+|repeats:[0-9]+|real_time)/, "", name)
      t = $2
      if ($3 == "us") t *= 1e3; else if ($3 == "ms") t *= 1e6; else if ($3 == "s") t *= 1e9
      if (unit == "ms") t /= 1e6
      verdict = t <= limit ? "ok" : "OVER"
      printf "  %-48s %6.0f %s  (budget %g %s)  %s\n", name, t, unit, limit, unit, verdict
      if (verdict == "OVER") over = 1
      ++rows
    }
    END {
      if (rows == 0) { printf "  no figure for %s\n", what; over = 1 }
      exit over
    }' "$1"
}

status=0
echo
echo "== medians against the budgets"
summary "$engine_out" 1000 ns '^solve' || status=1
summary "$batch_out" 1000 ms '^batch' || status=1
summary "$properties_out" 10000 ns '^BM_NaturalGasZ' || status=1
summary "$startup_out" 1000 ms '^startToMainScreen' || status=1
summary "$case_out" 200 ms '^wholeCaseToResults' || status=1
echo
echo "== deprimo-calc --batch as a stream"
CALC="$build/bin/deprimo-calc" "$root/bench/batch_stream.sh" || status=1
echo
CALC="$build/bin/deprimo-calc" "$root/bench/speed_vs_fluids.sh" || status=1
if [ "$status" -ne 0 ]; then echo "over budget"; else echo "within budget"; fi
exit "$status"
