#!/usr/bin/env bash
# Checks the browser build in headless Chromium (driven over its DevTools pipe): the title screen
# of a seeded run must look like the headless desktop's of the same frame size and seed (within a
# small per-pixel tolerance), also once the still title has drawn every picture unseen; a Classic
# word typed on the keyboard scores as on the desktop and its record is still there after the page
# is opened again; Discover deals a hidden word; a browser that refuses storage gets one line and
# a game. In Chromium's phone emulation, with touch events:
# a Classic word by taps (a second finger down meanwhile is ignored), Give Up in a Discover game
# asked and answered (the game's words, its announcement, Menu to the title), the title corner's
# pages (How to Play by touch, Statistics by the mouse, DAILY by keys), a Discover word by
# taps and a drag, the page never scrolling, zooming, selecting or opening a menu; phone and
# tablet shapes fill the screen, and in portrait a notice covers the game with its clock stopped.
# The page installs (no installability errors) and, after one visit, opens and plays with the server
# stopped; a new build replaces the kept one whole. On a phone with a notch the canvas keeps
# inside the safe area and keeps the frame's pixels through rotations and a browser bar; opened
# upright, everything loads behind the notice; a cut download is said, with a retry; the server
# sends the compressed copies with Content-Encoding; the manifest has the store's icons. Two tabs
# keep the first one's records (the second says it saves nothing); a failed storage write is said
# once, told at game over and kept by a later try; storage refused in three ways is told. A
# browser that asks for less motion (prefers-reduced-motion) gets the title at rest.
# Needs build-web/ (bash scripts/web.sh) and the desktop build in build/.
#
#   bash scripts/web-check.sh [OUTPUT_FOLDER]     (pictures and logs land there; default a temp one)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$(mktemp -d "${TMPDIR:-/tmp}/quibloftly-web-check.XXXXXX")}
mkdir -p "$out"
frame_w=1280 frame_h=720 seed=1
game=$root/build/bin/quibloftly
[ -x "$game" ] || { echo "web-check: no desktop build ($game)" >&2; exit 1; }
[ -f "$root/build-web/quibloftly.html" ] || { echo "web-check: no build-web/ (bash scripts/web.sh)" >&2; exit 1; }

server_pid=""
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; true; }
trap cleanup EXIT

python3 -u "$root/scripts/web_serve.py" "$root/build-web" 0 >"$out/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do
  grep -q "^Serving" "$out/server.log" 2>/dev/null && break
  sleep 0.1
done
page=$(sed -n 's/^Serving the game at \([^ ]*\).*/\1/p' "$out/server.log")
[ -n "$page" ] || { cat "$out/server.log" >&2; echo "web-check: the server did not start" >&2; exit 1; }
export QUIB_FRAME_W=$frame_w QUIB_FRAME_H=$frame_h

# Frames of exactly 1/60 s and the script's last frame held: the same picture however long the
# browser takes, so the check waits for the page to say so rather than for a time. At 1 s the
# title is still flying in (a frame early or late shows), at 2.5 s it has settled, by 4.5 s every
# picture of the art folder has been drawn once unseen (and the picture must not show it).
pictures=$(find "$root/build/assets/1920x1080" -name '*.png' | wc -l)
for title_wait in 1.0 2.5 4.5; do
  warmed=()
  [ "$title_wait" = 4.5 ] && warmed=("$pictures")
  python3 "$root/scripts/web_browser.py" title \
    "$page?seed=$seed&frame=${frame_w}x$frame_h&fixed=1&hold=1&script=wait%20$title_wait" \
    "$out/title-$title_wait-web.png" "${warmed[@]}"
  printf 'wait %s\nscreenshot %s\nquit\n' "$title_wait" "$out/title-$title_wait-desktop.png" |
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen QUIBLOFTLY_DATA_DIR="$out/title-data" \
      "$game" --headless --seed "$seed" --frame "${frame_w}x$frame_h" --script - \
      >"$out/desktop.log" 2>&1
  echo -n "title screen at $title_wait s, browser against desktop: "
  python3 "$root/scripts/web_compare.py" "$out/title-$title_wait-web.png" \
    "$out/title-$title_wait-desktop.png" --diff "$out/title-$title_wait-diff.ppm" ||
    { echo "web-check: the pictures differ (see $out)" >&2; exit 1; }
done
# The warm-up drew over a title that had settled by 2.5 s: not one pixel may have changed.
echo -n "browser's title at 4.5 s, after the warm-up, against 2.5 s: "
python3 "$root/scripts/web_compare.py" "$out/title-4.5-web.png" "$out/title-2.5-web.png" \
  --tolerance 0 --min-match 1 --max-mean 0 ||
  { echo "web-check: the warm-up changed the picture (see $out)" >&2; exit 1; }
