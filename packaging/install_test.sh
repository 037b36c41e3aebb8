#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the tree a player gets: the program, its
# assets, the launcher's icons, the .desktop entry and the metainfo (validated when the Debian
# tools are there) and the man page; then runs the installed program headless, from a folder
# outside the build tree and without QUIBLOFTLY_ASSET_DIR, through the menu to the Classic board,
# with its data folder inside the prefix as a player's is inside ~/.local; then uninstalls and
# checks that every installed file went and every file of the player's stayed.
#   install_test.sh BUILD_DIR APP_ID SCREENSHOT_DIR SOURCE_DIR
set -euo pipefail
build=$1 app_id=$2 screenshots=$3 source=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
fail() { echo "install test: $*" >&2; exit 1; }
assets=share/games/quibloftly

cmake --install "$build" --prefix "$prefix" > /dev/null

for f in games/quibloftly bin/quibloftly $assets/quibloftly.db $assets/1920x1080 \
         $assets/2048x1536 $assets/icons/quibloftly-128.png $assets/licenses \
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
[ -e "$prefix/$assets/contact-sheet.png" ] && fail "the contact sheet is installed"
# share/quibloftly is the player's data folder under a prefix such as ~/.local: nothing of the
# install may be there.
[ -e "$prefix/share/quibloftly" ] && fail "the install put files in share/quibloftly, the player's folder"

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

# New Game, then Classic, from outside the build tree; the player's data folder is in the prefix,
# where it is for an install into ~/.local.
mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
printf 'wait 3\ntap 85 371\nwait 2\ntap 85 371\nwait 1.5\ndump -\nquit\n' |
  env -u QUIBLOFTLY_ASSET_DIR -u QUIBLOFTLY_DATA_DIR XDG_DATA_HOME="$prefix/share" \
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen \
    "$prefix/bin/quibloftly" --headless --seed 1 --script - > "$tmp/dump.json" ||
  fail "the installed game did not run"
grep -q '"kind":"Classic"' "$tmp/dump.json" || fail "the installed game did not reach the Classic board"
player=$prefix/share/quibloftly
for f in settings.txt quibloftly.db; do
  [ -f "$player/$f" ] || fail "the game kept no $f in the player's folder"
done
echo "install test: $(du -sk "$prefix" | cut -f1) KiB installed"

# The uninstall removes what the manifest lists, and the game's own folders; the player's folder
# stays whole.
manifest=$build/install_manifest.txt
[ -s "$manifest" ] || fail "the install wrote no install_manifest.txt"
(cd "$player" && find . | LC_ALL=C sort) > "$tmp/player-before.txt"
cmake -DMANIFEST="$manifest" -P "$source/cmake/uninstall.cmake" > /dev/null ||
  fail "the uninstall failed"
while IFS= read -r f; do
  { [ -e "$f" ] || [ -L "$f" ]; } && fail "the uninstall left $f"
done < "$manifest"
for d in "$assets" share/doc/quibloftly; do
  [ -e "$prefix/$d" ] && fail "the uninstall left the folder $d"
done
(cd "$player" && find . | LC_ALL=C sort) > "$tmp/player-after.txt"
diff "$tmp/player-before.txt" "$tmp/player-after.txt" > /dev/null ||
  fail "the uninstall changed the player's folder: $(diff "$tmp/player-before.txt" "$tmp/player-after.txt")"
left=$(cd "$prefix" && find . ! -type d ! -path './share/quibloftly/*')
[ -z "$left" ] || fail "the uninstall left files: $left"
# A second uninstall finds nothing to remove and says so; it fails on nothing.
cmake -DMANIFEST="$manifest" -P "$source/cmake/uninstall.cmake" | grep -q "removed 0 installed files" ||
  fail "a second uninstall did not say that nothing was left"
echo "install test: uninstalled, the player's $(wc -l < "$tmp/player-after.txt") entries kept"
