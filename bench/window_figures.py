#!/usr/bin/env python3
"""Figures of the windowed game on a display (a real one or Xvfb): processor use, textures made
per second and memory on a settled title screen and on the Classic and Discover boards in play,
sampled from /proc over a window of wall time; and the --stats reports of opening Classic twice
in one run (the first time on a fresh data folder, then again with the database installed) and of
opening Discover. With --openings N, only this: over N runs, the longest gap between pictures while
Classic opens, and Discover, the first time in the process and the second, with the ordinary gap
of those frames (their median) and how many gaps passed one frame; a gap runs from one picture
sent to the window to the next.

    Xvfb :99 -screen 0 1920x1080x24 &
    DISPLAY=:99 python3 bench/window_figures.py build/bin/quibloftly
    DISPLAY=:99 python3 bench/window_figures.py --runs 5 build/bin/quibloftly --vs old/quibloftly
    DISPLAY=:99 taskset -c 10-14 python3 bench/window_figures.py --openings 5 build/bin/quibloftly
    Xvfb :99 -screen 0 3840x2160x24 &
    DISPLAY=:99 python3 bench/window_figures.py --runs 5 --sizes 1280x720,3840x2160 new --vs old
    DISPLAY=:99 python3 bench/window_figures.py --runs 5 --screens new --vs old

With --sizes (say 1280x720,1920x1080,2560x1440,3840x2160; the display must be that large), only
this: for each frame size, the processor used while the 1 s fade into Classic plays and the
pictures it presented a second, then while Classic is in play; with them the yardstick
(bench/yardstick.c, built here): a window of the same size that darkens the picture it holds and
sends it whole each frame, and one that draws only the clock's text again each frame.
With --screens, only this: textures made a second on every screen (the title, the new-game menu,
the high scores and options, Classic's start menu, play, pause, the review of the words, the game
over, Discover in play), wakeups a second (every thread, and the main thread alone) on a still
title and in play, and resident and proportional memory on the title and in play by what is
mapped (Mesa, the heap, the other libraries, the game); the yardstick's still window and clock
beside them.

With --vs the games run in turn (A B A B ..., or A B C A B C ... with --vs given twice), each
figure printed for each as min / median / max over the runs. --args passes options to both (--args=--renderer=gpu). Textures are counted by
bench/texture_count_shim.c, built here with cc and loaded with LD_PRELOAD: every texture the game
asks SDL for, of either game, whatever it counts itself; the gaps between pictures likewise by
bench/present_times_shim.c.
"""
import argparse
import os
import shlex
import statistics
import subprocess
import sys
import tempfile
import time

TICKS = os.sysconf("SC_CLK_TCK")
HERE = os.path.dirname(os.path.abspath(__file__))

TO_CLASSIC = "tap 85 371\nwait 1\ntap 85 371\n"  # new game, then Classic
PLAY = "tap 774 87\n"  # the Classic start menu's play button
TO_DISCOVER = "tap 85 371\nwait 2\ntap 85 306\n"  # new game, then Discover
MEDIUM = "tap 480 270\n"  # the difficulty menu's medium
MENU = "tap 186 87\n"  # the Classic start menu's menu button
DISCOVER_MENU = "tap 480 155\n"  # the difficulty menu's menu button

# Each game opened twice from a settled title (the new-game menu still for a second), back to the
# title in between. The pictures come in bursts: the title's first moves, the new-game menu, the
# opening (a press, the 1 s fade, the board's first moves), the way back, the menu again, the
# second opening.
SETTLED_TO_CLASSIC = "tap 85 371\nwait 2\ntap 85 371\n"
OPENINGS = [
    ("Classic", "wait 3\n" + SETTLED_TO_CLASSIC + "wait 3\n" + MENU + "wait 3\n"
     + SETTLED_TO_CLASSIC + "wait 3\n"),
    ("Discover", "wait 3\n" + TO_DISCOVER + "wait 3\n" + DISCOVER_MENU + "wait 3\n" + TO_DISCOVER
     + "wait 3\n"),
]
OPENING_BURSTS = (2, 5)
# Pictures further apart than this belong to different bursts; an opening is timed over its
# burst's first seconds.
BURST_QUIET_S = 0.25
OPENING_S = 1.3
# A gap this long or longer passed one frame at 60 a second (16.7 ms, and a little for the clock).
ONE_FRAME_MS = 17.0