# A held page that has started: the hook drives it from here.
started="$page?seed=$seed&frame=${frame_w}x$frame_h&fixed=1&hold=1&script=wait%200"
python3 "$root/scripts/web_browser.py" classic "$started" "$out" "$root/build/assets/quibloftly.db"
python3 "$root/scripts/web_browser.py" discover "$started" "$out"
# The daily puzzle: a date deals the same first rack in the browser as on the desktop, and for
# each Discover difficulty the same rack and first hidden word.
for date in 2027-01-05 2028-02-29; do
  printf 'wait 1\ndump -\nquit\n' |
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen QUIBLOFTLY_DATA_DIR="$out/daily-data-$date" "$game" \
      --headless --seed "$seed" --frame "${frame_w}x$frame_h" --daily "$date" --script - \
      >"$out/daily-$date-desktop.json" 2>"$out/desktop.log"
  python3 "$root/scripts/web_browser.py" daily \
    "$page?seed=$seed&frame=${frame_w}x$frame_h&fixed=1&hold=1&script=wait%201" "$date" \
    "$out/daily-$date-desktop.json"
  # Each Discover difficulty's puzzle of the day: the same rack and first hidden word.
  for kind in easy medium hard; do
    printf 'wait 3\ndump -\nback\nwait 0.5\ntap 186 87\nwait 0.5\ntap 186 87\nwait 1\ndump -\nquit\n' |
      SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen QUIBLOFTLY_DATA_DIR="$out/daily-data-$date-$kind" \
        "$game" --headless --seed "$seed" --frame "${frame_w}x$frame_h" --daily "$date" \
        --daily-kind "$kind" --script - >"$out/daily-$date-$kind-desktop.json" 2>"$out/desktop.log"
    python3 "$root/scripts/web_browser.py" daily-discover \
      "$page?seed=$seed&frame=${frame_w}x$frame_h&fixed=1&hold=1&script=wait%203" "$date" "$kind" \
      "$out/daily-$date-$kind-desktop.json"
  done
done
python3 "$root/scripts/web_browser.py" refused-storage "$started"
# A browser that asks for less motion: the title stands at rest a tenth of a second in.
python3 "$root/scripts/web_browser.py" reduced-motion \
  "$page?seed=$seed&frame=${frame_w}x$frame_h&fixed=1&hold=1&script=wait%200.1"
db=$root/build/assets/quibloftly.db
# On a phone: no frame in the address, the page picks it from the screen.
phone_page="$page?seed=$seed&fixed=1&hold=1&script=wait%200"
python3 "$root/scripts/web_browser.py" touch-classic "$phone_page" "$out" "$db"
python3 "$root/scripts/web_browser.py" give-up "$phone_page" "$out"
python3 "$root/scripts/web_browser.py" title-corner "$phone_page" "$out"
python3 "$root/scripts/web_browser.py" touch-discover "$phone_page" "$out" "$db"
python3 "$root/scripts/web_browser.py" shapes "$phone_page" "$out"
# As a player opens it (only the clock counted in steps): the words come after the first picture.
python3 "$root/scripts/web_browser.py" installable "$page?seed=$seed&fixed=1" "$db"
python3 "$root/scripts/web_browser.py" offline "$root/build-web" "$out" "$db"
python3 "$root/scripts/web_browser.py" first-frame "$page"

# --- The phone page: sharp after every resize, loading behind the notice, failures said with a
# retry, compressed downloads, store icons (the icons are checked with "installable" above) ---
python3 "$root/scripts/web_browser.py" rotation "$phone_page" "$out"
python3 "$root/scripts/web_browser.py" upright "$page?seed=$seed&fixed=1"
python3 "$root/scripts/web_browser.py" cut-download "$root/build-web"
python3 "$root/scripts/web_browser.py" compressed "$root/build-web"

# --- The player's files in the browser's storage: two tabs, a used-up quota, storage refused ---
storage_page="$page?seed=$seed&frame=${frame_w}x$frame_h&fixed=1&hold=1&script=wait%200"
python3 "$root/scripts/web_storage.py" two-tabs "$storage_page" "$db"
python3 "$root/scripts/web_storage.py" small-quota "$storage_page"
python3 "$root/scripts/web_storage.py" refused "$storage_page"

# --- The daily puzzle's share line, played to its end: C offers it to the page's share sheet,
# and with none a tap gives it to the clipboard (both stand-ins that keep what they get) ---
python3 "$root/scripts/web_share.py" daily-share \
  "$page?seed=$seed&frame=${frame_w}x$frame_h&fixed=1&hold=1&script=wait%201" 2027-01-05 "$db"
echo "web-check: passed ($out)"
