#!/usr/bin/env python3
"""Figures of the windowed game on a display (a real one or Xvfb): processor use, textures made
per second and memory on a settled title screen and on the Classic and Discover boards in play,
sampled from /proc over a window of wall time; and the --stats reports of opening Classic twice
in one run (the first time on a fresh data folder, then again with the database installed) and of
opening Discover. With --openings N, only this: over N runs, the longest gap between pictures while
Classic opens, and Discover, the first time in the process and the second, with the ordinary gap
of those frames (their median).

    Xvfb :99 -screen 0 1920x1080x24 &
    DISPLAY=:99 python3 bench/window_figures.py build/bin/quibloftly
    DISPLAY=:99 python3 bench/window_figures.py --runs 5 build/bin/quibloftly --vs old/quibloftly
    DISPLAY=:99 taskset -c 10-14 python3 bench/window_figures.py --openings 5 build/bin/quibloftly

With --vs the two games run in turn (A B A B ...), each figure printed for both as min / median /
max over the runs. --args passes options to both (--args=--renderer=gpu). Textures are counted by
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

# (name, script, sampled from, to: wall seconds after start)
SCENES = [
    ("settled title", "wait 15\n", (5, 14)),
    ("Classic in play", "wait 3\n" + TO_CLASSIC + "wait 2\n" + PLAY + "wait 13\n", (9, 18)),
    ("Discover in play", "wait 3\n" + TO_DISCOVER + "wait 1.5\n" + MEDIUM + "wait 14\n", (10, 19)),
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
    """(time, gap ms) of each picture in a present_times_shim log: from the end of the frame
    before (the moment the frame that showed it began reading events) to the picture."""
    gaps, frame_began = [], None
    with open(log) as f:
        for line in f:
            kind, t = line.split()
            t = float(t)
            if kind == "E":
                frame_began = t
            elif frame_began is not None:
                gaps.append((t, 1000 * (t - frame_began)))
                frame_began = None
    return gaps


def opening_gaps(game, extra, script, shim):
    """For each opening of the script: (longest gap, median gap) in ms over its first seconds;
    None when the pictures did not come in the bursts expected."""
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
        result.append((max(timed), statistics.median(timed)))
    return result


def openings(games, extra, runs):
    with tempfile.TemporaryDirectory() as tools:
        shim = build_shim(tools, "present_times_shim")
        for name, script in OPENINGS:
            results = {g: [[], [], [], []] for g in games}
            for _ in range(runs):
                for g in games:
                    found = opening_gaps(g, extra, script, shim)
                    if found is None:
                        print(f"  {g}: opening {name}, the pictures came in unexpected bursts")
                        continue
                    for i, (longest, median) in enumerate(found):
                        results[g][2 * i].append(longest)
                        results[g][2 * i + 1].append(median)
            print(f"opening {name}, gaps between pictures ms (min / median / max of {runs}):")
            for g in games:
                r = results[g]
                if not r[0]:
                    continue
                print(f"  {g}: first: longest {spread(r[0])}, ordinary {spread(r[1])}; "
                      f"later: longest {spread(r[2])}, ordinary {spread(r[3])}")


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


def spread(values):
    return f"{min(values):7.1f} / {statistics.median(values):7.1f} / {max(values):7.1f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("game", nargs="?", default="build/bin/quibloftly")
    parser.add_argument("--vs", help="a second game to run in turn with the first")
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--args", default="", help="options given to both games")
    parser.add_argument("--no-openings", action="store_true", help="leave out the --stats reports")
    parser.add_argument("--openings", type=int, metavar="RUNS",
                        help="only the gaps opening Classic and Discover, over RUNS runs")
    a = parser.parse_args()
    games = [a.game] + ([a.vs] if a.vs else [])
    extra = shlex.split(a.args)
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
