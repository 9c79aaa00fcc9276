"""A real X server (Xvfb) with the built program in it, driven by xdotool.

Everything the tests learn about the program they learn from outside: window
geometry from the X server, pixels from screenshots, and puzzle files the
program saves.
"""

import os
import re
import shutil
import subprocess
import tempfile
import time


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

    def close(self):
        if self.process:
            self.process.terminate()
            self.process.wait(timeout=10)


class Program:
    """The built program, started in its own working folder."""

    def __init__(self, server, binary, workdir=None, extra_env=None):
        self.server = server
        self.workdir = workdir or tempfile.mkdtemp(prefix="merulin-e2e-")
        env = server.env()
        for name, value in (extra_env or {}).items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        env.setdefault("XDG_RUNTIME_DIR", self.workdir)
        self.process = subprocess.Popen([binary], cwd=self.workdir, env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self._client_origin = None
        try:
            self.window = self.wait_for_window("^Merulin$")
            self.client_origin()  # found while the board is as start-up left it
        except BaseException:
            self.close()  # nobody else will: the caller never gets this object
            raise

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
                time.sleep(0.1)
                return found[0]
            if self.process.poll() is not None:
                raise RuntimeError(f"the program ended ({self.process.returncode}): {self.process.stderr.read()}")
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
    def key(self, *keys, delay=0.15):
        for key in keys:
            self.server.xdotool("key", "--clearmodifiers", key)
            time.sleep(delay)

    def type_digits(self, digits):
        self.key(*list(digits), delay=0.12)
        time.sleep(0.2)

    def click_client(self, x, y):
        ox, oy = self.client_origin()
        self.server.xdotool("mousemove", str(ox + x), str(oy + y))
        time.sleep(0.15)
        self.server.xdotool("click", "1")
        time.sleep(0.3)

    def menu(self, top, item):
        """Chooses item (0-based) of the top menu (0 File, 1 Help) with the mouse and keyboard."""
        x, y, _, _ = self.geometry()
        self.server.xdotool("mousemove", str(x + 15 + 40 * top), str(y + 8), "click", "1")
        # Keys sent before the menu has opened would reach the board instead.
        # The open menu is a window named after the program, like its messages.
        deadline = time.time() + 5
        while not self.find_windows("^merulin$") and time.time() < deadline:
            time.sleep(0.05)
        time.sleep(0.2)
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
        once it is painted: cell 0's inside is the first white pixel down the
        column x = 96, and cell 3 beside it is light grey."""
        deadline = time.time() + 10
        while self._client_origin is None and time.time() < deadline:
            x, y, _, _ = self.geometry()
            image = self.screenshot()
            for row in range(y, y + 200):
                if image.pixel(x + 96, row) == (255, 255, 255):
                    top = row - 130 - 1
                    # Confirm against the checkerboard before trusting it.
                    if (image.pixel(x + 96 + 99, top + 146) == (238, 238, 238)
                            and image.pixel(x + 96, top + 146 + 99) == (238, 238, 238)):
                        self._client_origin = (x, top)
                    break
            if self._client_origin is None:
                time.sleep(0.1)
        if self._client_origin is None:
            raise RuntimeError("the board was not found on screen")
        return self._client_origin

    def cell_box(self, index):
        ox, oy = self.client_origin()
        row, column = divmod(index, 9)
        return ox + 80 + 33 * column, oy + 130 + 33 * row, 33, 33

    def close(self):
        os.chmod(self.workdir, 0o700)
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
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
