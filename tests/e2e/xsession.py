"""A real X server (Xvfb) with the built program in it, driven by xdotool.

Everything the tests learn about the program they learn from outside: window
geometry from the X server, pixels from screenshots, and puzzle files the
program saves.
"""

import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import threading
import time


# The window as designed, shared with the widget tests: where to click and look.
with open(os.path.join(os.path.dirname(__file__), "..", "design.json")) as _file:
    DESIGN = json.load(_file)
BOARD = DESIGN["board"]
OUTER_SIZE = tuple(DESIGN["window"]["outerSize"])


def control_point(name, dx=None, dy=None):
    """A point of a designed control in the client area: its centre, or dx, dy
    from its top-left corner."""
    control = DESIGN["controls"][name]
    x, y, width, height = control["rect"]
    parent = control["parent"]
    while parent != "ClientArea":
        px, py, _, _ = DESIGN["controls"][parent]["rect"]
        x, y = x + px, y + py
        parent = DESIGN["controls"][parent]["parent"]
    return x + (width // 2 if dx is None else dx), y + (height // 2 if dy is None else dy)


def cell_rect(index):
    """Cell index's square of the board in the client area: x, y, width, height."""
    row, column = divmod(index, 9)
    return (BOARD["left"] + BOARD["cellWidth"] * column, BOARD["top"] + BOARD["cellHeight"] * row,
            BOARD["cellWidth"], BOARD["cellHeight"])


def cell_point(index):
    x, y, width, height = cell_rect(index)
    return x + width // 2, y + height // 2


def run(*args, env=None, check=True):
    return subprocess.run(args, env=env, check=check, capture_output=True, text=True).stdout


class XServer:
    WIDTH, HEIGHT = 1280, 1024

    def __init__(self):
        self.display = None
        self.process = None
        for number in range(150, 250):
            if not os.path.exists(f"/tmp/.X11-unix/X{number}") and not os.path.exists(f"/tmp/.X{number}-lock"):
                # -noreset: by default the server resets whenever its last
                # client leaves, and drops any client that is still in its
                # connection handshake at that moment. Between one xdotool
                # query and the next, that client can be the program starting.
                self.process = subprocess.Popen(
                    ["Xvfb", f":{number}", "-screen", "0", f"{self.WIDTH}x{self.HEIGHT}x24", "-nolisten", "tcp",
                     "-noreset"],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                for _ in range(100):
                    if self._answers(f":{number}"):
                        self.display = f":{number}"
                        return
                    if self.process.poll() is not None:
                        break
                    time.sleep(0.05)
                self.process.kill()
        raise RuntimeError("no Xvfb display could be started")

    @staticmethod
    def _answers(display):
        """Whether a client can connect to the display and finish its handshake."""
        if not os.path.exists(f"/tmp/.X11-unix/X{display[1:]}"):
            return False
        return subprocess.run(["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0

    def env(self):
        env = dict(os.environ)
        # The design resolution, where the controls stand at their designed places.
        env.update(DISPLAY=self.display, LANG="C.UTF-8", LC_ALL="C.UTF-8", QT_QPA_PLATFORM="xcb",
                   QT_FONT_DPI="120")
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("QT_QPA_PLATFORMTHEME", None)
        return env

    def xdotool(self, *args, check=True):
        return run("xdotool", *args, env=self.env(), check=check)

    def set_dpi(self, dpi):
        """Sets the resolution X desktops announce (Xft.dpi), as a desktop set to
        150 % does with 144; programs started afterwards read it. (The server
        keeps it only because it never resets.)"""
        subprocess.run(["xrdb", "-display", self.display, "-merge"], input=f"Xft.dpi: {dpi}\n", text=True,
                       check=True, env=self.env())

    def setxkbmap(self, layout):
        """Gives the server's keyboard another layout ("fr": digits need Shift)."""
        run("setxkbmap", "-display", self.display, layout, env=self.env())

    def close(self):
        if self.process:
            self.process.terminate()
            self.process.wait(timeout=10)


def descendants(pid):
    """The PIDs of the processes that pid started, and those they started."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as file:
                    fields = file.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            children.setdefault(int(fields[1]), []).append(int(entry))
    found, waiting = [], [pid]
    while waiting:
        for child in children.get(waiting.pop(), []):
            found.append(child)
            waiting.append(child)
    return found


def end_processes(pids):
    """Ends the given processes, each by its PID, and reaps those that are ours."""
    for pid in pids:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    deadline = time.time() + 5
    for pid in pids:
        while time.time() < deadline and os.path.exists(f"/proc/{pid}"):
            try:
                if os.waitpid(pid, os.WNOHANG) != (0, 0):
                    break
            except ChildProcessError:
                with open(f"/proc/{pid}/stat") as file:
                    if file.read().rsplit(")", 1)[1].split()[0] == "Z":
                        break  # ended; its parent reaps it
            time.sleep(0.02)
        else:
            if os.path.exists(f"/proc/{pid}"):
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass


class SessionBus:
    """A private D-Bus session bus, and on request the accessibility bus beside
    it with a listener on focus events, as a desktop with a screen reader has."""

    # Debian's own interpreter, which has the accessibility bindings.
    SYSTEM_PYTHON = "/usr/bin/python3"
    LISTENER = os.path.join(os.path.dirname(__file__), "focus_listener.py")
    TREE_READER = os.path.join(os.path.dirname(__file__), "accessible_tree.py")

    def __init__(self, server, accessibility=False):
        self.server = server
        self.pids = []
        self.started = []  # the processes started here, to be reaped
        self.listener = None
        out = run("dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1").split()
        self.address, daemon = out[0], int(out[1])
        self.pids.append(daemon)
        try:
            if accessibility:
                self._start_accessibility()
        except BaseException:
            self.close()
            raise

    def env(self):
        env = self.server.env()
        env["DBUS_SESSION_BUS_ADDRESS"] = self.address
        return env

    def _start_accessibility(self):
        launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                    env=self.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.pids.insert(0, launcher.pid)
        self.started.append(launcher)
        deadline = time.time() + 10
        while subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                              "org.a11y.Bus.GetAddress"], env=self.env(), capture_output=True).returncode != 0:
            if time.time() > deadline:
                raise RuntimeError("the accessibility bus did not come up")
            time.sleep(0.1)
        self.listener = subprocess.Popen([self.SYSTEM_PYTHON, self.LISTENER], env=self.env(),
                                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.pids.insert(0, self.listener.pid)
        self.started.append(self.listener)
        said = []
        for line in self.listener.stdout:
            if line.strip() == "listening":
                break
            said.append(line)
        else:
            raise RuntimeError(f"the focus listener did not start: {''.join(said)}")
        self.heard = []
        self._reader = threading.Thread(target=self._read_listener, daemon=True)
        self._reader.start()

    def _read_listener(self):
        for line in self.listener.stdout:
            self.heard.append(line.rstrip("\n"))

    def accessible_tree(self, application="merulin", ready=lambda tree: bool(tree), timeout=10.0):
        """The program's showing accessible objects, read from the bus: the first
        reading for which ready(tree) holds (a program that has just shown its
        window may not have told the bus of it yet), or the last one."""
        deadline = time.time() + timeout
        while True:
            tree = json.loads(run(self.SYSTEM_PYTHON, self.TREE_READER, application, env=self.env()))
            if ready(tree) or time.time() > deadline:
                return tree
            time.sleep(0.2)

    def wait_heard(self, line, timeout=5.0):
        """Whether the listener has heard line (a focus event, "focus NAME")."""
        deadline = time.time() + timeout
        while line not in self.heard and time.time() < deadline:
            time.sleep(0.05)
        return line in self.heard

    def close(self):
        pids = []
        for pid in self.pids:
            pids.extend(descendants(pid) + [pid])
        end_processes(pids)
        for process in self.started:
            process.poll()
        if self.listener:
            self.listener.stdout.close()


class WindowManager:
    """Openbox on the server, framing and placing windows as a desktop's
    window manager does."""

    def __init__(self, server):
        self.server = server
        self.home = tempfile.mkdtemp(prefix="merulin-openbox-")
        env = server.env()
        env["HOME"] = self.home
        self.process = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        # Running once it owns the screen's window-manager selection.
        deadline = time.time() + 10
        while "_NET_SUPPORTING_WM_CHECK(WINDOW)" not in run("xprop", "-display", server.display, "-root",
                                                            "_NET_SUPPORTING_WM_CHECK", env=env, check=False):
            if time.time() > deadline or self.process.poll() is not None:
                self.close()
                raise RuntimeError("openbox did not start")
            time.sleep(0.05)

    def frame(self, window):
        """The window's frame on the screen: x, y, width, height, once the
        window manager has framed it."""
        env = self.server.env()
        deadline = time.time() + 10
        while True:
            extents = run("xprop", "-display", self.server.display, "-id", window, "_NET_FRAME_EXTENTS",
                          env=env, check=False)
            found = re.search(r"= (\d+), (\d+), (\d+), (\d+)", extents)
            if found or time.time() > deadline:
                break
            time.sleep(0.05)
        if not found:
            raise RuntimeError("the window was not framed")
        left, right, top, bottom = (int(value) for value in found.groups())
        info = run("xwininfo", "-display", self.server.display, "-id", window, env=env)
        x = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1))
        y = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1))
        width = int(re.search(r"Width:\s+(\d+)", info).group(1))
        height = int(re.search(r"Height:\s+(\d+)", info).group(1))
        return x - left, y - top, width + left + right, height + top + bottom

    def close(self):
        end_processes(descendants(self.process.pid) + [self.process.pid])
        self.process.poll()
        shutil.rmtree(self.home, ignore_errors=True)


class _SelectionOwner:
    """A process of the tests' own that owns a selection, in self.process."""

    def stall(self):
        """Stops the owner: it keeps the selection and answers nobody."""
        os.kill(self.process.pid, signal.SIGSTOP)

    def close(self):
        try:
            os.kill(self.process.pid, signal.SIGCONT)
        except ProcessLookupError:
            pass
        end_processes([self.process.pid])
        self.process.poll()


class ClipboardOwner(_SelectionOwner):
    """xclip holding text on one of the server's selections (the clipboard, or
    the primary selection that a middle click pastes) until closed or until
    another client takes the selection."""

    def __init__(self, server, text, selection="clipboard"):
        self.server = server
        self.selection = selection
        self.process = subprocess.Popen(["xclip", "-display", server.display, "-selection", selection,
                                         "-quiet"], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, env=server.env())
        self.process.stdin.write(text.encode())
        self.process.stdin.close()
        # It owns the selection once the selection reads back as its text.
        deadline = time.time() + 10
        while read_selection(server, selection) != text:
            if time.time() > deadline:
                self.close()
                raise RuntimeError("xclip did not take the selection")
            time.sleep(0.05)


class BrowserClipboardOwner(_SelectionOwner):
    """The tests' own clipboard owner (clipboard_owner.py), offering several
    targets at once as a browser does: each a name and its text."""

    SCRIPT = os.path.join(os.path.dirname(__file__), "clipboard_owner.py")

    def __init__(self, server, targets):
        self.folder = tempfile.mkdtemp(prefix="merulin-owner-")
        arguments = []
        for number, (target, text) in enumerate(targets.items()):
            path = os.path.join(self.folder, str(number))
            with open(path, "wb") as sink:
                sink.write(text.encode())
            arguments.append(f"{target}={path}")
        self.process = subprocess.Popen([SessionBus.SYSTEM_PYTHON, self.SCRIPT, *arguments],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=server.env())
        if self.process.stdout.readline().strip() != b"ready":
            error = self.process.stderr.read().decode()
            self.close()
            raise RuntimeError("the clipboard owner did not take the clipboard: " + error)

    def close(self):
        super().close()
        self.process.stdout.close()
        self.process.stderr.close()
        shutil.rmtree(self.folder, ignore_errors=True)


def read_selection(server, selection="clipboard", target=None):
    """The selection's text (or its target's), as another client reads it; ""
    when nobody answers within two seconds."""
    extra = ["-t", target] if target else []
    try:
        # Bytes, decoded as they are: line ends stay as the owner wrote them.
        return subprocess.run(["xclip", "-display", server.display, "-selection", selection, "-o", *extra],
                              env=server.env(), capture_output=True, timeout=2).stdout.decode()
    except subprocess.TimeoutExpired:
        return ""


class BusEvents:
    """Every event the program sends on the accessibility bus, as a screen
    reader takes them in: one line "TYPE\tROLE\tNAME" each, in order."""

    LISTENER = os.path.join(os.path.dirname(__file__), "bus_events.py")

    def __init__(self, bus, application="merulin"):
        self.lines = []
        self.listener = subprocess.Popen([SessionBus.SYSTEM_PYTHON, self.LISTENER, application], env=bus.env(),
                                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        said = []
        for line in self.listener.stdout:
            if line.strip() == "listening":
                break
            said.append(line)
        else:
            raise RuntimeError(f"the event listener did not start: {''.join(said)}")
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        for line in self.listener.stdout:
            self.lines.append(line.rstrip("\n"))

    def close(self):
        end_processes(descendants(self.listener.pid) + [self.listener.pid])
        self.listener.poll()
        self.listener.stdout.close()


class ScreenReader:
    """Orca itself on a session bus with the accessibility bus, speaking through a
    speech-dispatcher of its own (espeak-ng into ALSA's null sink), both in a
    home folder of their own. What reached the speech server is read back from
    its log, which it writes as it goes."""

    def __init__(self, bus):
        self.home = tempfile.mkdtemp(prefix="merulin-orca-")
        self.pids = []
        config = os.path.join(self.home, "speech-dispatcher")
        os.makedirs(config)
        with open(os.path.join(self.home, ".asoundrc"), "w") as file:
            file.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        with open(os.path.join(config, "speechd.conf"), "w") as file:
            file.write('AudioOutputMethod "alsa"\n'
                       'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                       'DefaultModule espeak-ng\n')
        self.log = os.path.join(self.home, "speech-dispatcher.log")
        self._env = bus.env()
        self._env.update(HOME=self.home, XDG_RUNTIME_DIR=self.home,
                         XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                         XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                         XDG_CACHE_HOME=os.path.join(self.home, ".cache"))
        try:
            speech = subprocess.Popen(["speech-dispatcher", "--run-single", "--timeout", "0",
                                       "--config-dir", config, "--log-level", "5", "--log-dir", self.home],
                                      env=self._env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.pids.append(speech.pid)
            # Orca would start a speech server of its own if this one were not
            # listening yet.
            socket = os.path.join(self.home, "speech-dispatcher", "speechd.sock")
            deadline = time.time() + 10
            while not os.path.exists(socket):
                if time.time() > deadline or speech.poll() is not None:
                    raise RuntimeError("speech-dispatcher did not start")
                time.sleep(0.05)
            orca = subprocess.Popen(["orca", "--debug-file=" + os.path.join(self.home, "orca.log")],
                                    env=self._env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.pids.insert(0, orca.pid)
            deadline = time.time() + 30
            while not self.wait_said("Screen reader on.", timeout=0.2):
                # Orca ends at once when it finds another of its user's
                # running (it asks the session's other buses, not only ours).
                if orca.poll() is not None:
                    raise RuntimeError(f"Orca ended at start ({orca.returncode}) without speaking: "
                                       f"another Orca of this user running? {self._other_orcas()}")
                if time.time() > deadline:
                    raise RuntimeError("Orca did not start speaking within 30 s")
        except BaseException:
            self.close()
            raise

    @staticmethod
    def _other_orcas():
        """The PIDs of this user's processes named orca, as Orca itself looks
        for them (by name and user, on whatever bus they run)."""
        found = []
        for entry in os.listdir("/proc"):
            try:
                with open(f"/proc/{entry}/comm") as file:
                    named = file.read().strip() == "orca"
                if named and os.stat(f"/proc/{entry}").st_uid == os.getuid():
                    found.append(int(entry))
            except OSError:
                continue
        return f"PIDs {found}" if found else "none found"

    def spoken(self):
        """Every text the speech server was given to speak, in order, without
        its markup."""
        try:
            with open(self.log, errors="replace") as file:
                lines = file.read().splitlines()
        except FileNotFoundError:
            return []
        said = []
        for line in lines:
            match = re.search(r"Queueing message \|(.*)\| with priority", line)
            if match:
                said.append(re.sub(r"<[^>]*>", "", match.group(1)).strip())
        return said

    def debug_log(self):
        """Orca's own debug log, as far as it has written it."""
        try:
            with open(os.path.join(self.home, "orca.log"), errors="replace") as file:
                return file.read()
        except FileNotFoundError:
            return ""

    def wait_said(self, text, timeout=10.0):
        """Whether the speech server has been given text (within an utterance)."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            if any(text in said for said in self.spoken()):
                return True
            time.sleep(0.1)
        return False

    def close(self):
        pids = []
        for pid in self.pids:
            pids.extend(descendants(pid) + [pid])
        end_processes(pids)
        shutil.rmtree(self.home, ignore_errors=True)


class InputMethod:
    """An IBus daemon of its own, on its own address."""

    def __init__(self, bus):
        self.home = tempfile.mkdtemp(prefix="merulin-ibus-")
        self.address = f"unix:path={self.home}/socket"
        env = bus.env()
        env["HOME"] = self.home
        self.process = subprocess.Popen(
            ["ibus-daemon", "--single", "--panel=disable", "--emoji-extension=disable", f"--address={self.address}"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 10
        while not os.path.exists(f"{self.home}/socket"):
            if time.time() > deadline or self.process.poll() is not None:
                self.close()
                raise RuntimeError("ibus-daemon did not start")
            time.sleep(0.05)

    def env(self):
        # Where the program finds the daemon, and the logging that shows that
        # each key went through it.
        return {"QT_IM_MODULE": "ibus", "IBUS_ADDRESS": self.address, "HOME": self.home,
                "QT_LOGGING_RULES": "qt.qpa.input.methods=true"}

    def close(self):
        end_processes(descendants(self.process.pid) + [self.process.pid])
        self.process.poll()
        shutil.rmtree(self.home, ignore_errors=True)


class Program:
    """The built program, started in its own working folder."""

    def __init__(self, server, binary, workdir=None, extra_env=None, find_board=True, arguments=(),
                 first_window="^Merulin$"):
        """find_board: find the client area from the board's pixels at once,
        which holds where the board stands where it was designed. first_window:
        the window expected to have the keyboard first (a message box, when the
        program has something to say at once)."""
        self.server = server
        self.workdir = workdir or tempfile.mkdtemp(prefix="merulin-e2e-")
        env = server.env()
        for name, value in (extra_env or {}).items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        env.setdefault("XDG_RUNTIME_DIR", self.workdir)
        self.process = subprocess.Popen([binary, *arguments], cwd=self.workdir, env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        # Read as it comes, so that a program that logs much never blocks on it.
        self.errors = []
        self._error_reader = threading.Thread(target=self._read_errors, daemon=True)
        self._error_reader.start()
        self._client_origin = None
        try:
            self.window = self.wait_for_window(first_window)
            if first_window != "^Merulin$":
                self.window = self.find_windows("^Merulin$")[0]
            if find_board:
                self.client_origin()  # found while the board is as start-up left it
        except BaseException:
            self.close()  # nobody else will: the caller never gets this object
            raise

    def _read_errors(self):
        for line in self.process.stderr:
            self.errors.append(line)

    def stderr(self):
        return "".join(self.errors)

    # --- windows -----------------------------------------------------------
    def find_windows(self, name):
        # xdotool matches names without regard to case; "Merulin" is the main
        # window and "merulin" a message box, so match again exactly.
        out = self.server.xdotool("search", "--onlyvisible", "--name", name, check=False)
        return [w for w in out.split()
                if re.search(name, self.server.xdotool("getwindowname", w, check=False).rstrip("\n"))]

    def wait_for_window(self, name, timeout=10.0):
        """Waits for a window to be shown and to have the keyboard focus."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = self.find_windows(name)
            if found and self.server.xdotool("getwindowfocus", check=False).strip() == found[0]:
                return found[0]
            if self.process.poll() is not None:
                self._error_reader.join(timeout=5)
                raise RuntimeError(f"the program ended ({self.process.returncode}): {self.stderr()}")
            time.sleep(0.05)
        raise TimeoutError(f"no window named {name!r}")

    def wait_gone(self, name, timeout=5.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if not self.find_windows(name):
                return True
            time.sleep(0.05)
        return False

    def geometry(self, window=None):
        out = self.server.xdotool("getwindowgeometry", "--shell", window or self.window)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    # --- input -------------------------------------------------------------
    # The keys go at a player's pace. The board keeps keys in order however
    # fast they come (TypistTest), but a key that opens a menu or a dialog is
    # answered by a window that takes its time to appear, and the keys after it
    # belong in that window. The program takes a few milliseconds a key
    # (bench/xprobe), a player over a tenth of a second.
    PLAYER_PACE = 0.15

    def key(self, *keys, delay=PLAYER_PACE):
        for key in keys:
            self.server.xdotool("key", "--clearmodifiers", key)
            time.sleep(delay)

    def type_digits(self, digits):
        self.key(*list(digits), delay=0.12)

    def click_client(self, x, y):
        ox, oy = self.client_origin()
        self.server.xdotool("mousemove", str(ox + x), str(oy + y), "click", "1")

    def menu_windows(self):
        """The program's open menus: its visible override-redirect windows (the
        window type Qt gives a menu's window is set on its first showing only)."""
        out = self.server.xdotool("search", "--onlyvisible", "--class", "^merulin$", check=False)
        return [w for w in out.split()
                if "Override Redirect State: yes" in run("xwininfo", "-display", self.server.display, "-id", w,
                                                         env=self.server.env(), check=False)]

    def wait_for_menu(self, timeout=5.0):
        deadline = time.time() + timeout
        while not self.menu_windows():
            if time.time() > deadline:
                return False
            time.sleep(0.05)
        return True

    def wait_menu_gone(self, timeout=5.0):
        deadline = time.time() + timeout
        while self.menu_windows():
            if time.time() > deadline:
                return False
            time.sleep(0.05)
        return True

    def menu(self, top, item):
        """Chooses item (0-based) of the top menu (0 File, 1 Help) with the mouse and keyboard."""
        x, y, _, _ = self.geometry()
        self.server.xdotool("mousemove", str(x + 15 + 40 * top), str(y + 8), "click", "1")
        # Keys sent before the menu has opened would reach the board instead.
        if not self.wait_for_menu():
            raise TimeoutError("the menu did not open")
        self.key(*(["Down"] * (item + 1)), delay=0.1)
        self.key("Return")

    # --- pixels ------------------------------------------------------------
    def screenshot(self):
        path = os.path.join(self.workdir, "shot.ppm")
        run("import", "-window", "root", "-depth", "8", path, env=self.server.env())
        return Image(path)

    def screenshot_when(self, ready, timeout=5.0):
        """The first screenshot for which ready(image) holds, or the last one
        taken when the timeout passes: the program paints in its own time."""
        deadline = time.time() + timeout
        image = self.screenshot()
        while not ready(image) and time.time() < deadline:
            time.sleep(0.1)
            image = self.screenshot()
        return image

    def client_origin(self):
        """Where the client area (below the menu bar) starts, found from the board
        once it is painted: cell 0's inside is where white begins down its middle
        (the first white there, unless the desktop's ground is white too), and
        cell 3 beside it and cell 27 below it are light grey."""
        cx, cy = cell_point(0)
        square = 3 * BOARD["cellWidth"], 3 * BOARD["cellHeight"]
        white = (255, 255, 255)
        deadline = time.time() + 10
        while self._client_origin is None and time.time() < deadline:
            x, y, _, _ = self.geometry()
            image = self.screenshot()
            for row in range(y, y + 200):
                if image.pixel(x + cx, row) != white or (row > y and image.pixel(x + cx, row - 1) == white):
                    continue
                top = row - BOARD["top"] - 1
                # Confirm against the checkerboard before trusting it.
                if (image.pixel(x + cx + square[0], top + cy) == (238, 238, 238)
                        and image.pixel(x + cx, top + cy + square[1]) == (238, 238, 238)):
                    self._client_origin = (x, top)
                    break
            if self._client_origin is None:
                time.sleep(0.1)
        if self._client_origin is None:
            raise RuntimeError("the board was not found on screen")
        return self._client_origin

    def cell_box(self, index):
        ox, oy = self.client_origin()
        x, y, width, height = cell_rect(index)
        return ox + x, oy + y, width, height

    def close(self):
        os.chmod(self.workdir, 0o700)
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self._error_reader.join(timeout=5)
        self.process.stderr.close()
        shutil.rmtree(self.workdir, ignore_errors=True)


class Image:
    """A binary PPM screenshot."""

    def __init__(self, path):
        with open(path, "rb") as file:
            data = file.read()
        match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
        self.width, self.height = int(match.group(1)), int(match.group(2))
        self.pixels = data[match.end():]

    def pixel(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self.pixels[at:at + 3])

    def count(self, box, colour):
        x0, y0, width, height = box
        return sum(1 for y in range(y0, y0 + height) for x in range(x0, x0 + width)
                   if self.pixel(x, y) == colour)
