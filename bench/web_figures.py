#!/usr/bin/env python3
"""Figures of the browser build in headless Chromium (software WebGL, as on a machine without a
graphics card).

    bash scripts/web.sh
    python3 bench/web_figures.py build-web [--runs 3] [--renderers gpu,software]
        [--compare OTHER_BUILD [--compare-query OPTIONS]] [--yardsticks]
    python3 bench/web_figures.py build-web --load [--runs 5] [--compare OTHER_BUILD] [--kbps N]
        [--latency MS] [--cpu-slowdown N]

By default: processor use of all of the browser's processes together, sampled from /proc while
the title settles, while a Classic game is in play (its 15 s clock reaches the last ten seconds'
pulse) and while an easy Discover game is (only its clock moves), for each way of drawing (the
page's ?renderer=), in % of one core, with the frames the page stepped and the pictures it
presented a second in play. --yardsticks adds pages that redraw only a clock's rectangle on a canvas of the
same size (every frame, ten times and once a second), measured in turn with the builds. With --compare, the same for another build, the runs of the two
taken in turn; --compare-query adds address options to its pages (an experiment behind a flag,
measured against the build without it).

--load: each file's bytes, raw and gzipped, and those the page fetched before its first picture;
then, each run in a new profile as a player opens the page: the first picture, when a board can
open (the words are in), and how the first Classic board of the session opens (New Game, Classic
and Play tapped as a person taps): the longest wait between two frames of the page, and between
two pictures the browser composited (a stall of the browser's drawing shows there even when the
page's frames run on). With --compare, the same for another build (the one before, say), the
runs of the two taken in turn; with --kbps, over a network that slow (--latency: its delay each
way, 40 ms unless given), and --cpu-slowdown N runs the page's processor N times slower, as a
phone's. The files are served by scripts/web_serve.py, compressed where the build has compressed
copies. The bytes are those that crossed the network (headers and compression included) before
the first picture and before a board can open. QUIB_BROWSER_CPUS=2,3 keeps the browser on those cores, as
on a small machine; QUIB_BROWSER_FLAGS adds switches of Chromium's. Prints min / median / max over the runs.
"""
import argparse
import gzip
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "scripts"))
import web_browser  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")
TO_PLAY = "tap 85 371\nwait 1\ntap 85 371\nwait 2\ntap 774 87\nwait 0.5\n"


