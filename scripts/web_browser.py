#!/usr/bin/env python3
"""Drives headless Chromium over its DevTools pipe (no packages beyond Python's own): opens a page,
waits for what the page says, evaluates JavaScript, takes screenshots, reloads.

Used by scripts/web-check.sh:
  web_browser.py title URL OUT.png [N]      the held title screen of a test run (N: that many
                                            pictures drawn unseen by then)
  web_browser.py classic URL OUT_DIR DB     a Classic word typed, its score, the record after a
                                            reload (DB: the game's word database, to pick a word)
  web_browser.py discover URL OUT_DIR       a Discover game deals its first hidden word
  web_browser.py refused-storage URL        no storage: one line, and the game plays
  web_browser.py first-frame URL            milliseconds from navigation to the first picture
  web_browser.py touch-classic URL OUT_DIR DB   in a phone's emulation, a Classic word tapped with
                                            a second finger down meanwhile, and its score
  web_browser.py touch-discover URL OUT_DIR DB  a Discover word by taps and a drag, and its score
  web_browser.py shapes URL OUT_DIR         phone and tablet shapes fill the screen; portrait
                                            shows the notice and the clock waits behind it
  web_browser.py installable URL DB       Chromium finds nothing missing to install the page;
                                            the words come after the first picture and play
  web_browser.py offline BUILD_DIR OUT_DIR DB   the kept page plays with the server stopped, and
                                            a new build replaces the kept one whole
  web_browser.py rotation URL OUT_DIR       a phone with a notch: the canvas inside the safe area,
                                            its pixels the frame's after rotations and a bar
  web_browser.py upright URL                opened in portrait, everything loads behind the notice
  web_browser.py cut-download BUILD_DIR     a cut program download and cut words are said, with a
                                            retry that works; a board waits for its words
  web_browser.py compressed BUILD_DIR       the server sends compressed copies, rightly labelled
  web_browser.py daily URL DATE DESKTOP.json  ?daily=DATE opens the Classic board of that day with
                                            the same rack as the desktop's --daily DATE dump
  web_browser.py daily-discover URL DATE KIND DESKTOP.json  ?daily=DATE&daily-kind=KIND opens that
                                            day's Discover board of a difficulty with the desktop's
                                            rack, hidden word slots and, given up, hidden word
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
        # QUIB_BROWSER_FLAGS: more of Chromium's switches, for measuring (space-separated).
        flags += os.environ.get("QUIB_BROWSER_FLAGS", "").split()
        to_chrome_r, self.to_chrome = os.pipe()
        self.from_chrome, from_chrome_w = os.pipe()
        # Chromium reads commands on fd 3 and writes answers on fd 4.
        # QUIB_BROWSER_CPUS=2,3: the browser on those cores only, as on a small machine.
        cpus = os.environ.get("QUIB_BROWSER_CPUS")
        pinned = ["taskset", "-c", cpus] if cpus else []
        self.proc = subprocess.Popen(
            [*pinned, "chromium", *flags, "about:blank"], stdin=subprocess.DEVNULL,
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


def title(url, out, width, height, warmed=None):
    """With `warmed`: that many pictures must have been drawn unseen by then (the picture then
    shows whether drawing them changed anything)."""
    browser = Browser(width, height)
    try:
        browser.open(url)
        status = browser.wait_for(STATUS)
        if status != "held":
            raise RuntimeError(f"the page says: {status}; console: {browser.console[-5:]}")
        browser.screenshot(out)
        if warmed is not None:
            got = browser.evaluate("Module._quib_textures_warmed()")
            print(f"pictures warmed up on the still title: {got} of {warmed}")
            if got != warmed:
                raise RuntimeError(f"{got} pictures warmed up, not {warmed}")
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
            # A screen reader hears the score after the word, and the end of the game.
            said = browser.wait_for(f"(function(t){{return t.indexOf('score {score}') >= 0 && t;}})"
                                    "(document.getElementById('announce').textContent)", 10)
            # The clock runs out; the game over writes the record and the page saves it.
            run_script(browser, "wait 30\n")
            over = browser.wait_for("(function(t){return t.indexOf('Game over') === 0 && t;})"
                                    "(document.getElementById('announce').textContent)", 10)
            asked = browser.evaluate("!!Module.quibPersistAsked")
            print(f"announced: {said!r}, then {over!r}; lasting storage asked: {asked}")
            if f"Score {score}" not in over or not asked:
                raise RuntimeError("the game over was not announced with its score, or lasting "
                                   "storage was not asked for")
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
    """Design units (960 x 540, origin bottom-left) to page pixels of the canvas: the game's
    design fills the frame with nothing left uncovered, centred, cut off on the longer side."""
    box = browser.evaluate("(function(){var r=Module.canvas.getBoundingClientRect();"
                           "return [r.left, r.top, r.width, r.height];})()")
    left, top, w, h = box
    scale = max(w / 960, h / 540)
    return left + w / 2 + (x - 480) * scale, top + h / 2 - (y - 270) * scale


def mouse_tap(browser, x, y):
    """As a person taps: the pointer there first (the browser's SDL puts a press where the pointer
    last moved, and a synthetic press moves nothing), the button up a moment after it went down."""
    px, py = design_to_page(browser, x, y)
    browser.call("Input.dispatchMouseEvent", type="mouseMoved", x=px, y=py)
    time.sleep(0.05)
    for kind in ("mousePressed", "mouseReleased"):
        browser.call("Input.dispatchMouseEvent", type=kind, x=px, y=py, button="left",
                     clickCount=1)
        time.sleep(0.1)


def timings(url, runs, width, height):
    """QUIB_NET_KBPS (and QUIB_NET_LATENCY_MS) throttle the page's network as a phone's would be."""
    firsts, words, stalls = [], [], []
    kbps = float(os.environ.get("QUIB_NET_KBPS", 0))
    for _ in range(runs):
        browser = Browser(width, height)
        try:
            if kbps:
                browser.call("Network.enable")
                browser.call("Network.emulateNetworkConditions", offline=False,
                             latency=float(os.environ.get("QUIB_NET_LATENCY_MS", 40)),
                             downloadThroughput=kbps * 1000 / 8, uploadThroughput=kbps * 1000 / 8)
            browser.open(url)
            firsts.append(browser.wait_for("Module.quibFirstPictureMs", 300))
            # Until the words are in no board can open (a page that has them in its one package
            # has them with the first picture).
            words.append(browser.wait_for("Module.quibWordsMs || (Module.quibFirstPictureMs && "
                                          "!document.getElementById('words') && "
                                          "Module.quibFirstPictureMs)", 300))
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
    print(f"{runs} runs{f' at {kbps:.0f} kbit/s' if kbps else ''}: first picture "
          f"{figures(firsts)}; words in (a board can open) {figures(words)}; longest frame wait "
          f"while the first Classic board opens {figures(stalls)}")


def phone(browser, width, height, scale=2):
    """Chromium's phone emulation: a touch screen of width x height CSS pixels."""
    angle = 90 if width > height else 0
    kind = "landscapePrimary" if width > height else "portraitPrimary"
    browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=scale, mobile=True,
                 screenOrientation={"type": kind, "angle": angle})
    browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)


