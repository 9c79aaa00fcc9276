"""End-to-end tests: the built program on a real X server, real keystrokes."""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from xsession import (BOARD, DESIGN, OUTER_SIZE, BrowserClipboardOwner, BusEvents, ClipboardOwner, InputMethod, Program, ScreenReader,  # noqa: E402
                      SessionBus, WindowManager, XServer, cell_point, control_point, read_selection)

BINARY = os.environ.get("MERULIN_BINARY", "merulin")
BAR = (255, 136, 136)
BLUE = (0, 0, 255)
SOLUTION = ("534678912" "672195348" "198342567" "859761423" "426853791"
            "713924856" "961537284" "287419635" "345286179")


def save_by_keys(app, keys, name):
    """Saves through a save command's shortcut (the dialog gives the keyboard
    back when it closes) as name, and returns the file's bytes."""
    app.key(keys)
    app.wait_for_window("^Save As$")
    app.server.xdotool("type", "--delay", "30", name)
    app.key("Return")
    if not app.wait_gone("^Save As$"):
        raise AssertionError("the Save As dialog stayed open")
    app.wait_for_window("^Merulin$")
    return read_saved(app.workdir, name + ".mrl")


def read_saved(folder, name):
    # The file appears whole (it is renamed into place once written), but
    # perhaps a moment after the dialog has left the screen.
    path = os.path.join(folder, name)
    deadline = time.time() + 5
    while not os.path.exists(path) and time.time() < deadline:
        time.sleep(0.05)
    with open(path, "rb") as file:
        return file.read()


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
        self.app.key("Return")
        self.assertTrue(self.app.wait_gone(f"^{title}$"), f"the {title} dialog stayed open")
        self.app.wait_for_window("^Merulin$")  # the keyboard is back

    def save_all(self, name):
        self.file_dialog(2, "Save As", name)

    def open_file(self, name):
        self.file_dialog(1, "Open", name)

    def saved(self, name):
        return read_saved(self.app.workdir, name)

    def answer_new(self, key):
        self.app.menu(0, 0)
        self.app.wait_for_window("^Confirm$")
        self.app.key(key)
        self.assertTrue(self.app.wait_gone("^Confirm$"))
        self.app.wait_for_window("^Merulin$")


