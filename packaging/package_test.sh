#!/usr/bin/env bash
# Makes the Debian package of the build (gzip in place of xz, for speed) and checks what its
# install and removal can touch: files under /usr only, none in a folder a player's data uses, no
# script run at install or removal; then plays the game unpacked from it headless as far as the
# Classic board, its data folder in a home of its own. Exits 77 (skipped) without cpack's Debian
# tools.
#   package_test.sh BUILD_DIR
set -euo pipefail
build=$1
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" > /dev/null || { echo "package test: $tool is not installed"; exit 77; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip -B "$tmp/out") > "$tmp/cpack.txt" 2>&1 ||
  { cat "$tmp/cpack.txt"; fail "cpack failed"; }
deb=$(ls "$tmp"/out/quibloftly_*.deb)
# The staging install writes a manifest of its own: install_manifest.txt stays the last install's.
[ -e "$build/install_manifest_game.txt" ] || fail "the package's install wrote no install_manifest_game.txt"

dpkg-deb -c "$deb" | awk '{print $6}' > "$tmp/files.txt"
outside=$(grep -v -e '^\./$' -e '^\./usr/' "$tmp/files.txt" || true)
[ -z "$outside" ] || fail "the package has files outside /usr: $outside"
grep -q '^\./usr/share/quibloftly/' "$tmp/files.txt" && fail "the package has files in usr/share/quibloftly"
grep -q '^\./usr/share/games/quibloftly/quibloftly\.db$' "$tmp/files.txt" ||
  fail "the package has no usr/share/games/quibloftly/quibloftly.db"
# Only the control file and the checksums: no maintainer script, no configuration file, so
# installing and removing the package never runs anything of ours nor looks into a home folder.
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -v -e '^\./$' | sort | tr '\n' ' ')
[ "$control" = "./control ./md5sums " ] || fail "the package's control part holds $control"
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the package depends on no SDL2"

dpkg-deb -x "$deb" "$tmp/root"
mkdir -p "$tmp/home"
printf 'wait 3\ntap 85 371\nwait 2\ntap 85 371\nwait 1.5\ndump -\nquit\n' |
  env -u QUIBLOFTLY_ASSET_DIR -u QUIBLOFTLY_DATA_DIR -u XDG_DATA_HOME HOME="$tmp/home" \
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen \
    "$tmp/root/usr/games/quibloftly" --headless --seed 1 --script - > "$tmp/dump.json" ||
  fail "the packaged game did not run"
grep -q '"kind":"Classic"' "$tmp/dump.json" || fail "the packaged game did not reach the Classic board"
[ -f "$tmp/home/.local/share/quibloftly/settings.txt" ] ||
  fail "the packaged game kept no settings in ~/.local/share/quibloftly"
echo "package test: $(stat -c %s "$deb") bytes (gzip), $(wc -l < "$tmp/files.txt") entries"
