#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the release build,
# then the Qt-free and calculator tests again under address and UB sanitizers,
# then each fuzz target for a bounded time (DEPRIMO_FUZZ_SECONDS, 45 s each).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"

mkdir -p "$here/build-test" "$here/build-asan"
"$here/scripts/build.sh" "$here/build-test" -DDEPRIMO_BUILD_BENCH=ON
"$here/scripts/build.sh" "$here/build-asan" -DDEPRIMO_SANITIZE=ON -DDEPRIMO_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "== sanitizer build =="
ctest --test-dir "$here/build-asan" --output-on-failure -j "$(nproc)"
echo "== release build =="
ctest --test-dir "$here/build-test" --output-on-failure -j "$(nproc)"
echo "== fuzzing =="
"$here/scripts/fuzz.sh" "${DEPRIMO_FUZZ_SECONDS:-45}"
