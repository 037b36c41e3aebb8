#!/usr/bin/env python3
"""Lays out the browser build's page: the program, the assets in packages a screen shape needs, the
word database compressed beside them (the words and their meanings apart), the web app manifest
and the offline worker, and compressed copies of every file a server may send compressed.

Usage: web_pack.py PROGRAM_DIR ASSET_DIR PAGE_HTML OUT_DIR FILE_PACKAGER [SCREENSHOT_DIR]

  PROGRAM_DIR    where the browser build put quibloftly.js and quibloftly.wasm
  ASSET_DIR      the desktop build's assets (build/assets)
  PAGE_HTML      web/page.html, which becomes quibloftly.html
  FILE_PACKAGER  Emscripten's tools/file_packager.py
  SCREENSHOT_DIR pictures of the game (screenshot-*.png) for the manifest

OUT_DIR gets:
  quibloftly.html, quibloftly.js, quibloftly.wasm     the page and the program
  common.data/.js                                    fonts and sounds: every screen needs them
  art-1920x1080.data/.js, art-2048x1536.data/.js     one art folder each: the page loads one
  quibloftly-words.db.gz (and .db)                   the words, fetched after the first files
  quibloftly-meanings.db.gz (and .db)                their meanings, fetched after the words
  manifest.webmanifest, icon-*.png, screenshot-*.png installing to the home screen
  sw.js                                              keeps this build's files for offline play
  NAME.gz, NAME.br                                   the page, program and packages compressed
                                                     (gzip -9; Brotli when the brotli tool is
                                                     there), for a server that sends them with
                                                     Content-Encoding (scripts/web_serve.py does)

Prints each file's bytes, raw and compressed, and what the first picture needs.
"""
import base64
import glob
import gzip
import hashlib
import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile

ART_FOLDERS = ("1920x1080", "2048x1536")
DATABASE = "quibloftly.db"
# The first board needs only the words; a review needs the meanings, which come after them.
WORDS = "quibloftly-words.db"
MEANINGS = "quibloftly-meanings.db"
MEANINGS_TABLE = "definitions"
# For developers, not players: the picture of every picture.
LEFT_OUT = {"contact-sheet.png", DATABASE} | set(ART_FOLDERS)
ICON_SIZES = (64, 128, 192, 256, 512)
# Drawn for launchers that cut icons to their own shape (a circle, a rounded square).
MASKABLE_ICON = "icon-maskable-512.png"
# Sent compressed by a server that can: the text and the program, and the packages.
COMPRESSED = (".html", ".js", ".wasm", ".data", ".webmanifest")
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


def manifest(screenshots):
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
                   "purpose": "any"} for size in ICON_SIZES] +
                 [{"src": MASKABLE_ICON, "sizes": "512x512", "type": "image/png",
                   "purpose": "maskable"}],
        "screenshots": screenshots,
    }


