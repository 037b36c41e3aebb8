#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
source scripts/build_settings.sh
cmake -S . -B "$quib_build_dir" "${quib_build_settings[@]}" > /dev/null
cmake --build "$quib_build_dir" --target quibloftly
exec "$quib_build_dir/bin/quibloftly" "$@"