class Fingers:
    """Touches by real touch events; the held page takes them in at the frames the script runs."""

    def __init__(self, browser):
        self.browser = browser
        self.down = {}

    def _send(self, kind, points):
        self.browser.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)
        run_script(self.browser, "wait 0.05\n")

    def _point(self, finger):
        x, y = self.down[finger]
        return {"x": x, "y": y, "id": finger}

    def press(self, finger, x, y):
        self.down[finger] = design_to_page(self.browser, x, y)
        self._send("touchStart", [self._point(f) for f in self.down])

    def move(self, finger, x, y):
        self.down[finger] = design_to_page(self.browser, x, y)
        self._send("touchMove", [self._point(finger)])

    def lift(self, finger):
        point = self._point(finger)
        del self.down[finger]
        self._send("touchEnd", [point])

    def tap(self, x, y, finger=1):
        self.press(finger, x, y)
        self.lift(finger)
        # The tile slides to its place before the next one is taken.
        run_script(self.browser, "wait 0.3\n")

    def drag(self, a, b, steps=8):
        self.press(1, *a)
        for i in range(1, steps + 1):
            self.move(1, a[0] + (b[0] - a[0]) * i / steps, a[1] + (b[1] - a[1]) * i / steps)
        self.lift(1)


def touch_script(fingers, text):
    """Script lines where every tap is a finger's: "tap X Y" by touch, the rest by the hook."""
    for line in text.strip().splitlines():
        words = line.split()
        if words[0] == "tap":
            fingers.tap(float(words[1]), float(words[2]))
        else:
            status, _ = run_script(fingers.browser, line + "\n")
            if status != 0:
                raise RuntimeError(f"the script line {line!r} failed")


def dump(browser):
    status, printed = run_script(browser, "dump -\n")
    if status != 0:
        raise RuntimeError("no scene to dump")
    return json.loads(printed.strip().splitlines()[-1])


def layer(scene, kind):
    return next(c for c in scene["children"] if c.get("kind") == kind)


def reduced_motion(url, width, height):
    """A browser that asks for less motion: until the player sets the option, the title stands at
    rest from its first frames and the Options switch shows on; one that does not, the title
    flies in and the switch shows off."""
    for wish in (False, True):
        browser = Browser(width, height)
        try:
            if wish:
                browser.call("Emulation.setEmulatedMedia",
                             features=[{"name": "prefers-reduced-motion", "value": "reduce"}])
            browser.open(url)
            status = browser.wait_for(STATUS)
            if status != "held":
                raise RuntimeError(f"the page says: {status}; console: {browser.console[-5:]}")
            menu = layer(dump(browser), "MainMenu")
            tile = next(c for c in menu["children"] if c.get("tag") == 0)
            switch = next(c for c in menu["children"] if c.get("tag") == 2044)
            at_rest = tile["x"] < menu["size"][0]
            shown = switch["image"] == "switch_on_position.png"
            print(f"prefers-reduced-motion {'reduce' if wish else 'not set'}: the title "
                  f"{'stands at rest' if at_rest else 'flies in'}, the switch shows "
                  f"{'on' if shown else 'off'}")
            if at_rest != wish or shown != wish:
                raise RuntimeError("the page does not follow the browser's motion setting")
        finally:
            browser.close()


def daily_rack(scene):
    """The Classic board's letters in tile order (tags 100 to 115)."""
    board = layer(scene, "Classic")
    tiles = sorted((t["tag"], t["image"][0]) for t in board["children"]
                   if isinstance(t.get("tag"), int) and 100 <= t["tag"] <= 115
                   and len(t.get("image", "")) == 5 and t["image"].endswith(".png"))
    return "".join(letter for _, letter in tiles)


def daily(url, date, desktop_dump, width, height):
    """The page opened with ?daily=DATE deals the day's first rack, the one the desktop deals with
    --daily DATE: the puzzle's generator and draws are the game's own on both."""
    with open(desktop_dump) as f:
        desktop = daily_rack(json.loads(f.read().strip().splitlines()[-1]))
    browser = Browser(width, height)
    try:
        browser.open(f"{url}&daily={date}")
        if browser.wait_for(STATUS) != "held":
            raise RuntimeError(f"the page did not start; console: {browser.console[-5:]}")
        web = daily_rack(dump(browser))
        print(f"daily {date}: browser {web}, desktop {desktop}")
        if len(web) != 16 or web != desktop:
            raise RuntimeError(f"the daily racks of {date} differ: browser {web}, desktop {desktop}")
    finally:
        browser.close()


def rack_tiles(board):
    """(letter, x, y) of every rack tile on the board."""
    return [(t["image"][0], t["x"], t["y"]) for t in board["children"]
            if isinstance(t.get("tag"), int) and 100 <= t["tag"] <= 115
            and len(t.get("image", "")) == 5 and t["image"].endswith(".png")]


def sprite(board, image):
    return next(c for c in board["children"] if c.get("image") == image and c["x"] > -500)


def labels(scene):
    return [n["text"] for n in find_nodes(scene, lambda n: n.get("kind") == "Label")]


def page_kept_still(browser):
    """Nothing under the fingers scrolled, zoomed, selected text or opened a menu."""
    state = browser.evaluate(
        "(function(){var e=new MouseEvent('contextmenu',{bubbles:true,cancelable:true});"
        "Module.canvas.dispatchEvent(e);"
        "return [scrollX, scrollY, visualViewport.scale, String(getSelection()),"
        " e.defaultPrevented];})()")
    if state != [0, 0, 1, "", True]:
        raise RuntimeError(f"the page moved under the fingers: scroll, zoom, selection, "
                           f"menu prevented = {state}")