SERVICE_WORKER = """// Keeps one build of the game for offline play. Each build has its own cache, filled whole and
// checked file by file against this build's digests before the build is used; a new build waits
// until no page of the old one is open, then the old cache goes. So a page never gets files of two
// builds.
//
// Of the art it keeps the package of this screen's shape (sw.js?art=FOLDER); a screen of the other
// shape fetches the other package once, and it is kept from then on.
const VERSION = %(version)s;
const FILES = %(files)s;
const CACHE = "quibloftly-" + VERSION;
const ART = new URL(self.location).searchParams.get("art") || "1920x1080";
const otherArt = (name) => name.startsWith("art-") && !name.startsWith("art-" + ART + ".");

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(
      Object.entries(FILES).filter(([name]) => !otherArt(name)).map(([name, integrity]) =>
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
  const name = new URL(request.url).pathname.split("/").pop();
  event.respondWith(caches.open(CACHE).then((cache) =>
      cache.match(request, {ignoreSearch: true}).then((kept) => {
        if (kept) return kept;
        if (!otherArt(name) || !FILES[name]) return fetch(request);
        return fetch(new Request(name, {integrity: FILES[name]})).then((response) => {
          if (response.ok) cache.put(name, response.clone());
          return response;
        });
      })));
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


def gzipped(data):
    return gzip.compress(data, 9, mtime=0)


def precompress(out_dir, names):
    """NAME.gz (and NAME.br with Debian's brotli tool) beside each file, stamped with its time: a
    server sends a compressed copy only while it is not older than the file."""
    brotli = shutil.which("brotli")
    for name in names:
        path = os.path.join(out_dir, name)
        with open(path, "rb") as f:
            data = f.read()
        with open(path + ".gz", "wb") as f:
            f.write(gzipped(data))
        if brotli:
            subprocess.run([brotli, "-q", "11", "-f", "-o", path + ".br", path], check=True)
        elif os.path.exists(path + ".br"):
            os.remove(path + ".br")
        stat = os.stat(path)
        for copy in (path + ".gz", path + ".br"):
            if os.path.exists(copy):
                os.utime(copy, ns=(stat.st_atime_ns, stat.st_mtime_ns))


def split_words(database, out_dir):
    """The words alone (what a board needs) and the meanings in a file of their own, each
    gzipped for the page and plain for a browser that cannot open gzip."""
    words_path, meanings_path = os.path.join(out_dir, WORDS), os.path.join(out_dir, MEANINGS)
    for path in (words_path, meanings_path):
        if os.path.exists(path):
            os.remove(path)
    shutil.copyfile(database, words_path)
    with sqlite3.connect(words_path) as db:
        tables = {row[0]: row[1] for row in db.execute(
            "SELECT name, sql FROM sqlite_master WHERE type = 'table'")}
        if MEANINGS_TABLE in tables:
            with sqlite3.connect(meanings_path) as meanings:
                meanings.execute(tables[MEANINGS_TABLE])
            db.execute("ATTACH DATABASE ? AS meanings", (meanings_path,))
            db.execute(f"INSERT INTO meanings.{MEANINGS_TABLE} SELECT * FROM {MEANINGS_TABLE}")
            db.commit()
            db.execute("DETACH DATABASE meanings")
            db.execute(f"DROP TABLE {MEANINGS_TABLE}")
            db.commit()
    with sqlite3.connect(words_path) as db:
        db.execute("VACUUM")
    names = [WORDS]
    if os.path.exists(meanings_path):
        with sqlite3.connect(meanings_path) as db:
            db.execute("VACUUM")
        names.append(MEANINGS)
    for name in names:
        with open(os.path.join(out_dir, name), "rb") as f:
            data = f.read()
        with open(os.path.join(out_dir, name + ".gz"), "wb") as f:
            f.write(gzipped(data))
    return names


def fill_page(page, out_dir, sizes):
    """quibloftly.html with the build's files and their sizes, for the page's progress and its
    check that no download was cut short."""
    with open(page) as f:
        text = f.read()
    build = json.dumps({"files": {name: {"size": size} for name, size in sorted(sizes.items())}})
    text, count = re.subn(r"/\*QUIB_BUILD\*/.*?/\*QUIB_BUILD_END\*/", lambda _: build, text,
                          flags=re.S)
    if count != 1:
        sys.exit("web_pack: the page has no /*QUIB_BUILD*/ ... /*QUIB_BUILD_END*/ place")
    with open(os.path.join(out_dir, "quibloftly.html"), "w") as f:
        f.write(text)


def offline_files(out_dir):
    """The files the offline worker keeps: everything a page plays with, none of the compressed
    copies (the worker keeps what the browser unpacked), the plain databases or screenshots."""
    kept = []
    for name in sorted(os.listdir(out_dir)):
        path = os.path.join(out_dir, name)
        if not os.path.isfile(path) or name == "sw.js" or name.endswith((".br",)):
            continue
        if name.endswith(".gz") and not name.endswith(".db.gz"):
            continue
        if name.endswith(".db") or name.startswith("screenshot-"):
            continue
        if name.endswith((".html", ".js", ".wasm", ".data", ".db.gz", ".webmanifest", ".png")):
            kept.append(name)
    return kept


def report(out_dir, names, first_picture, board):
    """Each file's bytes, raw and as a browser receives it from a server that compresses."""
    brotli = os.path.exists(os.path.join(out_dir, "quibloftly.wasm.br"))
    print(f"{'file':28} {'bytes':>10} {'gzip -9':>10} {'brotli':>10}  needed by")
    sums = {"first picture": [0, 0, 0], "a board": [0, 0, 0]}
    for name in names:
        path = os.path.join(out_dir, name)
        size = os.path.getsize(path)
        packed = [size, size]
        for i, ext in enumerate((".gz", ".br")):
            if os.path.exists(path + ext):
                packed[i] = os.path.getsize(path + ext)
        if not brotli:
            packed[1] = packed[0]
        need = ("first picture" if name in first_picture else
                "a board" if name in board else "")
        print(f"{name:28} {size:10} {packed[0]:10} {packed[1]:10}  {need}")
        for key, names_of in (("first picture", first_picture), ("a board", board)):
            if name in names_of or (key == "a board" and name in first_picture):
                for i, v in enumerate((size, *packed)):
                    sums[key][i] += v
    for key, (raw, gz, br) in sums.items():
        print(f"{'before ' + key + ' (1920x1080)':28} {raw:10} {gz:10} {br:10}")


def main():
    program_dir, asset_dir, page, out_dir, packager = sys.argv[1:6]
    screenshot_dir = sys.argv[6] if len(sys.argv) > 6 else None
    os.makedirs(out_dir, exist_ok=True)
    # What an older layout left behind would only be sent by mistake.
    for old in ["quibloftly.db", "quibloftly.db.gz"] + glob.glob(os.path.join(out_dir, "*.br")) + \
            glob.glob(os.path.join(out_dir, "screenshot-*.png")):
        path = os.path.join(out_dir, old)
        if os.path.exists(path):
            os.remove(path)
    for name in ("quibloftly.js", "quibloftly.wasm"):
        shutil.copyfile(os.path.join(program_dir, name), os.path.join(out_dir, name))

    with tempfile.TemporaryDirectory(prefix="quibloftly-pack.") as stage:
        common = os.path.join(stage, "common")
        shutil.copytree(asset_dir, common, ignore=lambda folder, names: (
            [n for n in names if n in LEFT_OUT] if os.path.samefile(folder, asset_dir) else []))
        package(packager, common, "/assets", out_dir, "common")
    for folder in ART_FOLDERS:
        package(packager, os.path.join(asset_dir, folder), f"/assets/{folder}", out_dir,
                f"art-{folder}")

    databases = split_words(os.path.join(asset_dir, DATABASE), out_dir)

    for size in ICON_SIZES:
        shutil.copyfile(os.path.join(asset_dir, "icons", f"quibloftly-{size}.png"),
                        os.path.join(out_dir, f"icon-{size}.png"))
    shutil.copyfile(os.path.join(asset_dir, "icons", "quibloftly-maskable-512.png"),
                    os.path.join(out_dir, MASKABLE_ICON))
    screenshots = []
    for path in sorted(glob.glob(os.path.join(screenshot_dir or "/nonexistent", "screenshot-*.png"))):
        name = os.path.basename(path)
        shutil.copyfile(path, os.path.join(out_dir, name))
        with open(path, "rb") as f:
            head = f.read(24)
        width, height = int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")
        # A wide one for desktops, and the same kind for phones (the game is landscape on both).
        shot = {"src": name, "sizes": f"{width}x{height}", "type": "image/png",
                "label": "Quibloftly! " + name[len("screenshot-"):-len(".png")].replace("-", " ")}
        screenshots.append({**shot, "form_factor": "wide"})
        screenshots.append(shot)
    with open(os.path.join(out_dir, "manifest.webmanifest"), "w") as f:
        json.dump(manifest(screenshots), f, indent=2)
        f.write("\n")

    program = ["quibloftly.js", "quibloftly.wasm", "common.js", "common.data"]
    sizes = {name: os.path.getsize(os.path.join(out_dir, name))
             for name in program + [f"art-{folder}.{ext}" for folder in ART_FOLDERS
                                    for ext in ("js", "data")] + [d + ".gz" for d in databases]}
    fill_page(page, out_dir, sizes)
    precompress(out_dir, [n for n in sorted(os.listdir(out_dir)) if n.endswith(COMPRESSED)])

    kept = offline_files(out_dir)
    version = write_service_worker(out_dir, kept)
    first_picture = {"quibloftly.html", "quibloftly.js", "quibloftly.wasm", "common.js",
                     "common.data", "art-1920x1080.js", "art-1920x1080.data"}
    report(out_dir, kept + ["sw.js"], first_picture, {WORDS + ".gz"})
    print(f"build {version}")


if __name__ == "__main__":
    main()