# (name, script, sampled from, to: wall seconds after start)
SCENES = [
    ("settled title", "wait 15\n", (5, 14)),
    ("Classic in play", "wait 3\n" + TO_CLASSIC + "wait 2\n" + PLAY + "wait 13\n", (9, 18)),
    ("Discover in play", "wait 3\n" + TO_DISCOVER + "wait 1.5\n" + MEDIUM + "wait 14\n", (10, 19)),
    ("review of the words, still", "wait 3\n" + TO_CLASSIC + "wait 2\n" + PLAY + "wait 1\n"
     + "tap 20 520\nwait 1\ntap 480 90\nwait 12\n", (13, 19)),
]


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def resident_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def build_shim(folder, name="texture_count_shim"):
    shim = os.path.join(folder, name + ".so")
    cflags = subprocess.run(["pkg-config", "--cflags", "sdl2"], capture_output=True, text=True,
                            check=True).stdout.split()
    subprocess.run(["cc", "-shared", "-fPIC", "-O2", *cflags, "-o", shim,
                    os.path.join(HERE, name + ".c"), "-ldl"], check=True)
    return shim


def picture_gaps(log):
    """(time, gap ms) of each picture in a present_times_shim log: the time since the picture
    before, what a player sees as the wait for it (a frame loop that waits before reading the
    events and one that waits after are timed alike)."""
    gaps, last = [], None
    with open(log) as f:
        for line in f:
            kind, t = line.split()
            if kind != "P":
                continue
            t = float(t)
            if last is not None:
                gaps.append((t, 1000 * (t - last)))
            last = t
    return gaps


