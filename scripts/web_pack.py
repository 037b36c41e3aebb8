#!/usr/bin/env python3
"""Lays out the browser build's page: the program, the assets in packages a screen shape needs, the
word database compressed beside them, the web app manifest and the offline worker.

Usage: web_pack.py PROGRAM_DIR ASSET_DIR PAGE_HTML OUT_DIR FILE_PACKAGER

  PROGRAM_DIR    where the browser build put quibloftly.js and quibloftly.wasm
  ASSET_DIR      the desktop build's assets (build/assets)
  PAGE_HTML      web/page.html, which becomes quibloftly.html
  FILE_PACKAGER  Emscripten's tools/file_packager.py

OUT_DIR gets:
  quibloftly.html, quibloftly.js, quibloftly.wasm     the page and the program
  common.data/.js                                    fonts and sounds: every screen needs them
  art-1920x1080.data/.js, art-2048x1536.data/.js     one art folder each: the page loads one
  quibloftly.db.gz (and quibloftly.db)               the words, fetched after the first picture
  manifest.webmanifest, icon-*.png                   installing to the home screen
  sw.js                                              keeps this build's files for offline play

Prints each file's bytes, raw and compressed, and what the first picture needs.
"""
import base64
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ART_FOLDERS = ("1920x1080", "2048x1536")
DATABASE = "quibloftly.db"
# For developers, not players: the picture of every picture.
LEFT_OUT = {"contact-sheet.png", DATABASE} | set(ART_FOLDERS)
ICON_SIZES = (64, 128, 256)
# The game's palette: the heads-up display's blue and the title screen's sky.
THEME_COLOUR = "#163549"
BACKGROUND_COLOUR = "#def1fc"


