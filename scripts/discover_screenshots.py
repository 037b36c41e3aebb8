#!/usr/bin/env python3
"""Makes the Discover play screenshots in docs/screenshots/ headless and seeded, on 1280x720 and
2048x1536: a filled word flashed with warning faces (a valid other word) and with error faces (not
a word), a soft restart in progress, the game-over menu after a played game and its review of the
game's words (opened with W, the first word's whole meaning opened with a tap).

The game runs with --headless --seed N --script -, driven one command at a time through a pipe; the
driver reads the scene with `dump -`, sees the rack and the locked letters, and looks words up in the
game's own database to decide what to tap. The soft restart is shown on a smaller copy of the
database (every 20th word) so that a rack runs out of hidden words within a game. Re-run it after a
change to the art or the layout:

    python3 scripts/discover_screenshots.py [--build build] [--out docs/screenshots]
"""
import argparse
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

TILE_TAGS = range(100, 116)
PLACEHOLDER_TAG = 12787
SUBMIT, CLEAR, LOADING = 2000, 2001, 3000
MENU_NEW_GAME, MENU_DISCOVER = 2000, 2012
MEDIUM = 1002


class Game:
    """One headless game on a pipe."""

    def __init__(self, binary, frame, seed, data_dir):
        env = dict(os.environ, QUIBLOFTLY_DATA_DIR=data_dir + "/",
                   SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
        self.proc = subprocess.Popen(
            [binary, "--headless", "--seed", str(seed), "--frame", frame, "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=env)

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def wait(self, seconds):
        self.send("wait %g" % seconds)

    def tap(self, point):
        self.send("tap %g %g" % point)

    def screenshot(self, path):
        self.send("screenshot " + path)
        print("  " + path)

    def dump(self):
        self.send("dump -")
        line = self.proc.stdout.readline()
        if not line:
            sys.exit("the game ended early")
        return json.loads(line)

    def quit(self):
        self.send("quit")
        self.proc.stdin.close()
        if self.proc.wait() != 0:
            sys.exit("the game exited with status %d" % self.proc.returncode)


def nodes(tree):
    yield tree
    for child in tree["children"]:
        yield from nodes(child)


def layer(tree, kind):
    return next(n for n in tree["children"] if n["kind"] == kind)


def by_tag(parent, tag):
    return next((n for n in parent["children"] if n.get("tag") == tag), None)


def centre(node):
    x, y, w, h = node["box"]
    return (x + w / 2, y + h / 2)


class Board:
    """What the driver reads off a Discover board dump."""

    def __init__(self, tree):
        self.tree = tree
        self.board = layer(tree, "Discover")
        self.tiles = {n["tag"]: n for n in self.board["children"] if n.get("tag") in TILE_TAGS}
        self.slots = []
        i = 0
        while (p := by_tag(self.board, PLACEHOLDER_TAG + i)) is not None:
            self.slots.append(p)
            i += 1

    def rack(self):
        """Unplaced tiles (those at their rack row, below the slots) by letter."""
        slot_y = self.slots[0]["y"] if self.slots else 1e9
        free = {}
        for tag, tile in sorted(self.tiles.items()):
            if abs(tile["y"] - slot_y) > 1:
                free.setdefault(tile["image"][0].lower(), []).append(tag)
        return free

    def pattern(self):
        """The word's letters, '?' for a blank slot."""
        return "".join("?" if p["image"] == "tile_blank.png" else p["image"][0].lower()
                       for p in self.slots)

    def button(self, tag):
        return centre(by_tag(self.board, tag))


def candidates(db, pattern, rack_letters):
    """Words of the table that fit the pattern with the blanks taken from the rack."""
    letters = "".join(sorted(set(rack_letters)))
    glob = "".join("[" + letters + "]" if c == "?" else c for c in pattern)
    words = [r[0] for r in db.execute(
        "SELECT word FROM words WHERE length(word) = ? AND word GLOB ? ORDER BY word",
        (len(pattern), glob))]
    fit = []
    for word in words:
        pool = list(rack_letters)
        ok = True
        for c, p in zip(word, pattern):
            if p != "?":
                continue
            if c in pool:
                pool.remove(c)
            else:
                ok = False
        if ok:
            fit.append(word)
    return fit


def fill(game, board, word):
    """Taps rack tiles so that the blanks spell the word's letters, left to right; each tap waits
    for the tile's slide, which could otherwise pass over the next tile and take its tap."""
    free = board.rack()
    for c, p in zip(word, board.pattern()):
        if p == "?":
            game.tap(centre(board.tiles[free[c].pop(0)]))
            game.wait(0.25)
    game.wait(0.3)


def clear(game, board):
    game.tap(board.button(CLEAR))
    game.tap(board.button(CLEAR))
    game.wait(0.6)


def rack_string(board):
    return "".join(c * len(tags) for c, tags in board.rack().items())


def open_discover(game):
    game.wait(3)
    menu = layer(game.dump(), "MainMenu")
    game.tap(centre(by_tag(menu, MENU_NEW_GAME)))
    game.wait(2)
    menu = layer(game.dump(), "MainMenu")
    game.tap(centre(by_tag(menu, MENU_DISCOVER)))
    game.wait(1.5)
    board = Board(game.dump())
    game.tap(board.button(MEDIUM))
    wait_for_open_word(game)


def wait_for_open_word(game, limit=300):
    """Waits until the current word's placeholders are all in and the rack is home."""
    for _ in range(limit):
        game.wait(0.1)
        board = Board(game.dump())
        if board.slots and len(board.tiles) == 16 and all(
                p["opacity"] == 255 and p["scale"][0] < 1.0 for p in board.slots) and all(
                t["opacity"] == 255 for t in board.tiles.values()):
            game.wait(0.3)
            return Board(game.dump())
    sys.exit("no hidden word came")


def flashes(game, db, out, size):
    """A valid other word (warning faces), then a non-word (error faces)."""
    for _ in range(20):
        board = wait_for_open_word(game)
        pattern = board.pattern()
        words = candidates(db, pattern, rack_string(board))
        # Two candidates at least: one of them is the hidden word, another is not.
        if len(words) < 2:
            game.tap(board.button(SUBMIT))  # incomplete: nothing lost, try later words
            continue
        for word in words:
            fill(game, board, word)
            game.tap(board.button(SUBMIT))
            game.wait(0.07)
            if len(Board(game.dump()).slots) < len(pattern):
                break  # it was the hidden word: the next one comes
            game.wait(0.33)  # the shake ends
            after = Board(game.dump())
            if any(t["image"].endswith("_warning.png") for t in after.tiles.values()):
                game.screenshot(os.path.join(out, "discover-warning-%s.png" % size))
                clear(game, after)
                break
            clear(game, after)
            board = Board(game.dump())
        else:
            continue
        board = Board(game.dump())
        letters = rack_string(board)
        for start in range(len(letters)):
            guess = list(pattern)
            pool = list(letters[start:] + letters[:start])
            for i, c in enumerate(guess):
                if c == "?":
                    guess[i] = pool.pop(0)
            guess = "".join(guess)
            if not db.execute("SELECT 1 FROM words WHERE word = ?", (guess,)).fetchone():
                fill(game, board, guess)
                game.tap(board.button(SUBMIT))
                game.wait(0.4)
                game.screenshot(os.path.join(out, "discover-error-%s.png" % size))
                clear(game, Board(game.dump()))
                return
    sys.exit("no word to flash")


def solve(game, db, board):
    """Submits the words that fit until the hidden one is taken; True when it was."""
    pattern = board.pattern()
    for word in candidates(db, pattern, rack_string(board)):
        fill(game, board, word)
        game.tap(board.button(SUBMIT))
        # The hidden word's first placeholder has faded out and left by now, and the next word's
        # are not in yet; a flash only hides a placeholder a moment.
        game.wait(0.07)
        after = Board(game.dump())
        if len(after.slots) < len(pattern):
            return True
        clear(game, after)
        board = Board(game.dump())
    return False


def soft_restart(game, db, out, size):
    """Solves words until the rack is spent, and shows the rack sliding off."""
    homes = None
    for _ in range(60):
        board = wait_for_open_word(game)
        if homes is None:
            homes = min(t["x"] for t in board.tiles.values())
        if not solve(game, db, board):
            sys.exit("no word of the table fits " + board.pattern())
        for _ in range(40):
            game.wait(1 / 60)
            board = Board(game.dump())
            leaving = [t for t in board.tiles.values() if t["x"] < homes - 30]
            if not board.slots and len(leaving) >= 9 and len(board.tiles) == 16:
                game.screenshot(os.path.join(out, "discover-soft-restart-%s.png" % size))
                return
            if board.slots and not any(t["x"] < homes - 30 for t in board.tiles.values()) and \
                    all(p["opacity"] == 255 for p in board.slots):
                break
    sys.exit("no soft restart came")


def game_over(game, out, size):
    for _ in range(200):
        game.wait(1)
        overlay = layer(game.dump(), "DiscoverOverlay")
        if any(n.get("text") == "GAME OVER" for n in nodes(overlay)):
            game.wait(1.5)
            game.screenshot(os.path.join(out, "discover-gameover-%s.png" % size))
            return
    sys.exit("the game did not end")


def review(game, out, size):
    """The game-over menu's review of words, with the first hidden word's meaning open."""
    game.send("key W")
    game.wait(0.3)
    overlay = layer(game.dump(), "DiscoverOverlay")
    # Row 1 (the first word, under the heading) and its word label, placed in the row.
    row = next((n for n in nodes(overlay) if n.get("tag") == 5001), None)
    word = by_tag(row, 1) if row else None
    if word:
        x, y = centre(word)
        game.tap((x + row["box"][0], y + row["box"][1]))
        game.wait(0.3)
    game.screenshot(os.path.join(out, "discover-words-%s.png" % size))


def small_database(source, target):
    """About one word in twenty of the packaged database (chosen by their letters, so always the
    same ones), with its stamp, so the game takes it for its own copy."""
    shutil.copyfile(source, target)
    db = sqlite3.connect(target)
    db.execute("DELETE FROM words WHERE (unicode(word) * 31 + unicode(substr(word, 2)) * 7 + "
               "unicode(substr(word, -1)) + length(word)) % 20 != 0")
    db.commit()
    db.execute("VACUUM")
    db.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--out", default="docs/screenshots")
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()
    binary = os.path.join(args.build, "bin", "quibloftly")
    packaged = os.path.join(args.build, "assets", "quibloftly.db")
    os.makedirs(args.out, exist_ok=True)
    for frame in ("1280x720", "2048x1536"):
        print(frame)
        with tempfile.TemporaryDirectory() as data:
            game = Game(binary, frame, args.seed, data)
            open_discover(game)
            db = sqlite3.connect(os.path.join(data, "quibloftly.db"))
            flashes(game, db, args.out, frame)
            solve(game, db, wait_for_open_word(game))
            game_over(game, args.out, frame)
            review(game, args.out, frame)
            game.quit()
        with tempfile.TemporaryDirectory() as data:
            small_database(packaged, os.path.join(data, "quibloftly.db"))
            game = Game(binary, frame, args.seed, data)
            open_discover(game)
            db = sqlite3.connect(os.path.join(data, "quibloftly.db"))
            soft_restart(game, db, args.out, frame)
            game.quit()


if __name__ == "__main__":
    main()
