#!/usr/bin/env python3
"""Drives headless Chromium over its DevTools pipe (no packages beyond Python's own): opens a page,
waits for what the page says, evaluates JavaScript, takes screenshots, reloads.

Used by scripts/web-check.sh:
  web_browser.py title URL OUT.png          the held title screen of a test run
  web_browser.py classic URL OUT_DIR DB     a Classic word typed, its score, the record after a
                                            reload (DB: the game's word database, to pick a word)
  web_browser.py discover URL OUT_DIR       a Discover game deals its first hidden word
  web_browser.py refused-storage URL        no storage: one line, and the game plays
  web_browser.py first-frame URL            milliseconds from navigation to the first picture
  web_browser.py timings URL RUNS           per run in a new profile: the first picture, and the
                                            longest wait between two frames while the first
                                            Classic board opens (min/median/max)
"""
import base64
import collections
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time


class Browser:
    def __init__(self, width, height, profile=None):
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="quibloftly-chromium.")
        flags = ["--headless=new", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--no-first-run", "--no-default-browser-check",
                 "--hide-scrollbars", "--mute-audio", "--remote-debugging-pipe",
                 f"--user-data-dir={self.profile}", f"--window-size={width},{height}"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        to_chrome_r, self.to_chrome = os.pipe()
        self.from_chrome, from_chrome_w = os.pipe()
        # Chromium reads commands on fd 3 and writes answers on fd 4.
        self.proc = subprocess.Popen(
            ["chromium", *flags, "about:blank"], stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            pass_fds=(3, 4), preexec_fn=lambda: (os.dup2(to_chrome_r, 3),
                                                 os.dup2(from_chrome_w, 4)))
        os.close(to_chrome_r)
        os.close(from_chrome_w)
        self.buffer = b""
        self.next_id = 0
        self.session = None
        self.console = []
        targets = self.call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.call("Target.attachToTarget", targetId=page["targetId"],
                                 flatten=True)["sessionId"]
        # The page's viewport exactly the frame, one canvas pixel per frame pixel.
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=1, mobile=False)
        self.call("Page.enable")
        self.call("Runtime.enable")

    def _read_message(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.from_chrome, 1 << 20)
            if not chunk:
                raise RuntimeError("chromium closed its pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, **params):
        self.next_id += 1
        request = {"id": self.next_id, "method": method, "params": params}
        if self.session and not method.startswith("Target."):
            request["sessionId"] = self.session
        os.write(self.to_chrome, json.dumps(request).encode() + b"\0")
        while True:
            message = self._read_message()
            if message.get("method") == "Runtime.consoleAPICalled":
                args = message["params"]["args"]
                self.console.append(" ".join(str(a.get("value", "")) for a in args))
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message["result"]

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def open(self, url):
        self.call("Page.navigate", url=url)

    def wait_for(self, expression, seconds=60):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            try:
                value = self.evaluate(expression)
            except RuntimeError:
                value = None
            if value:
                return value
            time.sleep(0.05)
        raise RuntimeError(f"waited {seconds} s for {expression}; console: {self.console[-5:]}")

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        try:
            self.call("Browser.close")
        except (RuntimeError, OSError):
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)


STATUS = "document.body.getAttribute('data-status')"


def title(url, out, width, height):
    browser = Browser(width, height)
    try:
        browser.open(url)
        status = browser.wait_for(STATUS)
        if status != "held":
            raise RuntimeError(f"the page says: {status}; console: {browser.console[-5:]}")
        browser.screenshot(out)
    finally:
        browser.close()


def run_script(browser, text):
    """Script commands run by the page's hook: (exit status, what they printed)."""
    result = browser.evaluate(
        "Module.ccall('quib_run_script_text', 'string', ['string'], [%s])" % json.dumps(text))
    status, _, printed = result.partition("\n")
    return int(status), printed


def find_nodes(node, predicate, found=None):
    found = [] if found is None else found
    if predicate(node):
        found.append(node)
    for child in node.get("children", []):
        find_nodes(child, predicate, found)
    return found


def spellable_word(letters, database, length=4):
    """A plain word of the Classic dictionary that the rack's letters spell."""
    rack = collections.Counter(letters)
    with sqlite3.connect(f"file:{database}?mode=ro", uri=True) as db:
        rows = db.execute("SELECT word FROM words WHERE vulgar = 'false' AND length(word) = ? "
                          "ORDER BY word", (length,))
        for (word,) in rows:
            if word.isalpha() and word.islower() and not collections.Counter(word.upper()) - rack:
                return word
    return None