def package(packager, source, mount, out_dir, name):
    """One preloaded package of `source` mounted at `mount`, with a loader that is the same for
    the same files (the packager's random id replaced by one made from the data)."""
    data, loader = os.path.join(out_dir, name + ".data"), os.path.join(out_dir, name + ".js")
    # It reminds on every run of what the program's build already does.
    done = subprocess.run([sys.executable, packager, data, "--preload", f"{source}@{mount}",
                           f"--js-output={loader}", "--no-node"], capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"web_pack: packing {source} failed:\n{done.stdout}{done.stderr}")
    with open(data, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    stable = f"{digest[:8]}-{digest[8:12]}-{digest[12:16]}-{digest[16:20]}-{digest[20:32]}"
    with open(loader) as f:
        text = f.read()
    text = re.sub(r"[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}", stable, text)
    with open(loader, "w") as f:
        f.write(text)


def manifest():
    return {
        "name": "Quibloftly!",
        "short_name": "Quibloftly",
        "description": "A word game against the clock: spell words from sixteen lettered tiles.",
        "start_url": "quibloftly.html",
        "scope": "./",
        "id": "quibloftly.html",
        "display": "fullscreen",
        "orientation": "landscape",
        "theme_color": THEME_COLOUR,
        "background_color": BACKGROUND_COLOUR,
        "icons": [{"src": f"icon-{size}.png", "sizes": f"{size}x{size}", "type": "image/png",
                   "purpose": "any"} for size in ICON_SIZES],
    }


SERVICE_WORKER = """// Keeps one build of the game for offline play. Each build has its own cache, filled whole and
// checked file by file against this build's digests before the build is used; a new build waits
// until no page of the old one is open, then the old cache goes. So a page never gets files of two
// builds.
const VERSION = %(version)s;
const FILES = %(files)s;
const CACHE = "quibloftly-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(
      Object.entries(FILES).map(([name, integrity]) =>
          new Request(name, {cache: "no-cache", integrity})))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((keys) => Promise.all(
      keys.filter((key) => key.startsWith("quibloftly-") && key !== CACHE)
          .map((key) => caches.delete(key)))));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The page's address carries options (?seed=...): the kept page is the same page.
  event.respondWith(caches.open(CACHE)
      .then((cache) => cache.match(request, {ignoreSearch: true}))
      .then((kept) => kept || fetch(request)));
});
"""


def integrity(path):
    with open(path, "rb") as f:
        return "sha256-" + base64.b64encode(hashlib.sha256(f.read()).digest()).decode()


def write_service_worker(out_dir, files):
    """sw.js for the files in out_dir; its version is made from their contents."""
    digests = {name: integrity(os.path.join(out_dir, name)) for name in files}
    version = hashlib.sha256(json.dumps(digests, sort_keys=True).encode()).hexdigest()[:16]
    with open(os.path.join(out_dir, "sw.js"), "w") as f:
        f.write(SERVICE_WORKER % {"version": json.dumps(version),
                                  "files": json.dumps(digests, indent=2, sort_keys=True)})
    return version


def report(out_dir, names, first_picture):
    total = {"raw": 0, "gzip": 0}
    first = {"raw": 0, "gzip": 0}
    print(f"{'file':26} {'bytes':>10} {'gzip -9':>10}  first picture")
    for name in names:
        with open(os.path.join(out_dir, name), "rb") as f:
            data = f.read()
        packed = len(data) if name.endswith(".gz") else len(gzip.compress(data, 9, mtime=0))
        needed = name in first_picture
        print(f"{name:26} {len(data):10} {packed:10}  {'yes' if needed else ''}")
        total["raw"] += len(data)
        total["gzip"] += packed
        if needed:
            first["raw"] += len(data)
            first["gzip"] += packed
    print(f"{'first picture (1920x1080)':26} {first['raw']:10} {first['gzip']:10}")


def main():
    program_dir, asset_dir, page, out_dir, packager = sys.argv[1:6]
    os.makedirs(out_dir, exist_ok=True)
    for name in ("quibloftly.js", "quibloftly.wasm"):
        shutil.copyfile(os.path.join(program_dir, name), os.path.join(out_dir, name))
    shutil.copyfile(page, os.path.join(out_dir, "quibloftly.html"))

    with tempfile.TemporaryDirectory(prefix="quibloftly-pack.") as stage:
        common = os.path.join(stage, "common")
        shutil.copytree(asset_dir, common, ignore=lambda folder, names: (
            [n for n in names if n in LEFT_OUT] if os.path.samefile(folder, asset_dir) else []))
        package(packager, common, "/assets", out_dir, "common")
    for folder in ART_FOLDERS:
        package(packager, os.path.join(asset_dir, folder), f"/assets/{folder}", out_dir,
                f"art-{folder}")

    with open(os.path.join(asset_dir, DATABASE), "rb") as f:
        words = f.read()
    with open(os.path.join(out_dir, DATABASE + ".gz"), "wb") as f:
        f.write(gzip.compress(words, 9, mtime=0))
    # For a browser that cannot open gzip itself.
    shutil.copyfile(os.path.join(asset_dir, DATABASE), os.path.join(out_dir, DATABASE))

    for size in ICON_SIZES:
        shutil.copyfile(os.path.join(asset_dir, "icons", f"quibloftly-{size}.png"),
                        os.path.join(out_dir, f"icon-{size}.png"))
    with open(os.path.join(out_dir, "manifest.webmanifest"), "w") as f:
        json.dump(manifest(), f, indent=2)
        f.write("\n")

    kept = ["quibloftly.html", "quibloftly.js", "quibloftly.wasm", "common.js", "common.data"]
    for folder in ART_FOLDERS:
        kept += [f"art-{folder}.js", f"art-{folder}.data"]
    kept += [DATABASE + ".gz", "manifest.webmanifest"] + [f"icon-{s}.png" for s in ICON_SIZES]
    version = write_service_worker(out_dir, kept)
    first_picture = {"quibloftly.html", "quibloftly.js", "quibloftly.wasm", "common.js",
                     "common.data", "art-1920x1080.js", "art-1920x1080.data"}
    report(out_dir, kept + ["sw.js"], first_picture)
    print(f"build {version}")


if __name__ == "__main__":
    main()
