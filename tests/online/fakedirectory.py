#!/usr/bin/env python3
"""A small fake station directory for the tests, on 127.0.0.1.

Searches are answered from a JSON fixture of stations (name contains the text,
most clicked first, broken ones hidden, at most `limit`). A search text that
starts with "~" asks for a prepared answer instead:

  ~file:NAME[:STATUS]   the fixture file NAME as the body (default status 200)
  ~slow:MS:TEXT         the answer for TEXT, after MS milliseconds
  ~silent               reads the request and never answers
  ~longname             a station with a 10,000-character name, and a normal one
  ~huge                 a valid 9 MiB station list, with its length announced
  ~huge-unannounced     the same without a length (ends when the connection closes)
  ~many:N               N generated stations (the benchmark's answer)
  ~gzip-bomb            256 MiB of JSON blanks gzip-compressed to a few hundred KB,
                        sent with "Content-Encoding: gzip" whatever was asked for

With --rate the answers are paced like a real network link.

Every request and every answer is printed to stdout as one JSON line:
  {"event": "listening", "port": P}
  {"event": "request", "path": ..., "query": {...}, "rawquery": ..., "agent": ...}
  {"event": "answered", "path": ..., "name": ..., "bytes": N, "sent_ns": T}
sent_ns is CLOCK_MONOTONIC after the last byte went out.
"""
import argparse
import json
import os
import sys
import threading
import time
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

ARGS = None
PRINT_LOCK = threading.Lock()


def gzip_bomb(size):
    packer = zlib.compressobj(9, zlib.DEFLATED, 31)
    blanks = b" " * (1 << 20)
    parts = [packer.compress(b"[")]
    parts += [packer.compress(blanks) for _ in range(size >> 20)]
    parts += [packer.compress(b"]"), packer.flush()]
    return b"".join(parts)


def emit(entry):
    with PRINT_LOCK:
        sys.stdout.write(json.dumps(entry) + "\n")
        sys.stdout.flush()


def generated_station(i, name=None):
    return {
        "changeuuid": "c%07d-0000-4000-8000-%012d" % (i, i),
        "stationuuid": "a%07d-0000-4000-8000-%012d" % (i, i),
        "name": name or "Generated Station %d" % i,
        "url": "%s/live.mp3?gen=%d" % (ARGS.stream_base, i),
        "url_resolved": "%s/live.mp3?gen=%d" % (ARGS.stream_base, i),
        "homepage": "https://gen%d.example.org/" % i,
        "favicon": "https://gen%d.example.org/favicon.ico" % i,
        "tags": "pop,rock,news,talk",
        "country": "Testland",
        "countrycode": "TL",
        "state": "",
        "language": "english",
        "votes": i % 1000,
        "lastchangetime": "2024-05-01 10:00:00",
        "codec": ("MP3", "AAC", "OGG")[i % 3],
        "bitrate": (64, 128, 192, 320)[i % 4],
        "hls": 0,
        "lastcheckok": 1,
        "clickcount": 100000 - i,
        "clicktrend": 0,
    }