# From the title: New Game, Classic, the start menu's play button (design units of 960 x 540).
TO_CLASSIC = "wait 3\ntap 85 371\nwait 1.5\ntap 85 371\nwait 2\ntap 774 87\nwait 1\n"
RECORD_KEY = "quiboftly_classic_high_score"


def classic(url, out_dir, database, width, height):
    """Plays one Classic word by keyboard, checks its score, lets the game end, reloads the page
    and checks that the record is still there."""
    profile = tempfile.mkdtemp(prefix="quibloftly-chromium.")
    try:
        browser = Browser(width, height, profile)
        try:
            browser.open(url)
            if browser.wait_for(STATUS) != "held":
                raise RuntimeError(f"the page did not start; console: {browser.console[-5:]}")
            status, printed = run_script(browser, TO_CLASSIC + "dump -\n")
            scene = json.loads(printed.strip().splitlines()[-1])
            board = next(c for c in scene["children"] if c.get("kind") == "Classic")
            tiles = [c for c in board["children"] if isinstance(c.get("tag"), int)
                     and 100 <= c["tag"] <= 115 and c.get("image", "").endswith(".png")]
            letters = "".join(t["image"][0] for t in tiles)
            word = spellable_word(letters, database)
            if status != 0 or len(letters) != 16 or not word:
                raise RuntimeError(f"no Classic rack to play (status {status}, rack {letters!r})")
            keys = "".join(f"key {c.upper()}\n" for c in word)
            status, printed = run_script(browser, keys + "key Return\nwait 1\ndump -\n")
            scene = json.loads(printed.strip().splitlines()[-1])
            labels = [n["text"] for n in find_nodes(scene, lambda n: n.get("kind") == "Label")]
            score = 10 * len(word) ** 2
            print(f"rack {letters}: typed {word.upper()}, labels {labels[:4]}")
            if f"{score:05d}" not in labels:
                raise RuntimeError(f"the score does not show {score:05d}: {labels}")
            browser.screenshot(os.path.join(out_dir, "classic-word-web.png"))
            # The clock runs out; the game over writes the record and the page saves it.
            run_script(browser, "wait 30\n")
            browser.wait_for("Module.quibSyncCount > 0 && !Module.quibSyncing")
            saved = browser.evaluate("FS.readFile('/data/settings.txt', {encoding: 'utf8'})")
        finally:
            browser.close()
        browser = Browser(width, height, profile)
        try:
            browser.open(url)
            if browser.wait_for(STATUS) != "held":
                raise RuntimeError("the page did not start again")
            kept = browser.evaluate("FS.readFile('/data/settings.txt', {encoding: 'utf8'})")
            # The high-scores submenu of the title, as the player sees it after the reload.
            run_script(browser, "wait 3\ntap 85 306\nwait 2\n")
            browser.screenshot(os.path.join(out_dir, "high-scores-after-reload-web.png"))
        finally:
            browser.close()
        record = [line for line in kept.splitlines() if line.startswith(RECORD_KEY + " ")]
        print(f"after the reload: {record}")
        if not record or record[0].split()[-1] != str(score):
            raise RuntimeError(f"the record {score} was not kept: saved {saved!r}, kept {kept!r}")
    finally:
        shutil.rmtree(profile, ignore_errors=True)


# From the title: New Game, Discover, then the first difficulty of the menu.
TO_DISCOVER = "wait 3\ntap 85 371\nwait 1.5\ntap 85 306\nwait 1.5\ntap 480 321\nwait 2.5\n"


def discover(url, out_dir, width, height):
    """Starts a Discover game: the word search (on the page's own thread here) must deal a hidden
    word, shown as placeholders on screen."""
    browser = Browser(width, height)
    try:
        browser.open(url)
        if browser.wait_for(STATUS) != "held":
            raise RuntimeError(f"the page did not start; console: {browser.console[-5:]}")
        status, printed = run_script(browser, TO_DISCOVER + "dump -\n")
        scene = json.loads(printed.strip().splitlines()[-1])
        slots = find_nodes(scene, lambda n: (n.get("image") == "tile_blank.png" or
                                             n.get("image", "").endswith("_locked.png"))
                           and n.get("x", -1000) > -500)
        print(f"Discover: a hidden word of {len(slots)} letters on screen")
        browser.screenshot(os.path.join(out_dir, "discover-word-web.png"))
        if status != 0 or len(slots) < 3:
            raise RuntimeError(f"no hidden word (status {status}); console: {browser.console[-5:]}")
    finally:
        browser.close()


