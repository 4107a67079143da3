#!/usr/bin/env python3
"""The core played in the real RetroArch, as its users play it, under the X
display this runs in (xvfb-run): keys pressed with xdotool, screenshots taken
with RetroArch's hotkey (of the core's own frame, not the scaled window),
RetroArch's own log read back.

  retroarch_play.py frames CORE.so INFO-DIR DORB-SIM WORK
      With a fixed seed and --max-frames N --max-frames-ss, without run-ahead
      and with single-instance run-ahead of 1 and 2 frames, RetroArch's
      screenshot equals dorb-sim's frame N + run-ahead (the frame run ahead
      is the one shown) and not the one before it.

  retroarch_play.py runahead CORE.so INFO-DIR DORB-SIM WORK
      Single-instance run-ahead of 0, 1 and 2 frames: Start held opens the
      options screen every time (a held button must not act again after the
      state loads run-ahead makes), B leaves it without starting a game.
  retroarch_play.py netplay CORE.so INFO-DIR DORB-SIM WORK
      Two RetroArch on 127.0.0.1, the host's Select, Y and X held every
      few seconds for a minute, Left tapped during each hold, with frame
      checks every few frames: the client never has to be brought back in
      step (no resync).

Every RetroArch here has its network features off (public announce, NAT
traversal, the relay server, on-demand thumbnails, achievements, Discord,
the online and core updaters, their addresses emptied) and all its folders
in WORK. Exits 0 when the check holds, 1 (saying why) when it does not."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_equal import load  # noqa: E402

HEADING_BAND = (0xAC, 0x32, 0x32)  # the options screen's heading row (the palette's red), rows 0 to 19


def config(work, name, extra):
    """Writes WORK/NAME/retroarch.cfg and returns its folder."""
    home = os.path.join(work, name)
    for sub in ("saves", "states", "shots", "system", "cores", "logs", "cache", "remaps", "playlists", "thumbs"):
        os.makedirs(os.path.join(home, sub), exist_ok=True)
    lines = {
        "video_driver": "gl", "video_gpu_screenshot": "false", "video_vsync": "false",
        "video_fullscreen": "false", "audio_driver": "null", "audio_enable": "false", "menu_driver": "null",
        "config_save_on_exit": "false", "pause_nonactive": "false", "input_autodetect_enable": "false",
        "input_driver": "x", "input_screenshot": "f8", "auto_screenshot_filename": "true",
        # Nothing of RetroArch reaches out.
        "netplay_public_announce": "false", "netplay_nat_traversal": "false", "netplay_use_mitm_server": "false",
        "netplay_mitm_server": "", "netplay_custom_mitm_server": "", "network_on_demand_thumbnails": "false",
        "cheevos_enable": "false", "discord_allow": "false", "menu_show_online_updater": "false",
        "menu_show_core_updater": "false", "core_updater_buildbot_cores_url": "",
        "core_updater_buildbot_assets_url": "", "network_cmd_enable": "false", "ai_service_enable": "false",
        "wifi_enabled": "false",
        # Its own folders.
        "core_options_path": os.path.join(home, "options.cfg"), "savefile_directory": os.path.join(home, "saves"),
        "savestate_directory": os.path.join(home, "states"), "screenshot_directory": os.path.join(home, "shots"),
        "system_directory": os.path.join(home, "system"), "libretro_directory": os.path.join(home, "cores"),
        "log_dir": os.path.join(home, "logs"), "cache_directory": os.path.join(home, "cache"),
        "input_remapping_directory": os.path.join(home, "remaps"),
        "playlist_directory": os.path.join(home, "playlists"), "thumbnails_directory": os.path.join(home, "thumbs"),
        "content_history_path": os.path.join(home, "history.lpl"), "core_info_cache_enable": "false",
    }
    lines.update(extra)
    with open(os.path.join(home, "retroarch.cfg"), "w") as f:
        for key, value in lines.items():
            f.write('%s = "%s"\n' % (key, value))
    with open(os.path.join(home, "options.cfg"), "w") as f:
        f.write('dorb_seed = "7"\n')
    return home


class RetroArch:
    """One RetroArch running the core, its window found and its log kept."""

    def __init__(self, home, core, info, args=()):
        self.home = home
        # RetroArch finds the core's description (deterministic save states,
        # which run-ahead needs) for cores in its core folder.
        linked = os.path.join(home, "cores", os.path.basename(core))
        if not os.path.exists(linked):
            os.symlink(os.path.abspath(core), linked)
        with open(os.path.join(home, "retroarch.cfg"), "a") as f:
            f.write('libretro_info_path = "%s"\n' % os.path.abspath(info))
        env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=home, XDG_CONFIG_HOME=os.path.join(home, "xdg"))
        self.log_path = os.path.join(home, "log")
        self.log = open(self.log_path, "w")
        self.proc = subprocess.Popen(
            ["retroarch", "--verbose", "--config", os.path.join(home, "retroarch.cfg"), "-L", linked] + list(args),
            stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT, env=env)
        self.window = None
        self.shots = 0

    def find_window(self, others=()):
        deadline = time.time() + 30
        while time.time() < deadline:
            out = subprocess.run(["xdotool", "search", "--pid", str(self.proc.pid)], capture_output=True, text=True)
            ids = [w for w in out.stdout.split() if w not in others]
            for w in ids:
                name = subprocess.run(["xdotool", "getwindowname", w], capture_output=True, text=True).stdout
                if "RetroArch" in name:
                    self.window = w
                    return w
            if self.proc.poll() is not None:
                break
            time.sleep(0.2)
        raise SystemExit("RetroArch's window did not appear:\n" + self.log_text())

    def focus(self):
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], check=False)

    def screenshot(self):
        """Asks for a screenshot and waits for its file: the core's own frame."""
        shots = os.path.join(self.home, "shots")
        before = set(os.listdir(shots))
        # Its hotkey (the commands on standard input go unread while
        # RetroArch runs ahead).
        self.focus()
        hold("F8", 0.1)
        deadline = time.time() + 10
        while time.time() < deadline:
            new = [n for n in set(os.listdir(shots)) - before if n.endswith(".png")]
            if new:
                path = os.path.join(shots, new[0])
                # Written whole once it reads as a PNG.
                for _ in range(50):
                    try:
                        picture = load(path)
                    except Exception:
                        time.sleep(0.05)
                        continue
                    # Names go by the second: the next one may take this name.
                    os.rename(path, os.path.join(self.home, "shot-%d.png" % self.shots))
                    self.shots += 1
                    return picture
            time.sleep(0.05)
        raise SystemExit("no screenshot came:\n" + self.log_text())

    def log_text(self):
        if not self.log.closed:
            self.log.flush()
        with open(self.log_path, errors="replace") as f:
            return f.read()

    def quit(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()


def key(action, name):
    subprocess.run(["xdotool", action, name], check=True)


def hold(name, seconds):
    key("keydown", name)
    time.sleep(seconds)
    key("keyup", name)


def options_shown(picture):
    width, _, rows = picture
    band = bytes(HEADING_BAND)
    lit = sum(1 for y in range(2, 18) for x in range(width) if rows[y][3 * x:3 * x + 3] == band)
    return lit > width * 16 // 2


def mostly_alike(a, b):
    """More than half the pixels the same: the title (whose lettering behind
    the logo moves), not the hotel."""
    if a[:2] != b[:2]:
        return False
    width, height = a[:2]
    same = sum(1 for ra, rb in zip(a[2], b[2]) for x in range(0, 3 * width, 3) if ra[x:x + 3] == rb[x:x + 3])
    return same * 2 > width * height


def run_ahead_config(frames):
    return {"run_ahead_enabled": "true" if frames else "false", "run_ahead_frames": str(max(frames, 1)),
            "run_ahead_secondary_instance": "false", "run_ahead_hide_warnings": "false"}


def frames(core, info, sim, work):
    last = 200
    subprocess.run([sim, "--seed", "7", "--frames", str(last + 2), "--png", os.path.join(work, "sim"),
                    "--png-frames", "%d-%d" % (last - 1, last + 2)], check=True)
    sim_frame = lambda n: load(os.path.join(work, "sim", "frame-%05d.png" % n))
    for ahead in (0, 1, 2):
        home = config(work, "frames%d" % ahead, run_ahead_config(ahead))
        shot = os.path.join(home, "shot.png")
        ra = RetroArch(home, core, info, ["--max-frames", str(last), "--max-frames-ss", "--max-frames-ss-path", shot])
        try:
            ra.proc.wait(timeout=60)
        finally:
            ra.quit()
        log = ra.log_text()
        if ra.proc.returncode != 0 or not os.path.exists(shot):
            raise SystemExit("RetroArch failed or took no screenshot:\n" + log)
        if ahead and "Run-Ahead unavailable" in log:
            raise SystemExit("RetroArch did not run ahead:\n" + log)
        picture = load(shot)
        if picture != sim_frame(last + ahead):
            raise SystemExit("run-ahead %d: the screenshot is not dorb-sim's frame %d" % (ahead, last + ahead))
        if picture == sim_frame(last + ahead - 1):
            raise SystemExit("the screenshot equals the frame before too: the comparison tells nothing")
        print("run-ahead %d: RetroArch's frame %d shows dorb-sim's frame %d" % (ahead, last, last + ahead))


def runahead(core, info, sim, work):
    # The title as dorb-sim draws it, to tell it from the hotel.
    subprocess.run([sim, "--seed", "7", "--frames", "200", "--png", os.path.join(work, "sim"), "--png-frames", "200"],
                   check=True)
    title = load(os.path.join(work, "sim", "frame-00200.png"))
    trials, results = 4, {}
    for frames in (0, 1, 2):
        home = config(work, "ahead%d" % frames, run_ahead_config(frames))
        ra = RetroArch(home, core, info)
        try:
            ra.find_window()
            ra.focus()
            time.sleep(1.0)  # the logo slides in
            opened = left = 0
            for _ in range(trials):
                hold("Return", 0.6)  # Start, held for some frames
                if options_shown(ra.screenshot()):
                    opened += 1
                hold("z", 0.6)  # B leaves the screen
                shot = ra.screenshot()
                if not options_shown(shot) and mostly_alike(shot, title):
                    left += 1
                time.sleep(0.3)
            log = ra.log_text()
        finally:
            ra.quit()
        if frames and "Run-Ahead unavailable" in log:
            raise SystemExit("RetroArch did not run ahead:\n" + log)
        results[frames] = (opened, left)
        print("run-ahead %d: Start held opened the options screen %d times in %d, B left it for the title %d times"
              % (frames, opened, trials, left))
    if any(r != (trials, trials) for r in results.values()):
        raise SystemExit("a held Start or the B that leaves the screen acted otherwise than without run-ahead")


def keep_best_run(sim, keys, saves):
    """Puts a best score and the run that set it in a save folder, as the
    game's store keeps them (dorb-tumbo/Hiscore.dat and Best.replay)."""
    run = os.path.join(saves, "run.replay")
    subprocess.run([sim, "--seed", "7", "--frames", "3000", "--keys", keys, "--record", run], check=True,
                   stdout=subprocess.DEVNULL)
    text = open(run, "rb").read()
    score = int(text.split(b"# score ")[1].split(b"\n")[0])
    digits = str(score).encode()
    folder = os.path.join(saves, "dorb-tumbo")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Hiscore.dat"), "wb") as f:
        f.write(bytes((c + 0x5B) & 255 for c in digits) + bytes([sum(digits) & 255]) + b"\r\n")
    with open(os.path.join(folder, "Best.replay"), "wb") as f:
        f.write(text)
    return score


def netplay(core, info, sim, work):
    port = str(40000 + os.getpid() % 20000)
    common = {"netplay_ip_port": port, "netplay_allow_pausing": "false", "netplay_nickname": "dorb"}
    # The host sends the state's checksum every ten frames; a client that
    # checks frames itself would ask for the host's state at a mismatch and
    # say nothing, so this one only reports each mismatch in its log: any
    # one is a frame on which the two games went apart.
    home = config(work, "host", dict(common, netplay_check_frames="10"))
    # Only the host keeps a best run: X must show it on both (the state
    # carries it).
    keys = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "golden", "keys", "door_13.keys")
    if keep_best_run(sim, keys, os.path.join(home, "saves")) <= 0:
        raise SystemExit("the recorded run scored nothing")
    host = RetroArch(home, core, info, ["--host", "--port", port])
    client = None
    try:
        host.find_window()
        client = RetroArch(config(work, "client", dict(common, netplay_check_frames="0")), core, info,
                           ["--connect", "127.0.0.1", "--port", port])
        client.find_window(others=(host.window,))
        # The host has the keyboard; the client only plays what the host sends.
        host.focus()
        deadline = time.time() + 30
        while "connected" not in client.log_text().lower() and time.time() < deadline:
            time.sleep(0.2)
        time.sleep(2)
        start = time.time()
        presses = 0
        seconds = int(os.environ.get("DORB_NETPLAY_SECONDS", "60"))
        while time.time() - start < seconds:
            for name in ("Shift_R", "a", "s"):  # Select, Y, X
                # Left tapped while the button is held: the client, which
                # guessed the host's pad went on as it was, goes back to the
                # frame Left came in and plays on from a state saved with
                # the button held. A held button that acted again after
                # that load would put the client out of step.
                host.focus()
                key("keydown", name)
                time.sleep(0.25)
                hold("Left", 0.15)
                time.sleep(0.25)
                key("keyup", name)
                presses += 1
                time.sleep(1.3)
        # Start opens the options screen, over which the game (or the run
        # shown) waits: in step, the two show the same picture.
        host.focus()
        hold("Return", 0.5)
        time.sleep(2)
        host_shot = host.screenshot()
        client_shot = client.screenshot()
        host_log, client_log = host.log_text(), client.log_text()
    finally:
        if client:
            client.quit()
        host.quit()
    for name, log in (("host", host_log), ("client", client_log)):
        with open(os.path.join(work, name + ".log"), "w") as f:
            f.write(log)
    joined = [l for l in client_log.splitlines() if "netplay" in l.lower()]
    if not any("connected" in l.lower() or "joined" in l.lower() for l in joined):
        raise SystemExit("the client never joined:\n" + client_log)
    resyncs = [l for l in client_log.splitlines() if "CRCs mismatch" in l or "desync" in l.lower()]
    print("netplay on 127.0.0.1, %d presses of Select, Y and X in %d s, the host's frame checks every 10 frames: "
          "%d mismatches (each would have been a resync)" % (presses, seconds, len(resyncs)))
    if resyncs:
        raise SystemExit("\n".join(resyncs[:10]))
    if host_shot != client_shot:
        raise SystemExit("the host and the client show different pictures at the end")
    print("the host and the client show the same picture at the end")


if __name__ == "__main__":
    modes = {"frames": frames, "runahead": runahead, "netplay": netplay}
    if len(sys.argv) != 6 or sys.argv[1] not in modes:
        raise SystemExit(__doc__)
    modes[sys.argv[1]](*sys.argv[2:])