def tree_cpu_seconds(root):
    """User and system seconds of `root` and every process below it."""
    parents, times = {}, {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        parents[int(name)] = int(fields[1])
        times[int(name)] = (int(fields[11]) + int(fields[12])) / TICKS
    total = 0.0
    for pid, t in times.items():
        p = pid
        while p and p != root:
            p = parents.get(p, 0)
        if p == root:
            total += t
    return total


def share(browser, seconds):
    c0, t0 = tree_cpu_seconds(browser.proc.pid), time.monotonic()
    time.sleep(seconds)
    c1, t1 = tree_cpu_seconds(browser.proc.pid), time.monotonic()
    return 100 * (c1 - c0) / (t1 - t0)


FRAMES = "Module.ccall('quib_frame_stats', 'string', [], [])"


def frames_so_far(browser):
    """The page's frames and presented pictures since it started."""
    first = browser.evaluate(FRAMES).split("\n", 1)[0]
    # "frames 1234 (567 presented), ..."
    frames, presented = first.split()[1], first.split()[2].lstrip("(")
    return int(frames), int(presented)


def measure(url):
    """Processor use on the settled title and in play, and the frames and presented pictures a
    second in play."""
    browser = web_browser.Browser(1280, 720)
    try:
        browser.open(url)
        browser.wait_for("Module.quibFirstPictureMs")
        time.sleep(4)
        title = share(browser, 5)
        status, _ = web_browser.run_script(browser, TO_PLAY)
        if status != 0:
            raise RuntimeError("the page did not start a Classic game")
        time.sleep(0.5)
        (f0, p0), t0 = frames_so_far(browser), time.monotonic()
        play = share(browser, 8)
        (f1, p1), t1 = frames_so_far(browser), time.monotonic()
        return title, play, (f1 - f0) / (t1 - t0), (p1 - p0) / (t1 - t0)
    finally:
        browser.close()


def measure_discover(url):
    """Processor use and pictures a second in an easy Discover game (80 s on the clock), nothing
    touched: only the clock moves, far from its last ten seconds' pulse."""
    browser = web_browser.Browser(1280, 720)
    try:
        browser.open(url)
        browser.wait_for("Module.quibFirstPictureMs")
        status, _ = web_browser.run_script(browser, web_browser.TO_DISCOVER)
        if status != 0:
            raise RuntimeError("the page did not start a Discover game")
        time.sleep(0.5)
        (_, p0), t0 = frames_so_far(browser), time.monotonic()
        play = share(browser, 8)
        (_, p1), t1 = frames_so_far(browser), time.monotonic()
        return play, (p1 - p0) / (t1 - t0)
    finally:
        browser.close()


# The cheapest honest page of the same screen: a canvas of the game's size on which only the
# clock's rectangle is drawn again, every frame the browser offers or at a lower rate.
YARDSTICK = """<!doctype html>
<html><body style="margin:0;background:#000">
<canvas id="c" width="1280" height="720"></canvas>
<script>
var every = Number(new URLSearchParams(location.search).get("every") || 0);
var g = document.getElementById("c").getContext("2d");
g.fillStyle = "#9ad"; g.fillRect(0, 0, 1280, 720);
g.font = "96px monospace"; g.textAlign = "center"; g.textBaseline = "middle";
var start = performance.now(), last = -1e9;
function frame(now) {
  if (now - last >= every - 2) {
    last = now;
    var t = Math.max(0, 1500 - Math.floor((now - start) / 10));
    var text = [t / 6000, (t % 6000) / 100, t % 100].map(function (v) {
      return String(Math.floor(v)).padStart(2, "0"); }).join(":");
    g.fillStyle = "#9ad"; g.fillRect(440, 80, 400, 130);
    g.fillStyle = "#163549"; g.fillText(text, 640, 145);
  }
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
</script></body></html>
"""
YARDSTICK_RATES = (("every frame", 0), ("ten times a second", 100), ("once a second", 1000))


def measure_yardstick(path, every_ms):
    browser = web_browser.Browser(1280, 720)
    try:
        browser.open(f"file://{path}?every={every_ms}")
        time.sleep(2)
        return share(browser, 8)
    finally:
        browser.close()


def spread(values, digits=1):
    return " / ".join(f"{v:6.{digits}f}" for v in (min(values), statistics.median(values),
                                                    max(values)))


# A person's tap: the pointer moves there (the browser's SDL puts a press where the pointer last
# moved), the button goes down and comes up a moment later.
# (The watched browser keeps answering the screencast meanwhile.)
def person_tap(browser, x, y):
    px, py = web_browser.design_to_page(browser, x, y)
    browser.call("Input.dispatchMouseEvent", type="mouseMoved", x=px, y=py)
    browser.pump(0.05)
    for kind in ("mousePressed", "mouseReleased"):
        browser.call("Input.dispatchMouseEvent", type=kind, x=px, y=py, button="left",
                     clickCount=1)
        browser.pump(0.1)


class WatchedBrowser(web_browser.Browser):
    """Also notes when the browser composites a new picture (a screencast of small frames)."""

    def __init__(self, *args, **kwargs):
        self.composited = []
        self.acks = 1 << 30
        super().__init__(*args, **kwargs)

    def _read_message(self):
        message = super()._read_message()
        if message.get("method") == "Page.screencastFrame":
            params = message["params"]
            self.composited.append(params["metadata"]["timestamp"])
            self.acks += 1
            ack = {"id": self.acks, "method": "Page.screencastFrameAck",
                   "params": {"sessionId": params["sessionId"]}, "sessionId": self.session}
            os.write(self.to_chrome, json.dumps(ack).encode() + b"\0")
        return message

    def pump(self, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.evaluate("1")
            time.sleep(0.01)

    def longest_composited_gap(self, since):
        times = [t for t in self.composited if t >= since]
        return 1000 * max((b - a for a, b in zip(times, times[1:])), default=0)


# The files fetched before the first picture (the page itself included), by name.
FETCHED_FIRST = """(function () {
  var first = Module.quibFirstPictureMs;
  var names = performance.getEntriesByType('resource').filter(function (e) {
    return e.responseEnd <= first; }).map(function (e) { return e.name; });
  names.push(location.href);
  return names.map(function (n) { return new URL(n).pathname.split('/').pop(); });
})()"""


# Bytes over the network (the page itself included) that had arrived by `ms` after navigation.
FETCHED_BYTES = """(function (ms) {
  var nav = performance.getEntriesByType('navigation')[0];
  var total = nav ? nav.transferSize : 0;
  performance.getEntriesByType('resource').forEach(function (e) {
    if (e.responseEnd <= ms) total += e.transferSize; });
  return total;
})(%f)"""


def load_run(url, kbps, latency=40, slowdown=1):
    browser = WatchedBrowser(1280, 720)
    try:
        if kbps:
            browser.call("Network.enable")
            browser.call("Network.emulateNetworkConditions", offline=False, latency=latency,
                         downloadThroughput=kbps * 1000 / 8, uploadThroughput=kbps * 1000 / 8)
        if slowdown > 1:
            browser.call("Emulation.setCPUThrottlingRate", rate=slowdown)
        browser.open(url)
        first = browser.wait_for("Module.quibFirstPictureMs", 300)
        fetched = browser.evaluate(FETCHED_FIRST)
        # A page whose words come in its one package has them with the first picture.
        words = browser.wait_for("Module.quibWordsMs || (!document.getElementById('words') && "
                                 "Module.quibFirstPictureMs)", 300)
        bytes_first = browser.evaluate(FETCHED_BYTES % first)
        bytes_words = browser.evaluate(FETCHED_BYTES % words)
        browser.call("Emulation.setCPUThrottlingRate", rate=1)
        browser.evaluate(web_browser.FRAME_WATCH)
        browser.call("Page.startScreencast", format="jpeg", quality=10, maxWidth=320,
                     maxHeight=180, everyNthFrame=1)
        # The title settles and stands still a while, as a player reads it.
        browser.pump(4.5)
        person_tap(browser, 85, 371)  # New Game
        browser.pump(2)
        browser.evaluate("quibWatch.longest = 0")
        person_tap(browser, 85, 371)  # Classic
        browser.pump(3)
        # From Play on the picture changes at every frame (the fade, then the board's clock).
        played = time.time()
        person_tap(browser, 774, 87)  # Play
        browser.pump(2.5)
        page_wait = browser.evaluate("quibWatch.longest")
        composited_wait = browser.longest_composited_gap(played)
        warmed = browser.evaluate("Module._quib_textures_warmed ? "
                                  "Module._quib_textures_warmed() : 0")
        _, scene = web_browser.run_script(browser, "dump -\n")
        if '"kind":"Classic"' not in scene:
            raise RuntimeError("the Classic board did not open")
        return {"first": first, "words": words, "page": page_wait, "bytes_first": bytes_first,
                "bytes_words": bytes_words,
                "composited": composited_wait, "warmed": warmed, "fetched": set(fetched)}
    finally:
        browser.close()


def file_table(folder, fetched_first):
    """Each file of the page's folder a browser may fetch: raw and gzip -9 bytes."""
    rows = []
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if not os.path.isfile(path) or name.split(".")[-1] not in (
                "html", "js", "wasm", "data", "gz", "db", "webmanifest", "png"):
            continue
        with open(path, "rb") as f:
            data = f.read()
        packed = len(data) if name.endswith(".gz") else len(gzip.compress(data, 9, mtime=0))
        rows.append((name, len(data), packed, name in fetched_first))
    return rows


def print_files(folder, rows):
    print(f"{folder}:")
    print(f"  {'file':24} {'bytes':>10} {'gzip -9':>10}  before the first picture")
    for name, raw, packed, first in rows:
        print(f"  {name:24} {raw:10} {packed:10}  {'yes' if first else ''}")
    raw = sum(r[1] for r in rows if r[3])
    packed = sum(r[2] for r in rows if r[3])
    code = sum(r[1] for r in rows if r[3] and r[0].endswith((".js", ".wasm", ".html")))
    print(f"  before the first picture: {raw} bytes ({packed} gzipped), {code} of them code")


def load_figures(folders, runs, kbps, latency=40, slowdown=1):
    servers, pages = [], []
    try:
        for folder in folders:
            server = web_browser.Server(folder)
            servers.append(server)
            pages.append(server.page + "?frame=1280x720")
        results = [[] for _ in folders]
        for _ in range(runs):
            for i, page in enumerate(pages):
                results[i].append(load_run(page, kbps, latency, slowdown))
        for folder, runs_of in zip(folders, results):
            fetched = set.union(*(r["fetched"] for r in runs_of))
            print_files(folder, file_table(folder, fetched))
        for folder, runs_of in zip(folders, results):
            network = f", network {kbps:g} kbit/s and {latency:g} ms" if kbps else ""
            cpu = f", processor {slowdown:g}x slower" if slowdown > 1 else ""
            print(f"{folder} ({runs} runs{network}{cpu}, min / median / max):")
            mb = lambda key: [r[key] / 1e6 for r in runs_of]  # noqa: E731
            print(f"  MB fetched before the first picture    {spread(mb('bytes_first'), 2)}")
            print(f"  MB fetched before a board can open     {spread(mb('bytes_words'), 2)}")
            print("  (times in ms)")
            print(f"  first picture after navigation        {spread([r['first'] for r in runs_of])}")
            print(f"  a board can open (the words are in)    {spread([r['words'] for r in runs_of])}")
            print(f"  first Classic board, longest wait between the page's frames   "
                  f"{spread([r['page'] for r in runs_of])}")
            print(f"    (from the Classic tap to 2.5 s after Play)")
            print(f"  first Classic board, longest wait between composited pictures "
                  f"{spread([r['composited'] for r in runs_of])}")
            print(f"    (from Play to 2.5 s after)")
            print(f"  pictures warmed up on the title: {sorted({r['warmed'] for r in runs_of})}")
    finally:
        for server in servers:
            server.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder", nargs="?", default="build-web")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--renderers", default="gpu,software")
    parser.add_argument("--load", action="store_true")
    parser.add_argument("--compare", help="another build folder, measured in turn with this one")
    parser.add_argument("--compare-query", default="",
                        help="address options added for the compared build's pages (a=1&b=2)")
    parser.add_argument("--kbps", type=float, default=0,
                        help="--load over a network of this many kbit/s")
    parser.add_argument("--latency", type=float, default=40, help="the network's delay, ms")
    parser.add_argument("--cpu-slowdown", type=float, default=1,
                        help="the page's processor this many times slower")
    parser.add_argument("--yardsticks", action="store_true",
                        help="also yardstick pages (a canvas redrawing only a clock's rectangle, "
                             "every frame, 10 and 1 times a second), in turn with the builds")
    a = parser.parse_args()
    if a.load:
        load_figures([a.folder] + ([a.compare] if a.compare else []), a.runs, a.kbps, a.latency,
                     a.cpu_slowdown)
        return
    folders = [a.folder] + ([a.compare] if a.compare else [])
    queries = ["", "&" + a.compare_query if a.compare_query else ""]
    servers = [web_browser.Server(folder) for folder in folders]
    yardstick = None
    if a.yardsticks:
        fd, yardstick = tempfile.mkstemp(prefix="quibloftly-yardstick.", suffix=".html")
        with os.fdopen(fd, "w") as f:
            f.write(YARDSTICK)
    try:
        results = {}
        sticks = {}
        # The builds in turn, each renderer in turn, so a busier moment of the machine falls
        # on all of them alike.
        for _ in range(a.runs):
            for i, (folder, server) in enumerate(zip(folders, servers)):
                for r in a.renderers.split(","):
                    url = (f"{server.page}?seed=1&frame=1280x720&fixed=1&renderer={r}"
                           f"{queries[i]}")
                    figures = measure(url) + measure_discover(url)
                    got = results.setdefault((folder, r), tuple([] for _ in figures))
                    for kept, value in zip(got, figures):
                        kept.append(value)
            if yardstick:
                for name, every in YARDSTICK_RATES:
                    sticks.setdefault(name, []).append(measure_yardstick(yardstick, every))
        for (folder, r), (title, play, fps, pps, discover, dpps) in results.items():
            print(f"{folder} renderer={r} (min / median / max of {a.runs}):\n"
                  f"  settled title {spread(title)} %\n"
                  f"  Classic in play {spread(play)} %, {spread(fps, 0)} frames and "
                  f"{spread(pps, 0)} pictures a second\n"
                  f"  Discover in play (the clock alone) {spread(discover)} %, "
                  f"{spread(dpps, 0)} pictures a second")
        for name, values in sticks.items():
            print(f"yardstick page, the clock's rectangle drawn {name}: {spread(values)} % "
                  f"(min / median / max of {a.runs})")
    finally:
        for server in servers:
            server.stop()
        if yardstick:
            os.remove(yardstick)

if __name__ == "__main__":
    main()
