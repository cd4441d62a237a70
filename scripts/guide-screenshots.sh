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
missing=()
for p in openbox xdotool; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
[ -x "$build/bin/deprimo-scenario" ] || "$here/scripts/build.sh" "$build" -DDEPRIMO_BUILD_BENCH=OFF

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/shots"
# Shots need absolute paths, so the scenario is filled in for this run.
sed "s|@SHOTS@|$work/shots|g" "$guide/typical-case.json" > "$work/typical-case.json"

# The scenario runner cannot hold a menu of the menu bar open, so the main
# screen with its Files menu is taken from the program itself, driven by keys.
cat > "$work/display.sh" <<'SH'
set -euo pipefail
build=$1 work=$2
openbox >/dev/null 2>&1 &
sleep 1
"$build/bin/deprimo-scenario" "$work/typical-case.json"
"$build/bin/deprimo-defaults" --data-root "$work/root" --set language=2 --set unitSystem=1
"$build/bin/deprimo" --data-root "$work/root" &
app=$!
timeout 20 xdotool search --sync --name '^DEPRIMO$' >/dev/null
sleep 1
xdotool key Tab space
timeout 20 xdotool search --sync --name '^ ?- DEPRIMO$' >/dev/null ||
  { echo "the main screen did not open" >&2; kill "$app"; exit 1; }
xdotool key alt+f
sleep 1
import -window root "$work/shots/02-main.png"
kill "$app"
SH
mkdir "$work/root"
export QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/display.sh" "$build" "$work"

# The same walk at 200 % scale, as on a high-density display, for the
# guide's section on scaling: three of its pictures are kept.
mkdir "$work/shots200"
sed "s|@SHOTS@|$work/shots200|g" "$guide/typical-case.json" > "$work/typical-case-200.json"
QT_SCALE_FACTOR=2 xvfb-run -a -s "-screen 0 2560x1600x24" \
  bash -c 'openbox >/dev/null 2>&1 & sleep 1; "$0" "$1"' "$build/bin/deprimo-scenario" "$work/typical-case-200.json"
for name in 05-fluid.png 08-results.png 09-uncertainty.png; do
  convert "$work/shots200/$name" -crop +200+0 +repage -trim +repage -strip -colors 256 "PNG8:$guide/200-$name"
done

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
