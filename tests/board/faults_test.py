"""Faults, on the store named on the command line: the server killed while
it verifies and started again (every run gets exactly one verdict, no
accepted run is lost); stopped (SIGTERM) while it verifies (a clean stop,
the run given back); held still while it verifies, as on a machine busy
with other work (the time limit counts the worker's own CPU time, so an
honest long game is not refused for it); a run past that limit refused. On
PostgreSQL also: a claim kept while its long run is played (another server
does not play it too); a server held still past its claim (the other takes
the run over, one verdict); the database stopped and started under load
(503 while it is down, service again without a restart); two servers
sharing one database through a burst of 200 submissions (each verified
exactly once)."""

import collections
import os
import re
import shutil
import signal
import socket
import sys
import threading
import time
import unittest

import harness
from harness import one_game, record

KIND = "sqlite"


def verdict_lines(*servers):
    """run id -> how many verdicts were written for it, over the servers' logs."""
    count = collections.Counter()
    for s in servers:
        for m in re.finditer(r"run (\d+) (accepted|refused)[^\n]*", s.log_text()):
            if "not written" not in m.group(0):
                count[int(m.group(1))] += 1
    return count


def claims(*servers):
    count = collections.Counter()
    for s in servers:
        for m in re.finditer(r"verifying run (\d+)", s.log_text()):
            count[int(m.group(1))] += 1
    return count


