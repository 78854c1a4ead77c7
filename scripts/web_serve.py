#!/usr/bin/env python3
"""Serves the web build (build/web/site) on 127.0.0.1 for ./play web.

    scripts/web_serve.py SITE_DIR [PORT]

The browser keeps the game's saves per address, port included, so the same port each time keeps the
same saves: PORT (default 8025, or ORVALEN_WEB_PORT) is used when free, else one the system picks,
with a warning. Only this machine can reach it.
"""
import functools
import http.server
import os
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream", ".js": "text/javascript"}

    def end_headers(self):
        # A rebuilt game is loaded whole, never half from the cache.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main() -> int:
    if len(sys.argv) < 2 or not os.path.isfile(os.path.join(sys.argv[1], "index.html")):
        print("usage: web_serve.py SITE_DIR [PORT]", file=sys.stderr)
        return 2
    site = sys.argv[1]
    wanted = int(sys.argv[2] if len(sys.argv) > 2 else os.environ.get("ORVALEN_WEB_PORT", "8025"))
    handler = functools.partial(Handler, directory=site)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", wanted), handler)
    except OSError:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        print(f"Port {wanted} is taken; saves made at another port are not seen at this one.", file=sys.stderr)
    port = server.server_address[1]
    print(f"Orvalen is served at http://127.0.0.1:{port}/  (Ctrl+C stops it)")
    print("In Chromium's device toolbar (F12, then Ctrl+Shift+M) pick a phone and turn it to landscape.")
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
