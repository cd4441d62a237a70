#!/usr/bin/env bash
# Runs scenario files against the real application on a virtual display with
# a window manager, as users see it: their "shot" steps save pictures of the
# display. With DEPRIMO_SCENARIO_DIALOG_SHOTS=DIR every message box is shown
# for real and pictured into DIR as well.
#   scripts/screenshots.sh [BUILD_DIR] SCENARIO.json...
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-test"
if [ $# -gt 0 ] && [ -d "$1" ]; then build=$1; shift; fi
[ $# -gt 0 ] || { echo "usage: $0 [BUILD_DIR] SCENARIO.json..." >&2; exit 2; }

"$here/scripts/deps.sh"
if ! dpkg-query -W -f='${Status}' openbox 2>/dev/null | grep -q "install ok installed"; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends openbox
fi
[ -x "$build/bin/deprimo-scenario" ] || "$here/scripts/build.sh" "$build" -DDEPRIMO_BUILD_BENCH=OFF

screen=${DEPRIMO_SCREEN:-1024x768}
[[ $screen =~ ^[0-9]+x[0-9]+$ ]] || { echo "DEPRIMO_SCREEN: expected WIDTHxHEIGHT, got $screen" >&2; exit 2; }
export QT_QPA_PLATFORM=xcb
exec xvfb-run -a -s "-screen 0 ${screen}x24" bash -c 'openbox >/dev/null 2>&1 & sleep 1; "$0" "$@"' \
  "$build/bin/deprimo-scenario" "$@"
