#!/usr/bin/env bash
# Builds the game for web browsers into build-web/: the page quibloftly.html, the program, the
# asset packages (shared, and one per art folder), the words and their meanings compressed, the
# web app manifest with its icons and screenshots, the offline worker, and Brotli and gzip copies
# of the page, program and packages for a server to send compressed (scripts/web_pack.py lays them
# out and prints their sizes; scripts/web_serve.py serves them).
#
#   bash scripts/web.sh              build (installs what is missing, builds the libraries once)
#   bash scripts/web.sh --serve      build unless build-web/ is current, then serve it on
#                                    127.0.0.1 and print the address
#   bash scripts/web.sh --serve-only serve build-web/ as it is, with no build at all
#   bash scripts/web.sh --deps       only the libraries
#
# The libraries (SDL2, SDL2_ttf, SDL2_image, SDL2_mixer, freetype, zlib, tinyxml2, SQLite) are
# built from Debian's source packages with Debian's Emscripten, as static libraries, into a prefix
# outside the clone keyed by their versions: ${XDG_CACHE_HOME:-~/.cache}/quibloftly-web/<key>.
# Fetching the sources needs a deb-src entry for a moment; it lives in a temporary folder and is
# gone when this script ends, however it ends.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
serve=0
serve_only=0
deps_only=0
port=${QUIB_WEB_PORT:-8080}
for arg in "$@"; do
  case $arg in
    --serve) serve=1 ;;
    --serve-only) serve_only=1 ;;
    --deps) deps_only=1 ;;
    *) echo "web.sh: unknown option $arg (use --serve, --serve-only or --deps)" >&2; exit 2 ;;
  esac
done
out=$root/build-web

serve_page() {
  [ -f "$out/quibloftly.html" ] && [ -f "$out/sw.js" ] ||
    { echo "web.sh: build-web/ has no page yet (bash scripts/web.sh)" >&2; exit 1; }
  exec python3 "$root/scripts/web_serve.py" "$out" "$port"
}
[ "$serve_only" = 1 ] && serve_page

# Current: both builds find nothing to do (ninja only looks; a dry run cannot tell, since the
# globbed folders are checked only by a real run) and the page was laid out after the program, the
# page and the packer last changed.
page_is_current() {
  [ -f "$out/sw.js" ] && [ -f "$out/build.ninja" ] && [ -f "$root/build/build.ninja" ] &&
    [ "$out/sw.js" -nt "$out/bin/quibloftly.wasm" ] &&
    [ "$out/sw.js" -nt "$root/web/page.html" ] && [ "$out/sw.js" -nt "$root/scripts/web_pack.py" ] &&
    command -v ninja >/dev/null &&
    ninja -C "$root/build" assets 2>/dev/null | grep -q "no work to do" &&
    ninja -C "$out" 2>/dev/null | grep -q "no work to do"
}
if [ "$serve" = 1 ] && page_is_current; then
  echo "build-web/ is current: serving it as it is"
  serve_page
fi

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
jobs=${QUIB_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}

# The desktop build makes the assets, so its packages come first.
bash "$root/scripts/install-deps.sh"
web_packages=(emscripten chromium dpkg-dev tcl python3 xz-utils brotli)
missing=()
for p in "${web_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi

# emcc runs its JavaScript parts under node with Debian's node modules (acorn and friends); the
# configure checks of the libraries run their test programs under node too, where an experimental
# fetch of a newer node would make every check fail.
export NODE_PATH=/usr/share/nodejs:/usr/lib/nodejs${NODE_PATH:+:$NODE_PATH}
node_emulator="$(command -v node);--no-experimental-fetch"
node --no-experimental-fetch -e 0 2>/dev/null || node_emulator=$(command -v node)

