#!/usr/bin/env python3
"""The browser's storage of the player's files, in headless Chromium (scripts/web-check.sh runs
every check):
  web_storage.py two-tabs URL DB     a second tab, opened while the first plays, says the game is
                                     open elsewhere and saves nothing; the first one's record is
                                     what a third tab finds
  web_storage.py small-quota URL     with the quota used up a write fails: one line, the game over
                                     says the records could not be saved, and once there is room
                                     again the retried write keeps the record
  web_storage.py refused URL         storage refused three ways (no IndexedDB, the database does
                                     not open, every write fails later): the title or the game over
                                     tells the player, and the game plays
URL is a held test page of the game that has started (…&hold=1&script=wait%200).
"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from web_browser import (STATUS, TO_CLASSIC, Browser, classic_word_by_keys,  # noqa: E402
                         dump, labels, run_script)

WIDTH, HEIGHT = 1280, 720
SETTINGS = "FS.readFile('/data/settings.txt', {encoding: 'utf8'})"
HIGH_SCORE = "quiboftly_classic_high_score"
BEST_TIME = "quiboftly_classic_best_time"
NOT_SAVING = "Settings and records cannot be saved in this run"
ELSEWHERE = "The game is open in another tab: this one saves nothing"
NOT_SAVED = "Records could not be saved!"
SAVED = "New records!"
# The storage has answered the latest save, well or badly.
ANSWERED = "!Module.quibSyncing || Module.quibStorageFailures > 0"


class Tab:
    """A tab of its own in a browser; `with tab:` sends the browser's calls to it."""

    def __init__(self, browser, url, setup=None):
        self.browser = browser
        self.target = browser.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = browser.call("Target.attachToTarget", targetId=self.target,
                                    flatten=True)["sessionId"]
        with self:
            browser.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                         deviceScaleFactor=1, mobile=False)
            browser.call("Page.enable")
            browser.call("Runtime.enable")
            if setup:
                browser.call("Page.addScriptToEvaluateOnNewDocument", source=setup)
            browser.open(url)
            if browser.wait_for(STATUS) != "held":
                raise RuntimeError(f"the page did not start; console: {browser.console[-5:]}")

    def __enter__(self):
        self.saved_session = self.browser.session
        self.browser.session = self.session
        # A hidden tab's game waits in the background, as a player's would.
        self.browser.call("Page.bringToFront")
        return self.browser

    def __exit__(self, *_):
        self.browser.session = self.saved_session

    def close(self):
        self.browser.call("Target.closeTarget", targetId=self.target)


def record(settings, key):
    for line in settings.splitlines():
        if line.startswith(key + " "):
            return int(line.split()[-1])
    return 0


def game_over_line(browser):
    """Plays a Classic game from the title to its end; the game-over menu's line about the records
    once the storage has answered."""
    run_script(browser, TO_CLASSIC + "wait 30\n")
    return saved_line(browser)


def saved_line(browser):
    browser.wait_for(ANSWERED, 30)
    # The menu looks for the answer four times a second.
    run_script(browser, "wait 0.3\n")
    shown = [t for t in labels(dump(browser)) if t in (SAVED, NOT_SAVED)]
    return shown[0] if shown else None


def two_tabs(url, database):
    """As the issue saw it: tab A plays a record; tab B, opened before it, starts a game; a third
    tab must still find A's record."""
    profile = tempfile.mkdtemp(prefix="quibloftly-chromium.")
    try:
        browser = Browser(WIDTH, HEIGHT, profile)
        try:
            a = Tab(browser, url)
            b = Tab(browser, url)
            with b:
                title_b = labels(dump(browser))
                if ELSEWHERE not in title_b:
                    raise RuntimeError(f"the second tab does not say the game is open elsewhere: "
                                       f"{title_b}")
            with a:
                if ELSEWHERE in labels(dump(browser)) or NOT_SAVING in labels(dump(browser)):
                    raise RuntimeError("the first tab says it does not save")
                word, scored = classic_word_by_keys(browser, database)
                line = game_over_line(browser)
                browser.wait_for("!Module.quibSyncing && Module.quibSyncCount > 0")
                score = record(browser.evaluate(SETTINGS), HIGH_SCORE)
            print(f"tab A: {word.upper()} scored {scored}, record {score}, game over says {line!r}")
            if not scored or score <= 0 or line != SAVED:
                raise RuntimeError("tab A did not play a kept record")
            with b:
                line_b = game_over_line(browser)
                synced_b = browser.evaluate("Module.quibSyncCount || 0")
            print(f"tab B: game over says {line_b!r}, saves written {synced_b}")
            if line_b != NOT_SAVED or synced_b:
                raise RuntimeError("the second tab saved, or did not say it could not")
            b.close()
            a.close()
            c = Tab(browser, url)
            with c:
                kept = browser.evaluate(SETTINGS)
                title_c = labels(dump(browser))
            print(f"tab C, after A and B closed: high score {record(kept, HIGH_SCORE)}")
            if record(kept, HIGH_SCORE) != score or ELSEWHERE in title_c:
                raise RuntimeError(f"tab A's record {score} was lost: {kept!r}")
        finally:
            browser.close()
    finally:
        shutil.rmtree(profile, ignore_errors=True)