def opening_gaps(game, extra, script, shim):
    """For each opening of the script: (longest gap, median gap, gaps over one frame) in ms over
    its first seconds; None when the pictures did not come in the bursts expected."""
    with tempfile.TemporaryDirectory() as data:
        log = os.path.join(data, "presents.log")
        env = dict(os.environ, QUIBLOFTLY_DATA_DIR=data, SDL_AUDIODRIVER="dummy",
                   LD_PRELOAD=shim, QUIB_PRESENT_LOG=log)
        subprocess.run([game, *extra, "--seed", "1", "--script", "-"], env=env,
                       input=script + "quit\n", text=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        gaps = picture_gaps(log) if os.path.exists(log) else []
    bursts = []
    for t, gap in gaps:
        if not bursts or t - bursts[-1][-1][0] > BURST_QUIET_S:
            bursts.append([])
        bursts[-1].append((t, gap))
    if len(bursts) < max(OPENING_BURSTS) + 1:
        return None
    result = []
    for b in OPENING_BURSTS:
        start = bursts[b][0][0]
        # The first picture is the pressed button, after a still title: no gap to wait through.
        timed = [g for t, g in bursts[b][1:] if t - start <= OPENING_S]
        result.append((max(timed), statistics.median(timed),
                       sum(1 for g in timed if g >= ONE_FRAME_MS)))
    return result


def openings(games, extra, runs):
    with tempfile.TemporaryDirectory() as tools:
        shim = build_shim(tools, "present_times_shim")
        for name, script in OPENINGS:
            results = {g: [[], [], [], [], [], []] for g in games}
            for _ in range(runs):
                for g in games:
                    found = opening_gaps(g, extra, script, shim)
                    if found is None:
                        print(f"  {g}: opening {name}, the pictures came in unexpected bursts")
                        continue
                    for i, (longest, median, over) in enumerate(found):
                        results[g][2 * i].append(longest)
                        results[g][2 * i + 1].append(median)
                        results[g][4 + i].append(over)
            print(f"opening {name}, gaps between pictures ms (min / median / max of {runs}):")
            for g in games:
                r = results[g]
                if not r[0]:
                    continue
                print(f"  {g}: first: longest {spread(r[0])}, ordinary {spread(r[1])}, "
                      f"gaps of {ONE_FRAME_MS:g} ms or more {spread(r[4])}; "
                      f"later: longest {spread(r[2])}, ordinary {spread(r[3])}, "
                      f"gaps of {ONE_FRAME_MS:g} ms or more {spread(r[5])}")


def run(game, extra, script, data_dir, shim=None, sample=None):
    """Runs the game on `script`. With sample=(from_s, to_s): the share of one core used between
    those wall-clock seconds after start, the textures made per second then and the resident
    memory at the end of it. Returns (figures or None, --stats report)."""
    env = dict(os.environ, QUIBLOFTLY_DATA_DIR=data_dir, SDL_AUDIODRIVER="dummy")
    log = None
    if shim:
        log = os.path.join(data_dir, "textures.log")
        env.update(LD_PRELOAD=shim, QUIB_TEXTURE_LOG=log)
    start = time.monotonic()
    p = subprocess.Popen([game, *extra, "--seed", "1", "--stats", "--script", "-"], env=env,
                         stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                         text=True)
    p.stdin.write(script + "quit\n")
    p.stdin.close()
    figures = None
    if sample:
        time.sleep(max(0, sample[0] - (time.monotonic() - start)))
        c0, t0 = cpu_seconds(p.pid), time.monotonic()
        time.sleep(max(0, sample[1] - (time.monotonic() - start)))
        c1, t1 = cpu_seconds(p.pid), time.monotonic()
        rss = resident_mib(p.pid)
        figures = {"cpu %": 100 * (c1 - c0) / (t1 - t0), "memory MiB": rss}
    report = p.stderr.read()
    p.wait()
    if figures is not None and log:
        made = 0
        if os.path.exists(log):
            with open(log) as f:
                made = sum(1 for line in f if t0 <= float(line.split()[0]) <= t1)
            os.remove(log)
        figures["textures/s"] = made / (t1 - t0)
    return figures, report


ASSETS = os.path.join(HERE, "..", "build", "assets")

# Classic opened from a settled title (its 1 s fade timed), then its game played.
FADE_AT_S = 5.0
FADE_AND_PLAY = ("wait 3\n" + SETTLED_TO_CLASSIC + "wait 2\n" + PLAY + "wait 11\n", (9.5, 17.5))

# Every screen in one run: (name, script that leads there). Each is sampled for a few seconds
# from the moment the game prints its scene there (a dump), whatever the frames took before.
SCREENS = [
    ("title", "wait 4\n"),
    ("new-game menu", "tap 85 371\nwait 1.5\n"),
    ("high scores", "tap 85 245\nwait 1.5\ntap 85 310\nwait 1.5\n"),
    ("options", "key Escape\nwait 1.5\ntap 85 245\nwait 1.5\n"),
    ("Classic start menu", "key Escape\nwait 1.5\n" + SETTLED_TO_CLASSIC + "wait 2.5\n"),
    ("Classic in play", PLAY + "wait 1\n"),
    ("pause", "tap 20 520\nwait 1\n"),
    ("review", "tap 480 90\nwait 1\n"),
    ("game over", "tap 480 90\nwait 0.5\ntap 774 87\nwait 14\n"),
    ("Discover in play", MENU + "wait 2\n" + TO_DISCOVER + "wait 1.5\n" + MEDIUM + "wait 3\n"),
]
SCREEN_S = 3


class Sampler:
    """Processor seconds of a process, read every 20 ms in a thread, to take any stretch later."""

    def __init__(self, pid):
        import threading
        self.pid, self.points, self.done = pid, [], False
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def _run(self):
        while not self.done:
            try:
                self.points.append((time.monotonic(), cpu_seconds(self.pid)))
            except OSError:
                return
            time.sleep(0.02)

    def share(self, t0, t1):
        inside = [p for p in self.points if t0 <= p[0] <= t1]
        if len(inside) < 2:
            return float("nan")
        (a, ca), (b, cb) = inside[0], inside[-1]
        return 100 * (cb - ca) / (b - a)

    def stop(self):
        self.done = True
        self.thread.join()


def wakeups(pid):
    """Context switches so far: of every thread, and of the main thread."""
    total = main = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                n = sum(int(line.split()[1]) for line in f if "ctxt_switches" in line)
        except OSError:
            continue
        total += n
        if int(task) == pid:
            main = n
    return total, main


def mapped_memory(pid):
    """Resident and proportional MiB by what is mapped."""
    groups = {}
    kind = "other"
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            first = line.split()[0]
            if "-" in first and not first.endswith(":"):
                fields = line.split()
                name = fields[5] if len(fields) > 5 else ""
                if any(m in name for m in ("LLVM", "/dri/", "gallium", "GLX_mesa", "glapi",
                                           "libGL", "libEGL", "libgbm", "libdrm")):
                    kind = "Mesa"
                elif name in ("", "[heap]") or name.startswith("[anon"):
                    kind = "heap and anonymous"
                elif "quibloftly" in os.path.basename(name) or "yardstick" in name:
                    kind = "the program"
                elif ".so" in name:
                    kind = "other libraries"
                else:
                    kind = "other"
            elif first in ("Rss:", "Pss:"):
                g = groups.setdefault(kind, [0.0, 0.0])
                g[0 if first == "Rss:" else 1] += int(line.split()[1]) / 1024
    return groups


def build_yardstick(folder):
    exe = os.path.join(folder, "yardstick")
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "SDL2_ttf", "SDL2_image", "sdl2"],
                           capture_output=True, text=True, check=True).stdout.split()
    subprocess.run(["cc", "-O2", "-o", exe, os.path.join(HERE, "yardstick.c"), *flags],
                   check=True)
    return exe


