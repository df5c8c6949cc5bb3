#!/usr/bin/env python3
"""Serves one folder (the web build) read-only over HTTP, for a phone on the same network.

    python3 tools/serve.py build/web [PORT]

Only files under the folder are served, by GET and HEAD; nothing is written. A PORT of 0 takes a
free port. The first line printed is the URL on this machine; the lines after it the URLs for
other devices on the network."""

import functools
import http.server
import os
import socket
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
    }

    def end_headers(self):
        # A new build must reach the phone at its next reload, not a cached older one.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def list_directory(self, path):
        self.send_error(404, "No listing")
        return None


def network_addresses():
    """This machine's IPv4 addresses other devices may reach, found without sending anything."""
    found = []
    try:
        for info in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET):
            found.append(info[4][0])
    except OSError:
        pass
    try:
        # Connecting a UDP socket only picks the outgoing interface; no packet leaves.
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
            probe.connect(("192.0.2.1", 9))
            found.append(probe.getsockname()[0])
    except OSError:
        pass
    return sorted({a for a in found if not a.startswith("127.")})


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: serve.py FOLDER [PORT]")
    folder = sys.argv[1]
    if not os.path.isfile(os.path.join(folder, "index.html")):
        sys.exit(f"serve: no index.html in {folder}: run make web first")
    try:
        port = int(sys.argv[2]) if len(sys.argv) == 3 else 8080
    except ValueError:
        sys.exit(f"serve: the port must be a number, not '{sys.argv[2]}'")
    handler = functools.partial(PageHandler, directory=os.path.abspath(folder))
    try:
        server = http.server.ThreadingHTTPServer(("", port), handler)
    except OSError as error:
        sys.exit(f"serve: cannot listen on port {port}: {error.strerror} (try PORT=...)")
    port = server.server_address[1]
    print(f"http://localhost:{port}/", flush=True)
    for address in network_addresses():
        print(f"http://{address}:{port}/   (a phone on the same network)", flush=True)
    print(f"serve: serving {folder} read-only; Ctrl-C stops", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