class WindowTest(Session):
    def test_mapped_centred_and_exit(self):
        x, y, width, height = self.app.geometry()
        self.assertEqual((width, height), OUTER_SIZE)
        self.assertEqual((x, y), ((XServer.WIDTH - width) // 2, (XServer.HEIGHT - height) // 2))
        self.app.menu(0, 4)  # File > Exit
        self.assertEqual(self.app.process.wait(timeout=10), 0)


class FramedWindowTest(unittest.TestCase):
    """Under a window manager the outer size holds the frame too, and the
    frame is what is centred."""

    def setUp(self):
        self.server = XServer()
        self.addCleanup(self.server.close)
        self.manager = WindowManager(self.server)
        self.addCleanup(self.manager.close)
        self.app = Program(self.server, BINARY, find_board=False)
        self.addCleanup(self.app.close)

    def test_frame_included_and_centred(self):
        app, manager = self.app, self.manager
        expected = ((XServer.WIDTH - OUTER_SIZE[0]) // 2, (XServer.HEIGHT - OUTER_SIZE[1]) // 2) + OUTER_SIZE
        # The window is placed again once the manager has framed it.
        deadline = time.time() + 5
        frame = manager.frame(app.window)
        while frame != expected and time.time() < deadline:
            time.sleep(0.05)
            frame = manager.frame(app.window)
        self.assertEqual(frame, expected)
        self.assertLess(app.geometry()[3], OUTER_SIZE[1], "the client area holds no frame")

    def test_help_closed_by_the_window_manager_gives_the_cell_back(self):
        app = self.app
        app.key("Tab")
        app.type_digits("1")  # cell 0; cell 1 has the keyboard
        app.key("F1")
        app.wait_for_window("^Merulin Help$")
        app.key("alt+F4")  # openbox's close
        self.assertTrue(app.wait_gone("^Merulin Help$"))
        app.wait_for_window("^Merulin$")
        app.type_digits("5")
        self.assertEqual(save_by_keys(app, "ctrl+s", "after_help"), b"AE" + b"0" * 79)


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
                    self.assertEqual(app.geometry()[2:], OUTER_SIZE)
                    app.menu(0, 4)  # File > Exit
                    self.assertEqual(app.process.wait(timeout=10), 0)
                finally:
                    app.close()


class EntryTest(Session):
    def test_completed_row_shows_its_bar(self):
        self.app.key("Tab")  # from "Ready" past the disabled group to cell 0
        self.app.type_digits("123456789")
        ox, oy = self.app.client_origin()
        # Left of the board, where the cells do not cover the bar; its
        # one-pixel bevel is lighter and darker.
        bar_x, bar_y, _, bar_height = BOARD["rowBar0"]
        x = ox + bar_x + 5
        image = self.app.screenshot_when(lambda image: image.pixel(x, oy + bar_y + bar_height // 2) == BAR)
        for y in range(bar_y + 1, bar_y + bar_height - 2):
            self.assertEqual(image.pixel(x, oy + y), BAR, f"y {y}")
        for y in (bar_y - 2, bar_y + bar_height + 1, bar_y + 2 * bar_height):
            self.assertNotEqual(image.pixel(x, oy + y), BAR, f"y {y}")

    def test_solved_once_and_dismissed_with_enter(self):
        self.app.key("Tab")
        self.app.type_digits(SOLUTION[:-1])
        self.app.type_digits(SOLUTION[-1])
        solved = self.app.wait_for_window("^merulin$")
        self.assertTrue(solved)
        self.app.key("Return")
        self.assertTrue(self.app.wait_gone("^merulin$"))
        # Anything the Return's release set off comes before the keys after it:
        # had it brought "Solved!" back, the save dialog would not get the
        # keyboard.
        self.assertEqual(save_by_keys(self.app, "ctrl+s", "solved"), bytes(
            ord(digit) + 16 for digit in SOLUTION))
        self.assertEqual(self.app.find_windows("^merulin$"), [], "Solved! came back by itself")

    def test_keys_that_type_nothing_keep_the_digit(self):
        # A 5 in cell 10; each key is pressed with the keyboard in that cell and
        # its 5 selected, as Tab and Shift+Tab leave it.
        self.app.key(*["Tab"] * 11)  # from "Ready" past the disabled group to cell 10
        self.app.type_digits("5")
        self.app.key("shift+Tab")
        for keys in (["Home"], ["End"], ["Prior"], ["Next"], ["Escape"], ["Return"], ["KP_Enter"],
                     ["Insert"], ["F2"], ["XF86AudioRaiseVolume"], ["Caps_Lock", "Caps_Lock"],
                     ["Shift_L"], ["Control_L"], ["Alt_L"], ["KP_End"], ["a"], ["0"], ["exclam"]):
            self.app.key(*keys)
            self.app.key("Tab", "shift+Tab")
        self.app.key("Menu")  # the cell's menu
        self.assertTrue(self.app.wait_for_menu(), "the Menu key opened no menu")
        self.app.key("Escape")
        self.assertTrue(self.app.wait_menu_gone())
        self.app.key("Tab", "shift+Tab")
        # Each arrow pressed in cell 10, and its way back.
        self.app.key("Down", "Up", "Right", "Left", "Up", "Down", "Left", "Right", "KP_Down", "KP_Up")
        self.save_all("kept")
        self.assertEqual(self.saved("kept.mrl"), b"0" * 10 + b"E" + b"0" * 70)

    def test_held_digit_fills_one_cell(self):
        self.app.key("Tab")
        self.server.xdotool("keydown", "5")
        time.sleep(1.5)  # well past the auto-repeat delay
        self.server.xdotool("keyup", "5")
        self.app.type_digits("6")
        self.save_all("held")
        self.assertEqual(self.saved("held.mrl"), b"EF" + b"0" * 79)


class ModesTest(Session):
    def test_ready_locks_clues_and_tab_skips_them(self):
        self.app.key("Tab")
        self.app.type_digits("12")
        self.app.key("space")  # cell 2 stays empty
        self.app.type_digits("3")
        self.app.click_client(*control_point("Button1"))  # Ready
        self.app.click_client(*cell_point(2))
        self.app.type_digits("56")  # the clue in cell 3 is skipped
        self.save_all("ready")
        self.assertEqual(self.saved("ready.mrl"), b"12E3F" + b"0" * 76)

    def test_a_digit_on_ready_and_the_keyboard_after_ready(self):
        # Ready has the keyboard at start: a digit typed there goes into cell 0
        # and moves on as typed there.
        self.app.type_digits("42")
        self.app.key("shift+Tab", "shift+Tab", "shift+Tab")  # from cell 2 back to Ready
        self.app.key("space")  # Ready: cells 0 and 1 are clues
        # The keyboard is in the first open cell, not on "On" (where a digit
        # would do nothing and this Space would check it).
        self.app.type_digits("5")
        self.app.key("space")
        self.app.type_digits("6")
        self.save_all("ready_keys")
        self.assertEqual(self.saved("ready_keys.mrl"), b"42E0F" + b"0" * 76)

    def test_test_numbers_in_blue_and_cleared(self):
        self.app.click_client(*control_point("Button1"))  # Ready
        self.app.click_client(*control_point("TryCheckBox", dx=8))  # the box of "On"
        self.app.click_client(*cell_point(40))
        self.app.type_digits("8")
        box = self.app.cell_box(40)
        def blue(image):
            return image.count(box, BLUE)
        self.assertGreater(blue(self.app.screenshot_when(lambda image: blue(image) > 10)), 10)
        self.app.click_client(*control_point("ClearAllButton"))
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


class StartWithFileTest(unittest.TestCase):
    """merulin FILE opens the puzzle as Open does, once the window is shown."""

    def setUp(self):
        self.server = XServer()
        self.addCleanup(self.server.close)
        self.workdir = tempfile.mkdtemp(prefix="merulin-e2e-")

    def test_a_good_file(self):
        with open(os.path.join(self.workdir, "game.mrl"), "wb") as file:
            file.write(b"4B" + b"0" * 79)
        app = Program(self.server, BINARY, workdir=self.workdir, arguments=["game.mrl"])
        self.addCleanup(app.close)
        # The keyboard is in the board's first empty cell, past the player's 2.
        app.type_digits("7")
        self.assertEqual(save_by_keys(app, "ctrl+s", "all"), b"4BG" + b"0" * 78)
        # The skeleton holds the clues only: the 4 came in as a clue, the
        # player's digits as entries.
        self.assertEqual(save_by_keys(app, "ctrl+shift+s", "skeleton"), b"4" + b"0" * 80)

    def test_a_missing_file(self):
        app = Program(self.server, BINARY, workdir=self.workdir, arguments=["missing.mrl"],
                      first_window="^merulin$", find_board=False)
        self.addCleanup(app.close)
        # The box Open shows for a file it cannot open; the board stays empty.
        app.key("Return")
        self.assertTrue(app.wait_gone("^merulin$"))
        app.client_origin()
        self.assertEqual(save_by_keys(app, "ctrl+s", "after"), b"0" * 81)


class FilesTest(Session):
    def test_save_new_open(self):
        self.app.key("Tab")
        self.app.type_digits("4")
        self.app.click_client(*control_point("Button1"))  # Ready: cell 0 is a clue
        self.app.click_client(*cell_point(1))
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

    def test_opened_entries_are_no_test_numbers(self):
        self.app.key("Tab")
        self.app.type_digits("49")
        self.app.click_client(*control_point("Button1"))  # Ready: 4 and 9 are clues
        self.app.click_client(*control_point("TryCheckBox"))  # On
        self.app.click_client(*cell_point(2))
        self.app.type_digits("35")  # test numbers in cells 2 and 3
        self.save_all("trial")
        self.assertEqual(self.saved("trial.mrl"), b"49CE" + b"0" * 77)
        self.answer_new("Return")
        self.app.key("Tab")  # Ready has the keyboard after New
        self.app.type_digits("7")
        self.save_all("other")
        self.open_file("other.mrl")
        self.open_file("trial.mrl")
        # Clear All erases test numbers only: the opened entries are ordinary digits.
        self.app.click_client(*control_point("ClearAllButton"))
        self.save_all("cleared")
        self.assertEqual(self.saved("cleared.mrl"), b"49CE" + b"0" * 77)



# The French keyboard's top row: the keys that type 1 to 9 with Shift held.
FRENCH_DIGIT_KEYS = ["ampersand", "eacute", "quotedbl", "apostrophe", "parenleft", "minus", "egrave",
                     "underscore", "ccedilla"]


class DesktopTest(unittest.TestCase):
    """Typing as on a desktop with the usual components running: the same keys
    give the same board with a screen reader listening, with a keyboard whose
    digits need Shift, and through an input method."""

    def setUp(self):
        self.server = XServer()
        self.addCleanup(self.server.close)

    def start(self, bus, extra_env):
        env = {"DBUS_SESSION_BUS_ADDRESS": bus.address, **extra_env}
        self.app = Program(self.server, BINARY, extra_env=env)
        self.addCleanup(self.app.close)

    def type_digit(self, digit):
        self.app.key(digit)

    def check_typing(self, heard=None):
        """The common round: digits move on, a row shows its bar, another key is
        taken back, a space clears and moves on, and Save All writes it all."""
        self.app.key("Tab")  # from "Ready" past the disabled group to cell 0
        self.type_digit("1")
        if heard:
            self.assertTrue(heard("focus Row 1, column 2"), "the listener did not hear the focus move on")
        for digit in "23456789":
            self.type_digit(digit)
        ox, oy = self.app.client_origin()
        bar_x, bar_y, _, bar_height = BOARD["rowBar0"]
        point = ox + bar_x + 5, oy + bar_y + bar_height // 2
        image = self.app.screenshot_when(lambda image: image.pixel(*point) == BAR)
        self.assertEqual(image.pixel(*point), BAR, "row 1 shows no bar")
        self.type_digit("4")     # cell 9
        self.app.key("y")        # taken back; the focus stays on cell 10
        self.type_digit("5")     # cell 10
        self.app.key("space")    # cell 11 stays empty
        self.type_digit("6")     # cell 12
        self.app.key("alt")      # Alt alone leaves the focus where it is
        self.type_digit("7")     # cell 13
        self.assertEqual(save_by_keys(self.app, "ctrl+s", "typed"), b"ABCDEFGHI" b"DE0FG" + b"0" * 67)

    def test_screen_reader_listening(self):
        bus = SessionBus(self.server, accessibility=True)
        self.addCleanup(bus.close)
        self.start(bus, {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        self.assertTrue(bus.wait_heard("focus Ready"), f"the listener heard nothing: {bus.heard}")
        self.check_typing(heard=bus.wait_heard)

    def test_keys_queued_with_a_screen_reader_listening(self):
        # Every key goes through the accessibility bus and comes back late.
        bus = SessionBus(self.server, accessibility=True)
        self.addCleanup(bus.close)
        self.start(bus, {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        self.app.key("Tab")
        digits = SOLUTION[:20]
        queue_while_stopped(self.app, rolled(list(digits)))
        self.assertEqual(wait_copied(self.app, digits + "." * 61), digits + "." * 61)

    def test_french_keyboard(self):
        self.server.setxkbmap("fr")
        bus = SessionBus(self.server)
        self.addCleanup(bus.close)
        self.start(bus, {})
        order = iter(range(9))

        def shifted(digit):
            # Shift held through the key, let go of after it or, every other
            # time, before it.
            key = FRENCH_DIGIT_KEYS[int(digit) - 1]
            if next(order, 0) % 2:
                self.server.xdotool("keydown", "Shift_L", "keydown", key, "keyup", "Shift_L", "keyup", key)
            else:
                self.server.xdotool("keydown", "Shift_L", "key", key, "keyup", "Shift_L")
            time.sleep(0.15)

        self.type_digit = shifted
        self.check_typing()

    def test_a_digit_on_ready_on_a_french_keyboard(self):
        self.server.setxkbmap("fr")
        bus = SessionBus(self.server)
        self.addCleanup(bus.close)
        self.start(bus, {})
        # Ready has the keyboard: Shift and the key marked "é 2" type a 2,
        # which goes into cell 0 as if typed there.
        self.app.key("shift+eacute")
        self.app.key("shift+quotedbl")  # 3 in cell 1
        self.assertEqual(save_by_keys(self.app, "ctrl+s", "french_ready"), b"BC" + b"0" * 79)

    def test_undo_on_a_french_keyboard(self):
        self.server.setxkbmap("fr")
        bus = SessionBus(self.server)
        self.addCleanup(bus.close)
        self.start(bus, {})
        self.app.key("Tab")
        self.app.key("shift+eacute")  # 2 in cell 0
        self.app.key("shift+quotedbl")  # 3 in cell 1
        self.app.key("ctrl+z")  # the key marked Z
        self.assertEqual(save_by_keys(self.app, "ctrl+s", "french"), b"B" + b"0" * 80)

    def test_a_dead_key_keeps_the_digit(self):
        # The French keyboard's circumflex is a dead key: with the letter after
        # it, Qt's own compose hands the cell a composed "ê", no key press.
        self.server.setxkbmap("fr")
        bus = SessionBus(self.server)
        self.addCleanup(bus.close)
        self.start(bus, {})
        self.app.key("Tab", "shift+parenleft", "shift+Tab")  # 5 in cell 0, selected again
        self.app.key("dead_circumflex", "e")
        self.assertEqual(save_by_keys(self.app, "ctrl+s", "composed"), b"E" + b"0" * 80)

    def test_input_method(self):
        bus = SessionBus(self.server)
        self.addCleanup(bus.close)
        ime = InputMethod(bus)
        self.addCleanup(ime.close)
        self.start(bus, ime.env())
        self.check_typing()
        # Each key went through the input method, which handed it back.
        self.assertIn("filterEventFinished", self.app.stderr())

    def test_keys_queued_through_an_input_method(self):
        bus = SessionBus(self.server)
        self.addCleanup(bus.close)
        ime = InputMethod(bus)
        self.addCleanup(ime.close)
        self.start(bus, ime.env())
        self.app.key("Tab")
        digits = SOLUTION[:20]
        queue_while_stopped(self.app, rolled(list(digits)))
        self.assertEqual(wait_copied(self.app, digits + "." * 61), digits + "." * 61)
        self.assertIn("filterEventFinished", self.app.stderr())


class AccessibilityTest(unittest.TestCase):
    """What a screen reader hears, through the real accessibility bus."""

    def test_descriptions_follow_the_board(self):
        server = XServer()
        self.addCleanup(server.close)
        bus = SessionBus(server, accessibility=True)
        self.addCleanup(bus.close)
        app = Program(server, BINARY, extra_env={"DBUS_SESSION_BUS_ADDRESS": bus.address,
                                                 "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        self.addCleanup(app.close)
        self.assertTrue(bus.wait_heard("focus Ready"))
        app.key("Tab")
        app.type_digits("12345678")
        self.assertEqual([line for line in bus.heard if line.startswith("description")], [],
                         "a description changed before anything it describes did")
        app.type_digits("9")
        for column in range(1, 10):
            self.assertTrue(bus.wait_heard(f"description Row 1, column {column}: row 1 complete"),
                            f"column {column}: {bus.heard}")
        # A digit that completes nothing changes no description.
        before = list(bus.heard)
        app.type_digits("4")
        # A description changes before the focus moves on, and the bus keeps
        # their order: once the focus is heard, any change would have been.
        self.assertTrue(bus.wait_heard("focus Row 2, column 2"))
        self.assertEqual([line for line in bus.heard[len(before):] if line.startswith("description")], [])


def luminance(colour):
    def channel(value):
        value /= 255
        return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4
    red, green, blue = (channel(value) for value in colour)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def contrast(first, second):
    lighter, darker = sorted((luminance(first), luminance(second)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


class AppearanceTest(unittest.TestCase):
    """The board reads under a dark desktop theme, and fits at 150 % and 175 %."""

    def setUp(self):
        self.server = XServer()
        self.addCleanup(self.server.close)

    def test_dark_theme(self):
        bus = SessionBus(self.server)
        self.addCleanup(bus.close)
        app = Program(self.server, BINARY, extra_env={"DBUS_SESSION_BUS_ADDRESS": bus.address,
                                                      "QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"})
        self.addCleanup(app.close)
        ox, oy = app.client_origin()
        # The theme took: the window around the board is dark.
        self.assertLess(luminance(app.screenshot().pixel(ox + 20, oy + 110)), 0.1)
        app.key("Tab")
        app.type_digits("8")
        x, y, width, height = app.cell_box(0)

        def strongest(image):
            background = image.pixel(x + 4, y + height // 2)
            return max(contrast(image.pixel(px, py), background)
                       for py in range(y + 6, y + height - 6) for px in range(x + 8, x + width - 8))
        image = app.screenshot_when(lambda image: strongest(image) >= 4.5)
        self.assertEqual(image.pixel(x + 4, y + height // 2), (255, 255, 255), "the square is no longer white")
        self.assertGreaterEqual(strongest(image), 4.5)
        self.check_controls_read(app, typed=True)

    def test_qt6ct_dark_scheme(self):
        # qt6ct's own dark colour scheme, through its platform theme and style.
        folder = tempfile.mkdtemp(prefix="merulin-scheme-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        os.makedirs(os.path.join(folder, "qt6ct"))
        scheme = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "palettes", "darker.conf")
        with open(os.path.join(folder, "qt6ct", "qt6ct.conf"), "w") as file:
            file.write(f"[Appearance]\ncolor_scheme_path={scheme}\ncustom_palette=true\n")
        app = Program(self.server, BINARY, extra_env={"QT_QPA_PLATFORMTHEME": "qt6ct", "XDG_CONFIG_HOME": folder})
        self.addCleanup(app.close)
        ox, oy = app.client_origin()
        self.assertEqual(app.screenshot().pixel(ox + 20, oy + 110), (0x42, 0x42, 0x45), "the scheme took")
        self.check_controls_read(app, typed=False)

    def check_controls_read(self, app, typed):
        """On's caption and box, and Clear All's caption, read on what they are
        drawn on, disabled in entry mode and enabled in play mode; and so does
        the disabled Ready's."""
        ox, oy = app.client_origin()
        gx, gy, _, _ = DESIGN["controls"]["GroupBox1"]["rect"]
        cx, cy, cw, ch = DESIGN["controls"]["TryCheckBox"]["rect"]
        ax, ay, aw, ah = DESIGN["controls"]["ClearAllButton"]["rect"]
        bx, by, bw, bh = DESIGN["controls"]["Button1"]["rect"]

        def caption(image, left, top, width, height, ground_x):
            # Each row against its own ground, since a face may be shaded.
            return max(contrast(image.pixel(ox + px, oy + py), image.pixel(ox + ground_x, oy + py))
                       for py in range(top, top + height) for px in range(left, left + width))

        def readings(image):
            ground = image.pixel(ox + 20, oy + 110)
            return {"On": caption(image, gx + cx + 18, gy + cy, cw - 18, ch, gx + cx + cw - 1),
                    "the On box": max(contrast(image.pixel(ox + px, oy + py), ground)
                                      for py in range(gy + cy, gy + cy + ch) for px in range(gx + cx, gx + cx + 18)),
                    "Clear All": caption(image, gx + ax + 4, gy + ay + 4, aw - 8, ah - 8, gx + ax + 4),
                    "Ready": caption(image, bx + 4, by + 4, bw - 8, bh - 8, bx + 4)}
        wanted = {"On": 4.5, "the On box": 3.0, "Clear All": 4.5, "Ready": 4.5}

        def all_read(image):
            found = readings(image)
            return all(found[name] >= least for name, least in wanted.items())
        for mode in ("entry", "play"):
            if mode == "play":
                if not typed:
                    app.key("Tab")
                    app.type_digits("5")
                app.click_client(*control_point("Button1"))
            found = readings(app.screenshot_when(all_read))
            for name, least in wanted.items():
                self.assertGreaterEqual(found[name], least, f"{name} in {mode} mode: {found}")

    def test_high_contrast_palettes(self):
        # A desktop palette of white on black, then black on white, through the
        # platform theme a Qt desktop sets its colours with.
        for ground, text, disabled in (((0, 0, 0), (255, 255, 255), (60, 60, 60)),
                                       ((255, 255, 255), (0, 0, 0), (180, 180, 180))):
            with self.subTest(ground=ground):
                app = Program(self.server, BINARY, extra_env={
                    "QT_QPA_PLATFORMTHEME": "qt6ct", "XDG_CONFIG_HOME": self.colour_scheme(ground, text, disabled)})
                try:
                    self.check_high_contrast(app, ground)
                finally:
                    app.close()

    def colour_scheme(self, ground, text, disabled):
        """A configuration folder whose colour scheme is ground and text (disabled
        text in disabled), in the platform theme's own format."""
        folder = tempfile.mkdtemp(prefix="merulin-scheme-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        os.makedirs(os.path.join(folder, "qt6ct"))

        def colours(writing):
            # WindowText, Button, Light, Midlight, Dark, Mid, Text, BrightText, ButtonText, Base,
            # Window, Shadow, Highlight, HighlightedText, Link, LinkVisited, AlternateBase, NoRole,
            # ToolTipBase, ToolTipText, PlaceholderText
            roles = (writing, ground, text, ground, text, text, writing, text, writing, ground,
                     ground, text, text, ground, text, text, ground, ground, ground, text, writing)
            return ", ".join("#ff%02x%02x%02x" % colour for colour in roles)
        scheme = os.path.join(folder, "high-contrast.conf")
        with open(scheme, "w") as file:
            file.write(f"[ColorScheme]\nactive_colors={colours(text)}\ndisabled_colors={colours(disabled)}\n"
                       f"inactive_colors={colours(text)}\n")
        with open(os.path.join(folder, "qt6ct", "qt6ct.conf"), "w") as file:
            file.write(f"[Appearance]\ncolor_scheme_path={scheme}\ncustom_palette=true\n")
        return folder

    def check_high_contrast(self, app, ground):
        ox, oy = app.client_origin()
        gx, gy, gw, gh = DESIGN["controls"]["GroupBox1"]["rect"]
        bx, by, bw, bh = DESIGN["controls"]["Button1"]["rect"]
        cx, cy, _, ch = DESIGN["controls"]["TryCheckBox"]["rect"]

        def strongest(image, left, top, width, height, against):
            return max(contrast(image.pixel(ox + px, oy + py), against)
                       for py in range(top, top + height) for px in range(left, left + width))
        # The palette took, and the board stays the light sheet it is.
        image = app.screenshot()
        self.assertEqual(image.pixel(ox + 20, oy + 110), ground)
        x, y, width, height = app.cell_box(0)
        self.assertEqual(image.pixel(x + 4, y + height // 2), (255, 255, 255))
        # Entry mode: the On box (disabled) and the group's frame.
        self.assertGreaterEqual(strongest(image, gx + cx, gy + cy, 18, ch, ground), 3.0, "the On box")
        self.assertGreaterEqual(strongest(image, gx, gy + gh - 4, gw, 4, ground), 3.0, "the group's frame")
        # Play mode: the On box and the disabled Ready, its outline on the
        # ground and its caption on its face.
        app.key("Tab")
        app.type_digits("5")
        app.click_client(*control_point("Button1"))  # Ready: cell 0 is a clue

        def ready_disabled(image):
            face = image.pixel(ox + bx + 6, oy + by + 6)
            return strongest(image, bx, by, 3, bh, ground) >= 3.0 and \
                strongest(image, bx + 8, by + 8, bw - 16, bh - 16, face) >= 3.0
        image = app.screenshot_when(ready_disabled)
        self.assertTrue(ready_disabled(image), "the disabled Ready")
        self.assertGreaterEqual(strongest(image, gx + cx, gy + cy, 18, ch, ground), 3.0, "the On box in play")

    def test_confirmation_keeps_its_button_order_under_gtk(self):
        # GTK's own boxes put Cancel first; this one keeps OK, then Cancel.
        bus = SessionBus(self.server, accessibility=True)
        self.addCleanup(bus.close)
        app = Program(self.server, BINARY, extra_env={"DBUS_SESSION_BUS_ADDRESS": bus.address,
                                                      "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                                                      "QT_QPA_PLATFORMTHEME": "gtk3"})
        self.addCleanup(app.close)
        app.key("ctrl+n")
        app.wait_for_window("^Confirm$")

        def buttons(tree):
            return {node["name"]: node for node in tree if node["role"] == "push button"
                    and node["name"] in ("OK", "Cancel")}
        found = buttons(bus.accessible_tree(ready=lambda tree: len(buttons(tree)) == 2))
        self.assertEqual(sorted(found), ["Cancel", "OK"])
        self.assertLess(found["OK"]["x"], found["Cancel"]["x"])
        app.key("Escape")
        self.assertTrue(app.wait_gone("^Confirm$"))

    def test_screens_at_150_and_175_percent(self):
        for dpi in (144, 168):
            with self.subTest(dpi=dpi):
                self.server.set_dpi(dpi)
                bus = SessionBus(self.server, accessibility=True)
                try:
                    app = Program(self.server, BINARY, extra_env={"DBUS_SESSION_BUS_ADDRESS": bus.address,
                                                                  "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                                                                  "QT_FONT_DPI": None}, find_board=False)
                    try:
                        tree = bus.accessible_tree(
                            ready=lambda tree: sum(node["role"] == "text" for node in tree) == 81)
                    finally:
                        app.close()
                finally:
                    bus.close()
                windows = [node for node in tree if node["name"] == "Merulin" and node["role"] == "frame"]
                self.assertEqual(len(windows), 1, tree)
                window = windows[0]
                self.assertGreater(window["width"], OUTER_SIZE[0])
                self.assertGreater(window["height"], OUTER_SIZE[1])

                def box(node):
                    return node["x"], node["y"], node["x"] + node["width"], node["y"] + node["height"]
                left, top, right, bottom = box(window)
                controls = [node for node in tree if node["role"] in ("push button", "check box", "panel", "text")]
                self.assertEqual(len([node for node in controls if node["role"] == "text"]), 81)
                for node in controls:
                    x0, y0, x1, y1 = box(node)
                    self.assertTrue(left <= x0 and top <= y0 and x1 <= right and y1 <= bottom,
                                    f"{node['name']} at {box(node)} outside the window {box(window)}")
                cells = [box(node) for node in controls if node["role"] == "text"]
                for index, (x0, y0, x1, y1) in enumerate(cells):
                    for other in cells[index + 1:]:
                        self.assertFalse(x0 < other[2] and other[0] < x1 and y0 < other[3] and other[1] < y1,
                                         f"cells at {(x0, y0, x1, y1)} and {other} overlap")


class UndoTest(Session):
    """Every change of the board taken back and done again by keys."""

    def bar_point(self):
        ox, oy = self.app.client_origin()
        bar_x, bar_y, _, bar_height = BOARD["rowBar0"]
        return ox + bar_x + 5, oy + bar_y + bar_height // 2

    def wait_bar(self, shown):
        point = self.bar_point()
        image = self.app.screenshot_when(lambda image: (image.pixel(*point) == BAR) == shown)
        self.assertEqual(image.pixel(*point) == BAR, shown, "row 1's bar")

    def test_undo_redo_new_and_copy(self):
        self.app.key("Tab")
        self.app.type_digits("123456789")
        self.wait_bar(True)
        # The last digit undone from the next cell: the bar goes; redone, it is back.
        self.app.key("ctrl+z")
        self.wait_bar(False)
        self.app.key("ctrl+y")
        self.wait_bar(True)
        # The keyboard is back in cell 8, its digit selected: Ctrl+C copies it and
        # leaves it.
        self.app.key("ctrl+c")
        self.app.key("ctrl+shift+z")  # nothing to redo
        self.answer_new("Return")
        self.wait_bar(False)
        self.app.key("ctrl+z")
        self.wait_bar(True)
        self.assertEqual(save_by_keys(self.app, "ctrl+s", "undone"), b"ABCDEFGHI" + b"0" * 72)


class MarksTest(unittest.TestCase):
    """Pencil marks by keys, on the keyboards players have: the mark is drawn,
    the keyboard stays in the cell, a digit typed replaces the marks, and no
    file holds them."""

    def setUp(self):
        self.server = XServer()
        self.addCleanup(self.server.close)

    def start(self, layout=None):
        if layout:
            self.server.setxkbmap(layout)
        self.app = Program(self.server, BINARY)
        self.addCleanup(self.app.close)

    def inked(self, image, index, place):
        """How many dark pixels the place (1-9) of a cell's 3 x 3 layout holds,
        inside the cell's frame."""
        x, y, width, height = self.app.cell_box(index)
        column, row = (place - 1) % 3, (place - 1) // 3
        inside_w, inside_h = (width - 6) // 3, (height - 6) // 3
        box = (x + 3 + column * inside_w, y + 3 + row * inside_h, inside_w, inside_h)
        return sum(1 for py in range(box[1], box[1] + box[3]) for px in range(box[0], box[0] + box[2])
                   if sum(image.pixel(px, py)) < 300)

    def mark_round(self, one, five, three):
        self.app.key("Tab")  # cell 0
        self.app.key(one, five)
        image = self.app.screenshot_when(
            lambda image: self.inked(image, 0, 1) and self.inked(image, 0, 5))
        self.assertTrue(self.inked(image, 0, 1), "no mark 1 drawn")
        self.assertTrue(self.inked(image, 0, 5), "no mark 5 drawn")
        self.assertFalse(self.inked(image, 0, 9), "a mark 9 drawn")
        # Into cell 0 still, over its marks; then into cell 1, which has none:
        # the two cells look the same.
        self.app.key(three, three)

        def pixels(image, index):
            x, y, width, height = self.app.cell_box(index)
            return [image.pixel(px, py) for py in range(y + 2, y + height - 2)
                    for px in range(x + 2, x + width - 2)]

        image = self.app.screenshot_when(lambda image: pixels(image, 0) == pixels(image, 1))
        self.assertEqual(pixels(image, 0), pixels(image, 1), "the marks stayed beside the digit")
        self.app.key(five)  # a mark in cell 2, where the keyboard moved on
        self.assertTrue(self.inked(self.app.screenshot_when(lambda image: self.inked(image, 2, 5)), 2, 5))
        self.assertEqual(save_by_keys(self.app, "ctrl+s", "marked"), b"CC" + b"0" * 79)

    def test_marks_by_ctrl_and_digit(self):
        self.start()
        self.mark_round("ctrl+shift+1", "ctrl+5", "3")

    def test_marks_on_a_french_keyboard(self):
        self.start("fr")
        # Ctrl on the keys marked "& 1" and "( 5", without Shift; "3" is Shift+".
        self.mark_round("ctrl+ampersand", "ctrl+parenleft", "shift+quotedbl")


class ScreenReaderTest(unittest.TestCase):
    """Orca itself, speaking into the void: what a key completed is said as it
    happens, and a row is read on request, as the speech server is told."""

    def setUp(self):
        self.server = XServer()
        self.addCleanup(self.server.close)
        self.bus = SessionBus(self.server, accessibility=True)
        self.addCleanup(self.bus.close)
        self.reader = ScreenReader(self.bus)
        self.addCleanup(self.reader.close)
        self.app = Program(self.server, BINARY, extra_env={
            "DBUS_SESSION_BUS_ADDRESS": self.bus.address, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        self.addCleanup(self.app.close)

    def said(self, text):
        self.assertTrue(self.reader.wait_said(text), f"Orca did not say {text!r}: {self.reader.spoken()} {self.app.stderr()}")

    def said_since(self, heard, text, timeout=10.0):
        """That Orca said text after the first heard utterances."""
        deadline = time.time() + timeout
        while not any(text in said for said in self.reader.spoken()[heard:]):
            if time.time() > deadline:
                self.fail(f"Orca did not say {text!r}: {self.reader.spoken()[heard:]}")
            time.sleep(0.1)

    def test_a_completed_row_and_readings(self):
        self.said("Ready push button")
        self.app.key("Tab")
        self.app.type_digits("12345678")
        self.assertFalse(any("complete" in said for said in self.reader.spoken()))
        self.app.key("9")
        self.said("row 1 complete")
        self.app.key("ctrl+Up")  # from row 2 back to row 1
        self.said("Row 1, column 1")
        self.app.key("F5")
        self.said("Row 1: 1, 2, 3, 4, 5, 6, 7, 8, 9. Nothing missing.")
        self.app.key("F8")
        self.said("Row 1, column 1, square 1. Holds 1. Entry mode. Missing in the board: 1 eight times")
        # Readings asked for 5 ms apart, before Orca has come to the first:
        # each is said with its own text, in order.
        heard = len(self.reader.spoken())
        self.app.key("F5", "F6", "F7", delay=0.005)
        self.said("Square 1:")
        time.sleep(1)
        readings = [said for said in self.reader.spoken()[heard:] if said.startswith("notification")]
        self.assertEqual([said.split(":")[0] for said in readings],
                         ["notification Row 1", "notification Column 1", "notification Square 1"], readings)
        # Tab from a cell whose digit was selected to the next, and Shift+Tab
        # back: the cell entered says its digit, and "selected" once; the cell
        # left says nothing of its selection going.
        for key, cell, digit in (("Tab", "Row 1, column 2", "2"), ("shift+Tab", "Row 1, column 1", "1")):
            heard = len(self.reader.spoken())
            self.app.key(key)
            self.said(cell + " text")
            time.sleep(1)
            entered = self.reader.spoken()[heard:]
            self.assertIn(digit + " selected.", entered)
            self.assertEqual(len([said for said in entered if "selected" in said]), 1, entered)
        self.assertNotIn("Text unselected.", self.reader.spoken())


    def test_undo_after_clear_all_from_its_button(self):
        # The bridge hands Ctrl's press back after Ctrl+Z has moved the
        # keyboard from the button into a cell; its release there once erased
        # the test number undo had just brought back.
        self.said("Ready push button")
        owner = ClipboardOwner(self.server, GIVENS)
        self.addCleanup(owner.close)
        self.app.key("ctrl+v")
        self.app.click_client(*control_point("TryCheckBox"))
        self.app.click_client(*cell_point(2))
        self.app.key("4")
        self.app.click_client(*control_point("ClearAllButton"))
        self.said("1 test number cleared")
        self.app.key("ctrl+z")
        time.sleep(1)
        self.app.key("F5")
        self.said("Row 1: 5 clue, 3 clue, 4 test, empty, 7 clue")
        self.said("notification undone: Clear All, 1 test number back; keyboard in row 1, column 3")
        heard = len(self.reader.spoken())
        self.app.key("ctrl+y")
        self.said("notification redone: Clear All, 1 test number cleared; keyboard in row 1, column 3")
        self.app.key("F5")
        self.assertTrue(self.reader.wait_said("Row 1: 5 clue, 3 clue, empty, empty, 7 clue"),
                        f"redo did not clear the test number again: {self.reader.spoken()[heard:]}")

    def test_test_numbers_from_the_board(self):
        self.said("Ready push button")
        self.app.key("ctrl+t")
        self.said("notification test numbers start after Ready")
        owner = ClipboardOwner(self.server, GIVENS)
        self.addCleanup(owner.close)
        self.app.key("ctrl+v")  # the keyboard goes to row 1, column 3
        time.sleep(1)
        self.app.key("ctrl+t")
        self.said("notification test numbers on")
        self.app.key("4", "6")
        self.app.key("ctrl+shift+BackSpace")
        self.said("notification 2 test numbers cleared")
        self.app.key("ctrl+Left", "ctrl+Left")
        self.app.key("4")
        self.app.key("ctrl+Left")
        self.app.key("ctrl+shift+KP_Enter")
        self.said("notification 1 test number kept")
        # Kept in the cell the keyboard stayed in: no longer a test number.
        self.app.key("F5")
        self.said("Row 1: 5 clue, 3 clue, 4, empty, 7 clue")
        self.app.key("ctrl+t")
        self.said("notification test numbers off")

    def test_ready_marks_and_an_undo_heard(self):
        self.said("Ready push button")
        self.app.key("Tab")
        self.app.type_digits("53")
        self.app.key("shift+Tab", "shift+Tab", "shift+Tab")  # back to Ready
        self.said("Ready push button")
        self.app.key("space")
        self.said("notification Ready: 2 clues locked, play mode")
        # Ready leaves the keyboard in the first open cell.
        self.said("Row 1, column 3")
        self.app.key("ctrl+5")
        self.said("notification mark 5")
        self.app.key("F5")
        self.said("Row 1: 5 clue, 3 clue, empty with mark 5, empty")
        self.app.key("ctrl+5")
        self.said("notification no mark 5")
        self.app.key("7")
        self.app.key("ctrl+z")
        self.said("notification undone: 7 out of row 1, column 3")
        self.app.key("ctrl+y")
        self.said("notification redone: 7 in row 1, column 3")

    def test_a_whole_game_without_leaving_the_board(self):
        self.said("Ready push button")
        puzzle = SOLUTION[:2] + ".." + SOLUTION[4:80] + "."
        owner = ClipboardOwner(self.server, puzzle)
        self.addCleanup(owner.close)
        self.app.key("ctrl+v")
        self.said("notification puzzle pasted, 78 clues, play mode")
        self.app.key("ctrl+t")
        self.said("notification test numbers on")
        self.app.key("4")  # row 1, column 3
        self.said("notification column 3 complete, square 1 complete")
        self.app.key("6")  # row 1, column 4; then on to row 9, column 9
        self.said("notification row 1 complete, column 4 complete, square 2 complete")
        self.app.key("ctrl+t")
        self.said("notification test numbers off")
        self.app.key("ctrl+shift+Return")
        self.said("notification 2 test numbers kept")
        self.app.key("9")
        self.said("Solved!")
        self.app.key("Return")
        self.assertTrue(self.app.wait_gone("^merulin$"))
        self.app.key("F5")
        self.said("Row 9: 3 clue, 4 clue, 5 clue, 2 clue, 8 clue, 6 clue, 1 clue, 7 clue, 9. Nothing missing.")

    def test_each_cell_entered_and_each_menu_heard(self):
        # From one menu of the menu bar to the next, the window system hands
        # the keyboard back to the window between the two; the cell it had was
        # read then, in place of the menu opened.
        self.said("Ready push button")
        self.app.key("Tab")
        # Each cell the keyboard enters is said, also the one a digit moves it
        # on to: the caret a cell sets as it takes the focus reached the bus
        # before the focus, and Orca then took the cell in without a word.
        self.said("Row 1, column 1 text")
        self.app.type_digits("5")
        self.said("Row 1, column 2 text")
        time.sleep(1)
        heard = len(self.reader.spoken())
        self.app.key("alt+f")
        self.said("New.")
        self.app.key("Right")
        self.said("How to play.")
        self.app.key("Left")
        time.sleep(1)
        in_menus = self.reader.spoken()[heard:]
        self.assertEqual([said for said in in_menus if said.endswith(".")], ["New.", "How to play.", "New."],
                         in_menus)
        # Closed, the menus give the keyboard back to the cell, which is read.
        # Qt leaves the menu bar at once or keeps its item picked out until a
        # second Escape; either way the bus is told of no focus, since the cell
        # kept it all along, and the way back was silent.
        heard = len(self.reader.spoken())
        self.app.key("Escape")
        time.sleep(1)
        if not any("Row 1, column 2 text." in said for said in self.reader.spoken()[heard:]):
            self.assertIn("File.", self.reader.spoken()[heard:])
            heard = len(self.reader.spoken())
            self.app.key("Escape")
            self.said_since(heard, "Row 1, column 2 text.")
        self.app.key("Menu")
        self.app.key("Down")
        self.said("Undo.")
        heard = len(self.reader.spoken())
        self.app.key("Escape")
        self.said_since(heard, "Row 1, column 2 text.")

    def settled(self):
        """Once what was typed last has been answered: F5's reading is said."""
        heard = len(self.reader.spoken())
        self.app.key("F5")
        self.said_since(heard, "notification Row ")

    def told_for(self, events, keys, sentence, timeout=10.0):
        """The bus events the program sent for keys (or a click), up to the
        sentence Orca then said: F5's reading, asked for once the sentence is
        said, marks the end."""
        mark, heard = len(events.lines), len(self.reader.spoken())
        self.app.key(*keys)
        self.said_since(heard, sentence, timeout)
        heard = len(self.reader.spoken())
        self.app.key("F5")
        self.said_since(heard, "notification Row ")
        deadline = time.time() + 5
        while not any(line.split("\t")[2].startswith("Row ") and "accessible-name" in line
                      for line in events.lines[mark:]):
            if time.time() > deadline:
                self.fail(f"the bus was not told of F5's reading: {events.lines[mark:]}")
            time.sleep(0.05)
        told = []
        for line in events.lines[mark:]:
            if line.split("\t")[2].startswith("Row ") and "accessible-name" in line:
                break
            told.append(line)
        # The reading's own notification is hidden before it is named anew.
        if told and told[-1].startswith("object:state-changed:showing") and "\tnotification\t" in told[-1]:
            told.pop()
        return told

    def test_whole_boards_heard_without_a_flood(self):
        # A board shown whole told the bus of every cell: Orca pruned its
        # queue as a flood and dropped the sentence, or said it seconds late.
        events = BusEvents(self.bus)
        self.addCleanup(events.close)
        self.said("Ready push button")
        owner = ClipboardOwner(self.server, GIVENS)
        self.addCleanup(owner.close)
        commands = [
            ((), ("ctrl+v",), "notification puzzle pasted, 30 clues, play mode"),
            (("ctrl+t", "4"), ("ctrl+shift+BackSpace",), "notification 1 test number cleared"),
            (("6",), ("ctrl+shift+Return",), "notification 1 test number kept"),
            ((), ("ctrl+r",), "notification puzzle restarted, 30 clues"),
            ((), ("ctrl+z",), "notification undone: Restart Puzzle, "),
            ((), ("ctrl+y",), "notification redone: Restart Puzzle, "),
            ((), ("ctrl+shift+n",), "ID medium/halfturn/"),
            ((), ("ctrl+z",), "notification undone: New Puzzle, "),
        ]
        for before, keys, sentence in commands:
            with self.subTest(keys=keys):
                if before:
                    self.app.key(*before)
                    self.settled()
                told = self.told_for(events, keys, sentence, timeout=30)
                self.assertLessEqual(len(told), 10, "\n".join(told))
        # Ready, and its undo, from an empty board.
        heard = len(self.reader.spoken())
        self.app.key("ctrl+n")
        self.assertTrue(self.app.wait_for_window("^Confirm$"))
        self.app.key("Return")
        self.said_since(heard, "notification board cleared, entry mode")
        self.app.click_client(*cell_point(0))
        self.app.type_digits("53")
        self.app.key("shift+Tab", "shift+Tab", "shift+Tab")  # back to Ready
        self.settled()
        told = self.told_for(events, ("space",), "notification Ready: 2 clues locked, play mode")
        self.assertLessEqual(len(told), 10, "\n".join(told))
        told = self.told_for(events, ("ctrl+z",), "notification undone: Ready, 2 clues unlocked, entry mode")
        self.assertLessEqual(len(told), 10, "\n".join(told))
        self.assertNotIn("Pruning event queue", self.reader.debug_log())
        # The cell's menu says that it opened, and each item's key after it.
        heard = len(self.reader.spoken())
        self.app.key("Menu")
        self.said_since(heard, "notification menu of row 1, column ")
        self.app.key("Down")
        self.said_since(heard, "notification Ctrl+Z")

    def test_the_help_read_in_parts(self):
        self.said("Ready push button")
        self.app.key("F1")
        self.said("Merulin Help")
        # Line by line with the arrow keys, down to the first heading.
        for _ in range(4):
            self.app.key("Down", delay=0.4)
        self.said("Pencil marks")  # within a line of the table of contents
        self.assertFalse([said for said in self.reader.spoken() if "middle dot" in said],
                         "the contents' separators were read out")
        self.assertTrue(self.reader.wait_said("Getting a puzzle"))
        self.assertIn("Getting a puzzle", self.reader.spoken(), "the heading was not said on its own")
        # Tab from link to link, each said once by its text, and the link left
        # not said again; Enter follows one and says where it went, once.
        self.app.key("ctrl+Home")
        heard = len(self.reader.spoken())
        self.app.key("Tab", delay=0.4)
        self.app.key("Tab", delay=0.4)
        self.said("Entering a puzzle link")
        self.app.key("shift+Tab", delay=0.4)
        self.said("Getting a puzzle link")
        self.app.key("Tab", delay=0.4)
        self.app.key("Return")
        self.said("notification Entering a puzzle.")
        time.sleep(1)
        tabbed = self.reader.spoken()[heard:]
        self.assertEqual([said for said in tabbed if "link" in said],
                         ["notification Getting a puzzle link.", "notification Entering a puzzle link.",
                          "notification Getting a puzzle link.", "notification Entering a puzzle link."])
        self.assertFalse([said for said in tabbed if "selected" in said], tabbed)
        followed = tabbed[tabbed.index("return"):]
        self.assertEqual([said for said in followed if "Entering a puzzle" in said],
                         ["notification Entering a puzzle."], followed)
        self.app.key("Down")
        self.said("Type the puzzle's given digits")
        self.app.key("Escape")
        self.said("Ready push button.")

    def cell_menu_item(self, key):
        """From the first cell, entered by Tab, the cell menu's item of access
        key key."""
        self.said("Ready push button")
        self.app.key("Tab")
        self.said("Row 1, column 1 text")
        self.app.key("Menu")
        self.assertTrue(self.app.wait_for_menu(), "the Menu key opened no menu")
        self.app.key(key)

    def test_the_file_list_heard(self):
        app = self.app
        self.said("Ready push button")
        for name in ("alpha.mrl", "beta.mrl"):
            with open(os.path.join(app.workdir, name), "wb") as file:
                file.write(b"0" * 81)
        app.key("Tab")
        self.said("Row 1, column 1 text")
        # Into Open's file list from its name field: the file the keyboard
        # lands on is said, and each it moves to.
        app.key("ctrl+o")
        app.wait_for_window("^Open$")
        self.said("File name: text")
        heard = len(self.reader.spoken())
        app.key("shift+Tab")
        self.said_since(heard, "alpha.mrl")
        heard = len(self.reader.spoken())
        app.key("Down")
        self.said_since(heard, "beta.mrl")
        app.key("Escape")
        self.assertTrue(app.wait_gone("^Open$"))

    def test_print_new_puzzles_heard(self):
        # Each list's value as the keyboard comes to it, and each change.
        app = self.app
        self.cell_menu_item("s")  # Print New Puzzles...
        app.wait_for_window("^Print New Puzzles$")
        self.said("How many puzzles: 4 spin button")
        heard = len(self.reader.spoken())
        app.key("Tab")
        self.said_since(heard, "Level: combo box")
        self.said_since(heard, "Medium")
        heard = len(self.reader.spoken())
        app.key("Down")
        self.said_since(heard, "Hard")
        heard = len(self.reader.spoken())
        app.key("Tab")
        self.said_since(heard, "Grids a page: combo box")
        self.said_since(heard, "4")
        heard = len(self.reader.spoken())
        app.key("Up")
        self.said_since(heard, "2")
        app.key("Escape")
        self.assertTrue(app.wait_gone("^Print New Puzzles$"))

    def test_a_wrong_id_said_in_its_box(self):
        # The box keeps the keyboard; a good ID then gives it to the board.
        app = self.app
        self.cell_menu_item("f")  # New Puzzle from ID...
        app.wait_for_window("^New Puzzle from ID$")
        app.server.xdotool("type", "--delay", "30", "tricky/halfturn/1")
        heard = len(self.reader.spoken())
        app.key("Return")
        self.said_since(heard, "is not a level: the levels are easy, medium, hard, very-hard and fiendish.")
        app.key("ctrl+a")
        app.server.xdotool("type", "--delay", "30", "Hard \u00b7 Hard/quarterturn/3")
        app.key("Return")
        self.assertTrue(app.wait_gone("^New Puzzle from ID$"))
        app.wait_for_window("^Merulin$")
        app.key("5")
        # The digit went into the first cell and moved the keyboard on.
        self.said("Row 1, column 3 text")
        app.key("F5")
        self.said("Row 1: 5, 9 clue, empty, 7 clue, 8 clue, empty, 2 clue")


class KeyboardAloneTest(Session):
    """A player with the keyboard alone and no window manager: Enter presses
    the focused button, Ctrl and the arrows cross the board past the clues, the
    help window closes by keys, and the focus shows from the start."""

    def test_enter_ctrl_arrows_and_the_help_window(self):
        ox, oy = self.app.client_origin()
        bx, by, bw, bh = DESIGN["controls"]["Button1"]["rect"]
        ready = (ox + bx, oy + by, bw, bh)

        def button_pixels(image):
            x, y, width, height = ready
            return [image.pixel(px, py) for py in range(y, y + height) for px in range(x, x + width)]

        focused = button_pixels(self.app.screenshot())
        self.app.key("Tab")  # the keyboard leaves "Ready": its focus frame goes
        unfocused = button_pixels(self.app.screenshot_when(lambda image: button_pixels(image) != focused))
        self.assertTrue(focused != unfocused, "no focus frame on Ready at start")
        self.app.type_digits("5")  # cell 0
        self.app.key("Tab", "3")  # cell 2
        self.app.key("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab")  # back to Ready
        self.app.key("Return")  # Ready: cells 0 and 2 are clues; the keyboard in cell 1
        self.app.key("ctrl+Right")  # past the clue in cell 2 to cell 3
        self.app.type_digits("7")
        self.app.key("F1")
        self.app.wait_for_window("^Merulin Help$")
        self.app.key("Escape")
        self.assertTrue(self.app.wait_gone("^Merulin Help$"), "Escape left the help window open")
        self.app.wait_for_window("^Merulin$")
        self.app.key("ctrl+Left", "ctrl+Left")  # from cell 4 to cell 3, then past the clue to 1
        self.app.type_digits("4")
        self.assertEqual(save_by_keys(self.app, "ctrl+s", "keys"), b"5D3G" + b"0" * 77)
        self.app.key("F1")
        self.app.wait_for_window("^Merulin Help$")
        self.app.key("ctrl+w")
        self.assertTrue(self.app.wait_gone("^Merulin Help$"), "Ctrl+W left the help window open")
        self.app.wait_for_window("^Merulin$")
        self.app.key("F1")
        self.app.wait_for_window("^Merulin Help$")
        self.app.key("ctrl+q")  # no key of Exit, here either
        self.app.key("Escape")
        self.assertTrue(self.app.wait_gone("^Merulin Help$"), "Escape after Ctrl+Q left the help window open")
        self.assertIsNone(self.app.process.poll(), "Ctrl+Q ended the program from the help window")
        self.app.wait_for_window("^Merulin$")
        self.app.menu(0, 4)  # File > Exit
        self.assertEqual(self.app.process.wait(timeout=5), 0)


GIVENS = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79"


def saved_givens(line):
    return line.replace(".", "0").encode()


def framed(line):
    rows = [line[row * 9:row * 9 + 9] for row in range(9)]
    text = "*-----------*\n"
    for number, row in enumerate(rows):
        text += f"|{row[0:3]}|{row[3:6]}|{row[6:9]}|\n"
        if number in (2, 5):
            text += "|---+---+---|\n"
    return text + "*-----------*\n"


def browser_copy(line):
    """A web page's table of the puzzle as a browser copies it: its HTML, and
    beside it the plain text, whose rows have lost their leading empty cells."""
    rows = [line[row * 9:row * 9 + 9] for row in range(9)]
    plain = "".join("\t".join("" if c == "." else c for c in row).lstrip("\t") + "\n" for row in rows)
    html = "<meta charset='utf-8'><table><tbody>" + "".join(
        "<tr>" + "".join(f"<td>{'' if c == '.' else c}</td>" for c in row) + "</tr>" for row in rows)
    return {"UTF8_STRING": plain, "text/plain;charset=utf-8": plain, "text/plain": plain,
            "text/html": html + "</tbody></table>"}


class ClipboardTest(Session):
    """Puzzles in and out through the real clipboard, owned by another client."""

    def paste_from(self, text):
        owner = ClipboardOwner(self.server, text)
        self.addCleanup(owner.close)
        self.app.key("ctrl+v")
        return owner

    def test_paste_each_form_and_undo(self):
        second = "1" + GIVENS[1:]
        third = "2" + GIVENS[1:]
        # From the Ready button, which has the keyboard at start.
        self.paste_from(GIVENS)
        self.assertEqual(save_by_keys(self.app, "ctrl+s", "line"), saved_givens(GIVENS))
        self.paste_from(framed(second))
        self.assertEqual(save_by_keys(self.app, "ctrl+s", "grid"), saved_givens(second))
        sdk = "#A someone\r\n#D a test\r\n" + "".join(third[row * 9:row * 9 + 9] + "\r\n" for row in range(9))
        self.paste_from(sdk)
        self.assertEqual(save_by_keys(self.app, "ctrl+s", "sdk"), saved_givens(third))
        # No puzzle: a box says why and the board stays.
        self.paste_from("no puzzle here")
        self.app.wait_for_window("^Paste Puzzle$")
        self.app.key("Return")
        self.assertTrue(self.app.wait_gone("^Paste Puzzle$"))
        self.app.wait_for_window("^Merulin$")
        self.app.key("ctrl+z")
        self.assertEqual(save_by_keys(self.app, "ctrl+s", "undone"), saved_givens(second))

    def test_a_browser_table_pastes_from_its_html(self):
        owner = BrowserClipboardOwner(self.server, browser_copy(GIVENS))
        self.addCleanup(owner.close)
        self.app.key("ctrl+v")
        self.assertEqual(save_by_keys(self.app, "ctrl+s", "browser"), saved_givens(GIVENS))

    def test_copy_reads_back_and_a_middle_click_pastes_a_digit(self):
        self.app.key("Tab")
        self.app.type_digits("53")
        self.app.key("ctrl+shift+c")
        deadline = time.time() + 5
        while read_selection(self.server) != "53" + "." * 79 + "\n" and time.time() < deadline:
            time.sleep(0.1)
        self.assertEqual(read_selection(self.server), "53" + "." * 79 + "\n")
        # Beside the line, the same as a table, for a document or a mail.
        table = read_selection(self.server, target="text/html")
        self.assertEqual(table.count("<tr>"), 9)
        self.assertEqual(table.count("<td"), 81)
        self.assertEqual(re.findall(r">([1-9])</td>", table), ["5", "3"])
        # The primary selection's digit goes into the clicked cell and the
        # keyboard moves on; a word does not go in at all.
        owner = ClipboardOwner(self.server, "7", selection="primary")
        self.addCleanup(owner.close)
        x, y = cell_point(10)
        ox, oy = self.app.client_origin()
        self.server.xdotool("mousemove", str(ox + x), str(oy + y), "click", "2")
        owner.close()
        owner = ClipboardOwner(self.server, "word", selection="primary")
        self.addCleanup(owner.close)
        x, y = cell_point(12)
        self.server.xdotool("mousemove", str(ox + x), str(oy + y), "click", "2")
        time.sleep(0.5)
        self.app.type_digits("4")  # cell 12: the click gave it the keyboard
        self.assertEqual(save_by_keys(self.app, "ctrl+s", "middle"), b"EC" + b"0" * 8 + b"G0D" + b"0" * 68)

    def test_an_owner_that_never_answers_is_given_up(self):
        owner = self.paste_from(GIVENS)
        self.app.wait_for_window("^Merulin$")
        self.app.key("ctrl+z")  # the board empty again
        owner.stall()
        started = time.time()
        self.app.key("ctrl+v")
        # The owner is asked once, under one limit: the box comes within 6 s.
        self.app.wait_for_window("^Paste Puzzle$", timeout=15)
        self.assertLess(time.time() - started, 6.0)
        self.app.key("Return")
        self.assertTrue(self.app.wait_gone("^Paste Puzzle$"))
        self.app.wait_for_window("^Merulin$")
        # And the program answers at once: a copy takes the clipboard from the
        # stalled owner and reads back.
        self.app.key("5")  # in cell 0, where the undo left the keyboard
        self.app.key("ctrl+shift+c")
        deadline = time.time() + 5
        while read_selection(self.server) != "5" + "." * 80 + "\n" and time.time() < deadline:
            time.sleep(0.1)
        self.assertEqual(read_selection(self.server), "5" + "." * 80 + "\n")


class ClipboardRefusalTest(unittest.TestCase):
    """Paste Puzzle's refusals, each read from the box on the accessibility bus."""

    def setUp(self):
        self.server = XServer()
        self.addCleanup(self.server.close)
        self.bus = SessionBus(self.server, accessibility=True)
        self.addCleanup(self.bus.close)
        self.app = Program(self.server, BINARY, extra_env={"DBUS_SESSION_BUS_ADDRESS": self.bus.address,
                                                           "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        self.addCleanup(self.app.close)

    def test_each_refusal_says_what_is_wrong(self):
        """The box's sentence, read from the accessibility bus, for an owner
        that never answers, a text of 100 MB (refused by its size, before it
        is fetched) and a text and a table that hold no puzzle."""
        bus = self.bus
        huge = "." * (100 << 20)
        cases = [
            ("a stalled owner", {"UTF8_STRING": GIVENS}, True,
             "The program that holds the clipboard did not answer."),
            ("100 MB", {"UTF8_STRING": huge}, False,
             "The clipboard holds no puzzle: it is longer than 1 MiB."),
            ("a browser's rows and a table of 8 columns",
             {**browser_copy(GIVENS), "text/html": "<table><tr><td>5<td>3</table>"}, False,
             "The clipboard holds no puzzle: line 3 holds 8 fields between tabs, not 9."),
        ]
        for name, targets, stall, sentence in cases:
            with self.subTest(name):
                owner = BrowserClipboardOwner(self.server, targets)
                self.addCleanup(owner.close)
                if stall:
                    owner.stall()
                started = time.time()
                self.app.key("ctrl+v")
                self.app.wait_for_window("^Paste Puzzle$", timeout=15)
                self.assertLess(time.time() - started, 6.0)
                tree = bus.accessible_tree(
                    ready=lambda tree: any(node["name"] == sentence for node in tree), timeout=5)
                self.assertIn(sentence, [node["name"] for node in tree])
                self.app.key("Return")
                self.assertTrue(self.app.wait_gone("^Paste Puzzle$"))
                self.app.wait_for_window("^Merulin$")
                owner.close()


def copied(app):
    """The board's digits as Copy Puzzle gives them, read back from the
    clipboard once it has changed."""
    before = read_selection(app.server)
    app.key("ctrl+shift+c")
    deadline = time.time() + 5
    while read_selection(app.server) == before and time.time() < deadline:
        time.sleep(0.05)
    return read_selection(app.server).rstrip("\n")


def wait_copied(app, expected):
    deadline = time.time() + 10
    got = copied(app)
    while got != expected and time.time() < deadline:
        time.sleep(0.2)
        got = copied(app)
    return got


def queue_while_stopped(app, keys):
    """Stopped, the program reads nothing; going on, it finds every key at once."""
    os.kill(app.process.pid, signal.SIGSTOP)
    try:
        app.server.xdotool(*keys)
    finally:
        os.kill(app.process.pid, signal.SIGCONT)


def rolled(keys):
    """Presses and releases for keys, each pressed before the one before it is
    released (no key twice in a row: a key is up before it goes down)."""
    strokes = ["keydown", keys[0]]
    for before, key in zip(keys, keys[1:]):
        strokes += ["keydown", key, "keyup", before]
    return strokes + ["keyup", keys[-1]]


class TypistTest(Session):
    """Keys at a typist's speed: pressed before the last is released, or queued
    faster than the program takes them. Every digit lands in its own cell, in
    order, and is its own step of the history."""

    def test_a_press_before_the_last_release_goes_to_the_next_cell(self):
        owner = ClipboardOwner(self.server, GIVENS)
        self.addCleanup(owner.close)
        self.app.key("ctrl+v")  # the keyboard goes to the first open cell, r1c3
        owner.close()
        self.server.xdotool("keydown", "4", "keydown", "6", "keyup", "4", "keyup", "6")
        time.sleep(0.3)
        expected = saved_givens(GIVENS)
        expected = expected[:2] + b"DF" + expected[4:]
        self.assertEqual(save_by_keys(self.app, "ctrl+s", "rolled"), expected)

    def test_keys_queued_while_the_program_is_stopped(self):
        digits = SOLUTION[:20]
        self.app.key("Tab")  # cell 0, before Ready: Copy Puzzle reads every digit
        queue_while_stopped(self.app, rolled(list(digits)))
        self.assertEqual(wait_copied(self.app, digits + "." * 61), digits + "." * 61)
        # Taken back one cell at a time, the last first.
        for count in range(19, -1, -1):
            self.app.key("ctrl+z")
            self.assertEqual(copied(self.app), digits[:count] + "." * (81 - count), f"{count} left")

    def test_digits_and_arrows_typed_fast(self):
        self.app.key("Tab")  # cell 0
        # Each arrow moves from where the digit before it sent the keyboard.
        self.app.key("5", "Down", "6", "Down", "7", "Up", "8", "Left", "Left", "9", delay=0.005)
        self.app.key("Down")  # from cell 12, where the 9 sent the keyboard, to cell 21
        # Held, an arrow moves again and again, up to the last cell that way.
        self.server.xdotool("keydown", "Right")
        time.sleep(1.5)  # well past the auto-repeat delay: more repeats than cells to the edge
        self.server.xdotool("keyup", "Right")
        self.app.type_digits("4")
        expected = bytearray(b"0" * 81)
        for index, digit in ((0, "5"), (10, "6"), (11, "9"), (12, "8"), (20, "7"), (26, "4")):
            expected[index] = ord(digit) + 16
        self.assertEqual(save_by_keys(self.app, "ctrl+s", "arrows"), bytes(expected))

    def test_rolled_digits_on_a_french_keyboard(self):
        # Shift held across digits that need it, each pressed before the one
        # before it is released.
        self.server.setxkbmap("fr")
        self.app.key("Tab")
        queue_while_stopped(self.app, ["keydown", "Shift_L", *rolled(FRENCH_DIGIT_KEYS[:6]), "keyup", "Shift_L"])
        self.assertEqual(wait_copied(self.app, "123456" + "." * 75), "123456" + "." * 75)


class ClueStyleTest(Session):
    """Clues look like clues after every way a board comes in: drawn regular,
    whatever the board before had, and the open cells bold for the player's
    digits. A clue that an earlier game left bold is the case to beat: Ready
    keeps a clue's style, so a game begun on a board made bold all over has
    bold clues."""

    def ink(self, image, index):
        """How many dark pixels cell index's digit has inside its frame: a bold
        digit has thicker strokes than the same digit regular."""
        x, y, width, height = self.app.cell_box(index)
        return sum(1 for py in range(y + 3, y + height - 3) for px in range(x + 3, x + width - 3)
                   if sum(image.pixel(px, py)) < 384)

    def ink_when(self, index, ready):
        return self.ink(self.app.screenshot_when(lambda image: ready(self.ink(image, index))), index)

    def bold_clue_in_cell_1(self):
        """A 5 in cell 1 locked as a bold clue: Ready on an empty board makes
        every cell bold, New keeps the styles, and Ready keeps a clue's."""
        self.answer_new("Return")
        self.app.click_client(*control_point("Button1"))
        self.answer_new("Return")
        self.app.click_client(*cell_point(1))
        self.app.type_digits("5")
        self.app.click_client(*control_point("Button1"))
        return self.ink_when(1, lambda ink: ink > 0)

    def test_clues_regular_after_each_way_in(self):
        # The four looks of a 5 in square 1, from a fresh board: an entry
        # before Ready is regular (cell 0, typed on Ready); locked, a regular
        # clue; an entry after Ready is bold (cell 1, where Ready left the
        # keyboard); and a clue left bold.
        self.app.type_digits("5")
        plain_entry = self.ink_when(0, lambda ink: ink > 0)
        self.app.click_client(*control_point("Button1"))
        plain_clue = self.ink_when(0, lambda ink: ink != plain_entry)
        self.app.type_digits("5")
        bold_entry = self.ink_when(1, lambda ink: ink > 0)
        self.assertGreater(bold_entry, plain_entry * 1.15, "the ink does not tell bold from regular")
        bold_clue = self.bold_clue_in_cell_1()
        self.assertGreater(bold_clue, plain_clue * 1.15, "the clue in cell 1 is not bold")
        self.save_all("bold")  # the 5 in cell 1 is a clue: "05", then empty cells

        def regular_clue(way):
            ink = self.ink_when(1, lambda ink: abs(ink - plain_clue) < abs(ink - bold_clue))
            self.assertLess(abs(ink - plain_clue), abs(ink - bold_clue),
                            f"after {way} the clue is drawn bold ({ink} dark pixels; regular "
                            f"{plain_clue}, bold {bold_clue})")

        owner = ClipboardOwner(self.server, "." + "5" + "." * 79)
        self.addCleanup(owner.close)
        self.app.key("ctrl+v")
        regular_clue("a paste")

        self.bold_clue_in_cell_1()
        self.open_file("bold.mrl")
        regular_clue("Open")

        self.bold_clue_in_cell_1()
        self.app.key("ctrl+r")
        regular_clue("Restart")

        # An open cell that held a regular clue before is bold: the file's 5
        # is in cell 0 now, and the keyboard in cell 1, its first empty cell.
        with open(os.path.join(self.app.workdir, "first.mrl"), "wb") as file:
            file.write(b"5" + b"0" * 80)
        self.open_file("first.mrl")
        self.app.type_digits("5")
        ink = self.ink_when(1, lambda ink: abs(ink - bold_entry) < abs(ink - plain_entry))
        self.assertLess(abs(ink - bold_entry), abs(ink - plain_entry),
                        f"the player's 5 is drawn regular ({ink}; bold {bold_entry}, regular {plain_entry})")


class KeyboardCommandsTest(Session):
    """Every command from the keyboard; the cell that had the focus has it again
    when the dialog or menu closes."""

    def test_dialogs_and_menus_give_the_cell_back(self):
        self.app.key("Tab")
        self.app.type_digits("4")  # cell 0; the focus is on cell 1
        self.app.key("ctrl+o")
        self.app.wait_for_window("^Open$")
        self.app.key("Escape")
        self.assertTrue(self.app.wait_gone("^Open$"))
        self.app.type_digits("5")  # cell 1
        self.app.key("F10")
        self.assertTrue(self.app.wait_for_menu(), "F10 opened no menu")
        self.app.key("Escape")
        self.assertTrue(self.app.wait_menu_gone())
        self.app.type_digits("6")  # cell 2
        self.app.key("ctrl+n")
        self.app.wait_for_window("^Confirm$")
        self.app.key("Escape")
        self.assertTrue(self.app.wait_gone("^Confirm$"))
        self.app.type_digits("7")  # cell 3
        self.app.key("alt+f")
        self.assertTrue(self.app.wait_for_menu(), "Alt+F opened no menu")
        # Save All by its access key.
        self.assertEqual(save_by_keys(self.app, "a", "keys"), b"DEFG" + b"0" * 77)
        self.app.menu(0, 4)  # File > Exit
        self.assertEqual(self.app.process.wait(timeout=10), 0)

    def test_an_id_refused_then_taken_gives_the_board_the_keyboard(self):
        app = self.app
        app.key("Tab")
        app.type_digits("4")  # cell 0; the focus is on cell 1
        app.key("Menu")
        self.assertTrue(app.wait_for_menu(), "the Menu key opened no menu")
        app.key("f")  # New Puzzle from ID...
        app.wait_for_window("^New Puzzle from ID$")
        app.server.xdotool("type", "--delay", "30", "tricky/halfturn/1")
        app.key("Return")
        # The refusal is said in the box, which keeps the keyboard: the ID
        # typed again goes into it, none of it into the board.
        app.key("ctrl+a")
        app.server.xdotool("type", "--delay", "30", "Hard \u00b7 Hard/quarterturn/3")
        app.key("Return")
        self.assertTrue(app.wait_gone("^New Puzzle from ID$"), "the good ID left its box open")
        # No window manager hands the keyboard back: the program does.
        app.wait_for_window("^Merulin$")
        app.type_digits("5")  # the new puzzle's first open cell
        self.assertEqual(save_by_keys(app, "ctrl+s", "from_id"),
                         b"E90780200" b"008050007" b"600002050" b"002000009" b"580000074"
                         b"700000300" b"050100003" b"400070100" b"007063020")


class MenuKeysTest(unittest.TestCase):
    """The two menus show no key, as designed: their commands' keys are the
    window's, and Exit, which keeps nothing, has none."""

    def setUp(self):
        self.server = XServer()
        self.addCleanup(self.server.close)
        self.bus = SessionBus(self.server, accessibility=True)
        self.addCleanup(self.bus.close)
        self.app = Program(self.server, BINARY, extra_env={"DBUS_SESSION_BUS_ADDRESS": self.bus.address,
                                                           "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        self.addCleanup(self.app.close)

    def check_open_menu(self, names):
        """The open menu's items, as the bus shows them, say their captions and
        no key beyond their access keys, and paint nothing right of a short
        caption, where a key would stand."""
        def items(tree):  # the bar's own File and Help left out
            return [node for node in tree if node["role"] == "menu item" and node["name"] not in ("File", "Help")]
        found = items(self.bus.accessible_tree(ready=lambda tree: [node["name"] for node in items(tree)] == names))
        self.assertEqual([node["name"] for node in found], names)
        for node in found:
            for key in node["keys"]:
                access = re.fullmatch(r"Alt\+(\w)", key)
                self.assertTrue(access and access.group(1).lower() in node["name"].lower(),
                                f"{node['name']} says {node['keys']}")
        image = self.app.screenshot()
        short = [node for node in found if len(node["name"]) <= 5]
        self.assertTrue(short)
        for node in short:
            x0 = node["x"] + node["width"] * 2 // 3
            colours = {image.pixel(x, y) for x in range(x0, node["x"] + node["width"] - 2)
                       for y in range(node["y"] + 2, node["y"] + node["height"] - 2)}
            self.assertEqual(len(colours), 1, f"ink right of {node['name']}")

    def test_ctrl_q_does_nothing_and_the_menus_show_no_key(self):
        app = self.app
        # On Ready, where the keyboard is at start: Ctrl+Q does nothing, and
        # Ctrl+S still saves from there.
        app.key("ctrl+q")
        self.assertEqual(save_by_keys(app, "ctrl+s", "from_ready"), b"0" * 81)
        self.assertIsNone(app.process.poll(), "Ctrl+Q on Ready ended the program")
        # In a cell: Ctrl+Q is a key like any that types nothing; the next
        # digit lands in the same cell.
        app.key("Tab")
        app.type_digits("5")  # cell 0; cell 1 has the keyboard
        app.key("ctrl+q")
        app.type_digits("6")  # cell 1
        self.assertEqual(save_by_keys(app, "ctrl+s", "from_a_cell"), b"EF" + b"0" * 79)
        self.assertIsNone(app.process.poll(), "Ctrl+Q in a cell ended the program")

        for opening, names in (("F10", ["New", "Open", "Save All", "Save Skeleton", "Exit"]),
                               ("alt+h", ["How to play", "About"])):
            with self.subTest(menu=names[0]):
                app.key(opening)
                self.assertTrue(app.wait_for_menu(), f"{opening} opened no menu")
                try:
                    self.check_open_menu(names)
                finally:
                    app.key("Escape")
                    self.assertTrue(app.wait_menu_gone())
        app.menu(0, 4)  # File > Exit
        self.assertEqual(app.process.wait(timeout=10), 0)


# Rated easy 1.2 in the shared rated set: printed under its level, "Easy".
EASY = ".......42...4..513.....6..9..12.........49.7..2.....61.6...3....495.1....3.....25"
# Nothing is printed nearer the paper's edge than 12 mm: many printers cannot.
CLEAR_POINTS = 34.0


def printed_pdf(path, timeout=10.0):
    """The PDF at path, once the preview has printed it: its first page's
    words in reading order, and how far its ink keeps from each edge of the
    paper (left, top, right, bottom) in points, from the page drawn at two
    pixels a point."""
    deadline = time.time() + timeout
    while subprocess.run(["pdfinfo", path], capture_output=True).returncode != 0:
        if time.time() > deadline:
            raise AssertionError(f"no whole PDF at {path}")
        time.sleep(0.1)
    text = subprocess.run(["pdftotext", "-f", "1", "-l", "1", "-layout", path, "-"], check=True,
                          capture_output=True, text=True).stdout
    pgm = subprocess.run(["pdftoppm", "-r", "144", "-gray", "-f", "1", "-l", "1", path], check=True,
                         capture_output=True).stdout
    magic, size, depth, pixels = pgm.split(b"\n", 3)
    width, height = map(int, size.split())
    left, top, right, bottom = width, height, -1, -1
    for y in range(height):
        row = pixels[y * width:(y + 1) * width]
        inked = [x for x, value in enumerate(row) if value != 255]
        if inked:
            left, right = min(left, inked[0]), max(right, inked[-1])
            top, bottom = min(top, y), max(bottom, y)
    if right < 0:
        raise AssertionError(f"a blank page in {path}")
    return text.split(), (left / 2, top / 2, (width - 1 - right) / 2, (height - 1 - bottom) / 2)


class PrintTest(Session):
    """Ctrl+P and Ctrl+Shift+P open the print preview over the window, Escape
    closes it, and the keyboard is back in its cell with the board as it was;
    Ctrl+P in the preview prints, through the print dialog, to a file."""

    def test_ctrl_p_in_the_preview_prints(self):
        owner = ClipboardOwner(self.server, EASY)
        self.addCleanup(owner.close)
        self.app.key("ctrl+v")
        self.app.key("ctrl+p")
        self.app.wait_for_window("^Print Preview$")
        self.app.key("ctrl+p")
        self.app.wait_for_window("^Print$")
        # To the output file's field by its access key, a name typed over the
        # one offered, and Enter for the dialog's Print.
        pdf = os.path.join(self.app.workdir, "by-keys.pdf")
        self.app.key("alt+f", "ctrl+a")
        self.server.xdotool("type", "--delay", "30", pdf)
        self.app.key("Return")
        self.assertTrue(self.app.wait_gone("^Print Preview$", timeout=10), "the preview stayed open")
        self.app.wait_for_window("^Merulin$")
        words, clear = printed_pdf(pdf)
        self.assertEqual(words[0], "Easy", words)
        self.assertEqual(" ".join(words[-5:]), "Merulin page 1 of 1", words)
        self.assertTrue(all(edge >= CLEAR_POINTS for edge in clear), f"ink {clear} pt from the edges")

    def test_preview_opens_and_gives_the_cell_back(self):
        self.app.key("Tab")
        self.app.type_digits("4")  # cell 0; the focus is on cell 1
        for keys, title in (("ctrl+p", "^Print Preview$"), ("ctrl+shift+p", "^Print Preview with Entries$")):
            self.app.key(keys)
            self.app.wait_for_window(title)
            self.app.key("Escape")
            self.assertTrue(self.app.wait_gone(title), f"Escape left {title} open")
            self.app.wait_for_window("^Merulin$")
            self.app.type_digits("5" if keys == "ctrl+p" else "6")
        self.assertEqual(save_by_keys(self.app, "ctrl+s", "printed"), b"DEF" + b"0" * 78)



class PrintByEarTest(unittest.TestCase):
    """Orca listening, the keyboard alone: the preview says what it holds as it
    opens, Tab reaches its Print button, Enter opens the print dialog, and
    that dialog's keys print to a file."""

    def setUp(self):
        self.server = XServer()
        self.addCleanup(self.server.close)
        self.bus = SessionBus(self.server, accessibility=True)
        self.addCleanup(self.bus.close)
        self.reader = ScreenReader(self.bus)
        self.addCleanup(self.reader.close)
        self.app = Program(self.server, BINARY, extra_env={
            "DBUS_SESSION_BUS_ADDRESS": self.bus.address, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        self.addCleanup(self.app.close)

    def said_since(self, heard, text, timeout=10.0):
        """Waits for Orca to say text after the first heard utterances."""
        deadline = time.time() + timeout
        while not any(text in said for said in self.reader.spoken()[heard:]):
            if time.time() > deadline:
                self.fail(f"Orca did not say {text!r}: {self.reader.spoken()[heard:]} {self.app.stderr()}")
            time.sleep(0.1)

    def test_the_preview_printed_to_a_file_by_tab_and_enter(self):
        self.said_since(0, "Ready push button")
        owner = ClipboardOwner(self.server, EASY)
        self.addCleanup(owner.close)
        self.app.key("ctrl+v")
        heard = len(self.reader.spoken())
        self.app.key("ctrl+p")
        self.app.wait_for_window("^Print Preview$")
        self.said_since(heard, "notification Print preview, 1 page. Easy")
        # Tab from control to control until Print is said: the toolbar has
        # some fifteen, and a round of them comes back to the first.
        for _ in range(20):
            heard = len(self.reader.spoken())
            self.app.key("Tab")
            try:
                self.said_since(heard, "Print push button", timeout=1.0)
                break
            except AssertionError:
                continue
        else:
            self.fail(f"Tab never reached Print: {self.reader.spoken()}")
        heard = len(self.reader.spoken())
        self.app.key("Return")
        self.app.wait_for_window("^Print$")
        self.said_since(heard, "Print dialog")
        # From the printer's name to the output file's field, whose name is
        # selected: the name typed replaces it, and Enter prints.
        self.app.key("Tab")
        heard = len(self.reader.spoken())
        self.app.key("Tab")
        self.said_since(heard, "Output file: text")
        pdf = os.path.join(self.app.workdir, "by-ear.pdf")
        self.server.xdotool("type", "--delay", "30", pdf)
        self.app.key("Return")
        self.assertTrue(self.app.wait_gone("^Print Preview$", timeout=10), "the preview stayed open")
        words, clear = printed_pdf(pdf)
        self.assertEqual(words[0], "Easy", words)
        self.assertEqual(" ".join(words[-5:]), "Merulin page 1 of 1", words)
        self.assertEqual(len([word for word in words if word.isdigit() and len(word) == 1]),
                         len(EASY.replace(".", "")) + 2, words)  # the clues, and the footer's 1 of 1
        self.assertTrue(all(edge >= CLEAR_POINTS for edge in clear), f"ink {clear} pt from the edges")

if __name__ == "__main__":
    unittest.main()
