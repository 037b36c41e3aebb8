#!/usr/bin/env python3
"""Drives headless Chromium over its DevTools pipe (no packages beyond Python's own): opens a page,
waits for what the page says, evaluates JavaScript, takes screenshots, reloads.

Used by scripts/web-check.sh:
  web_browser.py title URL OUT.png          the held title screen of a test run
  web_browser.py classic URL OUT_DIR        a scripted Classic word, the record after a reload
  web_browser.py first-frame URL            milliseconds from navigation to the first picture
"""
import base64
import json
import os
import shutil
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
        to_chrome_r, self.to_chrome = os.pipe()
        self.from_chrome, from_chrome_w = os.pipe()
        # Chromium reads commands on fd 3 and writes answers on fd 4.
        self.proc = subprocess.Popen(
            ["chromium", *flags, "about:blank"], stdin=subprocess.DEVNULL,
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


def title(url, out, width, height):
    browser = Browser(width, height)
    try:
        browser.open(url)
        status = browser.wait_for(STATUS)
        if status != "held":
            raise RuntimeError(f"the page says: {status}; console: {browser.console[-5:]}")
        browser.screenshot(out)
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


def main():
    command, url = sys.argv[1], sys.argv[2]
    width, height = int(os.environ.get("QUIB_FRAME_W", 1280)), int(os.environ.get("QUIB_FRAME_H", 720))
    if command == "title":
        title(url, sys.argv[3], width, height)
    elif command == "first-frame":
        first_frame(url, width, height)
    else:
        print(f"unknown command {command}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
