"""What the board's tests share: a PostgreSQL server of their own in a
scratch folder, dorb-board processes on random loopback ports, HTTP calls,
games recorded by dorb-sim, and direct changes to a store (a ticket made
older, so a game need not wait its real playing time in a test)."""

import glob
import http.client
import json
import os
import random
import shutil
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import time

BOARD = os.environ.get("DORB_BOARD", "build/dorb-board")
SIM = os.environ.get("DORB_SIM", "build/dorb-sim")


def wait_for(predicate, timeout=20.0, what="a condition"):
    """Polls predicate until it holds; fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.02)


class Postgres:
    """A PostgreSQL server of the test's own: initdb in a scratch folder,
    listening only on a Unix socket in that folder."""

    def __init__(self, scratch):
        bins = sorted(glob.glob("/usr/lib/postgresql/*/bin/initdb"))
        if not bins:
            raise unittest_skip("PostgreSQL is not installed")
        self.bin = os.path.dirname(bins[-1])
        self.dir = os.path.join(scratch, "pg")
        self.data = os.path.join(self.dir, "data")
        self.sock = os.path.join(self.dir, "sock")
        os.makedirs(self.sock)
        self.port = random.randint(20000, 60000)
        self.as_user = []
        if os.geteuid() == 0:
            # initdb refuses to run as root: the server runs as postgres.
            import pwd
            pw = pwd.getpwnam("postgres")
            os.chmod(scratch, 0o755)
            for path in (self.dir, self.sock):
                os.chown(path, pw.pw_uid, pw.pw_gid)
            self.as_user = ["runuser", "-u", "postgres", "--"]
        self._run(["initdb", "-D", self.data, "-U", "board", "--auth=trust", "-E", "UTF8", "--no-sync"])
        self.start()
        self._run(["createdb", "-h", self.sock, "-p", str(self.port), "-U", "board", "board"])
        self.url = "postgresql:///board?host=%s&port=%d&user=board" % (self.sock, self.port)

    def _run(self, argv, check=True):
        return subprocess.run(self.as_user + [os.path.join(self.bin, argv[0])] + argv[1:], check=check,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)

    def start(self):
        opts = "-c listen_addresses='' -c unix_socket_directories=%s -p %d -c fsync=off -c max_connections=200" % (
            self.sock, self.port)
        self._run(["pg_ctl", "-D", self.data, "-o", opts, "-w", "-t", "30", "-l",
                   os.path.join(self.dir, "log"), "start"])

    def stop(self):
        self._run(["pg_ctl", "-D", self.data, "-m", "fast", "-w", "-t", "30", "stop"], check=False)

    def sql(self, statement):
        out = subprocess.run([os.path.join(self.bin, "psql"), "-h", self.sock, "-p", str(self.port), "-U", "board",
                              "-d", "board", "-At", "-v", "ON_ERROR_STOP=1", "-c", statement],
                             check=True, stdout=subprocess.PIPE, text=True)
        return [line.split("|") for line in out.stdout.splitlines() if line]


class unittest_skip(Exception):
    pass


class Store:
    """Where a test's board keeps its data: SQLite under the data folder, or
    the test's own PostgreSQL."""

    def __init__(self, kind, scratch):
        self.kind = kind
        self.scratch = scratch
        self.pg = Postgres(scratch) if kind == "postgresql" else None

    def args(self, data):
        return ["--database", self.pg.url] if self.pg else []

    def sql(self, data, statement):
        if self.pg:
            return self.pg.sql(statement)
        con = sqlite3.connect(os.path.join(data, "board.sqlite3"), timeout=10)
        try:
            rows = con.execute(statement).fetchall()
            con.commit()
            return [[str(v) if v is not None else "" for v in row] for row in rows]
        finally:
            con.close()

    def close(self):
        if self.pg:
            self.pg.stop()


