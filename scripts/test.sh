#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
# With CI set (or --sanitizers) the suite runs a second time under AddressSanitizer and
# UndefinedBehaviorSanitizer and a third time under ThreadSanitizer (the Discover worker's tests
# run it truly concurrently with the main thread); any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" > /dev/null
  # shellcheck disable=SC2086
  cmake --build "$dir" -j "$jobs" ${QUIB_BUILD_TARGETS:+--target $QUIB_BUILD_TARGETS}
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300 \
    ${QUIB_TEST_FILTER:+-R "$QUIB_TEST_FILTER"} ${QUIB_TEST_EXCLUDE:+-E "$QUIB_TEST_EXCLUDE"}
}

source scripts/build_settings.sh
run_suite "$quib_build_dir" "${quib_build_settings[@]}"

if [ -n "${CI:-}" ] || [ "${1:-}" = "--sanitizers" ]; then
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # The monkey keeps one long run and its presses across the end here: its replay checks and its
  # second long run (all in the native run above) would add minutes on two cores.
  QUIB_TEST_EXCLUDE='MonkeyRun.TheSameSeedPlays|MonkeyRun.ThePrintedReplayRepeats|monkey.seed2' \
    run_suite build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUIB_SANITIZE=ON -DQUIB_BUILD_BENCH=OFF
  # Discover's worker and the settings writer run threads of their own: their tests, the
  # background-work engine and the headless runs (the executable's own frame-synchronous worker)
  # are the ones ThreadSanitizer can judge.
  export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
  # Only the binaries holding those tests are built, to keep CI short on two cores. The monkey
  # replays its worker in step with the frames, which the tests above already cover truly
  # concurrently; under ThreadSanitizer it alone would take minutes.
  QUIB_TEST_FILTER='Discover|WordPopulation|WordLengths|WorkerConcurrency|BackgroundWork|SettingsWriter|GameHistory|Runtime|ScriptRun|TheSameSeed' \
  QUIB_TEST_EXCLUDE='MonkeyRun' \
  QUIB_BUILD_TARGETS='engine_tests game_tests shell_tests quibloftly' \
    run_suite build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIB_TSAN=ON -DQUIB_BUILD_BENCH=OFF
fi
