"""Faults, on the store named on the command line: the server killed while
it verifies and started again (every run gets exactly one verdict, no
accepted run is lost); on PostgreSQL also the database stopped and started
under load (503 while it is down, service again without a restart) and two
servers sharing one database through a burst of 200 submissions (each
verified exactly once)."""

import collections
import re
import shutil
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
        again = self.server("again", data=s.data)
        for run in runs:
            again.verdict(run, timeout=30)
        written = verdict_lines(s, again)
        self.assertEqual({r: written[r] for r in runs}, {r: 1 for r in runs})
        rows = {int(r[0]): r[1] for r in again.sql("SELECT id, status FROM runs")}
        self.assertTrue(all(rows[r] == "accepted" for r in accepted_before))
        self.assertEqual([rows[r] for r in runs], ["accepted"] * len(runs))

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
