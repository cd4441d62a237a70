#!/usr/bin/env bash
# Builds the Debian package: package.sh [DIR] (default build-package).
# A new DIR is configured as a release build without tests or benchmarks; an
# existing release build is reused (tests are never installed, so the package
# is the same). Either way the build takes Debian's hardening flags. Runs
# lintian on the result and prints the package's path last.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$(realpath -m "${1:-$here/build-package}")
"$here/scripts/deps.sh" --package

if [ -f "$dir/CMakeCache.txt" ]; then
  type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$dir/CMakeCache.txt")
  sanitize=$(sed -n 's/^DEPRIMO_SANITIZE:[A-Z]*=//p' "$dir/CMakeCache.txt")
  if [ "$type" != Release ] || [ "$sanitize" = ON ]; then
    echo "package.sh: $dir is a $type${sanitize:+ (sanitize $sanitize)} build; a package takes a plain Release build" >&2
    exit 2
  fi
  cmake -DDEPRIMO_HARDENING=ON "$dir" > /dev/null
  cmake --build "$dir"
else
  mkdir -p "$dir"
  "$here/scripts/build.sh" "$dir" -DDEPRIMO_BUILD_TESTS=OFF -DDEPRIMO_BUILD_BENCH=OFF -DDEPRIMO_HARDENING=ON
fi

rm -f "$dir"/deprimo_*.deb
(cd "$dir" && cpack -G DEB > "$dir/cpack.log" 2>&1) || { cat "$dir/cpack.log"; exit 1; }
deb=$(ls "$dir"/deprimo_*.deb)

for field in Version Depends Installed-Size; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || { echo "package.sh: $deb has no $field" >&2; exit 1; }
done
dpkg-deb -f "$deb" Package Version Depends Installed-Size >&2
# Errors and warnings fail the package, and so does any hardening tag (those
# are only informational); the rest is shown.
tags=$(lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb") || { echo "$tags" >&2; exit 1; }
[ -z "$tags" ] || echo "$tags" >&2
if grep -q 'hardening-' <<<"$tags"; then
  echo "package.sh: $deb is not fully hardened" >&2
  exit 1
fi
echo "$deb"