# Source package and a binary package built from it (whose version is the source's version).
sources=(
  "libsdl2 libsdl2-2.0-0"
  "libsdl2-ttf libsdl2-ttf-2.0-0"
  "libsdl2-image libsdl2-image-2.0-0"
  "libsdl2-mixer libsdl2-mixer-2.0-0"
  "freetype libfreetype6"
  "zlib zlib1g"
  "tinyxml2 libtinyxml2-9"
  "sqlite3 libsqlite3-0"
)
declare -A version
key_text="emscripten $(dpkg-query -W -f='${Version}' emscripten) recipe 1"
for entry in "${sources[@]}"; do
  read -r src bin <<<"$entry"
  v=$(apt-cache policy "$bin" | awk '/Candidate:/ {print $2}')
  [ -n "$v" ] && [ "$v" != "(none)" ] || { echo "web.sh: no version of $bin known to apt" >&2; exit 1; }
  version[$src]=$v
  key_text+=" $src=$v"
done
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-16)
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/quibloftly-web
prefix=$cache_root/$key

build_deps() {
  local work list_dir
  work=$(mktemp -d "${TMPDIR:-/tmp}/quibloftly-web-deps.XXXXXX")
  list_dir=$(mktemp -d "${TMPDIR:-/tmp}/quibloftly-web-apt.XXXXXX")
  # shellcheck disable=SC2064
  trap "rm -rf '$work' '$list_dir'" EXIT
  # The deb-src entry: Debian's own sources file with its type changed, used only by the apt
  # calls below (nothing is added to /etc/apt).
  local debian_sources=/etc/apt/sources.list.d/debian.sources
  [ -f "$debian_sources" ] || { echo "web.sh: $debian_sources not found" >&2; exit 1; }
  mkdir -p "$list_dir/parts" "$list_dir/lists/partial"
  sed 's/^Types:.*/Types: deb-src/' "$debian_sources" >"$list_dir/parts/deb-src.sources"
  local apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$list_dir/parts"
                  -o "Dir::State::Lists=$list_dir/lists" -o "Dir::Cache::pkgcache="
                  -o "Dir::Cache::srcpkgcache=" -o "APT::Sandbox::User=root")
  echo "Fetching the Debian sources of the web build's libraries"
  "${sudo_cmd[@]}" apt-get "${apt_opts[@]}" update -qq
  # The mirror may lack the newest upload of a source (a security update): then the newest
  # version it has.
  local fetched=""
  for entry in "${sources[@]}"; do
    read -r src _ <<<"$entry"
    local got=""
    for v in "${version[$src]}" $(apt-cache "${apt_opts[@]}" showsrc "$src" |
                                  awk '/^Version:/ {print $2}' | sort -Vr); do
      if (cd "$work" && apt-get "${apt_opts[@]}" source -qq "$src=$v" >"$work/fetch.log" 2>&1); then
        got=$v
        break
      fi
    done
    [ -n "$got" ] || { cat "$work/fetch.log" >&2; echo "web.sh: cannot fetch the source of $src" >&2; exit 1; }
    fetched+="$src=$got "
  done

  local stage=$prefix.partial
  rm -rf "$stage"
  mkdir -p "$stage"
  local cm=(emcmake cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$stage"
            -DCMAKE_FIND_ROOT_PATH="$stage" -DCMAKE_PREFIX_PATH="$stage"
            "-DCMAKE_CROSSCOMPILING_EMULATOR=$node_emulator" -DBUILD_SHARED_LIBS=OFF)
  src_dir() { find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }
  cmake_lib() {  # name, cmake options...
    local name=$1; shift
    local dir; dir=$(src_dir "$name")
    echo "Building $(basename "$dir")"
    nice "${cm[@]}" -S "$dir" -B "$work/build-$name" "$@" >"$work/$name.log" 2>&1 &&
      nice cmake --build "$work/build-$name" -j"$jobs" >>"$work/$name.log" 2>&1 &&
      cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 ||
      { tail -40 "$work/$name.log" >&2; echo "web.sh: building $name failed" >&2; exit 1; }
  }

  # zlib's CMake build wants a file the Debian tarball lacks: its configure script it is.
  local z; z=$(src_dir zlib)
  echo "Building $(basename "$z")"
  (cd "$z" && nice emconfigure ./configure --static --prefix="$stage" >"$work/zlib.log" 2>&1 &&
     nice emmake make -j"$jobs" libz.a >>"$work/zlib.log" 2>&1 &&
     emmake make install >>"$work/zlib.log" 2>&1) ||
    { tail -40 "$work/zlib.log" >&2; echo "web.sh: building zlib failed" >&2; exit 1; }

  # Debian's SQLite source has no amalgamation: make it with the host's tools, compile it with emcc.
  local s; s=$(src_dir sqlite3)
  echo "Building $(basename "$s")"
  (cd "$s" && mkdir -p host && cd host && ../configure >"$work/sqlite.log" 2>&1 &&
     nice make -j"$jobs" sqlite3.c >>"$work/sqlite.log" 2>&1 &&
     nice emcc -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o \
       >>"$work/sqlite.log" 2>&1 &&
     emar rcs "$stage/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$stage/include/") ||
    { tail -40 "$work/sqlite.log" >&2; echo "web.sh: building sqlite3 failed" >&2; exit 1; }

  cmake_lib tinyxml2 -Dtinyxml2_BUILD_TESTING=OFF -DBUILD_TESTING=OFF
  cmake_lib freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  cmake_lib libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  # PNG through the built-in stb decoder, Ogg through the built-in stb_vorbis: no more libraries.
  cmake_lib libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
  cmake_lib libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF

  printf '%s\nbuilt from: %s\n' "$key_text" "$fetched" >"$stage/versions.txt"
  rm -rf "$prefix"
  mv "$stage" "$prefix"
  rm -rf "$work" "$list_dir"
  trap - EXIT
}

