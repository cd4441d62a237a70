#!/usr/bin/env bash
# Installs what is missing, builds, and starts DEPRIMO.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
mkdir -p "$here/build"
"$here/scripts/build.sh" "$here/build" -DDEPRIMO_BUILD_TESTS=OFF -DDEPRIMO_BUILD_BENCH=OFF

app="$here/build/bin/deprimo"
if [ -x "$app" ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$app" "$@"
fi
if [ -x "$app" ]; then
  echo "No display is available: running the calculator on a sample case instead."
else
  echo "The desktop application is not part of this build yet: running the calculator on a sample case."
fi
echo "\$ deprimo-calc samples/gas-orifice.json"
exec "$here/build/bin/deprimo-calc" "$here/samples/gas-orifice.json"