def open_phone_page(url, width=640, height=360):
    browser = Browser(width, height)
    phone(browser, width, height)
    browser.open(url)
    if browser.wait_for(STATUS) != "held":
        browser.close()
        raise RuntimeError(f"the page did not start; console: {browser.console[-5:]}")
    return browser


def touch_classic(url, out_dir, database):
    """A Classic game on a phone by touch alone: the menus, then a word whose first tile is
    tapped while a second finger presses another tile, then Submit."""
    browser = open_phone_page(url)
    try:
        fingers = Fingers(browser)
        touch_script(fingers, "wait 3\ntap 85 371\nwait 1.5\ntap 85 371\nwait 2\ntap 774 87\n"
                              "wait 1")
        board = layer(dump(browser), "Classic")
        tiles = rack_tiles(board)
        letters = "".join(t[0] for t in tiles)
        word = spellable_word(letters, database)
        if len(tiles) != 16 or not word:
            raise RuntimeError(f"no Classic rack to play by touch (rack {letters!r})")
        free = list(tiles)
        picks = []
        for c in word.upper():
            tile = next(t for t in free if t[0] == c)
            free.remove(tile)
            picks.append(tile)
        # The first letter's finger stays down while a second finger presses and lifts elsewhere.
        other = free[0]
        fingers.press(1, picks[0][1], picks[0][2])
        fingers.press(2, other[1], other[2])
        fingers.move(2, other[1] + 40, other[2] + 40)
        fingers.lift(2)
        fingers.lift(1)
        run_script(browser, "wait 0.3\n")
        for tile in picks[1:]:
            fingers.tap(tile[1], tile[2])
        submit = sprite(board, "command_submit.png")
        fingers.tap(submit["x"], submit["y"])
        run_script(browser, "wait 1\n")
        shown = labels(dump(browser))
        score = 10 * len(word) ** 2
        print(f"touch, Classic: rack {letters}, tapped {word.upper()} (a second finger on "
              f"{other[0]} meanwhile), labels {shown[:4]}")
        browser.screenshot(os.path.join(out_dir, "classic-touch-web.png"))
        if f"{score:05d}" not in shown:
            raise RuntimeError(f"the score does not show {score:05d}: {shown}")
        page_kept_still(browser)
    finally:
        browser.close()


def discover_word(slots, letters, database):
    """A dictionary word for the placeholders (letters for locked ones, None for blanks) that the
    rack's letters fill."""
    rack = collections.Counter(letters)
    with sqlite3.connect(f"file:{database}?mode=ro", uri=True) as db:
        rows = db.execute("SELECT word FROM words WHERE vulgar = 'false' AND length(word) = ? "
                          "ORDER BY word", (len(slots),))
        for (word,) in rows:
            upper = word.upper()
            if not (word.isalpha() and word.islower()):
                continue
            if any(s is not None and s != c for s, c in zip(slots, upper)):
                continue
            blanks = collections.Counter(c for s, c in zip(slots, upper) if s is None)
            if not blanks - rack:
                return upper
    return None


def touch_discover(url, out_dir, database):
    """A Discover word on a phone by touch alone: the blanks filled by taps but the last, which a
    tile is dragged onto, then Submit."""
    browser = open_phone_page(url)
    try:
        fingers = Fingers(browser)
        touch_script(fingers, "wait 3\ntap 85 371\nwait 1.5\ntap 85 306\nwait 1.5\n"
                              "tap 480 321\nwait 2.5")
        board = layer(dump(browser), "Discover")
        places = sorted((n for n in board["children"] if n["x"] > -500 and (
            n.get("image") == "tile_blank.png" or n.get("image", "").endswith("_locked.png"))),
            key=lambda n: n["x"])
        slots = [None if n["image"] == "tile_blank.png" else n["image"][0] for n in places]
        tiles = rack_tiles(board)
        letters = "".join(t[0] for t in tiles)
        word = discover_word(slots, letters, database)
        if len(places) < 3 or not word:
            raise RuntimeError(f"no Discover word to play (slots {slots}, rack {letters})")
        free = list(tiles)
        blanks = [(i, c) for i, (s, c) in enumerate(zip(slots, word)) if s is None]
        for n, (i, c) in enumerate(blanks):
            tile = next(t for t in free if t[0] == c)
            free.remove(tile)
            if n < len(blanks) - 1:
                fingers.tap(tile[1], tile[2])
            else:
                # Along the rack, then straight up: a tile dragged over a filled slot takes it
                # (its tile goes home), so the way never crosses another slot.
                x, y = places[i]["x"], places[i]["y"]
                fingers.press(1, tile[1], tile[2])
                for step in range(1, 9):
                    fingers.move(1, tile[1] + (x - tile[1]) * step / 8, tile[2])
                for step in range(1, 9):
                    fingers.move(1, x, tile[2] + (y - tile[2]) * step / 8)
                fingers.lift(1)
        run_script(browser, "wait 0.5\n")
        submit = sprite(board, "command_submit.png")
        fingers.tap(submit["x"], submit["y"])
        run_script(browser, "wait 1\n")
        shown = labels(dump(browser))
        score = 10 * len(word) ** 2
        print(f"touch, Discover: slots {''.join(s or '_' for s in slots)}, rack {letters}: "
              f"{word} by taps and a drag, labels {shown[:4]}")
        browser.screenshot(os.path.join(out_dir, "discover-touch-web.png"))
        if f"{score:05d}" not in shown:
            raise RuntimeError(f"the score does not show {score:05d}: {shown}")
        page_kept_still(browser)
    finally:
        browser.close()


