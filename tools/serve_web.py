#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1, gzip-compressed for a browser that accepts it, as a web
server in front of a phone would (the page is a quarter of its size compressed).

    python3 tools/serve_web.py [--port N] [--directory build/web]

Port 0 picks a free port. The first line on stdout names the address; then one line per request.
Files are compressed once and kept while their size and time stay the same.
"""
import argparse
import functools
import gzip
import http.server
import os
import sys

COMPRESSED = {".html", ".js", ".wasm", ".data", ".json", ".css", ".svg"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream"}
    cache = {}  # path -> ((size, mtime), gzip bytes)

    def send_head(self):
        path = self.translate_path(self.path)
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not accepts or not os.path.isfile(path) or os.path.splitext(path)[1] not in COMPRESSED:
            return super().send_head()
        body = self.compressed(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if self.command == "GET":
            self.wfile.write(body)
        return None

    def compressed(self, path):
        stat = os.stat(path)
        key = (stat.st_size, stat.st_mtime_ns)
        kept = self.cache.get(path)
        if kept is None or kept[0] != key:
            with open(path, "rb") as f:
                kept = (key, gzip.compress(f.read(), compresslevel=6, mtime=0))
            self.cache[path] = kept
        return kept[1]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--directory", default="build/web")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.directory, "index.html")):
        sys.exit(f"serve_web: {args.directory}/index.html is missing (make web builds it)")
    handler = functools.partial(Handler, directory=args.directory)
    with http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler) as server:
        print(f"serving {args.directory} on http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
