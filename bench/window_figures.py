#!/usr/bin/env python3
"""Figures of the windowed game on a display (a real one or Xvfb): processor use on a settled
title screen and on the Classic and Discover boards in play, sampled from /proc over a window of
wall time, and the --stats reports of opening Classic twice in one run (the first time on a fresh
data folder, then again with the database installed) and of opening Discover.

    Xvfb :99 -screen 0 1920x1080x24 &
    DISPLAY=:99 python3 bench/window_figures.py build/bin/quibloftly
"""
import os
import subprocess
import sys
import tempfile
import time

GAME = sys.argv[1] if len(sys.argv) > 1 else "build/bin/quibloftly"
TICKS = os.sysconf("SC_CLK_TCK")

TO_CLASSIC = "tap 85 371\nwait 1\ntap 85 371\n"  # new game, then Classic
PLAY = "tap 774 87\n"  # the Classic start menu's play button
TO_DISCOVER = "tap 85 371\nwait 2\ntap 85 306\n"  # new game, then Discover
MEDIUM = "tap 480 270\n"  # the difficulty menu's medium
MENU = "tap 186 87\n"  # the Classic start menu's menu button


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def run(script, data_dir, sample=None):
    """Runs the game on `script`; with sample=(from_s, to_s) returns the share of one core used
    between those wall-clock seconds after start. Returns (share, --stats report)."""
    env = dict(os.environ, QUIBLOFTLY_DATA_DIR=data_dir, SDL_AUDIODRIVER="dummy")
    start = time.monotonic()
    p = subprocess.Popen([GAME, "--seed", "1", "--stats", "--script", "-"], env=env,
                         stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                         text=True)
    p.stdin.write(script + "quit\n")
    p.stdin.close()
    share = None
    if sample:
        time.sleep(max(0, sample[0] - (time.monotonic() - start)))
        c0, t0 = cpu_seconds(p.pid), time.monotonic()
        time.sleep(max(0, sample[1] - (time.monotonic() - start)))
        c1, t1 = cpu_seconds(p.pid), time.monotonic()
        share = 100 * (c1 - c0) / (t1 - t0)
    report = p.stderr.read()
    p.wait()
    return share, report


def main():
    with tempfile.TemporaryDirectory() as data:
        share, _ = run("wait 15\n", data, (5, 14))
        print(f"settled title: {share:.1f} % of one core")
        share, _ = run("wait 3\n" + TO_CLASSIC + "wait 2\n" + PLAY + "wait 13\n", data, (9, 18))
        print(f"Classic in play: {share:.1f} % of one core")
        share, _ = run("wait 3\n" + TO_DISCOVER + "wait 1.5\n" + MEDIUM + "wait 14\n", data, (10, 19))
        print(f"Discover in play: {share:.1f} % of one core")
    with tempfile.TemporaryDirectory() as data:
        script = "wait 3\n" + TO_CLASSIC + "wait 3\n" + MENU + "wait 3\n" + TO_CLASSIC + "wait 3\n"
        _, report = run(script, data)
        print("opening Classic twice, fresh data folder (openings near 4 s and 11 s):")
        print(report, end="")
        _, report = run(script, data)
        print("the same, database already installed:")
        print(report, end="")
    with tempfile.TemporaryDirectory() as data:
        script = "wait 3\n" + TO_DISCOVER + "wait 1.5\n" + MEDIUM + "wait 4\n"
        _, report = run(script, data)
        print("opening Discover near 5.5 s, a medium game near 7 s, fresh data folder:")
        print(report, end="")


if __name__ == "__main__":
    main()
