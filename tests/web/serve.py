#!/usr/bin/env python3
"""Serves the browser build (build-web/) on 127.0.0.1 with the cross-origin isolation headers, so
that the page may use shared memory and run its threaded build.

    python3 tests/web/serve.py [--port 8032] [--folder build-web] [--no-isolation]

Then open http://127.0.0.1:8032/ . The browser test (browser_play.py) starts one itself, with
an extra folder of scripts served under /test/.
"""
import argparse
import functools
import http.server
import os
import pathlib
import posixpath
import sys
import threading
import urllib.parse

ROOT = pathlib.Path(__file__).resolve().parents[2]


class Handler(http.server.SimpleHTTPRequestHandler):
    """Files of one folder, and of a second one under /test/; nothing above either."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def __init__(self, *args, isolated=True, extra=None, **kwargs):
        self.isolated = isolated
        self.extra = extra
        super().__init__(*args, **kwargs)

    def translate_path(self, path):
        path = urllib.parse.unquote(urllib.parse.urlsplit(path).path)
        parts = [p for p in posixpath.normpath(path).split("/") if p and p not in (".", "..")]
        base = pathlib.Path(self.directory)
        if self.extra is not None and parts[:1] == ["test"]:
            base, parts = pathlib.Path(self.extra), parts[1:]
        return str(base.joinpath(*parts)) if parts else str(base)

    def end_headers(self):
        if self.isolated:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
            self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):  # quiet: the test prints what matters
        pass


def start(folder, port=0, isolated=True, extra=None):
    """A server on 127.0.0.1 in a thread of its own; its port is server.server_address[1]."""
    handler = functools.partial(Handler, directory=str(folder), isolated=isolated,
                                extra=None if extra is None else str(extra))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8032)
    parser.add_argument("--folder", default=os.environ.get("LUMETTA_WEB_BUILD_DIR", str(ROOT / "build-web")))
    parser.add_argument("--no-isolation", action="store_true",
                        help="leave out the isolation headers: the page runs its build without threads")
    args = parser.parse_args()
    if not (pathlib.Path(args.folder) / "index.html").is_file():
        sys.exit(f"serve.py: no page in {args.folder}; build it with scripts/build-web.sh")
    server = start(args.folder, args.port, not args.no_isolation)
    print(f"serving {args.folder} on http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C stops)")
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        server.shutdown()


if __name__ == "__main__":
    main()
