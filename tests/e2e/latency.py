"""How long the ear waits for each whole-board command's sentence: from the key
sent (the board is shown in answer to it) to the speech server queueing the
sentence Orca was given, ten runs a command, at rest and beside a load of
twice the cores (busy loops started and ended here, by PID). Prints the median
and the worst of each; asserts nothing. Run by hand, not by ctest, under the
lock that keeps one Orca a user:
    flock /tmp/merulin-orca.lock python3 tests/e2e/latency.py build/merulin
"""

import os
import re
import shutil
import statistics
import subprocess
import sys
import time
from datetime import datetime

sys.path.insert(0, os.path.dirname(__file__))
from xsession import ClipboardOwner, Program, ScreenReader, SessionBus, XServer, end_processes  # noqa: E402

GIVENS = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79"
RUNS = 10
# Each command: the keys that set it up (not timed), its keys, the start of
# the sentence it says, and the keys that undo its setting up.
COMMANDS = [
    ("Paste Puzzle", (), ("ctrl+v",), "puzzle pasted", ()),
    ("Restart Puzzle", ("1",), ("ctrl+r",), "puzzle restarted", ()),
    ("Undo of Restart", (), ("ctrl+z",), "undone: Restart Puzzle", ()),
    ("Redo of Restart", (), ("ctrl+y",), "redone: Restart Puzzle", ()),
    ("Clear All", ("ctrl+t", "4"), ("ctrl+shift+BackSpace",), "1 test number cleared", ("ctrl+t",)),
    ("New Puzzle", (), ("ctrl+shift+n",), "New Medium puzzle", ()),
]
STAMP = re.compile(r"^\[(\w{3} \w{3} +\d+ [\d:]+ \d{4}) : (\d+)\].*Queueing message \|(.*)\| with priority")


def queued(reader):
    """(time, text) of every message the speech server queued."""
    try:
        with open(reader.log, errors="replace") as file:
            lines = file.read().splitlines()
    except FileNotFoundError:
        return []
    found = []
    for line in lines:
        match = STAMP.search(line)
        if match:
            when = datetime.strptime(match.group(1), "%a %b %d %H:%M:%S %Y").timestamp()
            found.append((when + int(match.group(2)) / 1e6, re.sub(r"<[^>]*>", "", match.group(3))))
    return found


def wait_queued(reader, since, text, timeout=30.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        for when, said in queued(reader)[since:]:
            if text in said:
                return when
        time.sleep(0.02)
    raise TimeoutError(f"Orca did not say {text!r}")


def measure(binary):
    parts = []  # closed in the reverse order of their start
    try:
        server = XServer()
        parts.append(server)
        bus = SessionBus(server, accessibility=True)
        parts.append(bus)
        reader = ScreenReader(bus)
        parts.append(reader)
        app = Program(server, binary, extra_env={"DBUS_SESSION_BUS_ADDRESS": bus.address,
                                                 "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        parts.append(app)
        parts.append(ClipboardOwner(server, GIVENS))
        figures = {name: [] for name, *_ in COMMANDS}
        wait_queued(reader, 0, "Ready push button")
        for _ in range(RUNS):
            for name, before, keys, sentence, after in COMMANDS:
                if before:
                    app.key(*before)
                    time.sleep(0.5)
                since = len(queued(reader))
                sent = time.time()
                app.key(*keys)
                figures[name].append(wait_queued(reader, since, sentence) - sent)
                time.sleep(0.3)
                if after:
                    app.key(*after)
                    time.sleep(0.5)
        return figures
    finally:
        for part in reversed(parts):
            part.close()


def main():
    binary = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else shutil.which("merulin")
    rest = measure(binary)
    loops = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(2 * os.cpu_count())]
    try:
        loaded = measure(binary)
    finally:
        end_processes([loop.pid for loop in loops])
        for loop in loops:
            loop.wait()
    print(f"{'command':<18} {'at rest: median':>16} {'worst':>7} {'loaded: median':>16} {'worst':>7}  (s, {RUNS} runs)")
    for name, *_ in COMMANDS:
        print(f"{name:<18} {statistics.median(rest[name]):>16.3f} {max(rest[name]):>7.3f} "
              f"{statistics.median(loaded[name]):>16.3f} {max(loaded[name]):>7.3f}")


main()