def yardstick_share(exe, size, mode, seconds, sample):
    """Share of a core the yardstick used over `sample` (from, to) seconds of its run, and the
    pictures it sent a second then."""
    p = subprocess.Popen([exe, size, str(seconds), mode, ASSETS])
    start = time.monotonic()
    time.sleep(sample[0])
    c0, t0 = cpu_seconds(p.pid), time.monotonic()
    time.sleep(sample[1] - sample[0])
    c1, t1 = cpu_seconds(p.pid), time.monotonic()
    p.wait()
    del start
    return 100 * (c1 - c0) / (t1 - t0)


def size_figures(games, extra, sizes, runs):
    """Fade into Classic and Classic in play at each frame size, with the yardsticks."""
    with tempfile.TemporaryDirectory() as tools:
        shim = build_shim(tools, "present_times_shim")
        yardstick = build_yardstick(tools)
        for size in sizes:
            results = {g: {} for g in games + ["yardstick"]}
            for _ in range(runs):
                for g in games:
                    with tempfile.TemporaryDirectory() as data:
                        log = os.path.join(data, "presents.log")
                        env = dict(os.environ, QUIBLOFTLY_DATA_DIR=data, SDL_AUDIODRIVER="dummy",
                                   LD_PRELOAD=shim, QUIB_PRESENT_LOG=log)
                        p = subprocess.Popen([g, *extra, "--frame", size, "--seed", "1",
                                              "--script", "-"], env=env, stdin=subprocess.PIPE,
                                             stdout=subprocess.DEVNULL,
                                             stderr=subprocess.DEVNULL, text=True)
                        start = time.monotonic()
                        sampler = Sampler(p.pid)
                        p.stdin.write(FADE_AND_PLAY[0] + "quit\n")
                        p.stdin.close()
                        p.wait()
                        sampler.stop()
                        presents = []
                        with open(log) as f:
                            presents = [float(t) for k, t in (line.split() for line in f)
                                        if k == "P"]
                    # The fade: the first burst of pictures lasting a second or more after the
                    # still new-game menu (the press before it is a short one); it ends with it.
                    after = [t for t in presents if t - start > FADE_AT_S - 1]
                    bursts = []
                    for t in after:
                        if not bursts or t - bursts[-1][-1] > BURST_QUIET_S:
                            bursts.append([])
                        bursts[-1].append(t)
                    fade = next((b[0] for b in bursts if b[-1] - b[0] >= 0.9), None)
                    r = results[g]
                    if fade is not None:
                        shown = sum(1 for t in presents if fade < t <= fade + 1.0)
                        r.setdefault("fade pictures/s", []).append(shown)
                        r.setdefault("fade cpu %", []).append(sampler.share(fade, fade + 1.0))
                    play = FADE_AND_PLAY[1]
                    r.setdefault("play cpu %", []).append(
                        sampler.share(start + play[0], start + play[1]))
                y = results["yardstick"]
                y.setdefault("fade cpu %", []).append(
                    yardstick_share(yardstick, size, "fade", 4, (1, 3.5)))
                y.setdefault("play cpu %", []).append(
                    yardstick_share(yardstick, size, "clock", 6, (1, 5.5)))
            print(f"{size} (min / median / max of {runs}):")
            for g, r in results.items():
                line = "; ".join(f"{k} {spread(v)}" for k, v in r.items())
                print(f"  {g}: {line}")