def give_up_by_touch(url, out_dir):
    """A Discover game on a phone, paused by the pause symbol: Give Up asks first; pressed again,
    the game ends on its words (the hidden word on the board, missed), announced, and Menu leads
    to the title."""
    browser = open_phone_page(url)
    try:
        fingers = Fingers(browser)
        touch_script(fingers, "wait 3\ntap 85 371\nwait 1.5\ntap 85 306\nwait 1.5\n"
                              "tap 480 321\nwait 2.5")
        fingers.tap(23, 516)
        run_script(browser, "wait 0.5\n")
        give_up = sprite(layer(dump(browser), "DiscoverOverlay"), "ingame_menu_giveup.png")
        fingers.tap(give_up["x"], give_up["y"])
        run_script(browser, "wait 0.5\n")
        asked = "Give up this game?" in labels(dump(browser))
        fingers.tap(give_up["x"], give_up["y"])
        run_script(browser, "wait 0.5\n")
        said = browser.wait_for("(function(t){return t.indexOf('Game given up') === 0 && t;})"
                                "(document.getElementById('announce').textContent)", 10)
        scene = dump(browser)
        reviews = find_nodes(scene, lambda n: n.get("kind") == "WordReview")
        listed = labels(reviews[0]) if reviews else []
        browser.screenshot(os.path.join(out_dir, "discover-given-up-web.png"))
        menu = sprite(layer(scene, "DiscoverOverlay"), "ingame_menu_menu.png")
        fingers.tap(menu["x"], menu["y"])
        run_script(browser, "wait 1.5\n")
        back = any(c.get("kind") == "MainMenu" for c in dump(browser)["children"])
        print(f"give up by touch: asked {asked}, then the words {listed[:3]}, announced {said!r}, "
              f"title again {back}")
        if not asked or listed[:1] != ["Hidden words"] or "missed" not in listed or not back:
            raise RuntimeError("Give Up did not ask, or the given-up game did not show its words, "
                               "or Menu did not lead to the title")
        page_kept_still(browser)
    finally:
        browser.close()


# Keys as the browser sends them: (key, code, key code).
KEYS = {"Down": ("ArrowDown", "ArrowDown", 40), "Right": ("ArrowRight", "ArrowRight", 39),
        "Return": ("Enter", "Enter", 13), "Escape": ("Escape", "Escape", 27)}


def press_key(browser, name):
    """A key pressed and let go as a keyboard does it, then a few frames for the game to see it."""
    key, code, number = KEYS[name]
    for kind in ("keyDown", "keyUp"):
        browser.call("Input.dispatchKeyEvent", type=kind, key=key, code=code,
                     windowsVirtualKeyCode=number, nativeVirtualKeyCode=number)
    run_script(browser, "wait 0.2\n")


def open_page(browser):
    """The title's page open over it (How to Play, Statistics, the DAILY page), or None."""
    menu = layer(dump(browser), "MainMenu")
    pages = [c for c in menu["children"]
             if c.get("kind") in ("HelpScreen", "StatisticsScreen", "DailyChoice")]
    return pages[0] if pages else None


def title_corner(url, out_dir):
    """The title corner's pages on a phone page, each its own way: How to Play by touch,
    Statistics by the mouse, the DAILY page by the keyboard, each closed as it was opened."""
    browser = open_phone_page(url)
    try:
        run_script(browser, "wait 3\n")
        seen = {}
        fingers = Fingers(browser)
        corner = sprite(layer(dump(browser), "MainMenu"), "menu_help.png")
        fingers.tap(corner["x"], corner["y"])
        run_script(browser, "wait 1\n")
        page = open_page(browser)
        seen["help by touch"] = page is not None and "HOW TO PLAY" in labels(page)
        browser.screenshot(os.path.join(out_dir, "help-web.png"))
        if page:
            ok = sprite(page, "submenu_ok.png")
            fingers.tap(ok["x"], ok["y"])
            run_script(browser, "wait 1\n")
        seen["help closed by touch"] = open_page(browser) is None

        corner = sprite(layer(dump(browser), "MainMenu"), "menu_statistics.png")
        mouse_tap(browser, corner["x"], corner["y"])
        run_script(browser, "wait 1\n")
        page = open_page(browser)
        seen["statistics by the mouse"] = page is not None and "STATISTICS" in labels(page)
        if page:
            ok = sprite(page, "submenu_ok.png")
            mouse_tap(browser, ok["x"], ok["y"])
            run_script(browser, "wait 1\n")
        seen["statistics closed by the mouse"] = open_page(browser) is None

        # Down past Options reaches the corner's first button; Right steps along it.
        for key in ("Down", "Down", "Down", "Down", "Right", "Right", "Return"):
            press_key(browser, key)
        run_script(browser, "wait 1\n")
        page = open_page(browser)
        seen["daily page by keys"] = (page is not None and page["kind"] == "DailyChoice"
                                      and "CLASSIC" in labels(page))
        press_key(browser, "Escape")
        run_script(browser, "wait 1\n")
        seen["daily page closed by Escape"] = open_page(browser) is None
        print("title corner: " + ", ".join(f"{k} {v}" for k, v in seen.items()))
        if not all(seen.values()):
            raise RuntimeError("a page of the title's corner did not open or close: "
                               + ", ".join(k for k, v in seen.items() if not v))
        page_kept_still(browser)
    finally:
        browser.close()


# Landscape phones and a tablet (CSS pixels, device pixel ratio) and the frame and art each gets.
SHAPES = [
    ("19.5:9 phone", 844, 390, 3, "2048x946", "1920x1080"),
    ("20:9 phone", 800, 360, 2, "1600x720", "1920x1080"),
    ("4:3 tablet", 1024, 768, 2, "2048x1536", "2048x1536"),
]


def clock(scene):
    return next(t for t in labels(scene) if len(t) == 8 and t[2] == ":" and t[5] == ":")


