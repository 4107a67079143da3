"""The board's API over tables of cases, against a running dorb-board on the
store named on the command line (sqlite or postgresql): every status, the
verdicts, ties with shared ranks, paging, around-me, daily boards and one
entry per player."""

import os
import re
import shutil
import subprocess
import sys
import unittest

import harness
from harness import record, replay_score, keys_pattern, one_game

KIND = "sqlite"


class Board(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = harness.scratch_dir()
        cls.store = harness.Store(KIND, cls.scratch)
        cls.server = harness.Server(cls.store, cls.scratch)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        cls.store.close()
        shutil.rmtree(cls.scratch, ignore_errors=True)

    names = iter(range(100000))

    def new_player(self):
        # Names of letters only, unique within the run.
        n = next(self.names)
        name = "P" + "".join("ABCDEFGHIJ"[int(d)] for d in "%05d" % n)
        return self.server.player(name)

    def honest(self, ticket, pattern=0):
        return one_game(self.scratch, ticket["seed"], pattern)

    def submit_aged(self, player, ticket, replay, age=3600):
        self.server.age_ticket(ticket["ticket"], age)
        status, body, _ = self.server.submit(player["token"], ticket["ticket"], replay)
        self.assertEqual(status, 202, body)
        return self.server.verdict(body["run"])

    # ---- players -------------------------------------------------------------

    def test_player_names(self):
        s = self.server
        taken = s.player("Q R S")["name"]
        self.assertEqual(taken, "Q R S")
        cases = [
            # name sent, status, name kept
            ("abc", 201, "ABC"), ("  zz 9  ", 201, "ZZ 9"), ("TENLETTERS", 201, "TENLETTERS"),
            ("QRS", 409, None), (" q r s ", 409, None), ("QR S", 409, None),
            ("ab", 400, None), ("ELEVENCHARS", 400, None), ("     ", 400, None), ("", 400, None),
            ("AB;C", 400, None), ("A\tBC", 400, None), ("A\nBC", 400, None), ("AB\x00C", 400, None),
            ("\u00c4BC", 400, None), ("' OR 1=1--", 400, None), ("X'); DROP TABLE players;--", 400, None),
            (12345, 400, None), (None, 400, None), (["ABC"], 400, None),
        ]
        for name, status, kept in cases:
            with self.subTest(name=name):
                got, body, _ = s.call("POST", "/api/players", {"name": name})
                self.assertEqual(got, status, body)
                if status == 201:
                    self.assertEqual(body["name"], kept)
                    self.assertRegex(body["token"], "^[0-9a-f]{64}$")
                    self.assertIsInstance(body["player"], int)
                else:
                    self.assertIsInstance(body["error"], str)
        got, body, _ = s.call("POST", "/api/players", {})
        self.assertEqual(got, 400)
        # The token is kept only as its digest.
        tokens = s.sql("SELECT token_hash FROM players")
        self.assertTrue(tokens)
        issued = s.player("HASHED")["token"]
        self.assertNotIn([issued], s.sql("SELECT token_hash FROM players"))
        self.assertNotIn(issued, s.log_text())

    # ---- tickets and tokens --------------------------------------------------------

    def test_tickets_need_a_known_token(self):
        s = self.server
        p = self.new_player()
        cases = [
            # headers, body, status
            ({}, {"board": "all"}, 401),
            ({"Authorization": "Bearer"}, {"board": "all"}, 401),
            ({"Authorization": "Bearer " + "0" * 64}, {"board": "all"}, 401),
            ({"Authorization": "Bearer " + p["token"].upper()}, {"board": "all"}, 401),
            ({"Authorization": "Basic " + p["token"]}, {"board": "all"}, 401),
            ({"Authorization": "Bearer " + p["token"]}, {"board": "weekly"}, 400),
            ({"Authorization": "Bearer " + p["token"]}, {"board": "daily/2027-01-01"}, 400),
            ({"Authorization": "Bearer " + p["token"]}, {}, 400),
            ({"Authorization": "Bearer " + p["token"]}, {"board": "all"}, 201),
            ({"Authorization": "Bearer " + p["token"]}, {"board": "daily"}, 201),
        ]
        for headers, body, status in cases:
            with self.subTest(headers=headers, body=body):
                got, answer, _ = s.call("POST", "/api/tickets", body, headers=headers)
                self.assertEqual(got, status, answer)
        t = s.ticket(p["token"], "daily")
        self.assertRegex(t["board"], r"^daily/\d{4}-\d{2}-\d{2}$")
        self.assertEqual(t["seed"], int(t["board"][6:].replace("-", "")))
        self.assertRegex(t["issued"], r"^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d+)?Z$")
        a, b = s.ticket(p["token"], "all"), s.ticket(p["token"], "all")
        self.assertEqual(a["board"], "all")
        self.assertNotEqual(a["ticket"], b["ticket"])

    # ---- submissions -------------------------------------------------------------

    def test_submission_statuses(self):
        s = self.server
        me, other = self.new_player(), self.new_player()
        mine = s.ticket(me["token"])
        replay = self.honest(mine)
        theirs = s.ticket(other["token"])
        s.age_ticket(mine["ticket"], 3600)
        cases = [
            ("unknown ticket", me, {"ticket": 999999, "replay": replay}, 404),
            ("another player's ticket", me, {"ticket": theirs["ticket"], "replay": replay}, 403),
            ("no ticket", me, {"replay": replay}, 400),
            ("a ticket as text", me, {"ticket": str(mine["ticket"]), "replay": replay}, 400),
            ("no replay", me, {"ticket": mine["ticket"]}, 400),
            ("a replay as a list", me, {"ticket": mine["ticket"], "replay": [replay]}, 400),
            ("a NUL in the replay", me, {"ticket": mine["ticket"], "replay": replay + "\u0000"}, 400),
            ("no token", None, {"ticket": mine["ticket"], "replay": replay}, 401),
            ("the run", me, {"ticket": mine["ticket"], "replay": replay}, 202),
        ]
        run = None
        for what, who, body, status in cases:
            with self.subTest(what):
                got, answer, _ = s.call("POST", "/api/runs", body, token=who["token"] if who else None)
                self.assertEqual(got, status, answer)
                if status == 202:
                    self.assertEqual(answer["status"], "pending")
                    run = answer["run"]
        verdict = s.verdict(run)
        self.assertEqual(verdict["status"], "accepted", verdict)
        self.assertEqual(verdict["score"], replay_score(self.scratch, replay))
        # The same bytes for the same ticket: the verdict, at once.
        got, answer, _ = s.submit(me["token"], mine["ticket"], replay)
        self.assertEqual((got, answer["run"], answer["status"]), (200, run, "accepted"))
        self.assertEqual(answer["rank"], verdict["rank"])
        # Other bytes for a used ticket; the same bytes for another ticket.
        again = s.ticket(me["token"])
        cases = [
            ("a used ticket", mine["ticket"], self.honest(mine, 3), 409),
            ("bytes submitted before", again["ticket"], replay, 409),
        ]
        for what, ticket, text, status in cases:
            with self.subTest(what):
                got, answer, _ = s.submit(me["token"], ticket, text)
                self.assertEqual(got, status, answer)
        # The replay of an accepted run, and of nothing else.
        got, text, _ = s.call("GET", "/api/runs/%d/replay" % run)
        self.assertEqual((got, text), (200, replay))
        for path in ["/api/runs/999999", "/api/runs/abc", "/api/runs/-1", "/api/runs/999999/replay",
                     "/api/runs/", "/api/nothing"]:
            with self.subTest(path=path):
                self.assertEqual(s.call("GET", path)[0], 404)

    # ---- verdicts ------------------------------------------------------------------

    def test_verdicts(self):
        s = self.server
        speed = os.path.join(self.scratch, "slow.ini")
        with open(speed, "w") as f:
            f.write("[play]\nspeed=90\n")

        def lie_score(t):
            r = self.honest(t, 1)
            score = replay_score(self.scratch, r)
            return r.replace("# score %d\n" % score, "# score %d\n" % (score + 10))

        def lie_start(t):
            return self.honest(t).replace("# start 2\n", "# start 1\n")

        def lie_frames(t):
            # Fewer frames than the game takes, so it could be sent sooner.
            r = self.honest(t, 1)
            frames = int(re.search(r"# frames (\d+)\n", r).group(1))
            return r.replace("# frames %d\n" % frames, "# frames %d\n" % (frames // 2))

        def two_games(t):
            return record(self.scratch, t["seed"], "2 F\n3 -\n800 F\n801 -\n", 2000)

        cases = [
            # what, replay from the ticket, age of the ticket (s), status, reason contains
            ("an honest game", lambda t: self.honest(t, 1), 3600, "accepted", None),
            ("another seed", lambda t: record(self.scratch, t["seed"] + 1, keys_pattern(0), 6000), 3600,
             "refused", "seed"),
            ("two games", two_games, 3600, "refused", "more than one game"),
            ("a restart", lambda t: record(self.scratch, t["seed"], "2 F\n3 -\n100 restart\n", 2000), 3600,
             "refused", "restart"),
            ("a cheat entry", lambda t: record(self.scratch, t["seed"], "2 F\n3 -\n5 about\n5 poke 6813 9\n", 2000), 3600,
             "refused", "cheat"),
            ("played slow", lambda t: record(self.scratch, t["seed"], keys_pattern(0), 6000, settings=speed), 3600,
             "refused", "below 100% speed"),
            ("a header lying about the score", lie_score, 3600, "refused", "the header says score"),
            ("a header lying about the start", lie_start, 3600, "refused", "began at frame"),
            ("a header lying about its frames", lie_frames, 3600, "refused", "damaged"),
            ("past the cap of two hours of frames",
             lambda t: re.sub(r"# frames \d+\n", "# frames 216001\n", self.honest(t)), 3600, "refused",
             "more than 216000 frames"),
            ("cut before the game is over", lambda t: record(self.scratch, t["seed"], keys_pattern(0), 300), 3600,
             "refused", "not over"),
            ("no game at all", lambda t: record(self.scratch, t["seed"], "5 -\n", 300), 3600, "refused",
             "no game"),
            ("another version", lambda t: self.honest(t).replace("# game 1\n", "# game 2\n"), 3600, "refused",
             "another version"),
            ("not a replay", lambda t: "hello\n", 3600, "refused", "damaged"),
            ("a line past the end", lambda t: self.honest(t) + "99999 L\n", 3600, "refused", "damaged"),
            ("a ticket older than a day", lambda t: self.honest(t), 25 * 3600, "refused", "older than a day"),
            ("sooner than it can be played", lambda t: self.honest(t), 0, "refused", "sooner"),
        ]
        for what, make, age, status, reason in cases:
            with self.subTest(what):
                p = self.new_player()
                t = s.ticket(p["token"])
                replay = make(t)
                v = self.submit_aged(p, t, replay, age)
                self.assertEqual(v["status"], status, v)
                if reason:
                    self.assertIn(reason, v["reason"])
                    self.assertIsNone(v["score"])
                    self.assertIsNone(v["rank"])
                else:
                    self.assertIsNone(v["reason"])
                    self.assertEqual(v["score"], replay_score(self.scratch, replay))
                    self.assertEqual(v["board"], "all")
                    self.assertEqual(v["player"], p["player"])
        # Every run keeps its bytes, their digest, the play version and the verdict.
        rows = s.sql("SELECT COUNT(*) FROM runs WHERE digest = '' OR play_version = '' OR status = 'pending'"
                     " OR replay = ''")
        self.assertEqual(rows[0][0], "0")

    # ---- ranks ---------------------------------------------------------------------

    def test_daily_ranks_ties_pages_and_around(self):
        s = self.server
        probe = s.ticket(self.new_player()["token"], "daily")
        board = probe["board"]
        # Games of this day's seed with their scores, highest first.
        games = {}
        for pattern in range(1, 16):
            text = self.honest(probe, pattern)
            games.setdefault(replay_score(self.scratch, text), text)
        scores = sorted(games, reverse=True)
        self.assertGreaterEqual(len(scores), 3, "the day's seed gives too few different scores")
        top, middle, low = scores[0], scores[1], scores[-1]

        def variant(text, n):
            # The same game in other bytes: another best score before it.
            return text.replace("# best-before 0\n", "# best-before %d\n" % n)

        # Who sends what, in this order: a tie in the middle, a player who
        # improves, one whose equal later game changes nothing.
        plan = [("A", middle, 0), ("B", top, 0), ("C", middle, 1), ("D", low, 0), ("D", top, 1),
                ("E", low, 1), ("A", middle, 2), ("F", low, 2)]
        players = {}
        runs = {}
        for who, score, n in plan:
            if who not in players:
                players[who] = self.new_player()
            p = players[who]
            t = s.ticket(p["token"], "daily")
            v = self.submit_aged(p, t, variant(games[score], n))
            self.assertEqual((v["status"], v["score"]), ("accepted", score), v)
            runs.setdefault(who, []).append(v["run"])
        # B and D (top; B earlier), A and C (middle; A's first run), E and F (low).
        expect = [("B", 1), ("D", 1), ("A", 3), ("C", 3), ("E", 5), ("F", 5)]
        if top == middle:
            self.fail("scores not apart")
        got, body, _ = s.call("GET", "/api/boards/" + board + "?limit=100")
        self.assertEqual(got, 200, body)
        self.assertEqual(body["board"], board)
        mine = [e for e in body["entries"] if e["player"] in {p["player"] for p in players.values()}]
        by_id = {p["player"]: w for w, p in players.items()}
        self.assertEqual([(by_id[e["player"]], e["rank"]) for e in mine], expect)
        self.assertEqual(mine[0]["run"], runs["B"][0])
        self.assertEqual(mine[2]["run"], runs["A"][0])  # the first of A's equal games
        self.assertEqual(mine[1]["run"], runs["D"][1])  # D's better game
        for e in mine:
            self.assertRegex(e["accepted"], r"^\d{4}-\d{2}-\d{2}T")
        # The run's own rank agrees with the board.
        self.assertEqual(s.call("GET", "/api/runs/%d" % runs["C"][0])[1]["rank"], 3)
        self.assertIsNone(s.call("GET", "/api/runs/%d" % runs["A"][1])[1]["rank"])
        # Pages of every size walk the same board.
        for limit in (1, 2, 4):
            with self.subTest(limit=limit):
                walked, after = [], None
                while True:
                    q = "?limit=%d" % limit + ("&after=" + after if after else "")
                    got, page, _ = s.call("GET", "/api/boards/" + board + q)
                    self.assertEqual(got, 200, page)
                    self.assertLessEqual(len(page["entries"]), limit)
                    walked += page["entries"]
                    after = page["next"]
                    if after is None:
                        break
                self.assertEqual(walked, body["entries"])
        # Around a player: the entries within limit/2 places of theirs.
        all_entries = body["entries"]
        for who, limit in [("A", 3), ("B", 3), ("F", 5), ("C", 1)]:
            with self.subTest(around=who, limit=limit):
                pid = players[who]["player"]
                got, near, _ = s.call("GET", "/api/boards/%s/around/%d?limit=%d" % (board, pid, limit))
                self.assertEqual(got, 200, near)
                at = [e["player"] for e in all_entries].index(pid)
                reach = limit // 2
                self.assertEqual(near["entries"], all_entries[max(0, at - reach):at + reach + 1])
        nobody = self.new_player()
        self.assertEqual(s.call("GET", "/api/boards/%s/around/%d" % (board, nobody["player"]))[0], 404)
        # The all-time board is another board.
        got, alltime, _ = s.call("GET", "/api/boards/all?limit=100")
        self.assertNotIn(runs["B"][0], [e["run"] for e in alltime["entries"]])

    def test_admin_hides_and_renames_keeping_the_record(self):
        s = self.server

        def admin(*words):
            return subprocess.run([harness.BOARD, "admin", "--data", s.data] + self.store.args(s.data) + list(words),
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)

        p = self.new_player()
        s.player("TAKEN")
        t = s.ticket(p["token"])
        v = self.submit_aged(p, t, self.honest(t, 2))
        run = v["run"]

        def listed():
            got, body, _ = s.call("GET", "/api/boards/all?limit=100")
            return {e["run"]: e["name"] for e in body["entries"]}

        self.assertIn(run, listed())
        cases = [
            # words, exit status, then: listed, its name, the replay's status
            (["hide", str(run)], 0, False, None, 404),
            (["show", str(run)], 0, True, p["name"], 200),
            (["rename", str(p["player"]), "new name"], 0, True, "NEW NAME", 200),
            (["rename", str(p["player"]), "T AKEN"], 2, True, "NEW NAME", 200),
            (["rename", str(p["player"]), "x;"], 2, True, "NEW NAME", 200),
            (["rename", "999999", "NOBODY"], 2, True, "NEW NAME", 200),
            (["hide", "999999"], 2, True, "NEW NAME", 200),
            (["hide", "1; DROP TABLE runs"], 2, True, "NEW NAME", 200),
        ]
        for words, code, shown, name, replay_status in cases:
            with self.subTest(words=words):
                out = admin(*words)
                self.assertEqual(out.returncode, code, out.stdout)
                # The board's answers are kept a second; an admin's change
                # shows within that.
                harness.wait_for(lambda: (run in listed()) == shown and (not shown or listed()[run] == name),
                                 timeout=5, what="the board to show the change")
                self.assertEqual(s.call("GET", "/api/runs/%d/replay" % run)[0], replay_status)
                # The run itself stays, whatever the board shows.
                got, body, _ = s.call("GET", "/api/runs/%d" % run)
                self.assertEqual((got, body["status"], body["score"]), (200, "accepted", v["score"]))
        log = admin("log").stdout
        self.assertIn("hide run %d" % run, log)
        self.assertIn("rename player %d" % p["player"], log)

    def test_board_queries(self):
        s = self.server
        cases = [
            ("/api/boards/all", 200), ("/api/boards/all?limit=100", 200), ("/api/boards/daily/2026-12-31", 200),
            ("/api/boards/all?limit=0", 400), ("/api/boards/all?limit=101", 400), ("/api/boards/all?limit=x", 400),
            ("/api/boards/all?after=1.2", 400), ("/api/boards/all?after=a.b.c", 400),
            ("/api/boards/all?sort=score", 400), ("/api/boards/all?limit=1&limit=2", 400),
            ("/api/boards/all?limit=%31", 400), ("/api/boards/weekly", 404), ("/api/boards/daily/2027-02-30", 404),
            ("/api/boards/daily/27-01-01", 404), ("/api/boards/daily", 404), ("/api/boards/all/around/x", 404),
            ("/api/boards/all/around/1?after=1.1.1", 400), ("/api/health", 200),
        ]
        for path, status in cases:
            with self.subTest(path=path):
                got, body, _ = s.call("GET", path)
                self.assertEqual(got, status, body)
                if status == 200 and "boards" in path:
                    self.assertEqual(set(body), {"board", "entries", "next"})
        got, health, _ = s.call("GET", "/api/health")
        self.assertEqual((health["status"], health["store"]), ("ok", KIND))
        for method, path in [("GET", "/api/players"), ("DELETE", "/api/runs"), ("POST", "/api/boards/all"),
                             ("PUT", "/api/health")]:
            with self.subTest(method=method, path=path):
                self.assertEqual(s.call(method, path)[0], 405)


if __name__ == "__main__":
    KIND = sys.argv.pop(1) if len(sys.argv) > 1 else "sqlite"
    unittest.main()
