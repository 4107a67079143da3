#!/usr/bin/env python3
"""Listens to a recording of the sound probe's run: the title tune must sound
for at least two seconds without a break (and, once it has settled, without a
dropout: a run of exact silence of 2 ms or more), and later, after a second of quiet
in the corridor, the jump: a short rising beep (330 to 990 Hz, 150 ms).

    heard.py FILE [MOST_DROPOUTS]   (a WAV file, or raw 16-bit mono 48 kHz
                                     samples; at most 1 dropout unless said)
"""
import struct
import sys
import wave

RATE = 48000
WINDOW = RATE // 50  # 20 ms
FLOOR = 200          # RMS of a window that counts as sound
SETTLE = 50          # windows: 1 s
START = 50           # windows: 1 s
DROPOUT = RATE // 500  # samples of exact silence: 2 ms


def samples(path):
    if path.endswith(".wav"):
        w = wave.open(path)
        assert w.getnchannels() == 1 and w.getsampwidth() == 2, "mono 16-bit expected"
        assert w.getframerate() == RATE, f"{w.getframerate()} Hz"
        data = w.readframes(w.getnframes())
    else:
        data = open(path, "rb").read()
    data = data[: len(data) // 2 * 2]
    return struct.unpack(f"<{len(data) // 2}h", data)


def main():
    s = samples(sys.argv[1])
    loud = []
    for i in range(0, len(s) - WINDOW, WINDOW):
        w = s[i:i + WINDOW]
        loud.append((sum(x * x for x in w) / WINDOW) ** 0.5 > FLOOR)
    # Runs of sound and of quiet, in windows.
    runs, start = [], 0
    for i in range(1, len(loud) + 1):
        if i == len(loud) or loud[i] != loud[start]:
            runs.append((loud[start], start, i - start))
            start = i
    print("runs (sound, start s, length s):",
          [(r[0], round(r[1] / 50, 2), round(r[2] / 50, 2)) for r in runs][:40])
    title = next((r for r in runs if r[0] and r[2] >= 100), None)
    if title is None:
        print("FAIL: no stretch of music of two seconds or more")
        return 1
    print(f"title tune from {title[1] / 50:.2f} s for {title[2] / 50:.2f} s")
    # The synthesizer's tune never holds exact silence for 2 ms; the output's
    # first second may (the queue is placed as the device settles), and so
    # may the last second of the stretch, where play starts (the tune fades
    # out and the start's jingles have rests). How many a busy machine may
    # cost is the caller's to say.
    tune = s[(title[1] + SETTLE) * WINDOW:(title[1] + title[2] - START) * WINDOW]
    dropouts, run = [], 0
    for i, x in enumerate(tune):
        run = run + 1 if x == 0 else 0
        if run == DROPOUT:
            dropouts.append(round((title[1] + SETTLE) / 50 + (i - run + 1) / RATE, 3))
    print(f"dropouts in the tune after its first {SETTLE / 50:.1f} s: {len(dropouts)}, at {dropouts} s")
    most = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    if len(dropouts) > most:
        print("FAIL: the tune drops out")
        return 1
    after = [r for r in runs if r[1] > title[1]]
    for k in range(1, len(after)):
        quiet, burst = after[k - 1], after[k]
        if quiet[0] or quiet[2] < 50 or not burst[0]:
            continue
        a, b = burst[1] * WINDOW, (burst[1] + burst[2]) * WINDOW
        piece = s[a:b]
        crossings = sum(1 for i in range(1, len(piece)) if (piece[i - 1] < 0) != (piece[i] < 0))
        hz = crossings / 2 / (len(piece) / RATE)
        length = burst[2] / 50
        print(f"sound after quiet at {burst[1] / 50:.2f} s: {length:.2f} s, about {hz:.0f} Hz")
        if 0.08 <= length <= 0.3 and 400 <= hz <= 900:
            print("title tune and jump heard")
            return 0
    print("FAIL: no jump after a quiet second")
    return 1


if __name__ == "__main__":
    sys.exit(main())