def shapes(url, out_dir):
    """Each shape fills the screen with its own frame and art; turned to portrait, the notice
    covers the game and its clock waits until the device is turned back."""
    for name, width, height, scale, frame, art in SHAPES:
        browser = Browser(width, height)
        try:
            phone(browser, width, height, scale)
            browser.open(url)
            if browser.wait_for(STATUS) != "held":
                raise RuntimeError(f"{name}: the page did not start")
            got = browser.evaluate(
                "(function(){var r=Module.canvas.getBoundingClientRect();"
                "return [Module.canvas.width+'x'+Module.canvas.height, Module.quibArtFolder,"
                " r.left, r.top, r.width, r.height];})()")
            run_script(browser, "wait 3\n")
            title = layer(dump(browser), "MainMenu")
            browser.screenshot(os.path.join(out_dir, f"title-{frame}-web.png"))
            print(f"{name}: frame {got[0]}, art {got[1]}, canvas {got[4]:.0f}x{got[5]:.0f} at "
                  f"{got[2]:.0f},{got[3]:.0f}")
            # Within a CSS pixel: the frame's whole pixels rarely divide the screen's exactly.
            box_off = max(abs(a - b) for a, b in zip(got[2:], [0, 0, width, height]))
            if got[:2] != [frame, art] or box_off >= 1 or not title:
                raise RuntimeError(f"{name}: expected frame {frame} and art {art} filling "
                                   f"{width}x{height}, got {got}")
        finally:
            browser.close()

    browser = open_phone_page(url)
    try:
        run_script(browser, TO_CLASSIC + "wait 1\n")
        before = clock(dump(browser))
        phone(browser, 360, 640)
        browser.wait_for("document.body.classList.contains('portrait')", 10)
        notice = browser.evaluate("getComputedStyle(document.getElementById('turn')).display")
        run_script(browser, "wait 2\n")
        covered = clock(dump(browser))
        browser.screenshot(os.path.join(out_dir, "portrait-notice-web.png"))
        phone(browser, 640, 360)
        browser.wait_for("!document.body.classList.contains('portrait')", 10)
        run_script(browser, "wait 1\n")
        scene = dump(browser)
        after = clock(scene)
        # Back in front the game waits for the player behind its pause menu, as after the page
        # was hidden.
        paused = any(n.get("image") == "ingame_menu_resume.png" and n["x"] > -500
                     for n in find_nodes(scene, lambda n: "image" in n))
        print(f"portrait: notice {notice}, clock {before} before, {covered} after 2 s behind it, "
              f"{after} 1 s after turning back{' (pause menu)' if paused else ''}")
        if notice != "flex" or covered != before or after != covered or not paused:
            raise RuntimeError("the portrait notice did not cover a waiting game, or the game "
                               "did not come back paused")
    finally:
        browser.close()


