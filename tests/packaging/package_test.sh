#!/usr/bin/env bash
# Builds the Debian package, checks it with Debian's own checker (no error and
# no warning), unpacks it into a temporary root and runs the installed game
# from there: the binary must find its assets beside itself, under whatever
# prefix the package lands.
set -euo pipefail
build=$1
version=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$root/out" >/dev/null)
deb=$(ls "$root"/out/vaultline_"$version"_*.deb) || fail "no package for version $version"
dpkg-deb -x "$deb" "$root/fs"
depends=$(dpkg-deb -f "$deb" Depends)
grep -q libsdl2 <<<"$depends" || fail "Depends has no SDL: $depends"
grep -q fonts-open-sans <<<"$depends" || fail "Depends has no fonts-open-sans: $depends"
lintian --fail-on error,warning "$deb" 2>/dev/null || {
  lintian "$deb" 2>/dev/null
  fail "lintian finds fault with the package"
}

id=io.vaultline.Vaultline
for f in usr/games/vaultline usr/share/vaultline/build.json usr/share/applications/$id.desktop \
         usr/share/metainfo/$id.metainfo.xml usr/share/doc/vaultline/copyright \
         usr/share/doc/vaultline/changelog.gz usr/share/man/man6/vaultline.6.gz \
         usr/share/icons/hicolor/16x16/apps/$id.png usr/share/icons/hicolor/512x512/apps/$id.png; do
  [ -f "$root/fs/$f" ] || fail "missing $f"
done
# The font is Debian's, not a copy; the manual page is the game's own --help.
[ ! -e "$root/fs/usr/share/vaultline/fonts" ] || fail "the package carries its own copy of the font"
zcat "$root/fs/usr/share/man/man6/vaultline.6.gz" | grep -q -- 'log\\-level' ||
  fail "the manual page does not list --log-level"
zcat "$root/fs/usr/share/doc/vaultline/changelog.gz" | head -1 | grep -q "vaultline ($version)" ||
  fail "the changelog's first entry is not $version"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/fs/usr/share/applications/$id.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/fs/usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
    appstreamcli validate --no-net "$root/fs/usr/share/metainfo/$id.metainfo.xml"
fi
grep -q "version=\"$version\"" "$root/fs/usr/share/metainfo/$id.metainfo.xml" || fail "metainfo lacks $version"

game=$root/fs/usr/games/vaultline
[ "$("$game" --version)" = "vaultline $version" ] || fail "--version says $("$game" --version)"
out=$("$game" --headless --autopilot --scene 1 --frames 3000)
grep -q "race finished: place" <<<"$out" || fail "the installed game did not finish a race: $out"

# The run above used the installed assets, not the source tree's: a copy whose
# build list names a missing scene fails, naming it.
cp -a "$root/fs" "$root/moved"
echo '{"scenes": ["scenes/menu.json", "scenes/only_in_the_package.json"]}' \
  >"$root/moved/usr/share/vaultline/build.json"
if err=$("$root/moved/usr/games/vaultline" --headless --scene 1 --frames 10 2>&1); then
  fail "a broken installed build list went unnoticed: $err"
fi
grep -q only_in_the_package <<<"$err" || fail "unexpected error: $err"
echo "package test: $(basename "$deb") installs and runs"
