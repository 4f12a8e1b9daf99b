#!/usr/bin/env bash
# Builds the libraries of the browser build (SDL2, Bullet, SQLite) from
# Debian's sources with emscripten, once, into a cache folder, and prints that
# folder (its include/ and lib/) on the last line. The folder is named by a
# hash of this script, the compiler and the source packages' versions, so a
# change of any of them builds a fresh one and an old one is never half-used.
#
#   tools/web_deps.sh            build when missing, print the folder
#   VAULTLINE_WEB_DEPS=DIR       the cache's root (default ~/.cache/vaultline/web-deps)
set -euo pipefail

export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
root=${VAULTLINE_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/vaultline/web-deps}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
packages=(libsdl2 bullet sqlite3)

versions=""
for p in "${packages[@]}"; do
  v=$(apt-cache showsrc "$p" 2>/dev/null | awk '/^Version:/ {print $2; exit}')
  [ -n "$v" ] || { echo "web_deps: no source package $p (does ./setup add the deb-src entry?)" >&2; exit 1; }
  versions+="$p=$v "
done
key=$( (cat "$0"; emcc --version | head -1; echo "$versions") | sha256sum | cut -c1-16)
prefix="$root/$key"
if [ -f "$prefix/done" ]; then
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/vaultline-web-deps.XXXXXX")
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
mkdir -p "$prefix/include" "$prefix/lib"
cd "$work"
echo "web_deps: building $versions into $prefix" >&2
apt-get source -qq "${packages[@]}" >/dev/null 2>&1 ||
  apt-get source -qq "${packages[@]}" >&2

flags="-O2"
# SDL2: the browser's video, input, audio and game controllers; no threads.
sdl=$(find . -maxdepth 1 -type d -name 'libsdl2-*' | head -1)
emcmake cmake -S "$sdl" -B sdl-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >&2
cmake --build sdl-build -j "$jobs" >&2
cmake --install sdl-build >&2

# Bullet: only the three libraries the physics uses.
bullet=$(find . -maxdepth 1 -type d -name 'bullet-*' | head -1)
emcmake cmake -S "$bullet" -B bullet-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DBUILD_SHARED_LIBS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_PYBULLET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON \
  -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF >&2
cmake --build bullet-build -j "$jobs" --target BulletDynamics BulletCollision LinearMath >&2
mkdir -p "$prefix/include/bullet"
(cd "$bullet/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
find bullet-build -name 'libBulletDynamics.a' -o -name 'libBulletCollision.a' -o -name 'libLinearMath.a' |
  xargs -I{} cp {} "$prefix/lib/"

# SQLite: the amalgamation (made by its own Tcl script on the build machine),
# compiled without threads or extensions loading.
sqlite=$(find . -maxdepth 1 -type d -name 'sqlite3-*' | head -1)
# Its configure builds host tools, so it must see the machine's own compiler:
# run from the web build's configure, the environment names emcc as CC.
(cd "$sqlite" && env -u CC -u CXX -u CFLAGS -u CXXFLAGS -u LDFLAGS ./configure --disable-tcl >/dev/null &&
  env -u CC -u CXX -u CFLAGS -u CXXFLAGS -u LDFLAGS make sqlite3.c >/dev/null)
emcc $flags -c "$sqlite/sqlite3.c" -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
  -DSQLITE_DEFAULT_MEMSTATUS=0 >&2
emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
cp "$sqlite/sqlite3.h" "$prefix/include/"

echo "$versions" > "$prefix/done"
echo "$prefix"