# A full quota as the browser shows it: a write's transaction aborts with QuotaExceededError (its
# requests raise no error of their own). Chromium's own quota override did not take effect here,
# so the page's writes meet the quota while `quibTestQuotaFull` is set.
FULL_QUOTA = """(function() {
  var transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function(names, mode) {
    var tx = transaction.apply(this, arguments);
    if (mode === 'readwrite' && window.quibTestQuotaFull) {
      Object.defineProperty(tx, 'error', {
        value: new DOMException('the quota of the test is used up', 'QuotaExceededError')});
      Promise.resolve().then(function() { tx.abort(); });
    }
    return tx;
  };
})();"""


def small_quota(url):
    failure = "cannot save to the browser's storage"
    profile = tempfile.mkdtemp(prefix="quibloftly-chromium.")
    try:
        browser = Browser(WIDTH, HEIGHT, profile)
        try:
            tab = Tab(browser, url, FULL_QUOTA)
            with tab:
                browser.wait_for("!Module.quibSyncing && Module.quibSyncCount > 0")
                browser.evaluate("window.quibTestQuotaFull = true")
                line = game_over_line(browser)
                failures = browser.wait_for("Module.quibStorageFailures", 30)
                # A retry or two, still said once.
                browser.wait_for(f"Module.quibStorageFailures > {failures}", 30)
                said = [m for m in browser.console if failure in m]
                print(f"quota used up: game over says {line!r}; failed writes "
                      f"{browser.evaluate('Module.quibStorageFailures')}, said {len(said)} time(s)")
                if line != NOT_SAVED or len(said) != 1:
                    raise RuntimeError(f"the failure was not told once: {browser.console[-8:]}")
                browser.evaluate("window.quibTestQuotaFull = false")
                browser.wait_for("!Module.quibSyncing", 45)
                line = saved_line(browser)
                again = [m for m in browser.console if "works again" in m]
                best = record(browser.evaluate(SETTINGS), BEST_TIME)
            print(f"space again: the retried write kept best time {best}; game over now says "
                  f"{line!r}; {again}")
            if not again or best <= 0 or line != SAVED:
                raise RuntimeError("the retried write did not keep the record")
            tab.close()
            tab = Tab(browser, url)
            with tab:
                kept = record(browser.evaluate(SETTINGS), BEST_TIME)
            print(f"opened again: best time {kept}")
            if kept != best:
                raise RuntimeError("the record did not reach the storage")
        finally:
            browser.close()
    finally:
        shutil.rmtree(profile, ignore_errors=True)


REFUSALS = [
    ("no IndexedDB",
     "Object.defineProperty(window, 'indexedDB', "
     "{get() { throw new DOMException('refused by the test', 'SecurityError'); }});", True),
    ("the database does not open",
     "IDBFactory.prototype.open = function() {"
     " var r = {error: new DOMException('refused by the test', 'InvalidStateError')};"
     " setTimeout(function() { if (r.onerror) r.onerror({}); }, 0); return r; };", True),
    ("every write fails later",
     "IDBObjectStore.prototype.put = function() {"
     " throw new DOMException('refused by the test', 'QuotaExceededError'); };", False),
]


def refused(url):
    for what, setup, told_on_title in REFUSALS:
        browser = Browser(WIDTH, HEIGHT)
        try:
            tab = Tab(browser, url, setup)
            with tab:
                browser.wait_for(ANSWERED, 30)
                title = labels(dump(browser))
                line = game_over_line(browser)
                lines = [m for m in browser.console if "refuses persistent storage" in m or
                         "cannot save to the browser's storage" in m]
            print(f"{what}: title {'tells' if NOT_SAVING in title else 'does not tell'}, "
                  f"game over says {line!r}; {len(lines)} line(s)")
            if (NOT_SAVING in title) != told_on_title or line != NOT_SAVED or len(lines) != 1:
                raise RuntimeError(f"{what}: not told as it should be: {title} {browser.console}")
        finally:
            browser.close()


def main():
    command, url = sys.argv[1], sys.argv[2]
    if command == "two-tabs":
        two_tabs(url, sys.argv[3])
    elif command == "small-quota":
        small_quota(url)
    elif command == "refused":
        refused(url)
    else:
        print(f"unknown command {command}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