start=$SECONDS
if [ -f "$prefix/versions.txt" ]; then
  echo "Web libraries: $prefix (cached)"
else
  mkdir -p "$cache_root"
  build_deps
  echo "Web libraries built in $((SECONDS - start)) s: $prefix"
fi
[ "$deps_only" = 1 ] && exit 0

# The assets are made by the desktop build's tools, on this machine.
echo "Building the assets (desktop build in build/)"
if [ ! -f "$root/build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
nice cmake --build "$root/build" --target assets quibloftly -j"$jobs" >/dev/null
assets=$(sed -n 's/^CMAKE_CACHEFILE_DIR:INTERNAL=//p' "$root/build/CMakeCache.txt")/assets

echo "Building the game for the browser (build-web/)"
web_start=$SECONDS
nice emcmake cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$node_emulator" \
  -DQUIB_BUILD_TESTS=OFF -DQUIB_BUILD_BENCH=OFF >/dev/null
nice cmake --build "$out" -j"$jobs"
for f in quibloftly.js quibloftly.wasm; do
  [ -f "$out/bin/$f" ] || { echo "web.sh: $f was not made" >&2; exit 1; }
done
# Emscripten's packager sits beside emcc (which may be a wrapper script).
packager=""
for dir in "$(dirname "$(readlink -f "$(command -v emcc)")")" /usr/share/emscripten \
           "${EMSDK:-/nonexistent}/upstream/emscripten"; do
  [ -f "$dir/tools/file_packager.py" ] && { packager=$dir/tools/file_packager.py; break; }
done
[ -n "$packager" ] || { echo "web.sh: Emscripten's tools/file_packager.py not found" >&2; exit 1; }
# What an older layout left behind would only be downloaded by mistake.
rm -f "$out/quibloftly.data"
# Pictures of the game for the manifest (a store's or launcher's install sheet shows them), by
# the desktop build, headless: the title, and a Classic board.
shots=$(mktemp -d "${TMPDIR:-/tmp}/quibloftly-shots.XXXXXX")
printf 'wait 2.5\nscreenshot %s\ntap 85 371\nwait 1.5\ntap 85 371\nwait 2\ntap 774 87\nwait 2\nscreenshot %s\nquit\n' \
  "$shots/screenshot-title.png" "$shots/screenshot-classic.png" |
  SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen "$root/build/bin/quibloftly" --headless --seed 1 \
    --frame 1280x720 --script - >"$shots/log.txt" 2>&1 ||
  { cat "$shots/log.txt" >&2; echo "web.sh: the screenshots for the manifest failed" >&2; }
python3 "$root/scripts/web_pack.py" "$out/bin" "$assets" "$root/web/page.html" "$out" "$packager" \
  "$shots"
rm -rf "$shots"
echo "Built build-web/quibloftly.html in $((SECONDS - web_start)) s (all: $((SECONDS - start)) s)"

[ "$serve" = 1 ] && serve_page
exit 0
