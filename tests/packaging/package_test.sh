#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root and runs the
# installed game from there: the binary must find its assets beside itself,
# under whatever prefix the package lands.
set -euo pipefail
build=$1
version=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$root/out" >/dev/null)
deb=$(ls "$root"/out/vaultline_"$version"_*.deb) || fail "no package for version $version"
dpkg-deb -x "$deb" "$root/fs"
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "Depends has no SDL: $(dpkg-deb -f "$deb" Depends)"

id=io.vaultline.Vaultline
for f in usr/bin/vaultline usr/share/vaultline/build.json usr/share/applications/$id.desktop \
         usr/share/metainfo/$id.metainfo.xml usr/share/doc/vaultline/copyright \
         usr/share/icons/hicolor/16x16/apps/$id.png usr/share/icons/hicolor/512x512/apps/$id.png; do
  [ -f "$root/fs/$f" ] || fail "missing $f"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/fs/usr/share/applications/$id.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/fs/usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
    appstreamcli validate --no-net "$root/fs/usr/share/metainfo/$id.metainfo.xml"
fi
grep -q "version=\"$version\"" "$root/fs/usr/share/metainfo/$id.metainfo.xml" || fail "metainfo lacks $version"

game=$root/fs/usr/bin/vaultline
[ "$("$game" --version)" = "vaultline $version" ] || fail "--version says $("$game" --version)"
out=$("$game" --headless --autopilot --scene 1 --frames 3000)
grep -q "race finished: place" <<<"$out" || fail "the installed game did not finish a race: $out"

# The run above used the installed assets, not the source tree's: a copy whose
# build list names a missing scene fails, naming it.
cp -a "$root/fs" "$root/moved"
echo '{"scenes": ["scenes/menu.json", "scenes/only_in_the_package.json"]}' \
  >"$root/moved/usr/share/vaultline/build.json"
if err=$("$root/moved/usr/bin/vaultline" --headless --scene 1 --frames 10 2>&1); then
  fail "a broken installed build list went unnoticed: $err"
fi
grep -q only_in_the_package <<<"$err" || fail "unexpected error: $err"
echo "package test: $(basename "$deb") installs and runs"
