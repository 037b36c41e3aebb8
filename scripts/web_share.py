#!/usr/bin/env python3
"""The daily puzzle's share line in the browser, driven as web_browser.py drives the page: the
page's share sheet and clipboard are stand-ins that keep what they are given. The day's Classic
puzzle is played to its end (a word typed, the clock run out), the result offered with C, and
the line must reach the share sheet with the date, the kind and the score; with no share sheet,
a tap on the game-over menu's share line gives it to the clipboard instead.

Used by scripts/web-check.sh:
  web_share.py daily-share URL DATE DB    URL a held page (DB: the word database, to pick a word)
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from web_browser import (STATUS, Browser, daily_rack, dump, labels, mouse_tap,  # noqa: E402
                         run_script, spellable_word)

# Before the page's own scripts: a share sheet and a clipboard that keep what they are given.
STAND_INS = """
window.quibOffered = [];
Object.defineProperty(navigator, 'share', {configurable: true, writable: true,
  value: function(data) { window.quibOffered.push(['share', data.text]); return Promise.resolve(); }});
Object.defineProperty(navigator, 'clipboard', {configurable: true, value: {
  writeText: function(text) { window.quibOffered.push(['clipboard', text]); return Promise.resolve(); }}});
"""


def share_label(scene):
    """The game-over menu's share line: (x, y) in design units."""
    found = []

    def walk(node):
        if node.get("kind") == "Label" and node.get("text", "").startswith("Share:"):
            found.append((node["x"], node["y"]))
        for child in node.get("children", []):
            walk(child)
    walk(scene)
    if not found:
        raise RuntimeError("the game over shows no share line")
    return found[0]


def check_line(offered, via, date, score):
    if not offered or offered[-1][0] != via:
        raise RuntimeError(f"nothing reached the {via}: {offered}")
    first = offered[-1][1].splitlines()[0]
    wanted = [date, "Classic", f"{score:,} points"]
    if not first.startswith("Quibloftly! daily") or any(w not in first for w in wanted):
        raise RuntimeError(f"the {via} got {first!r}, not the date, kind and score {wanted}")
    return first


def daily_share(url, date, database, width, height):
    browser = Browser(width, height)
    try:
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=STAND_INS)
        browser.open(f"{url}&daily={date}")
        if browser.wait_for(STATUS) != "held":
            raise RuntimeError(f"the page did not start; console: {browser.console[-5:]}")
        letters = daily_rack(dump(browser))
        word = spellable_word(letters, database)
        if len(letters) != 16 or not word:
            raise RuntimeError(f"no daily rack to play (rack {letters!r})")
        keys = "".join(f"key {c.upper()}\n" for c in word)
        # The start card's Play, the word, and the clock run out.
        status, _ = run_script(browser, "key Return\nwait 1\n" + keys + "key Return\nwait 30\n")
        scene = dump(browser)
        score = 10 * len(word) ** 2
        if status != 0 or f"{score:05d}" not in labels(scene):
            raise RuntimeError(f"the daily game did not score {score} for {word}: {labels(scene)}")
        offered = browser.evaluate("window.quibOffered")
        if offered:
            raise RuntimeError(f"the result was offered before the player asked: {offered}")

        # C: to the share sheet (a phone's).
        run_script(browser, "key C\nwait 0.5\n")
        offered = browser.evaluate("window.quibOffered")
        line = check_line(offered, "share", date, score)
        said = labels(dump(browser))
        if "Result ready to paste!" not in said:
            raise RuntimeError(f"the share was not confirmed: {said}")
        print(f"daily {date}: {word.upper()} for {score}; share sheet got {line!r}")

        # No share sheet (a desktop browser): a tap on the line gives it to the clipboard.
        browser.evaluate("navigator.share = undefined; true")
        x, y = share_label(scene)
        mouse_tap(browser, x, y)
        run_script(browser, "wait 0.5\n")
        offered = browser.evaluate("window.quibOffered")
        if len(offered) != 2:
            raise RuntimeError(f"the tap offered {len(offered) - 1} lines, not one: {offered}")
        line = check_line(offered, "clipboard", date, score)
        print(f"without a share sheet, a tap on the share line: the clipboard got {line!r}")
    finally:
        browser.close()


def main():
    command, url = sys.argv[1], sys.argv[2]
    width, height = int(os.environ.get("QUIB_FRAME_W", 1280)), int(os.environ.get("QUIB_FRAME_H", 720))
    if command == "daily-share":
        daily_share(url, sys.argv[3], sys.argv[4], width, height)
    else:
        print(f"unknown command {command}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