class Server:
    """scripts/web_serve.py on a folder, on `port` (0: any free one), stopped at will."""

    def __init__(self, folder, port=0):
        self.proc = subprocess.Popen(
            [sys.executable, "-u", os.path.join(os.path.dirname(__file__), "web_serve.py"),
             folder, str(port)], stdout=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline()
        if not line.startswith("Serving the game at "):
            self.stop()
            raise RuntimeError(f"the server did not start: {line!r}")
        self.page = line.split()[4]
        self.port = int(self.page.split(":")[2].split("/")[0])

    def stop(self):
        self.proc.terminate()
        self.proc.wait(timeout=10)


KEPT_BUILDS = "caches.keys().then(k => k.filter(n => n.startsWith('quibloftly-')).sort())"
# The page is kept once the offline worker has taken over this build.
KEPT = ("navigator.serviceWorker.getRegistration().then(r => !!(r && r.active && "
        "r.active.state === 'activated'))")


def classic_word_by_keys(browser, database):
    """A Classic game from the title and one word typed: its score as the game shows it."""
    status, _ = run_script(browser, TO_CLASSIC)
    board = layer(dump(browser), "Classic")
    letters = "".join(t[0] for t in rack_tiles(board))
    word = spellable_word(letters, database)
    if status != 0 or len(letters) != 16 or not word:
        raise RuntimeError(f"no Classic rack to play (status {status}, rack {letters!r})")
    run_script(browser, "".join(f"key {c.upper()}\n" for c in word) + "key Return\nwait 1\n")
    return word, f"{10 * len(word) ** 2:05d}" in labels(dump(browser))


def new_build(build_dir, folder, mark):
    """A copy of the build whose page carries `mark`, with its own offline worker."""
    sys.path.insert(0, os.path.dirname(__file__))
    import web_pack
    shutil.copytree(build_dir, folder, ignore=shutil.ignore_patterns(
        "CMakeFiles", "bin", "layers", "*.ninja", "CMakeCache.txt", "cmake_install.cmake",
        "quibloftly.db", "_deps", "*.a"))
    with open(os.path.join(folder, "quibloftly.html"), "a") as f:
        f.write(f"<!-- {mark} -->\n")
    web_pack.precompress(folder, ["quibloftly.html"])
    return web_pack.write_service_worker(folder, web_pack.offline_files(folder))


def offline(build_dir, out_dir, database, width, height):
    """After one visit the page opens and plays with the server stopped; a new build is kept whole
    beside the old one, and only once no page of the old one is open does it replace it."""
    profile = tempfile.mkdtemp(prefix="quibloftly-chromium.")
    copy = tempfile.mkdtemp(prefix="quibloftly-build2.")
    held = "?seed=1&fixed=1&hold=1&script=wait%200"
    try:
        server = Server(build_dir)
        port = server.port
        browser = Browser(width, height, profile)
        try:
            browser.open(server.page + held)
            if browser.wait_for(STATUS) != "held":
                raise RuntimeError("the page did not start")
            browser.wait_for(KEPT, 60)
            first = browser.evaluate(KEPT_BUILDS)
            # Only this screen shape's art is kept, and no compressed copies.
            files = browser.evaluate(f"{KEPT_BUILDS}.then(k => caches.open(k[0])).then(c => "
                                     "c.keys()).then(r => r.map(q => q.url.split('/').pop()))")
        finally:
            browser.close()
        server.stop()
        art = sorted(n for n in files if n.startswith("art-"))
        print(f"offline: kept {len(files)} files, art {art}")
        if art != ["art-1920x1080.data", "art-1920x1080.js"] or \
                any(n.endswith((".br", ".wasm.gz", ".data.gz")) for n in files):
            raise RuntimeError(f"the worker keeps the wrong files: {sorted(files)}")

        browser = Browser(width, height, profile)
        try:
            browser.open(server.page + held)
            if browser.wait_for(STATUS, 30) != "held":
                raise RuntimeError("the kept page did not start with the server stopped")
            word, scored = classic_word_by_keys(browser, database)
            browser.screenshot(os.path.join(out_dir, "classic-offline-web.png"))
            print(f"offline: build {first} kept; with the server stopped the page opened and "
                  f"{word.upper()} scored: {scored}")
            if not scored:
                raise RuntimeError("the kept page did not play")
        finally:
            browser.close()

        shutil.rmtree(copy)
        version = new_build(build_dir, copy, "the second build")
        server = Server(copy, port)
        try:
            browser = Browser(width, height, profile)
            try:
                browser.open(server.page + held)
                browser.wait_for(STATUS)
                # The open page stays whole on the old build while the new one is kept beside it.
                browser.wait_for("navigator.serviceWorker.getRegistration().then(r => "
                                 "!!(r && r.waiting))", 60)
                during = browser.evaluate(KEPT_BUILDS)
                old_page = "the second build" not in browser.evaluate(
                    "fetch('quibloftly.html').then(r => r.text())")
            finally:
                browser.close()
            browser = Browser(width, height, profile)
            try:
                browser.open(server.page + held)
                browser.wait_for(STATUS)
                browser.wait_for(KEPT, 60)
                browser.wait_for(f"{KEPT_BUILDS}.then(k => k.length === 1)", 30)
                after = browser.evaluate(KEPT_BUILDS)
                new_page = "the second build" in browser.evaluate(
                    "document.documentElement.outerHTML + "
                    "(document.lastChild ? document.lastChild.textContent : '')")
            finally:
                browser.close()
        finally:
            server.stop()
        print(f"a new build: kept {during} while the old page was open (old page whole: "
              f"{old_page}), then {after} (the new page: {new_page})")
        if not (old_page and new_page and during == sorted(first + ["quibloftly-" + version])
                and after == ["quibloftly-" + version]):
            raise RuntimeError("the new build did not replace the kept one whole")
    finally:
        shutil.rmtree(profile, ignore_errors=True)
        shutil.rmtree(copy, ignore_errors=True)


ICONS = """fetch('manifest.webmanifest').then(function (r) { return r.json(); }).then(function (m) {
  var all = m.icons.map(function (i) { return [i.src, i.sizes, i.purpose]; }).concat(
      (m.screenshots || []).map(function (s) { return [s.src, s.sizes, 'screenshot']; }));
  return Promise.all(all.map(function (entry) {
    return new Promise(function (done) {
      var img = new Image();
      img.onload = function () {
        done({src: entry[0], sizes: entry[1], purpose: entry[2],
              fits: img.naturalWidth + 'x' + img.naturalHeight === entry[1]});
      };
      img.onerror = function () {
        done({src: entry[0], sizes: entry[1], purpose: entry[2], fits: false}); };
      img.src = entry[0];
    });
  }));
}).then(function (pictures) {
  return {pictures: pictures,
          viewport: document.querySelector('meta[name=viewport]').content,
          label: Module.canvas.getAttribute('aria-label')};
})"""


WORDS_AFTER_FILES = """(function () {
  var entries = performance.getEntriesByType('resource');
  var name = function (e) { return e.name.split('/').pop(); };
  var words = entries.filter(function (e) { return name(e) === 'quibloftly-words.db.gz'; })[0];
  var files = entries.filter(function (e) { return /\\.(wasm|data|js)$/.test(name(e)); });
  return words.startTime - Math.max.apply(null, files.map(function (e) { return e.responseEnd; }));
})()"""


def installable(url, database, width, height):
    """The page as a player opens it: it installs, its words come after the first picture, and
    then a Classic word scores."""
    browser = Browser(width, height)
    try:
        browser.open(url)
        first = browser.wait_for("Module.quibFirstPictureMs")
        errors = browser.call("Page.getInstallabilityErrors")["installabilityErrors"]
        manifest = browser.call("Page.getAppManifest")
        print(f"installable: {manifest.get('url', '').rsplit('/', 1)[-1]}, errors {errors}")
        if errors or manifest.get("errors"):
            raise RuntimeError(f"the page does not install: {errors} {manifest.get('errors')}")
        # The launchers' and stores' icons (192, 512 and a maskable one) and screenshots, each
        # a picture of the size the manifest says; the page lets a player zoom and names the
        # canvas for a screen reader.
        icons = browser.evaluate(ICONS)
        print(f"icons and screenshots: {icons['pictures']}; viewport {icons['viewport']!r}, "
              f"canvas {icons['label']!r}")
        sizes = {(p["purpose"], p["sizes"]) for p in icons["pictures"] if p["fits"]}
        if not {("any", "192x192"), ("any", "512x512"), ("maskable", "512x512")} <= sizes or \
                not any(p["purpose"] == "screenshot" for p in icons["pictures"]) or \
                not all(p["fits"] for p in icons["pictures"]) or \
                "user-scalable=no" in icons["viewport"] or not icons["label"]:
            raise RuntimeError(f"the store conventions are not kept: {icons}")
        words = browser.wait_for("Module.quibWordsMs")
        # The words are asked for only once the first picture's files are in: they never take
        # its bandwidth.
        order = browser.evaluate(WORDS_AFTER_FILES)
        word, scored = classic_word_by_keys(browser, database)
        print(f"words asked for {order:.0f} ms after the first picture's files were in, in "
              f"{words - first:.0f} ms from the first picture; {word.upper()} scored: {scored}")
        if not scored or order < 0:
            raise RuntimeError("the words came before the first picture's files, or did not play")
    finally:
        browser.close()


# --- The phone page: sharp after any resize, loading behind the notice, failures said, compressed
# downloads, store icons ---

CANVAS = ("(function(){var r=Module.canvas.getBoundingClientRect();"
          "return [Module.canvas.width, Module.canvas.height, r.left, r.top, r.width, r.height];})()")


def rotation(url, out_dir):
    """With a notch of 48 px on the left, the frame is the safe area's and the canvas lies inside
    it; turned to portrait and back, and with a browser bar taking 40 px, the canvas's own pixels
    stay the frame's (only its box is scaled)."""
    browser = Browser(844, 390)
    try:
        phone(browser, 844, 390, 3)
        browser.call("Emulation.setSafeAreaInsetsOverride",
                     insets={"left": 48, "right": 0, "top": 0, "bottom": 0})
        browser.open(url)
        if browser.wait_for(STATUS) != "held":
            raise RuntimeError("the page did not start")
        start = browser.evaluate(CANVAS)
        seen = []
        for name, w, h in (("portrait", 390, 844), ("landscape again", 844, 390),
                           ("a browser bar", 844, 350)):
            phone(browser, w, h, 3)
            # The box fits the safe area anew (the notch stays on the left).
            box = min((w - 48) / start[0], h / start[1]) * start[0]
            browser.wait_for(f"Math.abs(Module.canvas.getBoundingClientRect().width - {box}) < 1",
                             10)
            run_script(browser, "wait 0.1\n")
            seen.append((name, browser.evaluate(CANVAS)))
        browser.screenshot(os.path.join(out_dir, "rotated-back-web.png"))
        print(f"notch of 48 px: frame {start[0]}x{start[1]}, canvas box at x {start[2]:.0f}, "
              f"{start[4]:.0f} wide; " +
              "; ".join(f"{n}: {c[0]}x{c[1]} pixels in {c[4]:.0f}x{c[5]:.0f}" for n, c in seen))
        if start[2] < 48 - 0.5 or start[2] + start[4] > 844 + 0.5:
            raise RuntimeError(f"the canvas is not inside the safe area: {start}")
        if any(c[:2] != start[:2] for _, c in seen):
            raise RuntimeError(f"the canvas lost the frame's pixels: {start[:2]} then {seen}")
    finally:
        browser.close()


def upright(url):
    """Opened in portrait, the page loads everything behind the notice: the program, the art, the
    words, and the offline worker; turned, the title shows."""
    browser = Browser(390, 844)
    try:
        phone(browser, 390, 844, 3)
        browser.open(url)
        browser.wait_for("Module.quibWordsMs", 60)
        browser.wait_for(KEPT, 60)
        fetched = browser.evaluate("performance.getEntriesByType('resource').map(function(e){"
                                   "return e.name.split('/').pop();})")
        covered = browser.evaluate("document.body.classList.contains('portrait')")
        phone(browser, 844, 390, 3)
        first = browser.wait_for("Module.quibFirstPictureMs", 30)
        art = [n for n in fetched if n.startswith("art-")]
        print(f"upright: behind the notice ({covered}) fetched {art}, the words and the worker; "
              f"turned, the first picture at {first:.0f} ms")
        if not covered or sorted(art) != ["art-1920x1080.data", "art-1920x1080.js"]:
            raise RuntimeError(f"the page did not load behind the notice: {fetched}")
    finally:
        browser.close()


class CuttingServer:
    """scripts/web_serve.py's handler in this process, cutting the named files halfway (the
    connection closes with half the promised bytes sent), until told otherwise."""

    def __init__(self, folder, cut):
        import functools
        import http.server
        import threading
        sys.path.insert(0, os.path.dirname(__file__))
        import web_serve

        server_self = self
        self.cut = set(cut)

        class Cutting(web_serve.Handler):
            def do_GET(self):
                name = self.path.split("?", 1)[0].rsplit("/", 1)[-1]
                if name not in server_self.cut:
                    return super().do_GET()
                with open(os.path.join(folder, name), "rb") as f:
                    data = f.read()
                self.encoding = None
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(name))
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data[:len(data) // 2])
                self.wfile.flush()
                self.close_connection = True

        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Cutting, directory=folder))
        self.page = f"http://127.0.0.1:{self.server.server_address[1]}/quibloftly.html"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