class Server:
    """A dorb-board process on a random loopback port."""

    def __init__(self, store, scratch, name="board", extra=(), data=None):
        self.store = store
        self.data = data or os.path.join(scratch, name + "-data")
        self.log_path = os.path.join(scratch, name + ".log")
        self.port_file = os.path.join(scratch, name + ".port")
        self.extra = list(extra)
        self.proc = None
        self.start()

    def start(self):
        if os.path.exists(self.port_file):
            os.unlink(self.port_file)
        self.log = open(self.log_path, "a")
        self.proc = subprocess.Popen(
            [BOARD, "--data", self.data, "--listen", "127.0.0.1:0", "--port-file", self.port_file,
             "--request-seconds", "2", "--rate-address", "100000", "--rate-token", "100000"] +
            self.store.args(self.data) + self.extra, stdout=self.log, stderr=self.log)
        wait_for(lambda: os.path.exists(self.port_file) or self.proc.poll() is not None, what="the server's port")
        if self.proc.poll() is not None:
            raise AssertionError("dorb-board did not start:\n" + self.log_text())
        with open(self.port_file) as f:
            self.port = int(f.read())

    def log_text(self):
        with open(self.log_path) as f:
            return f.read()

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()

    def kill(self):
        self.proc.kill()
        self.proc.wait()
        self.log.close()

    def sql(self, statement):
        return self.store.sql(self.data, statement)

    def call(self, method, path, body=None, token=None, headers=None, raw=None, source="127.0.0.1"):
        """One request on a fresh connection: (status, parsed JSON or text, headers)."""
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=20, source_address=(source, 0))
        h = dict(headers or {})
        if token:
            h["Authorization"] = "Bearer " + token
        data = raw if raw is not None else (json.dumps(body).encode() if body is not None else None)
        if data is not None:
            h.setdefault("Content-Type", "application/json")
        conn.request(method, path, body=data, headers=h)
        res = conn.getresponse()
        text = res.read()
        conn.close()
        ctype = res.getheader("Content-Type", "")
        value = json.loads(text) if ctype.startswith("application/json") else text.decode("utf-8", "replace")
        return res.status, value, dict(res.getheaders())

    # ---- the game's steps through the API ----------------------------------

    def player(self, name):
        status, body, _ = self.call("POST", "/api/players", {"name": name})
        assert status == 201, (status, body)
        return body

    def ticket(self, token, board="all"):
        status, body, _ = self.call("POST", "/api/tickets", {"board": board}, token=token)
        assert status == 201, (status, body)
        return body

    def age_ticket(self, ticket, seconds):
        """Moves a ticket's issue time back, as if the player had taken that long."""
        self.sql("UPDATE tickets SET issued_ms = issued_ms - %d WHERE id = %d" % (seconds * 1000, ticket))

    def submit(self, token, ticket, replay):
        return self.call("POST", "/api/runs", {"ticket": ticket, "replay": replay}, token=token)

    def verdict(self, run, timeout=20.0):
        def done():
            status, body, _ = self.call("GET", "/api/runs/%d" % run)
            return body if status == 200 and body["status"] != "pending" else None
        return wait_for(done, timeout, "the verdict of run %d" % run)


def keys_pattern(pattern, frames=6000):
    """A key script: fire on the title, then a walk chosen by pattern (0: idle)."""
    lines = ["2 F", "3 -"]
    if pattern:
        rnd = random.Random(pattern)
        f = 76
        while f < frames - 300:
            lines.append("%d %s" % (f, rnd.choice(["L", "R", "U", "D", "F", "LF", "RF", "UF", "DF", "-", "L", "R"])))
            f += rnd.randint(3, 40)
    return "\n".join(lines) + "\n"


def record(scratch, seed, keys, frames=6000, settings=None):
    """What dorb-sim --record writes for the keys from the seed."""
    fd, keys_path = tempfile.mkstemp(dir=scratch, suffix=".keys")
    os.write(fd, keys.encode())
    os.close(fd)
    out = keys_path + ".replay"
    argv = [SIM, "--seed", str(seed), "--frames", str(frames), "--keys", keys_path, "--record", out]
    if settings:
        argv += ["--settings", settings]
    subprocess.run(argv, check=True)
    with open(out) as f:
        return f.read()


def one_game(scratch, seed, pattern, frames=15000, until=0):
    """A replay of one game from the seed: the keys of pattern up to the
    game's end, and the frames until it is over (none after, so no key on
    the title starts a second game); with until, the title's frames after it
    up to that frame."""
    keys = keys_pattern(pattern, frames)
    fd, keys_path = tempfile.mkstemp(dir=scratch, suffix=".keys")
    os.write(fd, keys.encode())
    os.close(fd)
    trace = keys_path + ".jsonl"
    subprocess.run([SIM, "--seed", str(seed), "--frames", str(frames), "--keys", keys_path, "--trace", trace,
                    "--trace-without-sounds"], check=True)
    over = None
    with open(trace) as f:
        for line in f:
            if '"scene":601' in line:
                over = json.loads(line)["frame"]
                break
    os.unlink(trace)
    if over is None:
        raise AssertionError("pattern %d does not end its game within %d frames" % (pattern, frames))
    cut = [l for l in keys.splitlines() if int(l.split()[0]) < over] + ["%d -" % over]
    return record(scratch, seed, "\n".join(cut) + "\n", max(over + 10, until))


def replay_score(scratch, text):
    """The score dorb-sim --verify finds in a replay."""
    fd, path = tempfile.mkstemp(dir=scratch, suffix=".replay")
    os.write(fd, text.encode())
    os.close(fd)
    out = subprocess.run([SIM, "--verify", path], stdout=subprocess.PIPE, text=True).stdout
    return int(out.split()[1].rstrip(","))


def scratch_dir():
    return tempfile.mkdtemp(prefix="dorb-board-test-")


def store_kinds():
    return sys.argv[1:] if len(sys.argv) > 1 else ["sqlite"]
