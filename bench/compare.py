#!/usr/bin/env python3
"""Start-up, peak memory and keystroke latency of Merulin against the floor (a
bare Qt window of the same shape), measured from outside through Xvfb; and,
where valgrind is installed, the instructions each program runs from exec to
its window's first map request (callgrind, with bench/exit_at_map.cpp preloaded
to end the program there), which repeat to a tenth of a percent where the wall
clock moves by a fifth.

usage: compare.py [--accessibility] [--marks] BUILD_DIR [RUNS]

--accessibility: both programs run on a private session bus with the
accessibility bus and a listener on focus events, as under a screen reader;
every key then makes a round trip through the accessibility registry.
--marks: before the keys are timed, Ctrl+1 ... Ctrl+9 in every cell, so that
Merulin's every open cell holds nine pencil marks (the floor's edits ignore them).
"""

import glob
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from xsession import SessionBus, XServer  # noqa: E402

KEYS = 40
# Callgrind runs a program some fifty times slower; its count varies little.
COUNT_RUNS = 3
# The screen resolution Qt is told (MERULIN_BENCH_DPI); by default Xvfb's own 96.
DPI = os.environ.get("MERULIN_BENCH_DPI", "")


def program_env(server, workdir, bus):
    env = server.env()
    if bus:
        env.update(DBUS_SESSION_BUS_ADDRESS=bus.address, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    if DPI:
        env["QT_FONT_DPI"] = DPI
    else:
        env.pop("QT_FONT_DPI", None)
    env["XDG_RUNTIME_DIR"] = workdir
    return env


def measure(server, probe, program, tabs, cycle, workdir, bus):
    env = program_env(server, workdir, bus)
    out = subprocess.run([probe, program, str(KEYS), str(tabs), str(cycle)], env=env, cwd=workdir,
                         capture_output=True, text=True, check=True).stdout.split()
    return float(out[0]), int(out[1]) / 1024.0, float(out[2]) / 1000.0


def count_instructions(server, shim, program, workdir, bus):
    """Instructions from exec to the first map request, in millions."""
    env = program_env(server, workdir, bus)
    env["LD_PRELOAD"] = shim
    # One file a process, named by its pid: valgrind's launcher becomes the
    # program's process, and a child it forks (the session bus's autolaunch)
    # writes a file of its own.
    pattern = os.path.join(workdir, "callgrind.%p")
    process = subprocess.Popen(["valgrind", "--tool=callgrind", f"--callgrind-out-file={pattern}", program],
                               env=env, cwd=workdir, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    _, errors = process.communicate()
    try:
        if process.returncode != 0:
            raise RuntimeError(f"{program} under callgrind ended with {process.returncode}:\n{errors}")
        with open(pattern.replace("%p", str(process.pid))) as file:
            return int(re.search(r"^summary: (\d+)$", file.read(), re.M).group(1)) / 1e6
    finally:
        for path in glob.glob(os.path.join(workdir, "callgrind.*")):
            os.remove(path)


def main():
    args = sys.argv[1:]
    accessibility = "--accessibility" in args
    marks = "--marks" in args
    args = [arg for arg in args if arg not in ("--accessibility", "--marks")]
    build = os.path.abspath(args[0])
    runs = int(args[1]) if len(args) > 1 else 10
    probe = os.path.join(build, "bench", "xprobe")
    shim = os.path.join(build, "bench", "merulin_exit_at_map.so")
    # Start-up is the same with marks (they come after it): counted once, without.
    count = not marks and shutil.which("valgrind") is not None
    programs = {
        # Merulin starts with the focus on "Ready": one Tab reaches the first
        # cell, and its tab cycle is "Ready" and the 81 cells (the Test Numbers
        # group is disabled before Ready); the floor's is its 81 edits.
        "merulin": (os.path.join(build, "merulin"), 1, 82 if marks else 0),
        "floor": (os.path.join(build, "bench", "merulin_floor"), 0, 81 if marks else 0),
    }
    server = XServer()
    bus = None
    workdir = tempfile.mkdtemp(prefix="merulin-bench-")
    os.chmod(workdir, 0o700)
    results = {name: [] for name in programs}
    instructions = {name: [] for name in programs}
    try:
        if accessibility:
            bus = SessionBus(server, accessibility=True)
        for name, (program, tabs, cycle) in programs.items():  # warm-up
            measure(server, probe, program, tabs, cycle, workdir, bus)
        for _ in range(runs):
            for name, (program, tabs, cycle) in programs.items():
                results[name].append(measure(server, probe, program, tabs, cycle, workdir, bus))
        for _ in range(COUNT_RUNS if count else 0):
            for name, (program, _, _) in programs.items():
                instructions[name].append(count_instructions(server, shim, program, workdir, bus))
    finally:
        if bus:
            bus.close()
        server.close()

    labels = ["start-up to map (ms)", "peak RSS (MiB)", "keystroke to frame (ms)"]
    print(f"{runs} runs each, alternating, after a warm-up; {KEYS} keys a run (median of them);"
          f" {DPI or 96} pixels per inch{'; a screen reader listening' if accessibility else ''}"
          f"{'; nine pencil marks in every cell' if marks else ''}")
    print(f"{'measure':26} {'program':8} {'median':>8} {'min':>8} {'max':>8} {'ratio':>6}")
    for index, label in enumerate(labels):
        floor_median = statistics.median(r[index] for r in results["floor"])
        for name in programs:
            values = [r[index] for r in results[name]]
            median = statistics.median(values)
            print(f"{label:26} {name:8} {median:8.2f} {min(values):8.2f} {max(values):8.2f}"
                  f" {median / floor_median:6.2f}")
    if count:
        floor_median = statistics.median(instructions["floor"])
        for name in programs:
            values = instructions[name]
            median = statistics.median(values)
            print(f"{'start-up instructions (M)':26} {name:8} {median:8.2f} {min(values):8.2f}"
                  f" {max(values):8.2f} {median / floor_median:6.3f}")
        print(f"(instructions: callgrind from exec to the first map request, {COUNT_RUNS} runs each)")
    elif not marks:
        print("(no valgrind: start-up instructions not counted)")


if __name__ == "__main__":
    main()