class Faults(unittest.TestCase):
    def setUp(self):
        self.scratch = harness.scratch_dir()
        self.store = harness.Store(KIND, self.scratch)
        self.servers = []

    def tearDown(self):
        for s in self.servers:
            s.stop()
        self.store.close()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def server(self, name="board", extra=(), data=None):
        s = harness.Server(self.store, self.scratch, name=name, data=data,
                           extra=["--verify-seconds", "5", "--claim-seconds", "6"] + list(extra))
        self.servers.append(s)
        return s

    def players_with_tickets(self, s, players, tickets, board="daily"):
        out = []
        for i in range(players):
            p = s.player("FAULT" + "ABCDEFGHIJ"[i // 10] + "ABCDEFGHIJ"[i % 10])
            for _ in range(tickets):
                out.append((p, s.ticket(p["token"], board)))
        s.sql("UPDATE tickets SET issued_ms = issued_ms - 8000000")
        return out

    def test_killed_while_verifying(self):
        s = self.server()
        work = self.players_with_tickets(s, 3, 4)
        seed = work[0][1]["seed"]
        game = one_game(self.scratch, seed, 1)
        # One long run (two hours of frames, most of them on the title) to
        # be caught in the middle of, among short ones.
        long_run = record(self.scratch, seed, "2 F\n3 -\n", 200000)
        runs = []
        for i, (p, t) in enumerate(work):
            text = long_run if i == 5 else game.replace("# best-before 0", "# best-before %d" % i)
            status, body, _ = s.submit(p["token"], t["ticket"], text)
            self.assertEqual(status, 202, body)
            runs.append(body["run"])
        long_id = runs[5]
        harness.wait_for(lambda: "verifying run %d " % long_id in s.log_text(), what="the long run's verification")
        accepted_before = {int(r[0]) for r in s.sql("SELECT id FROM runs WHERE status = 'accepted'")}
        s.kill()
        self.servers.remove(s)
        # Caught in the middle of it.
        self.assertEqual(s.sql("SELECT status FROM runs WHERE id = %d" % long_id), [["pending"]])
        again = self.server("again", data=s.data)
        for run in runs:
            again.verdict(run, timeout=30)
        written = verdict_lines(s, again)
        self.assertEqual({r: written[r] for r in runs}, {r: 1 for r in runs})
        rows = {int(r[0]): r[1] for r in again.sql("SELECT id, status FROM runs")}
        self.assertTrue(all(rows[r] == "accepted" for r in accepted_before))
        self.assertEqual([rows[r] for r in runs], ["accepted"] * len(runs))

    def test_stopped_while_verifying(self):
        # SIGTERM in the middle of a long verification: the server stops at
        # once and cleanly, the run goes back to the queue without counting
        # an attempt, and the next server gives it its verdict.
        s = self.server()
        (p, t), = self.players_with_tickets(s, 1, 1)
        status, body, _ = s.submit(p["token"], t["ticket"], record(self.scratch, t["seed"], "2 F\n3 -\n", 216000))
        self.assertEqual(status, 202, body)
        run = body["run"]
        harness.wait_for(lambda: "verifying run %d " % run in s.log_text(), what="the run's verification")
        s.proc.send_signal(signal.SIGTERM)
        self.assertEqual(s.proc.wait(timeout=10), 0, s.log_text())
        s.log.close()
        self.servers.remove(s)
        self.assertIn("run %d given back to the queue: stopping" % run, s.log_text())
        self.assertEqual(s.sql("SELECT status, claimed_by, attempts FROM runs WHERE id = %d" % run),
                         [["pending", "", "0"]])
        again = self.server("again", data=s.data)
        self.assertEqual(again.verdict(run, timeout=30)["status"], "accepted")

    def test_stopped_while_connections_arrive(self):
        # SIGTERM while clients keep connecting, some with a request half
        # sent: the stop closes the listening socket while accepts are
        # completing, and the server must still end cleanly each time. The
        # race it guards against is narrow, so the stop is repeated. The
        # HTTP side is the same whatever the store.
        if KIND != "sqlite":
            self.skipTest("the same on every store")
        for round in range(8):
            s = self.server("arrive%d" % round)
            stop = threading.Event()

            def hammer(k):
                while not stop.is_set():
                    try:
                        c = socket.create_connection(("127.0.0.1", s.port), timeout=2)
                        c.sendall(b"GET /api/boards/daily HTTP/1.1\r\nHost: board\r\n" + (b"\r\n" if k % 2 else b""))
                        c.close()
                    except OSError:
                        pass

            clients = [threading.Thread(target=hammer, args=(k,)) for k in range(6)]
            for t in clients:
                t.start()
            try:
                time.sleep(0.3)
                s.proc.send_signal(signal.SIGTERM)
                code = s.proc.wait(timeout=20)
            finally:
                stop.set()
                for t in clients:
                    t.join()
            s.log.close()
            self.servers.remove(s)
            self.assertEqual(code, 0, "round %d:\n%s" % (round, s.log_text()))
            self.assertIn("stopping", s.log_text())

    def test_held_still_while_verifying(self):
        # The server stopped for longer than its time limit while it plays a
        # long honest game: the limit counts CPU time, so the game gets its
        # verdict at the first attempt.
        s = self.server(extra=["--verify-seconds", "3", "--workers", "1"])
        (p, t), = self.players_with_tickets(s, 1, 1)
        long_run = record(self.scratch, t["seed"], "2 F\n3 -\n", 100000)
        status, body, _ = s.submit(p["token"], t["ticket"], long_run)
        self.assertEqual(status, 202, body)
        run = body["run"]
        harness.wait_for(lambda: "verifying run %d " % run in s.log_text(), what="the run's verification")
        os.kill(s.proc.pid, signal.SIGSTOP)
        try:
            time.sleep(4)
            self.assertEqual(s.sql("SELECT status FROM runs WHERE id = %d" % run), [["pending"]])
        finally:
            os.kill(s.proc.pid, signal.SIGCONT)
        self.assertEqual(s.verdict(run, timeout=30)["status"], "accepted")
        self.assertEqual(claims(s), {run: 1})
        self.assertNotIn("not played through in time", s.log_text())

    def test_past_the_time_limit(self):
        # Two hours of frames take about two seconds of CPU to play: past a
        # limit of one, at each of the three attempts, then refused.
        s = self.server(extra=["--verify-seconds", "1", "--workers", "1"])
        (p, t), = self.players_with_tickets(s, 1, 1)
        status, body, _ = s.submit(p["token"], t["ticket"], record(self.scratch, t["seed"], "2 F\n3 -\n", 216000))
        self.assertEqual(status, 202, body)
        run = body["run"]
        v = s.verdict(run, timeout=60)
        self.assertEqual((v["status"], v["reason"]), ("refused", "could not be played through within the time limit"))
        self.assertEqual(claims(s), {run: 3})
        self.assertEqual(verdict_lines(s), {run: 1})

    def test_a_long_verification_keeps_its_claim(self):
        if KIND != "postgresql":
            self.skipTest("PostgreSQL only")
        # Claims of two seconds, a game that takes about as long to play: the
        # claim is renewed while it is played, and the other server does not
        # take the run too.
        a = self.server("a", ["--claim-seconds", "2", "--verify-seconds", "60", "--workers", "1"])
        b = self.server("b", ["--claim-seconds", "2", "--verify-seconds", "60", "--workers", "1"])
        (p, t), = self.players_with_tickets(a, 1, 1)
        status, body, _ = a.submit(p["token"], t["ticket"], record(self.scratch, t["seed"], "2 F\n3 -\n", 216000))
        self.assertEqual(status, 202, body)
        run = body["run"]
        ends = set()
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            row = a.sql("SELECT status, claim_until FROM runs WHERE id = %d" % run)[0]
            if row[0] != "pending":
                break
            if row[1]:
                ends.add(int(row[1]))
            time.sleep(0.05)
        self.assertGreaterEqual(len(ends), 2, "the claim was not renewed")
        self.assertEqual(claims(a, b), {run: 1})
        self.assertEqual(verdict_lines(a, b), {run: 1})
        self.assertEqual(a.verdict(run)["status"], "accepted")

    def test_held_past_its_claim(self):
        if KIND != "postgresql":
            self.skipTest("PostgreSQL only")
        # A server held still in the middle of a run for longer than its
        # claim looks dead: the other takes the run up, and the first, when
        # it goes on, finds the claim gone and leaves the verdict to it.
        a = self.server("a", ["--claim-seconds", "2", "--verify-seconds", "60", "--workers", "1"])
        (p, t), = self.players_with_tickets(a, 1, 1)
        status, body, _ = a.submit(p["token"], t["ticket"], record(self.scratch, t["seed"], "2 F\n3 -\n", 216000))
        self.assertEqual(status, 202, body)
        run = body["run"]
        harness.wait_for(lambda: "verifying run %d " % run in a.log_text(), what="the run's verification")
        os.kill(a.proc.pid, signal.SIGSTOP)
        try:
            b = self.server("b", ["--claim-seconds", "2", "--verify-seconds", "60", "--workers", "1"])
            harness.wait_for(lambda: "verifying run %d " % run in b.log_text(), what="the other server's claim")
        finally:
            os.kill(a.proc.pid, signal.SIGCONT)
        self.assertEqual(b.verdict(run, timeout=60)["status"], "accepted")
        harness.wait_for(lambda: "run %d was taken over" % run in a.log_text(), what="the first server to let go")
        self.assertEqual(claims(a, b), {run: 2})
        self.assertEqual(verdict_lines(a, b), {run: 1})
        self.assertEqual(verdict_lines(b), {run: 1})

    def test_database_stopped_and_started_under_load(self):
        if KIND != "postgresql":
            self.skipTest("PostgreSQL only")
        s = self.server()
        p = s.player("LOAD")
        statuses = collections.Counter()
        stop = threading.Event()

        def load():
            while not stop.is_set():
                try:
                    status, body, headers = s.call("GET", "/api/boards/all?limit=50")
                    if status == 503:
                        assert headers.get("Retry-After"), headers
                    statuses[status] += 1
                    status, _, _ = s.call("POST", "/api/tickets", {"board": "all"}, token=p["token"])
                    statuses[status] += 1
                except Exception as e:  # a connection error would be a failure
                    statuses[type(e).__name__] += 1

        threads = [threading.Thread(target=load) for _ in range(4)]
        for t in threads:
            t.start()
        harness.wait_for(lambda: statuses[200] > 20, what="service")
        self.store.pg.stop()
        harness.wait_for(lambda: statuses[503] > 20, what="503s while the database is down")
        self.store.pg.start()
        served = statuses[200]
        harness.wait_for(lambda: statuses[200] > served + 20, what="service again", timeout=30)
        stop.set()
        for t in threads:
            t.join()
        self.assertEqual(set(statuses) - {200, 201, 503}, set(), statuses)
        # A game sent after the outage is verified.
        t = s.ticket(p["token"], "daily")
        s.age_ticket(t["ticket"], 3600)
        status, body, _ = s.submit(p["token"], t["ticket"], one_game(self.scratch, t["seed"], 0))
        self.assertEqual(status, 202, body)
        self.assertEqual(s.verdict(body["run"])["status"], "accepted")

    def test_two_servers_share_a_burst(self):
        if KIND != "postgresql":
            self.skipTest("PostgreSQL only")
        a = self.server("a", ["--workers", "3"])
        b = self.server("b", ["--workers", "3"])
        work = self.players_with_tickets(a, 20, 10)
        game = one_game(self.scratch, work[0][1]["seed"], 2)
        runs = []
        lock = threading.Lock()

        def send(part):
            for i in range(part, len(work), 8):
                p, t = work[i]
                text = game.replace("# best-before 0", "# best-before %d" % i)
                status, body, _ = (a if i % 2 else b).submit(p["token"], t["ticket"], text)
                assert status == 202, (status, body)
                with lock:
                    runs.append(body["run"])

        threads = [threading.Thread(target=send, args=(k,)) for k in range(8)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        self.assertEqual(len(runs), 200)
        harness.wait_for(lambda: a.sql("SELECT COUNT(*) FROM runs WHERE status = 'pending'")[0][0] == "0",
                         timeout=60, what="every verdict")
        self.assertEqual(claims(a, b), {r: 1 for r in runs})
        self.assertEqual(verdict_lines(a, b), {r: 1 for r in runs})
        # Both servers took part.
        self.assertTrue(claims(a) and claims(b))
        # One entry per player on the board, whichever server answers.
        for s in (a, b):
            got, board, _ = s.call("GET", "/api/boards/" + work[0][1]["board"] + "?limit=100")
            self.assertEqual(len(board["entries"]), 20)


if __name__ == "__main__":
    KIND = sys.argv.pop(1) if len(sys.argv) > 1 else "sqlite"
    unittest.main()