FAILURE = "document.body.hasAttribute('data-failed') && document.getElementById('failure-text').textContent"


def cut_download(build_dir):
    """A program download cut short is said on the page with a button to try again, which then
    loads the game. Words cut short are said too; the menus still answer, a board asked for waits
    and says so, and opens once a retry has brought the words."""
    server = CuttingServer(build_dir, ["quibloftly.wasm"])
    try:
        browser = Browser(1280, 720)
        try:
            browser.open(server.page + "?seed=1&fixed=1&frame=1280x720")
            said = browser.wait_for(FAILURE, 60)
            server.cut.clear()
            browser.evaluate("document.getElementById('retry').click()")
            browser.wait_for("document.body.getAttribute('data-status') === 'playing'", 60)
            print(f"program cut short: the page said {said!r}; tried again, the game started")
            if "quibloftly.wasm" not in said or "cut short" not in said:
                raise RuntimeError(f"the page said {said!r}")
        finally:
            browser.close()

        server.cut.add("quibloftly-words.db.gz")
        browser = Browser(1280, 720)
        try:
            browser.open(server.page + "?seed=1&fixed=1&frame=1280x720")
            said = browser.wait_for(FAILURE, 60)
            browser.wait_for("document.body.getAttribute('data-status') === 'playing'", 60)
            # New Game, Classic: the menus answer, the board waits for its words.
            run_script(browser, "wait 3\ntap 85 371\nwait 1.5\ntap 85 371\nwait 2\n")
            waiting = browser.evaluate("document.body.hasAttribute('data-board-waiting') && "
                                       "document.getElementById('words-text').textContent")
            kinds = [c.get("kind") for c in dump(browser)["children"]]
            server.cut.clear()
            browser.evaluate("document.getElementById('retry').click()")
            browser.wait_for("Module.quibWordsMs", 60)
            run_script(browser, "wait 2\n")
            opened = [c.get("kind") for c in dump(browser)["children"]]
            gone = browser.evaluate("!document.body.hasAttribute('data-board-waiting')")
            print(f"words cut short: the page said {said!r}; Classic asked for: {kinds}, the line "
                  f"{waiting!r}; tried again: {opened}")
            if "words" not in said or "Classic" in kinds or not waiting or \
                    "Classic" not in opened or not gone:
                raise RuntimeError("a board opened without its words, or the failure was not said")
        finally:
            browser.close()
    finally:
        server.stop()


