#!/usr/bin/env bash
# Makes the user guide's pictures again: walks docs/guide/typical-case.json on
# a virtual display with a window manager and writes docs/guide/*.png, trimmed
# to the windows and reduced to a palette. The scenario's checks fail the run
# when the screens no longer show the guide's case.
#   scripts/guide-screenshots.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
guide="$here/docs/guide"

"$here/scripts/deps.sh"
if ! dpkg-query -W -f='${Status}' openbox 2>/dev/null | grep -q "install ok installed"; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends openbox
fi
[ -x "$build/bin/deprimo-scenario" ] || "$here/scripts/build.sh" "$build" -DDEPRIMO_BUILD_BENCH=OFF

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/shots"
# Shots need absolute paths, so the scenario is filled in for this run.
sed "s|@SHOTS@|$work/shots|g" "$guide/typical-case.json" > "$work/typical-case.json"

export QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1024x768x24" bash -c 'openbox >/dev/null 2>&1 & sleep 1; "$0" "$@"' \
  "$build/bin/deprimo-scenario" "$work/typical-case.json"

for shot in "$work"/shots/*.png; do
  name=$(basename "$shot")
  # The options panel stands at the display's left edge, away from the frame:
  # only the fluid data picture keeps it, and the report and drawing windows,
  # which cover it.
  case $name in
    05-fluid.png | 10-report.png | 12-drawing.png) panel=() ;;
    *) panel=(-crop +100+0 +repage) ;;
  esac
  # The desktop around the windows is one colour; -trim takes it away.
  convert "$shot" "${panel[@]}" -trim +repage -strip -colors 256 "PNG8:$guide/$name"
done
ls -l "$guide"/*.png
