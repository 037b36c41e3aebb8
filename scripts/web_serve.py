#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 for the browser build: the right types for .wasm and the manifest,
every file checked again at each load (a rebuilt game is what the next reload gets, and an
unchanged file is not sent twice), and a file's compressed copy beside it (NAME.br, NAME.gz) sent
in its place with Content-Encoding when the browser takes that encoding. A compressed copy older
than its file is never sent. Usage: web_serve.py FOLDER [PORT]; PORT 0 picks a free one. Prints
the address on its first line."""
import functools
import http.server
import os
import sys

# Preferred first: Brotli is the smaller.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The encodings an Accept-Encoding header takes (q=0 refuses one)."""
    taken = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = params.strip()
        if q.startswith("q=") and float(q[2:] or 0) == 0:
            continue
        taken.add(name.strip().lower())
    return taken


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream",
                      ".webmanifest": "application/manifest+json",
                      ".gz": "application/gzip", ".br": "application/octet-stream"}

    def compressed_copy(self, path):
        """(copy, encoding) to send for `path`, or None."""
        if not os.path.isfile(path):
            return None
        taken = accepted(self.headers.get("Accept-Encoding"))
        for encoding, ext in ENCODINGS:
            copy = path + ext
            if (encoding in taken or "*" in taken) and os.path.isfile(copy) and \
                    os.path.getmtime(copy) >= os.path.getmtime(path):
                return copy, encoding
        return None

    def send_head(self):
        path = self.translate_path(self.path)
        chosen = self.compressed_copy(path)
        if not chosen:
            self.encoding = None
            return super().send_head()
        copy, self.encoding = chosen
        # The original's type; the copy's bytes, length and time.
        self.original_type = self.guess_type(path)
        self.path = self.path.split("?", 1)[0].split("#", 1)[0] + copy[len(path):]
        return super().send_head()

    def guess_type(self, path):
        if getattr(self, "encoding", None) and getattr(self, "original_type", None):
            return self.original_type
        return super().guess_type(path)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        # The same address answers differently by the browser's encodings.
        self.send_header("Vary", "Accept-Encoding")
        if getattr(self, "encoding", None):
            self.send_header("Content-Encoding", self.encoding)
        super().end_headers()

    def log_message(self, fmt, *args):
        pass


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                             functools.partial(Handler, directory=folder))
    print(f"Serving the game at http://127.0.0.1:{server.server_address[1]}/quibloftly.html"
          " (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
