#!/usr/bin/env bash
# Plays every seeded script of this folder with a given build of the game on two screen shapes and
# keeps what each run produced: its screenshots and dumps, its standard output and the settings it
# stored. Two builds that should behave alike must give identical folders:
#   bash scripts/replays/run.sh build-a/bin/quibloftly /tmp/a
#   bash scripts/replays/run.sh build-b/bin/quibloftly /tmp/b
#   diff -r /tmp/a /tmp/b && echo identical
# A script writes its pictures and dumps with relative paths (`screenshot 01.png`, `dump 01.json`).
# Taps land on different places on the two shapes, so a script that taps may keep to one of them
# with a second line "# frame WxH".
# QUIBLOFTLY_ASSET_DIR, when set, is passed on, so both builds can be run on the same assets.
set -euo pipefail
game=$(realpath "$1")
out=$2
here=$(cd "$(dirname "$0")" && pwd)
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
# The game's trace lines are part of what a run produced; a build before --verbose printed them
# always.
verbose=()
case "$("$game" --help)" in *--verbose*) verbose=(--verbose) ;; esac
mkdir -p "$out"
out=$(realpath "$out")
for script in "$here"/*.txt; do
  name=$(basename "$script" .txt)
  frames=$(sed -n '2s/^# frame \([0-9]*x[0-9]*\).*/\1/p' "$script")
  for frame in ${frames:-1280x720 2048x1536}; do
    dir="$out/$name-$frame"
    rm -rf "$dir"
    mkdir -p "$dir"
    data=$(mktemp -d)
    # The first line of a script may name its seed: "# seed N".
    seed=$(sed -n '1s/^# seed \([0-9]*\).*/\1/p' "$script")
    (cd "$dir" && QUIBLOFTLY_DATA_DIR="$data" "$game" "${verbose[@]}" --headless --seed "${seed:-7}" \
        --frame "$frame" --script "$script" > stdout.txt 2> stderr.txt; echo "exit $?" > status.txt) || true
    QUIBLOFTLY_DATA_DIR="$data" "$game" --print-settings > "$dir/settings.txt" 2>/dev/null || true
    # Log lines carry the data folder's random name; keep them comparable.
    sed -i "s|$data|DATA|g" "$dir/stderr.txt"
    rm -rf "$data"
  done
done
echo "replays written to $out"
