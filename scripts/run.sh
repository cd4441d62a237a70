#!/usr/bin/env bash
# Installs what is missing, builds, and starts DEPRIMO.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
mkdir -p "$here/build"
"$here/scripts/build.sh" "$here/build" -DDEPRIMO_BUILD_TESTS=OFF -DDEPRIMO_BUILD_BENCH=OFF

app="$here/build/bin/deprimo"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$app" "$@"
fi
echo "No display is available: running the calculator on a sample case instead."
echo "(Under Xvfb: xvfb-run -a build/bin/deprimo)"
echo "\$ deprimo-calc samples/gas-orifice.json"
exec "$here/build/bin/deprimo-calc" "$here/samples/gas-orifice.json"
