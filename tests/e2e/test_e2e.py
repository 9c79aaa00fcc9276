"""End-to-end tests: the built program on a real X server, real keystrokes."""

import os
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from xsession import Program, XServer  # noqa: E402

BINARY = os.environ.get("MERULIN_BINARY", "merulin")
BAR = (255, 136, 136)
BLUE = (0, 0, 255)
SOLUTION = ("534678912" "672195348" "198342567" "859761423" "426853791"
            "713924856" "961537284" "287419635" "345286179")


class Session(unittest.TestCase):
    def setUp(self):
        self.server = XServer()
        self.addCleanup(self.server.close)
        self.app = Program(self.server, BINARY)
        self.addCleanup(self.app.close)

    def file_dialog(self, item, title, name):
        """Chooses File menu item, types name into its dialog and presses Enter."""
        self.app.menu(0, item)
        self.app.wait_for_window(f"^{title}$")
        self.server.xdotool("type", "--delay", "30", name)
        time.sleep(0.3)
        self.app.key("Return")
        self.assertTrue(self.app.wait_gone(f"^{title}$"), f"the {title} dialog stayed open")
        time.sleep(0.3)

    def save_all(self, name):
        self.file_dialog(2, "Save As", name)

    def open_file(self, name):
        self.file_dialog(1, "Open", name)

    def saved(self, name):
        # The file appears whole (it is renamed into place once written), but
        # perhaps a moment after the dialog has left the screen.
        path = os.path.join(self.app.workdir, name)
        deadline = time.time() + 5
        while not os.path.exists(path) and time.time() < deadline:
            time.sleep(0.05)
        with open(path, "rb") as file:
            return file.read()

    def answer_new(self, key):
        self.app.menu(0, 0)
        self.app.wait_for_window("^Confirm$")
        self.app.key(key)
        self.assertTrue(self.app.wait_gone("^Confirm$"))


