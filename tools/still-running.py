#!/usr/bin/env python3
# usage: ctest ... | tools/still-running.py
# Passes CTest's lines through, and after each minute without one names the tests that still run and for how long,
# since a test's own output shows only when it has ended.
import os
import re
import select
import sys
import time

QUIET_SECONDS = 60
STARTED = re.compile(rb"^\s*Start\s+\d+: (\S+)")
ENDED = re.compile(rb"^\s*\d+/\d+ Test\s+#\d+: (\S+) ")


def main():
    running = {}
    pending = b""
    source = sys.stdin.fileno()
    while True:
        ready, _, _ = select.select([source], [], [], QUIET_SECONDS)
        if not ready:
            now = time.monotonic()
            if running:
                names = ", ".join(f"{name.decode()} ({(now - since) / 60:.0f} min)" for name, since in running.items())
                sys.stdout.write(f"      Still running: {names}\n")
                sys.stdout.flush()
            continue
        piece = os.read(source, 65536)
        if not piece:
            break
        sys.stdout.buffer.write(piece)
        sys.stdout.flush()
        *lines, pending = (pending + piece).split(b"\n")
        for line in lines:
            if started := STARTED.match(line):
                running[started[1]] = time.monotonic()
            elif ended := ENDED.match(line):
                running.pop(ended[1], None)


main()
