#!/usr/bin/env bash
# Writes docs/ACCURACY.md: deprimo-calc against fluids and IAPWS-IF97 on the same inputs.
# accuracy.sh [BUILD_DIR]   (default: build; deprimo-calc is brought up to date there first)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}

missing=()
for p in python3 python3-fluids python3-iapws; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

"$here/scripts/deps.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    > "$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
fi
# Only the calculator: the page needs nothing else.
cmake --build "$build" --target deprimo-calc -j "$(nproc)"
calc=$build/bin/deprimo-calc

exec /usr/bin/python3 "$here/scripts/accuracy.py" --calc "$calc" --out "$here/docs/ACCURACY.md"