class WindowTest(Session):
    def test_mapped_centred_and_exit(self):
        x, y, width, height = self.app.geometry()
        self.assertEqual((width, height), (462, 526))
        self.assertEqual((x, y), ((XServer.WIDTH - 462) // 2, (XServer.HEIGHT - 526) // 2))
        self.app.menu(0, 4)  # File > Exit
        self.assertEqual(self.app.process.wait(timeout=10), 0)


class StartTest(unittest.TestCase):
    """The program starts wherever and however it is started."""

    def test_starts_in_unusual_surroundings(self):
        server = XServer()
        self.addCleanup(server.close)
        cases = {
            "no HOME": {"HOME": None},
            "LANG=C": {"LANG": "C", "LC_ALL": None},
            "read-only working folder": {},
        }
        for name, extra_env in cases.items():
            with self.subTest(name):
                workdir = tempfile.mkdtemp(prefix="merulin-e2e-")
                if name == "read-only working folder":
                    os.chmod(workdir, 0o555)
                app = Program(server, BINARY, workdir=workdir, extra_env=extra_env)
                try:
                    self.assertEqual(app.geometry()[2:], (462, 526))
                    app.menu(0, 4)  # File > Exit
                    self.assertEqual(app.process.wait(timeout=10), 0)
                finally:
                    app.close()


class EntryTest(Session):
    def test_completed_row_shows_its_bar(self):
        self.app.key("Tab")  # from "Ready" past the disabled group to cell 0
        self.app.type_digits("123456789")
        ox, oy = self.app.client_origin()
        image = self.app.screenshot_when(lambda image: image.pixel(ox + 70, oy + 145) == BAR)
        # Left of the board, where the cells do not cover the bar.
        # The bar is 26 pixels from y 133; its one-pixel bevel is lighter and darker.
        for y in range(134, 157):
            self.assertEqual(image.pixel(ox + 70, oy + y), BAR, f"y {y}")
        for y in (131, 160, 180):
            self.assertNotEqual(image.pixel(ox + 70, oy + y), BAR, f"y {y}")

    def test_solved_once_and_dismissed_with_enter(self):
        self.app.key("Tab")
        self.app.type_digits(SOLUTION[:-1])
        self.app.type_digits(SOLUTION[-1])
        solved = self.app.wait_for_window("^merulin$")
        self.assertTrue(solved)
        self.app.key("Return")
        self.assertTrue(self.app.wait_gone("^merulin$"))
        time.sleep(1.0)
        self.assertEqual(self.app.find_windows("^merulin$"), [], "Solved! came back by itself")

    def test_held_digit_fills_one_cell(self):
        self.app.key("Tab")
        self.server.xdotool("keydown", "5")
        time.sleep(1.5)  # well past the auto-repeat delay
        self.server.xdotool("keyup", "5")
        time.sleep(0.3)
        self.app.type_digits("6")
        self.save_all("held")
        self.assertEqual(self.saved("held.mrl"), b"EF" + b"0" * 79)


class ModesTest(Session):
    def test_ready_locks_clues_and_tab_skips_them(self):
        self.app.key("Tab")
        self.app.type_digits("12")
        self.app.key("space")  # cell 2 stays empty
        self.app.type_digits("3")
        self.app.click_client(56 + 80, 32 + 20)  # Ready
        self.app.click_client(80 + 16 + 33 * 2, 130 + 16)  # cell 2
        self.app.type_digits("56")  # the clue in cell 3 is skipped
        self.save_all("ready")
        self.assertEqual(self.saved("ready.mrl"), b"12E3F" + b"0" * 76)

    def test_test_numbers_in_blue_and_cleared(self):
        self.app.click_client(56 + 80, 32 + 20)  # Ready
        self.app.click_client(248 + 8 + 8, 8 + 32 + 12)  # On
        self.app.click_client(80 + 16 + 33 * 4, 130 + 33 * 4 + 16)  # cell 40
        self.app.type_digits("8")
        box = self.app.cell_box(40)
        def blue(image):
            return image.count(box, BLUE)
        self.assertGreater(blue(self.app.screenshot_when(lambda image: blue(image) > 10)), 10)
        self.app.click_client(248 + 56 + 40, 8 + 16 + 12)  # Clear All
        self.assertEqual(blue(self.app.screenshot_when(lambda image: blue(image) == 0)), 0)
        self.save_all("cleared")
        self.assertEqual(self.saved("cleared.mrl"), b"0" * 81)

    def test_new_escape_keeps_enter_empties(self):
        self.app.key("Tab")
        self.app.type_digits("97")
        self.answer_new("Escape")
        self.save_all("kept")
        self.assertEqual(self.saved("kept.mrl"), b"IG" + b"0" * 79)
        self.answer_new("Return")
        self.save_all("emptied")
        self.assertEqual(self.saved("emptied.mrl"), b"0" * 81)


class FilesTest(Session):
    def test_save_new_open(self):
        self.app.key("Tab")
        self.app.type_digits("4")
        self.app.click_client(56 + 80, 32 + 20)  # Ready: cell 0 is a clue
        self.app.click_client(80 + 16 + 33, 130 + 16)  # cell 1
        self.app.type_digits("2")
        self.save_all("game")  # typed without an extension
        self.assertEqual(self.saved("game.mrl"), b"4B" + b"0" * 79)
        self.answer_new("Return")
        self.save_all("emptied")
        self.assertEqual(self.saved("emptied.mrl"), b"0" * 81)
        self.open_file("game.mrl")
        self.save_all("again")
        self.assertEqual(self.saved("again.mrl"), b"4B" + b"0" * 79)
        # The skeleton holds only what is locked: the clue came back as a clue.
        self.file_dialog(3, "Save As", "skeleton")
        self.assertEqual(self.saved("skeleton.mrl"), b"4" + b"0" * 80)


if __name__ == "__main__":
    unittest.main()
