#!/usr/bin/env python3
"""Processor use of the browser build in headless Chromium (software WebGL, as on a machine
without a graphics card): all of the browser's processes together, sampled from /proc while the
title settles and while a Classic game is in play, for each way of drawing (the page's ?renderer=).

    bash scripts/web.sh
    python3 bench/web_figures.py build-web [--runs 3] [--renderers gpu,software]

Prints min / median / max over the runs, in % of one core.
"""
import argparse
import os
import statistics
import subprocess
import sys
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


def measure(url):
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
        play = share(browser, 8)
        return title, play
    finally:
        browser.close()


def spread(values):
    return f"{min(values):6.1f} / {statistics.median(values):6.1f} / {max(values):6.1f}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder", nargs="?", default="build-web")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--renderers", default="gpu,software")
    a = parser.parse_args()
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "..", "scripts", "web_serve.py"),
                               a.folder, "0"], stdout=subprocess.PIPE, text=True)
    try:
        page = server.stdout.readline().split()[4]
        results = {}
        for _ in range(a.runs):
            for r in a.renderers.split(","):
                title, play = measure(f"{page}?seed=1&frame=1280x720&fixed=1&renderer={r}")
                results.setdefault(r, ([], []))
                results[r][0].append(title)
                results[r][1].append(play)
        for r, (title, play) in results.items():
            print(f"renderer={r}: settled title {spread(title)} %; Classic in play {spread(play)} %"
                  f" (min / median / max of {a.runs})")
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