def screen_figures(games, extra, runs):
    """Textures a second on every screen, wakeups and memory by mapping."""
    with tempfile.TemporaryDirectory() as tools:
        shim = build_shim(tools)
        yardstick = build_yardstick(tools)
        textures = {g: {} for g in games}
        wakes = {g: {} for g in games + ["yardstick"]}
        memory = {g: {} for g in games}
        script = "".join(lead + "dump -\n" + f"wait {SCREEN_S}\n" for _, lead in SCREENS)
        for _ in range(runs):
            for g in games:
                with tempfile.TemporaryDirectory() as data:
                    log = os.path.join(data, "textures.log")
                    env = dict(os.environ, QUIBLOFTLY_DATA_DIR=data, SDL_AUDIODRIVER="dummy",
                               LD_PRELOAD=shim, QUIB_TEXTURE_LOG=log)
                    p = subprocess.Popen([g, *extra, "--seed", "1", "--script", "-"], env=env,
                                         stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                         stderr=subprocess.DEVNULL, text=True)
                    p.stdin.write(script + "quit\n")
                    p.stdin.close()
                    windows = []
                    for name, _ in SCREENS:
                        if not p.stdout.readline():
                            break
                        t0 = time.monotonic()
                        windows.append((name, t0 + 0.1, t0 + SCREEN_S - 0.1))
                        if name in ("title", "Classic in play"):
                            key = "still title" if name == "title" else "in play"
                            time.sleep(0.3)
                            w0, s0 = wakeups(p.pid), time.monotonic()
                            time.sleep(2)
                            w1, s1 = wakeups(p.pid), time.monotonic()
                            wakes[g].setdefault(key + ", all threads", []).append(
                                (w1[0] - w0[0]) / (s1 - s0))
                            wakes[g].setdefault(key + ", main thread", []).append(
                                (w1[1] - w0[1]) / (s1 - s0))
                            for kind, (rss, pss) in mapped_memory(p.pid).items():
                                m = memory[g].setdefault(key, {})
                                m.setdefault(kind, ([], []))
                                m[kind][0].append(rss)
                                m[kind][1].append(pss)
                    p.stdout.read()
                    p.wait()
                    made = []
                    if os.path.exists(log):
                        with open(log) as f:
                            made = [float(line.split()[0]) for line in f]
                    for name, t0, t1 in windows:
                        n = sum(1 for t in made if t0 <= t <= t1)
                        textures[g].setdefault(name, []).append(n / (t1 - t0))
            for mode, key in (("still", "still title"), ("clock", "in play")):
                q = subprocess.Popen([yardstick, "1280x720", "5", mode, ASSETS])
                time.sleep(1.5)
                w0, t0 = wakeups(q.pid), time.monotonic()
                time.sleep(2)
                w1, t1 = wakeups(q.pid), time.monotonic()
                q.wait()
                wakes["yardstick"].setdefault(key + ", all threads", []).append(
                    (w1[0] - w0[0]) / (t1 - t0))
        print(f"textures made a second (min / median / max of {runs}):")
        for name, _ in SCREENS:
            print(f"  {name}:")
            for g in games:
                if name in textures[g]:
                    print(f"    {g}: {spread(textures[g][name])}")
        print(f"wakeups a second (min / median / max of {runs}):")
        for g, r in wakes.items():
            for k, v in r.items():
                print(f"  {g}: {k} {spread(v)}")
        print(f"memory MiB by mapping, resident and proportional (median of {runs}):")
        for g in games:
            for key, kinds in memory[g].items():
                total_r = sum(statistics.median(v[0]) for v in kinds.values())
                total_p = sum(statistics.median(v[1]) for v in kinds.values())
                parts = ", ".join(f"{k} {statistics.median(v[0]):.1f} / "
                                  f"{statistics.median(v[1]):.1f}"
                                  for k, v in sorted(kinds.items()))
                print(f"  {g}: {key}: {total_r:.1f} / {total_p:.1f} ({parts})")


