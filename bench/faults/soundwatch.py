#!/usr/bin/env python3
"""Waits until the test sink's monitor carries sound, or silence, and prints the
milliseconds it took (from SINCE, epoch milliseconds, or from now), else "none".
  soundwatch.py sound|silence TIMEOUT_SECONDS [SINCE_MS]
Silence is half a second without a sample above the threshold; its time is
where that quiet stretch began. A silent low-latency stream of our own keeps the
null sink rendering in short blocks, so that the monitor shows sound when it plays."""
import os
import subprocess
import sys
import time

BLOCK = 441 * 4  # 10 ms of 16-bit stereo at 44.1 kHz
THRESHOLD = 300
QUIET_BLOCKS = 50


def loud(block):
    samples = memoryview(block).cast("h")
    return max(samples) > THRESHOLD or min(samples) < -THRESHOLD


def main():
    want, timeout = sys.argv[1], float(sys.argv[2])
    since = float(sys.argv[3]) / 1000 if len(sys.argv) > 3 else time.time()
    fmt = ["--raw", "--format=s16le", "--rate=44100", "--channels=2"]
    devnull = subprocess.DEVNULL
    pacer = subprocess.Popen(["pacat", *fmt, "--latency-msec=20"],
                             stdin=open("/dev/zero", "rb"), stderr=devnull)
    rec = subprocess.Popen(["parec", *fmt, "--latency-msec=20", "-d", "testsink.monitor"],
                           stdout=subprocess.PIPE, stderr=devnull)
    deadline = time.time() + timeout
    quiet_since = None
    quiet = 0
    result = None
    try:
        while time.time() < deadline:
            block = rec.stdout.read(BLOCK)
            if len(block) < BLOCK:
                break  # the sound server went away
            now = time.time()
            if want == "sound":
                if loud(block):
                    result = now
                    break
            elif loud(block):
                quiet, quiet_since = 0, None
            else:
                quiet_since = quiet_since or now
                quiet += 1
                if quiet >= QUIET_BLOCKS:
                    result = quiet_since
                    break
    finally:
        for p in (rec, pacer):
            p.kill()
            p.wait()
    print("none" if result is None else int(max(0.0, result - since) * 1000))
    return 0 if result is not None else 1


if __name__ == "__main__":
    sys.exit(main())
