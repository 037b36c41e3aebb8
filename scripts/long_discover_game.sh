#!/usr/bin/env bash
# Plays a long untimed Discover game headless at each difficulty through real taps (500 hidden
# words by default, solved or passed, with soft restarts) with every invariant checked at each
# word, and prints each game's wall time and peak memory. The default test run plays 30 words.
# Usage: bash scripts/long_discover_game.sh [WORDS] [easy|medium|hard ...]
set -euo pipefail
cd "$(dirname "$0")/.."
words=${1:-500}
shift || true
if [ $# -gt 0 ]; then difficulties=("$@"); else difficulties=(easy medium hard); fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build --target game_tests > /dev/null
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
for difficulty in "${difficulties[@]}"; do
  log=$(mktemp)
  status=0
  QUIB_LONG_GAME_WORDS=$words QUIB_LONG_GAME_DIFFICULTY=$difficulty /usr/bin/time -v \
    build/bin/game_tests --gtest_filter='DiscoverLongGame.*' > "$log" 2>&1 || status=$?
  grep -E 'hidden words on|Failure|FAILED' "$log" || true
  grep -E 'Elapsed \(wall clock\)|Maximum resident set size' "$log" | sed 's/^\s*/  /'
  rm -f "$log"
  [ "$status" -eq 0 ] || exit "$status"
done