def refused_storage(url, width, height):
    """A browser that refuses storage (as a private window may): one line says so, and the game
    still starts and plays."""
    browser = Browser(width, height)
    try:
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=(
            "Object.defineProperty(window, 'indexedDB', "
            "{get() { throw new DOMException('refused by the test', 'SecurityError'); }});"))
        browser.open(url)
        if browser.wait_for(STATUS) != "held":
            raise RuntimeError(f"the page did not start; console: {browser.console[-5:]}")
        status, _ = run_script(browser, TO_CLASSIC)
        refusals = [line for line in browser.console if "refuses persistent storage" in line]
        print(f"storage refused: {refusals}")
        if status != 0 or len(refusals) != 1:
            raise RuntimeError(f"expected one line and a game (status {status}): {browser.console}")
    finally:
        browser.close()


def first_frame(url, width, height):
    browser = Browser(width, height)
    try:
        browser.open(url)
        ms = browser.wait_for("Module.quibFirstPictureMs")
        print(f"first picture {ms:.0f} ms after navigation")
    finally:
        browser.close()


# Watches the page's frames from the outside: the longest wait between two frames since the last
# reset, whatever the game is doing.
FRAME_WATCH = """(function () {
  window.quibWatch = {longest: 0, last: 0};
  function tick(now) {
    if (quibWatch.last) quibWatch.longest = Math.max(quibWatch.longest, now - quibWatch.last);
    quibWatch.last = now;
    requestAnimationFrame(tick);
  }
  requestAnimationFrame(tick);
})();"""


def design_to_page(browser, x, y):
    """Design units (960 x 540, origin bottom-left) to page pixels of the canvas."""
    box = browser.evaluate("(function(){var r=Module.canvas.getBoundingClientRect();"
                           "return [r.left, r.top, r.width, r.height];})()")
    left, top, w, h = box
    # The frame keeps 16:9 here; the game's 960 x 540 fills it.
    return left + x * w / 960, top + (540 - y) * h / 540


def mouse_tap(browser, x, y):
    px, py = design_to_page(browser, x, y)
    for kind in ("mousePressed", "mouseReleased"):
        browser.call("Input.dispatchMouseEvent", type=kind, x=px, y=py, button="left",
                     clickCount=1)


def timings(url, runs, width, height):
    firsts, stalls = [], []
    for _ in range(runs):
        browser = Browser(width, height)
        try:
            browser.open(url)
            firsts.append(browser.wait_for("Module.quibFirstPictureMs"))
            browser.evaluate(FRAME_WATCH)
            time.sleep(3.5)
            mouse_tap(browser, 85, 371)  # New Game
            time.sleep(2)
            browser.evaluate("quibWatch.longest = 0")
            mouse_tap(browser, 85, 371)  # Classic
            time.sleep(3)
            mouse_tap(browser, 774, 87)  # Play
            time.sleep(2)
            stalls.append(browser.evaluate("quibWatch.longest"))
        finally:
            browser.close()

    def figures(values):
        values = sorted(values)
        return (f"min {values[0]:.0f}, median {values[len(values) // 2]:.0f}, "
                f"max {values[-1]:.0f} ms")
    print(f"{runs} runs: first picture {figures(firsts)}; "
          f"longest frame wait while the first Classic board opens {figures(stalls)}")


def main():
    command, url = sys.argv[1], sys.argv[2]
    width, height = int(os.environ.get("QUIB_FRAME_W", 1280)), int(os.environ.get("QUIB_FRAME_H", 720))
    if command == "title":
        title(url, sys.argv[3], width, height)
    elif command == "classic":
        classic(url, sys.argv[3], sys.argv[4], width, height)
    elif command == "discover":
        discover(url, sys.argv[3], width, height)
    elif command == "refused-storage":
        refused_storage(url, width, height)
    elif command == "first-frame":
        first_frame(url, width, height)
    elif command == "timings":
        timings(url, int(sys.argv[3]), width, height)
    else:
        print(f"unknown command {command}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
