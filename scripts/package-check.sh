#!/usr/bin/env bash
# package-check.sh DEB [CACHE_DIR]
# Installs DEB with apt in a clean Debian 12 tree, as a user's machine would
# get it, and checks it there: the validators on its desktop entry and
# metainfo, the calculator on the installed sample, the application starting
# offscreen, then purge leaving nothing behind. Needs root and the package
# archive; run by hand, not by ctest.
# The clean tree is made once by mmdebstrap from this machine's apt sources and
# kept in CACHE_DIR (default: package-check/ beside DEB), with the packages apt
# downloads, so a second run is quick.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: package-check.sh DEB [CACHE_DIR]" >&2; exit 2; }
deb=$(realpath "$1")
cache=$(realpath -m "${2:-$(dirname "$deb")/package-check}")
[ "$(id -u)" -eq 0 ] || { echo "package-check.sh: needs root (chroot, mounts)" >&2; exit 2; }
command -v mmdebstrap > /dev/null || "$(dirname "$0")/deps.sh" --package
id=io.github.deprimo.Deprimo

mkdir -p "$cache/archives/partial"
base=$cache/bookworm-base.tar
if [ ! -s "$base" ]; then
  sources=()
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -s "$f" ] && sources+=("$f")
  done
  [ ${#sources[@]} -gt 0 ] || { echo "package-check.sh: no apt sources on this machine" >&2; exit 1; }
  echo "== making the clean Debian 12 tree (once) =="
  mmdebstrap --variant=apt --include=desktop-file-utils,appstream \
    --skip=cleanup/apt/lists bookworm "$cache/partial.tar" "${sources[@]}"
  mv "$cache/partial.tar" "$base"
fi

root=$(mktemp -d "$cache/root.XXXXXX")
cleanup() {
  # The mounts live in their own namespace and are gone by now; refuse to
  # delete anything still mounted all the same.
  if findmnt -rn -o TARGET | grep -q "^$root"; then
    echo "package-check.sh: $root still has mounts; left in place" >&2
  else
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT
tar -C "$root" -xf "$base"
cp "$deb" "$root/tmp/$(basename "$deb")"
cp /etc/resolv.conf "$root/etc/resolv.conf"

cat > "$root/tmp/check.sh" <<CHECK
#!/bin/bash
set -uo pipefail
deb=/tmp/$(basename "$deb")
id=$id
CHECK
cat >> "$root/tmp/check.sh" <<'CHECK'
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }
# Every file and link outside the pseudo and state folders.
tree() { find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /tmp -o -path /run -o -path /var \) -prune -o \( -type f -o -type l \) -print | sort; }

apt-get update -qq || { echo "apt-get update failed"; exit 1; }
# What the package pulls in comes first, so the tree before and after it
# differs by the package alone.
needs=$(dpkg-deb -f "$deb" Depends Recommends | sed 's/^[A-Za-z-]*: //' | paste -sd, -)
apt-get satisfy -y -qq "$needs" > /tmp/satisfy.log 2>&1 || { cat /tmp/satisfy.log; echo "FAIL: apt-get satisfy $needs"; exit 1; }
tree > /tmp/before.txt
apt-get install -y -qq "$deb" > /tmp/install.log 2>&1 || { cat /tmp/install.log; echo "FAIL: apt-get install"; exit 1; }
ok "apt-get install $(dpkg-query -W -f='${Package} ${Version}' deprimo)"
dpkg -L deprimo | while read -r f; do [ -d "$f" ] || echo "$f"; done | sort > /tmp/files.txt

out=$(desktop-file-validate /usr/share/applications/$id.desktop 2>&1) && [ -z "$out" ] && ok "desktop-file-validate" || fail "desktop-file-validate: $out"
out=$(appstreamcli validate --no-net --no-color /usr/share/metainfo/$id.metainfo.xml 2>&1) && ok "appstreamcli validate" || fail "appstreamcli validate: $out"

out=$(deprimo-calc /usr/share/deprimo/samples/liquid-orifice.json 2>&1)
status=$?
bore=$(grep -o '"boreDiam20":[0-9.]*' <<<"$out")
[ $status -eq 0 ] && [ -n "$bore" ] && ok "deprimo-calc on the sample: $bore" || fail "deprimo-calc on the sample exited $status: ${out:0:300}"
for p in deprimo deprimo-calc deprimo-defaults; do
  out=$($p --version 2>&1) && ok "$out" || fail "$p --version: $out"
done

data=$(mktemp -d)
runtime=$(mktemp -d)
home=$(mktemp -d)
HOME=$home XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=offscreen timeout 5 deprimo --data-root "$data" > /tmp/run.log 2>&1
status=$?
if [ $status -eq 124 ] && [ ! -s /tmp/run.log ] && [ -f "$data/DEPRARQ/DEPRIMO.INI" ]; then
  ok "deprimo offscreen started, made its data folder and stayed up"
else
  fail "deprimo offscreen: status $status (124 expected), DEPRARQ/DEPRIMO.INI $( [ -f "$data/DEPRARQ/DEPRIMO.INI" ] && echo present || echo missing ), output: $(cat /tmp/run.log)"
fi
rm -rf "$data" "$runtime" "$home"

apt-get purge -y -qq deprimo > /tmp/purge.log 2>&1 || { cat /tmp/purge.log; fail "apt-get purge"; }
dpkg-query -W deprimo > /dev/null 2>&1 && fail "deprimo still known to dpkg after purge"
left=$(while read -r f; do [ -e "$f" ] || [ -L "$f" ] && echo "$f"; done < /tmp/files.txt)
[ -z "$left" ] && ok "purge removed the package's $(wc -l < /tmp/files.txt) files" || fail "left after purge: $left"
tree > /tmp/after.txt
extra=$(comm -13 /tmp/before.txt /tmp/after.txt)
[ -z "$extra" ] && ok "tree after purge is the tree before install" || fail "new after install and purge: $extra"

[ $failures -eq 0 ] && { echo "package-check: all passed"; exit 0; }
echo "package-check: $failures failed"
exit 1
CHECK
chmod +x "$root/tmp/check.sh"

# Downloaded packages are kept for the next run.
unshare --mount --propagation private bash -c '
  set -e
  root=$1 cache=$2
  mount --bind /dev "$root/dev"
  mount -t proc proc "$root/proc"
  mount -t sysfs sys "$root/sys"
  mount --bind "$cache/archives" "$root/var/cache/apt/archives"
  chroot "$root" /tmp/check.sh
' check "$root" "$cache"
