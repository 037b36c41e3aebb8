#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 for the browser build: the right types for .wasm and the manifest,
and every file checked again at each load (a rebuilt game is what the next reload gets, and an
unchanged file is not sent twice). Usage: web_serve.py FOLDER [PORT]; PORT 0 picks a free
one. Prints the address on its first line."""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream",
                      ".webmanifest": "application/manifest+json",
                      ".gz": "application/gzip"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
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
