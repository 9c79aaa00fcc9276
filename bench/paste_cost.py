"""What Paste Puzzle costs on the clipboards that cost the most: a text of 100
MB, an owner that never answers, and a browser's copy of a puzzle's table, each
offered by the tests' own clipboard owner on Xvfb. For each: the wall clock
from Ctrl+V to the box or the board (the least of RUNS), and the program's
peak memory (VmHWM) after it beside its peak before. Prints figures; it passes
or fails nothing.

    python3 bench/paste_cost.py BINARY [RUNS]"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from xsession import BrowserClipboardOwner, Program, XServer  # noqa: E402

GIVENS = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79"


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def wait_for_any(app, names, timeout=30.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        for name in names:
            if app.find_windows(name):
                return name
        time.sleep(0.02)
    raise TimeoutError(f"none of {names}")


def browser_copy():
    rows = [GIVENS[row * 9:row * 9 + 9] for row in range(9)]
    plain = "".join("\t".join("" if c == "." else c for c in row).lstrip("\t") + "\n" for row in rows)
    html = "<table>" + "".join("<tr>" + "".join(f"<td>{'' if c == '.' else c}</td>" for c in row)
                               for row in rows) + "</table>"
    return {"UTF8_STRING": plain, "text/plain": plain, "text/html": html}


def measure(binary, name, targets, stall, answer, runs):
    best = None
    peaks = None
    for _ in range(runs):
        server = XServer()
        try:
            app = Program(server, binary)
            try:
                owner = BrowserClipboardOwner(server, targets)
                try:
                    if stall:
                        owner.stall()
                    before = peak_kib(app.process.pid)
                    started = time.time()
                    app.key("ctrl+v")
                    if answer == "board":
                        # Save All's dialog opens once the paste is handled,
                        # when it put a puzzle on the board.
                        app.key("ctrl+s")
                    shown = wait_for_any(app, ["^Paste Puzzle$", "^Save As$"])
                    elapsed = time.time() - started
                    after = peak_kib(app.process.pid)
                finally:
                    owner.close()
            finally:
                app.close()
        finally:
            server.close()
        if best is None or elapsed < best:
            best = elapsed
            peaks = (before, after)
    answered = "a box" if shown == "^Paste Puzzle$" else "the board"
    print(f"{name:<32} {best:7.2f} s   peak {peaks[0] / 1024:6.1f} MB before, "
          f"{peaks[1] / 1024:6.1f} MB after   ({answered})", flush=True)


def main():
    binary = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    measure(binary, "a text of 100 MB", {"UTF8_STRING": "." * (100 << 20)}, False, "box", runs)
    measure(binary, "an owner that never answers", {"UTF8_STRING": GIVENS}, True, "box", 1)
    measure(binary, "a browser's copy of a table", browser_copy(), False, "board", runs)


if __name__ == "__main__":
    main()