def compressed(build_dir):
    """The server sends a file's Brotli or gzip copy with Content-Encoding and the file's own
    type when the browser takes it, the file itself when not, and never a copy older than the
    file; the bytes unpack to the file's."""
    import gzip
    import urllib.request
    server = Server(build_dir)
    try:
        base = server.page.rsplit("/", 1)[0] + "/"
        seen = []
        for name, kind in (("quibloftly.wasm", "application/wasm"),
                           ("common.data", "application/octet-stream"),
                           ("quibloftly.html", "text/html")):
            with open(os.path.join(build_dir, name), "rb") as f:
                original = f.read()
            for accept, expect in (("gzip, deflate, br", "br"), ("gzip", "gzip"), ("", None)):
                if expect == "br" and not os.path.exists(os.path.join(build_dir, name + ".br")):
                    expect = "gzip"
                request = urllib.request.Request(base + name, headers={"Accept-Encoding": accept})
                with urllib.request.urlopen(request) as response:
                    body = response.read()
                    encoding = response.headers.get("Content-Encoding")
                    ctype = response.headers.get("Content-Type", "")
                if encoding == "gzip":
                    body = gzip.decompress(body)
                elif encoding == "br":
                    body = subprocess.run(["brotli", "-d", "-c"], input=body, check=True,
                                          capture_output=True).stdout
                seen.append(f"{name} [{accept or 'none'}]: {encoding}")
                if encoding != expect or not ctype.startswith(kind) or body != original:
                    raise RuntimeError(f"{name} with Accept-Encoding {accept!r}: "
                                       f"{encoding} {ctype}, {len(body)} bytes")
    finally:
        server.stop()
    # A page changed after its copies were made: the copies are stale and never sent.
    stale = tempfile.mkdtemp(prefix="quibloftly-stale.")
    try:
        for ext in ("", ".gz", ".br"):
            if os.path.exists(os.path.join(build_dir, "quibloftly.html" + ext)):
                shutil.copy2(os.path.join(build_dir, "quibloftly.html" + ext), stale)
        time.sleep(0.01)
        with open(os.path.join(stale, "quibloftly.html"), "a") as f:
            f.write("<!-- changed -->\n")
        server = Server(stale)
        try:
            request = urllib.request.Request(server.page,
                                             headers={"Accept-Encoding": "gzip, deflate, br"})
            with urllib.request.urlopen(request) as response:
                encoding = response.headers.get("Content-Encoding")
                fresh = response.read().endswith(b"<!-- changed -->\n")
        finally:
            server.stop()
        seen.append(f"a page newer than its copies: {encoding}")
        if encoding or not fresh:
            raise RuntimeError("a stale compressed copy was sent")
    finally:
        shutil.rmtree(stale, ignore_errors=True)
    print("compressed server: " + "; ".join(seen))


# After the first dump of a Discover daily board: pause, give up, answer the question; the review
# then names the hidden word (design points of the 1280x720 frame).
DISCOVER_GIVE_UP = ["back", "wait 0.5", "tap 186 87", "wait 0.5", "tap 186 87", "wait 1"]


def discover_daily_board(scene):
    """The Discover board's letters in tile order and its slots' pictures, left to right."""
    board = layer(scene, "Discover")
    tagged = [c for c in board["children"] if isinstance(c.get("tag"), int)]
    tiles = sorted((t["tag"], t["image"][0]) for t in tagged
                   if 100 <= t["tag"] <= 115 and len(t.get("image", "")) == 5)
    slots = sorted((t["tag"], t.get("image", "")) for t in tagged if 12787 <= t["tag"] < 12787 + 16)
    return "".join(letter for _, letter in tiles), [picture for _, picture in slots]


def review_hidden_word(scene):
    """The first hidden word the given-up game's review names."""
    texts = [n["text"] for n in find_nodes(layer(scene, "DiscoverOverlay"), lambda n: n.get("text"))]
    if "Hidden words" not in texts:
        raise RuntimeError(f"no review of the hidden words: {texts}")
    return texts[texts.index("Hidden words") + 1]


def daily_discover(url, date, kind, desktop_dump, width, height):
    """The page opened with ?daily=DATE&daily-kind=KIND deals the rack and the first hidden word
    (its slots and, once given up, the word itself) that the desktop's --daily-kind run deals."""
    with open(desktop_dump) as f:
        dumps = [json.loads(line) for line in f.read().splitlines() if line.startswith("{")]
    if len(dumps) != 2:
        raise RuntimeError(f"the desktop's run of {date} {kind} printed {len(dumps)} dumps, not 2")
    desktop = discover_daily_board(dumps[0]) + (review_hidden_word(dumps[1]),)
    browser = Browser(width, height)
    try:
        browser.open(f"{url}&daily={date}&daily-kind={kind}")
        if browser.wait_for(STATUS) != "held":
            raise RuntimeError(f"the page did not start; console: {browser.console[-5:]}")
        board = discover_daily_board(dump(browser))
        for line in DISCOVER_GIVE_UP:
            status, _ = run_script(browser, line + "\n")
            if status != 0:
                raise RuntimeError(f"the script line {line!r} failed")
        web = board + (review_hidden_word(dump(browser)),)
        print(f"daily {date} {kind}: browser {web[0]} {web[2]}, desktop {desktop[0]} {desktop[2]}")
        if len(web[0]) != 16 or not web[1] or web != desktop:
            raise RuntimeError(f"the daily {kind} boards of {date} differ: browser {web}, "
                               f"desktop {desktop}")
    finally:
        browser.close()


def main():
    command, url = sys.argv[1], sys.argv[2]
    width, height = int(os.environ.get("QUIB_FRAME_W", 1280)), int(os.environ.get("QUIB_FRAME_H", 720))
    if command == "title":
        title(url, sys.argv[3], width, height, int(sys.argv[4]) if len(sys.argv) > 4 else None)
    elif command == "classic":
        classic(url, sys.argv[3], sys.argv[4], width, height)
    elif command == "daily":
        daily(url, sys.argv[3], sys.argv[4], width, height)
    elif command == "daily-discover":
        daily_discover(url, sys.argv[3], sys.argv[4], sys.argv[5], width, height)
    elif command == "discover":
        discover(url, sys.argv[3], width, height)
    elif command == "refused-storage":
        refused_storage(url, width, height)
    elif command == "first-frame":
        first_frame(url, width, height)
    elif command == "touch-classic":
        touch_classic(url, sys.argv[3], sys.argv[4])
    elif command == "touch-discover":
        touch_discover(url, sys.argv[3], sys.argv[4])
    elif command == "give-up":
        give_up_by_touch(url, sys.argv[3])
    elif command == "title-corner":
        title_corner(url, sys.argv[3])
    elif command == "installable":
        installable(url, sys.argv[3], width, height)
    elif command == "offline":
        offline(url, sys.argv[3], sys.argv[4], width, height)
    elif command == "shapes":
        shapes(url, sys.argv[3])
    elif command == "rotation":
        rotation(url, sys.argv[3])
    elif command == "upright":
        upright(url)
    elif command == "cut-download":
        cut_download(url)
    elif command == "compressed":
        compressed(url)
    elif command == "reduced-motion":
        reduced_motion(url, width, height)
    elif command == "timings":
        timings(url, int(sys.argv[3]), width, height)
    else:
        print(f"unknown command {command}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