def spread(values):
    return f"{min(values):7.1f} / {statistics.median(values):7.1f} / {max(values):7.1f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("game", nargs="?", default="build/bin/quibloftly")
    parser.add_argument("--vs", action="append", default=[],
                        help="another game to run in turn with the first (may be repeated)")
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--args", default="", help="options given to both games")
    parser.add_argument("--no-openings", action="store_true", help="leave out the --stats reports")
    parser.add_argument("--openings", type=int, metavar="RUNS",
                        help="only the gaps opening Classic and Discover, over RUNS runs")
    parser.add_argument("--sizes", help="only the fade and play at these frame sizes (WxH,...)")
    parser.add_argument("--screens", action="store_true",
                        help="only textures on every screen, wakeups and memory by mapping")
    a = parser.parse_args()
    games = [a.game] + a.vs
    extra = shlex.split(a.args)
    if a.sizes:
        size_figures(games, extra, a.sizes.split(","), a.runs)
        return
    if a.screens:
        screen_figures(games, extra, a.runs)
        return
    if a.openings:
        openings(games, extra, a.openings)
        return
    with tempfile.TemporaryDirectory() as tools:
        shim = build_shim(tools)
        for name, script, window in SCENES:
            results = {g: {} for g in games}
            for _ in range(a.runs):
                for g in games:
                    with tempfile.TemporaryDirectory() as data:
                        figures, _ = run(g, extra, script, data, shim, window)
                    for k, v in figures.items():
                        results[g].setdefault(k, []).append(v)
            print(f"{name} (min / median / max of {a.runs}):")
            for g in games:
                line = "; ".join(f"{k} {spread(v)}" for k, v in results[g].items())
                print(f"  {g}: {line}")
    if a.no_openings:
        return
    game = games[0]
    with tempfile.TemporaryDirectory() as data:
        script = "wait 3\n" + TO_CLASSIC + "wait 3\n" + MENU + "wait 3\n" + TO_CLASSIC + "wait 3\n"
        _, report = run(game, extra, script, data)
        print("opening Classic twice, fresh data folder (openings near 4 s and 11 s):")
        print(report, end="")
        _, report = run(game, extra, script, data)
        print("the same, database already installed:")
        print(report, end="")
    with tempfile.TemporaryDirectory() as data:
        script = "wait 3\n" + TO_DISCOVER + "wait 1.5\n" + MEDIUM + "wait 4\n"
        _, report = run(game, extra, script, data)
        print("opening Discover near 5.5 s, a medium game near 7 s, fresh data folder:")
        print(report, end="")


if __name__ == "__main__":
    sys.exit(main())
