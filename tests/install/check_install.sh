#!/usr/bin/env bash
# check_install.sh BUILD VERSION APP_ID SOURCE plain|sanitized
# Installs BUILD into a temporary prefix and checks what a user gets there.
set -uo pipefail
build=$1 version=$2 id=$3 source=$4 kind=$5
prefix=$(mktemp -d)
moved=$(mktemp -d)
trap 'rm -rf "$prefix" "$moved"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" --strip > "$prefix.log" 2>&1 || { cat "$prefix.log"; rm -f "$prefix.log"; exit 1; }
rm -f "$prefix.log"

# The layout, file by file.
expected=(
  bin/deprimo bin/deprimo-calc bin/deprimo-defaults
  share/man/man1/deprimo.1.gz share/man/man1/deprimo-calc.1.gz share/man/man1/deprimo-defaults.1.gz
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml
  share/icons/hicolor/scalable/apps/$id.svg
  share/doc/deprimo/copyright share/doc/deprimo/changelog.gz
  share/doc/deprimo/help/Helpp.html share/doc/deprimo/help/Helpe.html
  share/doc/deprimo/help/Helpf.html share/doc/deprimo/help/Helpc.html
  share/deprimo/samples/liquid-orifice.json share/deprimo/samples/gas-orifice.json
)
for size in 16 32 48 64 128 256; do expected+=(share/icons/hicolor/${size}x$size/apps/$id.png); done
for f in "${expected[@]}"; do [ -s "$prefix/$f" ] || fail "missing $f"; done
for p in deprimo deprimo-calc deprimo-defaults; do [ -x "$prefix/bin/$p" ] || fail "bin/$p is not executable"; done
for size in 16 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$png" 2>/dev/null | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
  [ "$dims" = "${size}x$size" ] || fail "$size icon is $dims"
done
# Nothing installed that the list does not name (tests, benchmarks, the scenario runner).
unexpected=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort | comm -23 - <(printf '%s\n' "${expected[@]}" | sort))
[ -z "$unexpected" ] || fail "unexpected files installed: $unexpected"

# The programs moved away from the build tree, with no display: each answers
# --version with the project's version, and the manual page carries it too.
cp -a "$prefix/." "$moved/"
rm -rf "$prefix"/*
bin=$moved/bin
for p in deprimo deprimo-calc deprimo-defaults; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/$p" --version 2>&1) || fail "$p --version failed: $out"
  [ "$(head -n1 <<<"$out")" = "$p $version" ] || fail "$p --version said \"$out\", not \"$p $version\" first"
  grep -qx 'License: MIT' <<<"$out" || fail "$p --version names no licence: $out"
  page=$(gzip -dc "$moved/share/man/man1/$p.1.gz") || fail "$p.1.gz is no gzip file"
  grep -q "^\.TH \"\{0,1\}${p^^}\"\{0,1\} \"\{0,1\}1\"\{0,1\}" <<<"$page" || fail "$p.1 has no .TH line for section 1"
  grep -q "$p $version" <<<"$page" || fail "$p.1 does not carry version $version"
  grep -q -- '-help' <<<"$page" || fail "$p.1 does not list --help"
  grep -q 'License: MIT' <<<"$page" || fail "$p.1 does not carry the licence"
done
gzip -dc "$moved/share/man/man1/deprimo.1.gz" | grep -q -- '\\-\\-data\\-root' || fail "deprimo.1 does not list --data-root"

# The installed calculator on the installed sample finds its bore.
out=$("$bin/deprimo-calc" "$moved/share/deprimo/samples/liquid-orifice.json" 2>&1)
status=$?
[ $status -eq 0 ] || fail "deprimo-calc on the installed sample exited $status: $out"
grep -q '"boreDiam20":61\.8[0-9]*' <<<"$out" || fail "deprimo-calc on the installed sample gave no bore of 61.8 mm: ${out:0:300}"

grep -q "<release version=\"$version\"" "$moved/share/metainfo/$id.metainfo.xml" || fail "metainfo names no release $version"
grep -qx "Icon=$id" "$moved/share/applications/$id.desktop" || fail "desktop entry names another icon"
grep -qx "Exec=deprimo" "$moved/share/applications/$id.desktop" || fail "desktop entry runs another program"
cmp -s "$source/packaging/$id.svg" "$moved/share/icons/hicolor/scalable/apps/$id.svg" || fail "installed SVG icon differs from the source"

# Nothing installed may point back at the source or build tree. The
# sanitizers keep source paths for their reports, so only a plain build is held to it.
if [ "$kind" = plain ]; then
  hits=$(grep -rlF -e "$source" -e "$build" "$moved" 2>/dev/null)
  [ -z "$hits" ] || fail "build-tree paths in: $hits"
fi

if command -v desktop-file-validate > /dev/null; then
  out=$(desktop-file-validate "$moved/share/applications/$id.desktop" 2>&1) || fail "desktop-file-validate: $out"
  [ -z "$out" ] || fail "desktop-file-validate: $out"
fi
if command -v appstreamcli > /dev/null; then
  out=$(appstreamcli validate --no-net --no-color "$moved/share/metainfo/$id.metainfo.xml" 2>&1) || fail "appstreamcli validate: $out"
fi

if [ $failures -ne 0 ]; then echo "install: $failures failed"; exit 1; fi
echo "install: layout, versions, manual pages, sample run and validators passed"
