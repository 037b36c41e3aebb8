#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the tree a player gets: the program, its
# assets, the launcher's icons, the .desktop entry and the metainfo (validated when the Debian
# tools are there) and the man page; then runs the installed program headless, from a folder
# outside the build tree and without QUIBLOFTLY_ASSET_DIR, through the menu to the Classic board.
#   install_test.sh BUILD_DIR APP_ID SCREENSHOT_DIR
set -euo pipefail
build=$1 app_id=$2 screenshots=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" > /dev/null

for f in games/quibloftly bin/quibloftly share/quibloftly/quibloftly.db share/quibloftly/1920x1080 \
         share/quibloftly/2048x1536 share/quibloftly/icons/quibloftly-128.png \
         share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
         share/man/man6/quibloftly.6.gz share/doc/quibloftly/copyright share/doc/quibloftly/changelog.gz; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
for size in 16 22 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/quibloftly.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  # A PNG's width sits in bytes 17 to 20 of its header.
  width=$(od -An -tu1 -j16 -N4 "$icon" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  [ "$width" = "$size" ] || fail "the ${size}x${size} icon is $width pixels wide"
done
[ -e "$prefix/share/quibloftly/contact-sheet.png" ] && fail "the contact sheet is installed"

# Every screenshot the metainfo names is one of docs/screenshots/.
grep -o '<image>[^<]*</image>' "$prefix/share/metainfo/$app_id.metainfo.xml" |
  sed 's|.*/\([^/<]*\)</image>|\1|' | while read -r picture; do
    [ -f "$screenshots/$picture" ] || fail "the metainfo names $picture, not in docs/screenshots"
  done
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$prefix/share/applications/$app_id.desktop"
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net --explain "$prefix/share/metainfo/$app_id.metainfo.xml" > "$tmp/as.txt" ||
    { cat "$tmp/as.txt"; fail "appstreamcli validate failed"; }
fi
if command -v man > /dev/null; then
  MANWIDTH=80 man -l "$prefix/share/man/man6/quibloftly.6.gz" 2>&1 > /dev/null | grep . &&
    fail "the man page has warnings"
fi

# New Game, then Classic, from outside the build tree.
mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
printf 'wait 3\ntap 85 371\nwait 2\ntap 85 371\nwait 1.5\ndump -\nquit\n' |
  env -u QUIBLOFTLY_ASSET_DIR QUIBLOFTLY_DATA_DIR="$tmp/data" SDL_AUDIODRIVER=dummy \
    SDL_VIDEODRIVER=offscreen "$prefix/bin/quibloftly" --headless --seed 1 --script - > "$tmp/dump.json" ||
  fail "the installed game did not run"
grep -q '"kind":"Classic"' "$tmp/dump.json" || fail "the installed game did not reach the Classic board"
echo "install test: $(du -sk "$prefix" | cut -f1) KiB installed"