def huge_list(min_bytes):
    parts, size, i = [], 2, 0
    while size < min_bytes:
        text = json.dumps(generated_station(i))
        parts.append(text)
        size += len(text) + 1
        i += 1
    return ("[" + ",".join(parts) + "]").encode()


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A client that hangs up early is part of the tests, not an error.
        if not isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            super().handle_error(request, client_address)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        parts = urlsplit(self.path)
        query = {k: v[0] for k, v in parse_qs(parts.query, keep_blank_values=True).items()}
        emit({"event": "request", "path": parts.path, "query": query,
              "rawquery": parts.query, "agent": self.headers.get("User-Agent", "")})
        name = query.get("name", "")
        if parts.path == "/json/servers":
            servers = [s.replace("SELF", "127.0.0.1:%d" % self.server.server_port)
                       for s in ARGS.servers.split(",") if s]
            body = json.dumps([{"ip": "127.0.0.1", "name": s} for s in servers for _ in (0, 1)])
            self.answer(200, "application/json", body.encode(), parts.path, name)
        elif parts.path == "/json/stations/search":
            self.search(name, int(query.get("limit", "100000") or 0), parts.path)
        elif parts.path.startswith("/json/url/"):
            body = json.dumps({"ok": True, "message": "retrieved station url",
                               "stationuuid": parts.path[len("/json/url/"):]})
            self.answer(200, "application/json", body.encode(), parts.path, name)
        else:
            self.answer(404, "text/plain", b"not found", parts.path, name)

    def search(self, name, limit, path):
        if name.startswith("~slow:"):
            _, delay, name = name.split(":", 2)
            time.sleep(int(delay) / 1000.0)
        if name.startswith("~file:"):
            spec = name[len("~file:"):].split(":")
            with open(os.path.join(ARGS.data, os.path.basename(spec[0])), "rb") as f:
                body = f.read()
            kind = "text/html" if spec[0].endswith(".html") else "application/json"
            self.answer(int(spec[1]) if len(spec) > 1 else 200, kind, body, path, name)
        elif name == "~silent":
            time.sleep(60)
        elif name == "~longname":
            body = [generated_station(1, "L" * 10000), generated_station(2, "Short Name")]
            self.answer(200, "application/json", json.dumps(body).encode(), path, name)
        elif name.startswith("~huge"):
            body = huge_list(9 * 1024 * 1024)
            self.answer(200, "application/json", body, path, name,
                        announce=name == "~huge")
        elif name == "~gzip-bomb":
            self.answer(200, "application/json", gzip_bomb(256 << 20), path, name,
                        encoding="gzip")
        elif name.startswith("~many:"):
            count = int(name.split(":")[1])
            body = json.dumps([generated_station(i) for i in range(count)]).encode()
            self.answer(200, "application/json", body, path, name)
        else:
            with open(os.path.join(ARGS.data, "stations.json"), encoding="utf-8") as f:
                text = f.read().replace("STREAM_BASE", ARGS.stream_base)
            found = [s for s in json.loads(text)
                     if name.lower() in s["name"].lower() and s["lastcheckok"] == 1]
            found.sort(key=lambda s: -s["clickcount"])
            body = json.dumps(found[:limit], ensure_ascii=False).encode()
            self.answer(200, "application/json", body, path, name)

    def answer(self, status, kind, body, path, name, announce=True, encoding=None):
        try:
            self.send_response(status)
            self.send_header("Content-Type", kind + "; charset=utf-8")
            if encoding:
                self.send_header("Content-Encoding", encoding)
            if announce:
                self.send_header("Content-Length", str(len(body)))
            else:
                self.send_header("Connection", "close")
                self.close_connection = True
            self.end_headers()
            began = time.monotonic()
            for start in range(0, len(body), 65536):
                if ARGS.rate:
                    # Paced like a real link: this chunk leaves when the rate allows.
                    delay = began + start / ARGS.rate - time.monotonic()
                    if delay > 0:
                        time.sleep(delay)
                self.wfile.write(body[start:start + 65536])
                self.wfile.flush()
        except (BrokenPipeError, ConnectionResetError):
            emit({"event": "dropped", "path": path, "name": name})
            return
        emit({"event": "answered", "path": path, "name": name, "bytes": len(body),
              "sent_ns": time.clock_gettime_ns(time.CLOCK_MONOTONIC)})


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", required=True, help="folder of the fixture files")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--stream-base", default="http://127.0.0.1:8000",
                        help="replaces STREAM_BASE in the fixture's addresses")
    parser.add_argument("--rate", type=float, default=0,
                        help="answer at this many bytes per second (0: as fast as possible)")
    parser.add_argument("--servers", default="SELF",
                        help="comma-separated names for /json/servers; SELF is this server")
    ARGS = parser.parse_args()
    server = Server(("127.0.0.1", ARGS.port), Handler)
    # The test that started this server holds its stdin; when that test ends (even
    # by a crash) stdin closes and the server goes with it.
    threading.Thread(target=lambda: (sys.stdin.read(), os._exit(0)), daemon=True).start()
    emit({"event": "listening", "port": server.server_port})
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
