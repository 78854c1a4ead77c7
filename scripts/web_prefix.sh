#!/usr/bin/env bash
# Builds the libraries of the web build (SDL2, SDL2_image, SDL2_ttf, freetype, Box2D, OpenSSL's
# libcrypto) from Debian's source packages with Debian's emscripten, into one prefix kept outside the
# clone, so every clone and every CI run on the machine reuses it. Installs emscripten, chromium and the
# source tools when they are missing. Prints the prefix on its last line.
#
#   scripts/web_prefix.sh            build what is missing (a no-op when the prefix is complete)
#   ORVALEN_WEB_PREFIX=DIR ...       somewhere else than ${XDG_CACHE_HOME:-~/.cache}/orvalen-web
#
# The source packages come through a private apt configuration (its own deb-src list and package lists
# in a temporary folder), so the machine's apt sources are never changed. Builds run under `nice` with
# at most 4 jobs: the machine is shared.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/deps.sh"

prefix=${ORVALEN_WEB_PREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/orvalen-web}
jobs=${ORVALEN_WEB_JOBS:-4}
# Bump when a recipe below changes: every library is then built again.
recipe=1

orvalen_packages+=(emscripten chromium dpkg-dev perl make)
orvalen_install_deps

# Debian's emscripten runs its JavaScript tools on the machine's node; they need Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emversion=$(cat /usr/share/emscripten/emscripten-version.txt | tr -d '"\n')

mkdir -p "$prefix"
exec 9>"$prefix/.lock"
flock 9  # another clone (or CI) building the same prefix waits here

# The header-only libraries come from the desktop's Debian packages.
mkdir -p "$prefix/include"
rm -rf "$prefix/include/nlohmann" "$prefix/include/CLI"
cp -r /usr/include/nlohmann "$prefix/include/nlohmann"
cp -r /usr/include/CLI "$prefix/include/CLI"

stamp_of() { echo "$1 recipe $recipe emscripten $emversion"; }
is_built() { [ "$(cat "$prefix/stamps/$1" 2>/dev/null)" = "$(stamp_of "$1")" ]; }

libraries=(libsdl2 box2d freetype libsdl2-image libsdl2-ttf openssl)
missing=()
for lib in "${libraries[@]}"; do is_built "$lib" || missing+=("$lib"); done
if [ ${#missing[@]} -eq 0 ]; then
  echo "$prefix"
  exit 0
fi
echo "Building the web libraries into $prefix: ${missing[*]}" >&2

# --- sources -------------------------------------------------------------------------------------
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/apt/lists/partial" "$work/apt/sources" "$prefix/sources"
# The same archive and suites as the machine's own entries, as deb-src.
sed -n 's/^deb \(\[[^]]*\] \)\?\([^ ]*\) \([^ ]*\) .*/\2 \3/p' /etc/apt/sources.list 2>/dev/null > "$work/uris" || true
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  awk '/^URIs:/{u=$2} /^Suites:/{for(i=2;i<=NF;i++) s[++n]=$i} /^$/{for(i=1;i<=n;i++) print u, s[i]; n=0}
       END{for(i=1;i<=n;i++) print u, s[i]}' "$f" >> "$work/uris"
done
sort -u "$work/uris" | while read -r uri suite; do
  [ -n "$uri" ] && echo "deb-src $uri $suite main"
done > "$work/apt/sources/orvalen-src.list"
apt_opts=(-o Dir::Etc::SourceList="$work/apt/sources/orvalen-src.list" -o Dir::Etc::SourceParts=/dev/null
          -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
          -o APT::Sandbox::User=root)
apt-get "${apt_opts[@]}" update -qq

# Fetches and unpacks a source package into $work/src/<lib>, trying the versions the archive lists,
# newest first (a mirror may list a version whose files it does not hold). Downloads are kept in the
# prefix, so a rebuild needs no network.
fetch_source() {
  local lib=$1 version dir="$work/src/$lib"
  mkdir -p "$dir"
  for version in $(apt-cache "${apt_opts[@]}" showsrc "$lib" | sed -n 's/^Version: //p' | sort -Vr -u); do
    local dsc
    dsc=$(ls "$prefix/sources/${lib}_${version#*:}.dsc" 2>/dev/null || true)
    if [ -z "$dsc" ]; then
      (cd "$prefix/sources" && apt-get "${apt_opts[@]}" source -qq --download-only "$lib=$version" >&2) || continue
      dsc="$prefix/sources/${lib}_${version#*:}.dsc"
    fi
    [ -f "$dsc" ] || continue
    dpkg-source --no-check -x "$dsc" "$dir/tree" >/dev/null && { echo "$dir/tree"; return 0; }
    rm -rf "$dir/tree"
  done
  echo "web_prefix: no source of $lib could be fetched" >&2
  return 1
}

# --- builds --------------------------------------------------------------------------------------
common_flags="-O2"
cmake_lib() {  # cmake_lib SRC BUILD [cmake options...]
  local src=$1 build=$2
  shift 2
  nice emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$common_flags" -DCMAKE_CXX_FLAGS="$common_flags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 || { tail -30 "$build.log" >&2; return 1; }
  nice cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 || { tail -30 "$build.log" >&2; return 1; }
  cmake --install "$build" >>"$build.log" 2>&1 || { tail -30 "$build.log" >&2; return 1; }
}

build_libsdl2() {
  cmake_lib "$1" "$work/build-sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
}
build_box2d() {
  cmake_lib "$1" "$work/build-box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF
}
build_freetype() {
  cmake_lib "$1" "$work/build-freetype" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON
}
build_libsdl2-image() {
  cmake_lib "$1" "$work/build-sdl2-image" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_INSTALL=ON
}
build_libsdl2-ttf() {
  cmake_lib "$1" "$work/build-sdl2-ttf" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_INSTALL=ON
}
build_openssl() {
  # Only libcrypto (the cipher is all the game uses). emconfigure breaks OpenSSL's Configure: give it
  # emcc directly. Installs the headers and the library by hand (`make install` wants the apps too).
  local src=$1
  (cd "$src" &&
    nice env CC=emcc AR=emar RANLIB=emranlib ./Configure linux-generic32 no-asm no-threads no-shared \
      no-dso no-engine no-afalgeng no-async no-sock no-tests no-ui-console no-stdio no-autoload-config \
      -O2 --prefix="$prefix" --openssldir=/etc/ssl >"$work/openssl.log" 2>&1 &&
    nice make -j "$jobs" build_generated >>"$work/openssl.log" 2>&1 &&
    nice make -j "$jobs" libcrypto.a >>"$work/openssl.log" 2>&1) || { tail -30 "$work/openssl.log" >&2; return 1; }
  mkdir -p "$prefix/include" "$prefix/lib"
  rm -rf "$prefix/include/openssl"
  cp -r "$src/include/openssl" "$prefix/include/openssl"
  cp "$src/libcrypto.a" "$prefix/lib/libcrypto.a"
}

mkdir -p "$prefix/stamps"
for lib in "${missing[@]}"; do
  started=$(date +%s)
  src=$(fetch_source "$lib")
  "build_$lib" "$src"
  stamp_of "$lib" >"$prefix/stamps/$lib"
  echo "  $lib built in $(( $(date +%s) - started )) s" >&2
  rm -rf "$src"
done

echo "$prefix"
