"""A hostile client against a running dorb-board: malformed and deeply
nested JSON, bodies and headers over the caps, slow and idle connections,
stolen and changed replays, lying headers and a flood past the rate limits.
Nothing may crash the server, and nothing wrong may be listed."""

import shutil
import socket
import sys
import threading
import time
import unittest

import harness
from harness import one_game, replay_score


def raw_exchange(port, data, wait=5.0):
    """Sends bytes on a fresh connection and reads until the server closes
    or goes quiet: the status line's code, or None for no answer."""
    s = socket.create_connection(("127.0.0.1", port), timeout=wait)
    try:
        s.sendall(data)
        got = b""
        while True:
            try:
                chunk = s.recv(65536)
            except (socket.timeout, ConnectionResetError):
                break
            if not chunk:
                break
            got += chunk
            if b"\r\n\r\n" in got and b"Content-Length" in got:
                head, _, body = got.partition(b"\r\n\r\n")
                length = int(head.split(b"Content-Length: ")[1].split(b"\r\n")[0])
                if len(body) >= length:
                    break
    finally:
        s.close()
    if not got.startswith(b"HTTP/1.1 "):
        return None
    return int(got[9:12])


class Hostile(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = harness.scratch_dir()
        cls.store = harness.Store("sqlite", cls.scratch)
        cls.server = harness.Server(cls.store, cls.scratch)

    @classmethod
    def tearDownClass(cls):
        # Whatever came before, the server is up, and every listed score is
        # the one its replay gives.
        s = cls.server
        alive = s.proc.poll() is None
        rows = s.sql("SELECT id, score, replay FROM runs WHERE status = 'accepted'")
        s.stop()
        cls.store.close()
        try:
            assert alive, "the server died:\n" + s.log_text()
            for run, score, replay in rows:
                assert int(score) == replay_score(cls.scratch, replay), "run %s listed wrong" % run
        finally:
            shutil.rmtree(cls.scratch, ignore_errors=True)

    def health_is_quick(self):
        started = time.monotonic()
        status, _, _ = self.server.call("GET", "/api/health")
        self.assertEqual(status, 200)
        self.assertLess(time.monotonic() - started, 1.0)

    def test_malformed_and_nested_json(self):
        s = self.server
        cases = [
            b"", b"{", b"}", b"[]", b"null", b"42", b'"ABC"', b'{"name":', b'{"name":"ABC"', b"{'name':'ABC'}",
            b'{"name":"ABC",}', b'{"name":"\xff\xfeABC"}', b'{"name":"AB\\ud800C"}', b"\x00\x01\x02",
            b"[" * 30000, b"{\"a\":" * 10000 + b"1" + b"}" * 10000, b'{"name":' + b"[" * 20000,
            b'{"name":{"name":{"name":{"name":{"name":{"name":{"name":{"name":{"name":"ABC"}}}}}}}}}',
            b'{"name":"ABC"' + b" " * 60000 + b"x}",
        ]
        for body in cases:
            with self.subTest(body=body[:40]):
                status, answer, _ = s.call("POST", "/api/players", raw=body)
                self.assertEqual(status, 400, answer)
                self.assertIn("error", answer)
        # Just under the cap is read; just over it is 413.
        fits = b'{"name":"FITS"' + b" " * (65536 - 15) + b"}"
        self.assertEqual(len(fits), 65536)
        self.assertEqual(s.call("POST", "/api/players", raw=fits)[0], 201)
        over = b'{"name":"OVER"' + b" " * (65537 - 15) + b"}"
        self.assertEqual(s.call("POST", "/api/players", raw=over)[0], 413)
        self.health_is_quick()

    def test_caps_of_the_protocol(self):
        port = self.server.port
        big_chunks = b"".join(b"%x\r\n%s\r\n" % (8192, b" " * 8192) for _ in range(10)) + b"0\r\n\r\n"
        cases = [
            ("a body over 64 KiB announced", b"POST /api/players HTTP/1.1\r\nHost: x\r\nContent-Length: 70000\r\n\r\n" +
             b" " * 70000, 413),
            ("a chunked body over 64 KiB", b"POST /api/players HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n" +
             big_chunks, 413),
            ("a header over 8 KiB", b"GET /api/health HTTP/1.1\r\nHost: x\r\nX-Pad: " + b"a" * 20000 + b"\r\n\r\n", 431),
            ("not HTTP", b"HELLO THERE\r\n\r\n", 400),
            ("a bad content length", b"POST /api/players HTTP/1.1\r\nHost: x\r\nContent-Length: -5\r\n\r\n", 400),
            ("two content lengths", b"POST /api/players HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\n{}",
             400),
            ("a target with escapes", b"GET /api/boards/all?limit=%00 HTTP/1.1\r\nHost: x\r\n\r\n", 400),
            ("a path out of the site", b"GET /../../etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n", 404),
            ("an escaped path out of the site", b"GET /%2e%2e/%2e%2e/etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n", 400),
            ("a hidden file", b"GET /.git/config HTTP/1.1\r\nHost: x\r\n\r\n", 404),
            # A body shorter than its length: the server waits out its
            # request limit and closes without an answer.
            ("a lying content length", b"POST /api/players HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{}", None),
        ]
        for what, data, status in cases:
            with self.subTest(what):
                self.assertEqual(raw_exchange(port, data), status)
        self.health_is_quick()

    def test_slow_and_idle_clients(self):
        port = self.server.port
        # Slow clients: a byte of the header every 0.2 s. Each is cut off at
        # the request limit (2 s here), and service goes on meanwhile.
        closed_after = []

        def slow_loris():
            s = socket.create_connection(("127.0.0.1", port))
            started = time.monotonic()
            try:
                for byte in b"GET /api/health HTTP/1.1\r\nHost: x\r\nX-Slow: " + b"a" * 1000:
                    s.sendall(bytes([byte]))
                    time.sleep(0.2)
            except (BrokenPipeError, ConnectionResetError):
                pass
            closed_after.append(time.monotonic() - started)
            s.close()

        lorises = [threading.Thread(target=slow_loris) for _ in range(50)]
        for t in lorises:
            t.start()
        # A thousand idle connections held open as well.
        idle = [socket.create_connection(("127.0.0.1", port)) for _ in range(1000)]
        for _ in range(5):
            self.health_is_quick()
            time.sleep(0.2)
        for t in lorises:
            t.join(timeout=30)
        self.assertEqual(len(closed_after), 50)
        self.assertLess(max(closed_after), 6.0)
        self.health_is_quick()
        for s in idle:
            s.close()

    def test_stolen_and_changed_replays(self):
        s = self.server
        owner, thief = s.player("OWNER"), s.player("THIEF")
        t = s.ticket(owner["token"], "daily")
        replay = one_game(self.scratch, t["seed"], 1)
        s.age_ticket(t["ticket"], 3600)
        status, body, _ = s.submit(owner["token"], t["ticket"], replay)
        run = s.verdict(body["run"])
        self.assertEqual(run["status"], "accepted")
        got, stolen, _ = s.call("GET", "/api/runs/%d/replay" % run["run"])
        self.assertEqual(got, 200)
        # The very bytes, with the thief's own ticket of the same day.
        mine = s.ticket(thief["token"], "daily")
        s.age_ticket(mine["ticket"], 3600)
        self.assertEqual(s.submit(thief["token"], mine["ticket"], stolen)[0], 409)
        lines = stolen.splitlines(keepends=True)
        body_at = next(i for i, l in enumerate(lines) if not l.startswith("#"))
        changes = [
            # what, the changed replay, the reason it must be refused for
            ("the game's first key let go", stolen.replace("\n2 F\n", "\n2 -\n"), "game"),
            ("a key line moved", "".join(lines[:body_at + 3]) + lines[body_at + 3].replace(" ", "0 ", 1) +
             "".join(lines[body_at + 4:]), None),
            ("the score raised", stolen.replace("# score %d\n" % run["score"], "# score %d\n" % (run["score"] + 100)),
             "header says score"),
        ]
        for what, text, reason in changes:
            with self.subTest(what):
                ticket = s.ticket(thief["token"], "daily")
                s.age_ticket(ticket["ticket"], 3600)
                status, body, _ = s.submit(thief["token"], ticket["ticket"], text)
                self.assertEqual(status, 202, body)
                v = s.verdict(body["run"])
                if reason:
                    self.assertEqual(v["status"], "refused", v)
                    self.assertIn(reason, v["reason"])
                elif v["status"] == "accepted":
                    # Other inputs may give a game of their own; then its
                    # score is the one the game gives.
                    self.assertEqual(v["score"], replay_score(self.scratch, text))

    def test_flood_past_the_rate_limits(self):
        # A server of its own with low limits: 60 a minute an address, 30 a token.
        server = harness.Server(self.store, self.scratch, name="flood",
                                extra=["--rate-address", "60", "--rate-token", "30"])
        try:
            statuses, waits = [], []
            for i in range(40):
                status, body, headers = server.call("GET", "/api/health", source="127.0.0.7",
                                                    headers={"X-Forwarded-For": "10.0.0.%d" % i})
                statuses.append(status)
                if status == 429:
                    waits.append(headers.get("Retry-After"))
                    self.assertIn("error", body)
            self.assertIn(429, statuses)
            self.assertEqual(statuses[:12], [200] * 12)
            self.assertTrue(all(w is not None and w.isdigit() and int(w) >= 1 for w in waits), waits)
            # Another address is served meanwhile.
            self.assertEqual(server.call("GET", "/api/health", source="127.0.0.8")[0], 200)
            # One token from many addresses.
            p = server.call("POST", "/api/players", {"name": "FLOOD"}, source="127.0.0.9")[1]
            token_statuses = [server.call("POST", "/api/tickets", {"board": "all"}, token=p["token"],
                                          source="127.0.1.%d" % (i + 1))[0] for i in range(20)]
            self.assertIn(429, token_statuses)
            self.assertEqual(token_statuses[:7], [201] * 7)
        finally:
            server.stop()


if __name__ == "__main__":
    unittest.main()
