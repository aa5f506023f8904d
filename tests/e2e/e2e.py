#!/usr/bin/env python3
"""End-to-end checks of the real program: start the built binary under Xvfb, drive it with
xdotool as a user would, and check what it shows and the files it writes, byte for byte."""

import glob
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

import xvfb

TARNBY = os.path.abspath(sys.argv[1])

HEADER = b"Tarnby Data File - Play with this file at your PERIL\r\n"
EXAMPLE = HEADER + b"".join(line + b"\r\n" for line in [
    b"40.00",
    b"12/03/2004", b"\t09:00:00", b"\t10:30:00", b"\t01:30:00", b"\t25.00", b"\t37.50",
    b"\tDesign review",
    b"12/03/2004", b"\t11:15:00", b"\t11:45:30", b"\t00:30:30", b"\t40.00", b"\t20.33",
    b"\tPhone call",
])


class Display:
    """A private X server for one test. Servers start one at a time, and each is asked for a
    connection before a test uses it: tests run beside one another, and a program that
    cannot reach its display fails the test for no fault of its own."""

    starting = threading.Lock()

    def __enter__(self):
        with Display.starting:
            for attempt in range(3):
                self.server, self.name = self.start_server()
                if self.name and self.accepts_connections():
                    return self
                self.stop_server()
        raise RuntimeError("Xvfb did not start")

    @staticmethod
    def start_server():
        return xvfb.start("1024x768x24", "-noreset")

    def accepts_connections(self, timeout=10):
        deadline = time.time() + timeout
        while time.time() < deadline and self.server.poll() is None:
            probe = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True,
                                   env=dict(os.environ, DISPLAY=self.name))
            if probe.returncode == 0:
                return True
            time.sleep(0.2)
        return False

    def stop_server(self):
        self.server.terminate()
        try:
            self.server.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.server.kill()
            self.server.wait()

    def __exit__(self, *exc):
        self.stop_server()


class Program:
    def __init__(self, display, workdir, *arguments, program_env=None):
        self.display = display
        self.env = dict(os.environ, DISPLAY=display.name, QT_QPA_PLATFORM="xcb",
                        LANG="en_GB.UTF-8", LC_ALL="en_GB.UTF-8",
                        XDG_CONFIG_HOME=os.path.join(workdir, "config"),
                        XDG_DATA_HOME=os.path.join(workdir, "data"),
                        XDG_RUNTIME_DIR=workdir)
        self.env.pop("QT_QPA_PLATFORM_PLUGIN_PATH", None)
        self.env.pop("LANGUAGE", None)  # the language follows LC_ALL, as the test sets it
        # What only the program sees, not the tools that drive it.
        self.process = subprocess.Popen([TARNBY, *arguments], env=dict(self.env, **(program_env or {})),
                                        cwd=workdir)
        try:
            self.window = self.wait_for_window(" - Tarnby$")
        except AssertionError as error:
            code = self.process.poll()
            self.close()
            state = "was still running" if code is None else f"exited with {code}"
            raise AssertionError(f"{error} (the program {state})") from None

    def xdotool(self, *arguments, check=True):
        result = subprocess.run(["xdotool", *arguments], env=self.env, capture_output=True,
                                text=True, timeout=30)
        if check and result.returncode != 0:
            raise RuntimeError(f"xdotool {arguments}: {result.stderr}")
        return result.stdout.strip()

    def wait_for_window(self, name, timeout=30):
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = self.xdotool("search", "--onlyvisible", "--name", name, check=False)
            if found:
                return found.split()[-1]
            time.sleep(0.2)
        raise AssertionError(f"no window named {name!r} appeared")

    def assert_no_message_box(self, settle=1.5):
        """Fails when a message box (a window titled just "Tarnby") shows up."""
        time.sleep(settle)
        found = self.xdotool("search", "--onlyvisible", "--name", "^Tarnby$", check=False)
        assert not found, "a message box appeared"

    def title(self):
        return self.xdotool("getwindowname", self.window)

    def wait_for_title(self, expected, timeout=20):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.title() == expected:
                return
            time.sleep(0.2)
        raise AssertionError(f"title is {self.title()!r}, expected {expected!r}")

    def keys(self, *keys, window=None):
        window = window or self.xdotool("getwindowfocus", check=False) or self.window
        for key in keys:
            self.xdotool("key", "--clearmodifiers", key)
            time.sleep(0.15)

    def type(self, text):
        self.xdotool("type", "--delay", "20", text)

    def focus(self, window=None):
        self.xdotool("windowfocus", "--sync", window or self.window)
        time.sleep(0.3)

    def type_rate(self, rate):
        """Types the rate into the untitled window's rate box, over what it held."""
        self.wait_for_title("Untitled - Tarnby")
        self.focus()
        self.keys("ctrl+a")
        self.type(rate)

    def start_timing(self, rate):
        """Types the rate; Enter in the rate box starts timing."""
        self.type_rate(rate)
        self.keys("Return")

    def time_an_event(self, seconds, comment=None, key="Return"):
        """From the main window: starts timing, stops it after `seconds`, and takes the event
        into the log with OK in the Edit Event dialog, with `comment` typed there."""
        self.focus()
        self.keys(key)  # start
        time.sleep(seconds)
        self.keys(key)  # stop: the Edit Event dialog opens
        self.focus(self.wait_for_window("Edit Event"))
        if comment:
            self.type(comment)
        self.keys(key)  # OK
        time.sleep(0.5)
        self.focus()

    def save_untitled(self, target):
        """Ctrl+S in an untitled log goes through the save dialog; returns what was written."""
        self.focus()
        self.keys("ctrl+s")
        return self.answer_save_dialog(target)

    def answer_save_dialog(self, target):
        """Types a full path into the save dialog, accepts it, and returns what was written."""
        self.focus(self.wait_for_window("Save"))
        self.keys("ctrl+a")
        self.type(target)
        self.keys("Return")
        self.wait_for_title(os.path.basename(target) + " - Tarnby")
        with open(target, "rb") as f:
            return f.read()

    def wait_for_file(self, path, timeout=20):
        """What the program wrote at `path`, once it is there: a save puts the whole file in
        place at once."""
        deadline = time.time() + timeout
        while not os.path.exists(path):
            assert time.time() < deadline, f"{path} was not written"
            time.sleep(0.2)
        with open(path, "rb") as f:
            return f.read()

    def wait_for_journal(self, workdir, suffix, needle=b""):
        """Waits until the program's recovery journal (in its data folder under `workdir`) has a
        file ending in `suffix` that holds `needle`: what a kill then leaves is known."""
        deadline = time.time() + 20
        while True:
            for name in glob.glob(os.path.join(workdir, "data", "**", "*" + suffix),
                                  recursive=True):
                with open(name, "rb") as f:
                    if needle in f.read():
                        return
            assert time.time() < deadline, f"the journal kept no {suffix} holding {needle!r}"
            time.sleep(0.2)

    def kill(self):
        """Ends the program as a crash or a power cut would: no chance to save anything."""
        self.process.kill()
        self.process.wait(timeout=10)

    def answer_message_box(self, key):
        """Answers the message box (a window titled just "Tarnby") with a button's access key."""
        box = self.wait_for_window("^Tarnby$")
        self.focus(box)
        self.keys(key)

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()


def test_opens_the_file_named_on_the_command_line_and_saves_it_under_a_new_name():
    with tempfile.TemporaryDirectory() as workdir, Display() as display:
        source = os.path.join(workdir, "example.dat")
        with open(source, "wb") as f:
            f.write(EXAMPLE)
        program = Program(display, workdir, source)
        try:
            program.wait_for_title("example.dat - Tarnby")
            program.focus()
            program.keys("alt+f", "a")  # File > Save As...
            written = program.answer_save_dialog(os.path.join(workdir, "copy.dat"))
            assert written == EXAMPLE, f"written file differs:\n{written!r}"
        finally:
            program.close()


def test_times_an_event_through_the_real_dialog_and_saves_it():
    with tempfile.TemporaryDirectory() as workdir, Display() as display:
        program = Program(display, workdir)
        try:
            program.type_rate("40")
            program.time_an_event(2.5, "Phone call, \"north\" wing")
            lines = program.save_untitled(os.path.join(workdir, "today.dat")).split(b"\r\n")
            assert lines[0] + b"\r\n" == HEADER, lines
            assert lines[1] == b"40", lines
            assert re.fullmatch(rb"\d\d/\d\d/\d{4}", lines[2]), lines
            assert re.fullmatch(rb"\t\d\d:\d\d:\d\d", lines[3]), lines
            assert re.fullmatch(rb"\t00:00:0[2-9]", lines[5]), lines
            assert lines[6] == b"\t40.00", lines
            assert re.fullmatch(rb"\t0\.\d\d", lines[7]), lines
            assert lines[8] == b'\tPhone call, "north" wing', lines
            assert lines[9:] == [b""], lines  # CR LF after the last line, nothing more
        finally:
            program.close()


def test_keypad_enter_times_and_save_as_asks_once_before_replacing():
    with tempfile.TemporaryDirectory() as workdir, Display() as display:
        target = os.path.join(workdir, "existing.dat")
        with open(target, "wb") as f:
            f.write(b"old")
        program = Program(display, workdir)
        try:
            program.type_rate("12")
            program.time_an_event(1.5, key="KP_Enter")  # the number pad's Enter is Return
            program.keys("alt+f", "a")  # File > Save As...
            program.focus(program.wait_for_window("Save"))
            program.keys("ctrl+a")
            program.type(target)
            program.keys("Return")
            box = program.wait_for_window("^Tarnby$")  # the program's one question
            program.focus(box)
            program.keys("alt+y")
            program.wait_for_title("existing.dat - Tarnby")
            program.assert_no_message_box(settle=1.0)
            with open(target, "rb") as f:
                lines = f.read().split(b"\r\n")
            assert lines[1] == b"12", lines
            assert lines[6] == b"\t12.00", lines
        finally:
            program.close()


def test_deletes_an_event_and_takes_the_delete_back():
    with tempfile.TemporaryDirectory() as workdir, Display() as display:
        program = Program(display, workdir)
        try:
            program.wait_for_title("Untitled - Tarnby")
            for comment in ("first event", "second event"):
                program.time_an_event(1.2, comment)
            program.keys("alt+r", "Tab", "Tab")  # the rate box, the button, then the list
            program.keys("End", "Home", "Delete")  # select the first row and delete it
            program.keys("ctrl+s")
            target = os.path.join(workdir, "log.dat")
            after_delete = program.answer_save_dialog(target)
            assert b"first event" not in after_delete, after_delete
            assert b"\tsecond event\r\n" in after_delete, after_delete

            program.focus()
            program.keys("ctrl+z", "ctrl+s")  # the list has the focus again: undo, then save
            deadline = time.time() + 10
            while True:
                with open(target, "rb") as f:
                    written = f.read()
                if b"first event" in written or time.time() > deadline:
                    break
                time.sleep(0.2)
            lines = written.split(b"\r\n")
            comments = [line for line in lines if line.endswith(b" event")]
            assert comments == [b"\tfirst event", b"\tsecond event"], written
            assert len(lines) == 2 + 2 * 7 + 1, written
        finally:
            program.close()


class WallClock:
    """The program's wall clock, moved by hand while its running time goes on as it is: the way a
    computer that slept looks to the program. libfaketime reads the offset from a file at every
    reading of the clock and leaves the monotonic clock alone."""

    def __init__(self, workdir):
        found = glob.glob("/usr/lib/*/faketime/libfaketimeMT.so.1")
        assert found, "libfaketime is needed (scripts/install-deps.sh installs the faketime package)"
        self.offset_file = os.path.join(workdir, "wall-clock-offset")
        self.move_to("+0")
        self.env = {"LD_PRELOAD": found[0], "FAKETIME_TIMESTAMP_FILE": self.offset_file,
                    "FAKETIME_NO_CACHE": "1", "DONT_FAKE_MONOTONIC": "1",
                    # A sanitised build wants its runtime first; libfaketime stands before it.
                    "ASAN_OPTIONS": "detect_leaks=0:verify_asan_link_order=0"}

    def move_to(self, offset):
        with open(self.offset_file, "w") as f:
            f.write(offset + "\n")


def test_a_computer_that_slept_while_timing_is_asked_about_and_the_gap_left_out():
    with tempfile.TemporaryDirectory() as workdir, Display() as display:
        clock = WallClock(workdir)
        program = Program(display, workdir, program_env=clock.env)
        try:
            program.start_timing("40")
            time.sleep(2)
            clock.move_to("+2h")  # two hours pass on the wall clock in no running time
            box = program.wait_for_window("^Tarnby$", timeout=10)
            program.focus(box)
            program.keys("e")  # End the event when the computer was last seen running
            dialog = program.wait_for_window("Edit Event")
            program.focus(dialog)
            program.keys("Return")  # OK
            time.sleep(0.5)
            program.focus()
            program.keys("ctrl+s")
            lines = program.answer_save_dialog(os.path.join(workdir, "slept.dat")).split(b"\r\n")
            # Seconds of timing before the sleep; the two hours are left out.
            assert re.fullmatch(rb"\t00:00:0[1-5]", lines[5]), lines
            assert lines[6] == b"\t40.00", lines
        finally:
            program.close()


def test_a_rate_worked_out_on_the_calculator_is_timed_and_saved():
    with tempfile.TemporaryDirectory() as workdir, Display() as display:
        program = Program(display, workdir)
        try:
            program.wait_for_title("Untitled - Tarnby")
            program.focus()
            program.keys("alt+r", "F4")  # the rate box drops the calculator down
            notice = program.wait_for_window("^Tarnby$")  # the first-use notice, once
            program.focus(notice)
            program.keys("Return")
            program.focus(program.wait_for_window("Popup Calculator"))
            program.type("12.5+30=")  # = closes the calculator with the result in the box
            time.sleep(0.5)
            program.time_an_event(1.2)
            lines = program.save_untitled(os.path.join(workdir, "calc.dat")).split(b"\r\n")
            assert lines[1] == b"42.5", lines
            assert lines[6] == b"\t42.50", lines
        finally:
            program.close()


def test_decimal_places_chosen_in_preferences_are_kept_for_the_next_start():
    with tempfile.TemporaryDirectory() as workdir, Display() as display:
        program = Program(display, workdir)
        try:
            program.wait_for_title("Untitled - Tarnby")
            program.focus()
            program.keys("alt+o", "p")  # Options > Preferences...
            program.focus(program.wait_for_window("Preferences"))
            program.keys("alt+d", "ctrl+a")
            program.type("3")
            program.keys("Return")  # OK
            time.sleep(0.5)
            program.focus()
            program.keys("alt+f", "x")  # File > Exit writes the settings
            program.process.wait(timeout=20)
        finally:
            program.close()
        with open(os.path.join(workdir, "config", "Veldmark", "Tarnby.conf")) as f:
            assert "DecimalPlaces=3" in f.read()
        program = Program(display, workdir)
        try:
            program.type_rate("2")  # the next start shows three places
            program.time_an_event(1.2)
            lines = program.save_untitled(os.path.join(workdir, "three.dat")).split(b"\r\n")
            assert lines[6] == b"\t2.000", lines
        finally:
            program.close()


def test_a_command_line_file_that_is_not_ours_is_refused_with_a_message():
    with tempfile.TemporaryDirectory() as workdir, Display() as display:
        source = os.path.join(workdir, "notes.txt")
        with open(source, "wb") as f:
            f.write(b"Shopping list\r\nmilk\r\n")
        program = Program(display, workdir, source)
        try:
            box = program.wait_for_window("^Tarnby$")
            program.focus(box)
            program.keys("Return")
            program.window = program.wait_for_window("Untitled - Tarnby")
            program.wait_for_title("Untitled - Tarnby")
        finally:
            program.close()


def test_starts_untitled_without_a_file():
    with tempfile.TemporaryDirectory() as workdir, Display() as display:
        program = Program(display, workdir, os.path.join(workdir, "missing.dat"))
        try:
            program.wait_for_title("Untitled - Tarnby")
            program.assert_no_message_box()
        finally:
            program.close()


def test_a_session_bus_that_never_answers_does_not_keep_the_window_from_showing():
    # A bus that takes every connection and never says a word; the accessibility bridge, which
    # asks it first, is switched on as a screen reader would.
    with tempfile.TemporaryDirectory() as workdir, Display() as display, \
            socket.socket(socket.AF_UNIX) as bus:
        bus.bind(os.path.join(workdir, "silent-bus"))
        bus.listen(64)
        program = Program(display, workdir, program_env={
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=" + os.path.join(workdir, "silent-bus"),
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        try:
            program.wait_for_title("Untitled - Tarnby")
        finally:
            program.close()


def seconds_of_day(moment):
    return moment.tm_hour * 3600 + moment.tm_min * 60 + moment.tm_sec


def test_an_event_timed_when_the_program_was_killed_is_logged_at_the_next_start():
    with tempfile.TemporaryDirectory() as workdir, Display() as display:
        program = Program(display, workdir)
        try:
            program.wait_for_title("Untitled - Tarnby")
            program.focus()
            program.keys("ctrl+a")
            program.type("40")
            started = time.time()
            program.keys("Return")  # starts timing
            time.sleep(2)
            program.wait_for_journal(workdir, ".running")
            program.kill()

            program = Program(display, workdir)
            # The rate typed changed the log, and the journal kept that too: asked first.
            program.answer_message_box("n")  # No, the changes are not restored
            time.sleep(0.5)
            program.answer_message_box("l")  # Log It
            program.focus(program.wait_for_window("Edit Event"))
            program.keys("Return")  # OK, with the start and the end as offered
            time.sleep(0.5)
            program.focus()
            program.keys("ctrl+s")
            lines = program.answer_save_dialog(os.path.join(workdir, "recovered.dat")).split(b"\r\n")
            start = seconds_of_day(time.strptime(lines[3].decode().strip(), "%H:%M:%S"))
            # The program took its start a moment after the key was sent.
            assert (start - seconds_of_day(time.localtime(started))) % 86400 <= 2, \
                (lines, time.ctime(started))
            assert lines[6] == b"\t40.00", lines
            assert lines[9:] == [b""], lines
        finally:
            program.close()


def test_rows_added_before_the_program_was_killed_are_restored_and_saved_where_they_belong():
    with tempfile.TemporaryDirectory() as workdir, Display() as display:
        source = os.path.join(workdir, "work.dat")
        with open(source, "wb") as f:
            f.write(EXAMPLE)
        program = Program(display, workdir, source)
        try:
            program.wait_for_title("work.dat - Tarnby")
            program.focus()
            program.keys("ctrl+a")
            program.type("25")
            program.keys("Return")  # start
            time.sleep(1.5)
            program.keys("Return")  # stop: the Edit Event dialog
            program.focus(program.wait_for_window("Edit Event"))
            program.type("Typed before the kill")
            program.keys("Return")  # OK: the log is kept at once
            program.wait_for_journal(workdir, ".unsaved", b"Typed before the kill")
            program.kill()
            with open(source, "rb") as f:
                assert f.read() == EXAMPLE, "the file changed without a save"

            program = Program(display, workdir)
            program.answer_message_box("y")  # Restore unsaved changes to work.dat from ...?
            program.wait_for_title("work.dat - Tarnby")
            program.focus()
            program.keys("ctrl+s")  # the log has its file again: no dialog
            deadline = time.time() + 10
            while time.time() < deadline:
                with open(source, "rb") as f:
                    written = f.read()
                if written != EXAMPLE:
                    break
                time.sleep(0.2)
            lines = written.split(b"\r\n")
            example = EXAMPLE.split(b"\r\n")
            assert lines[0] == example[0] and lines[1] == b"25", lines
            assert lines[2:16] == example[2:16], lines  # the rows that were there
            assert re.fullmatch(rb"\d\d/\d\d/\d{4}", lines[16]), lines
            assert re.fullmatch(rb"\t00:00:0[1-9]", lines[19]), lines
            assert lines[20] == b"\t25.00" and re.fullmatch(rb"\t0\.0\d", lines[21]), lines
            assert lines[22:] == [b"\tTyped before the kill", b""], lines
        finally:
            program.close()


def test_ctrl_n_while_timing_offers_the_event_before_the_new_log():
    with tempfile.TemporaryDirectory() as workdir, Display() as display:
        program = Program(display, workdir)
        try:
            program.start_timing("40")
            time.sleep(1.5)
            program.keys("ctrl+n")  # the bars rest while timing; the shortcut still works
            program.focus(program.wait_for_window("Edit Event"))
            program.type("Timed before New")
            program.keys("Return")  # OK: the event is logged before the log goes
            program.answer_message_box("y")  # Save changes to Untitled?
            program.focus(program.wait_for_window("Save"))
            target = os.path.join(workdir, "before-new.dat")
            program.keys("ctrl+a")
            program.type(target)
            program.keys("Return")
            # The title was "Untitled" before the save too: the file tells when it is done.
            lines = program.wait_for_file(target).split(b"\r\n")
            program.wait_for_title("Untitled - Tarnby")  # the new log, after the save
            assert lines[1] == b"40", lines
            assert lines[6] == b"\t40.00", lines
            assert lines[8] == b"\tTimed before New", lines
        finally:
            program.close()


def test_a_log_written_with_points_keeps_its_money_when_saved_under_commas_in_german():
    with tempfile.TemporaryDirectory() as workdir, Display() as display:
        source = os.path.join(workdir, "week.dat")
        with open(source, "wb") as f:
            f.write(HEADER + b"".join(line + b"\r\n" for line in [
                b"45.75", b"03/12/2004", b"\t09:00:00", b"\t11:00:00", b"\t02:00:00",
                b"\t45.75", b"\t91.50", b"\tWritten in the United States"]))
        german = {"LANG": "de_DE.UTF-8", "LC_ALL": "de_DE.UTF-8"}
        program = Program(display, workdir, source, program_env=german)
        try:
            program.wait_for_title("week.dat - Tarnby")
            program.assert_no_message_box(settle=0.5)
            program.focus()
            program.keys("Return")  # start at the log's rate
            time.sleep(1.2)
            program.keys("Return")  # stop
            # The window speaks German: the Edit Event dialog has its German caption.
            program.focus(program.wait_for_window("^Ereignis bearbeiten$"))
            program.keys("Return")  # OK
            time.sleep(0.5)
            program.focus()
            program.keys("ctrl+s")
            deadline = time.time() + 10
            while time.time() < deadline:
                with open(source, "rb") as f:
                    written = f.read()
                if written.count(b"\t09:00:00") and len(written.split(b"\r\n")) > 12:
                    break
                time.sleep(0.2)
            lines = written.split(b"\r\n")

            def amount(text):  # in either format, as long as the money is kept
                text = text.strip(b"\t")
                return float(text.replace(b".", b"").replace(b",", b".") if b"," in text else text)

            assert amount(lines[6]) == 45.75 and amount(lines[7]) == 91.50, lines
            assert amount(lines[13]) == 45.75, lines  # the new event, at the log's rate
        finally:
            program.close()


def write_settings(workdir, lines):
    folder = os.path.join(workdir, "config", "Veldmark")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Tarnby.conf"), "w") as f:
        f.write("[General]\n" + "".join(line + "\n" for line in lines))


def test_a_window_closed_into_the_tray_comes_back_from_its_icon():
    with tempfile.TemporaryDirectory() as workdir, Display() as display:
        env = dict(os.environ, DISPLAY=display.name)
        # A desktop: a window manager for Alt+F4, and a small tray at the screen's top left.
        helpers = [subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
                   for command in (["openbox"],
                                   ["trayer", "--edge", "top", "--align", "left", "--widthtype",
                                    "request", "--height", "32", "--SetDockType", "true"])]
        time.sleep(1.5)
        write_settings(workdir, ["ShowInTray=1", "KeepRunningInTray=1"])
        program = Program(display, workdir)
        try:
            program.wait_for_title("Untitled - Tarnby")
            program.focus()
            program.keys("alt+F4")
            deadline = time.time() + 10
            while program.xdotool("search", "--onlyvisible", "--name", " - Tarnby$", check=False):
                assert time.time() < deadline, "the window did not go into the tray"
                time.sleep(0.2)
            time.sleep(0.5)
            assert program.process.poll() is None, "closing the window ended the program"
            program.xdotool("mousemove", "16", "16", "click", "1")  # the tray's only icon
            program.wait_for_window(" - Tarnby$", timeout=10)
            assert program.process.poll() is None
        finally:
            program.close()
            for helper in helpers:
                helper.terminate()
                helper.wait(timeout=10)


def test_input_within_the_minute_away_asks_nothing():
    """The real X11 idle counter: input before the minute set in the settings file while timing
    asks nothing."""
    with tempfile.TemporaryDirectory() as workdir, Display() as display:
        write_settings(workdir, ["AwayAfterMinutes=1"])
        program = Program(display, workdir)
        try:
            program.start_timing("40")
            time.sleep(35)
            program.xdotool("mousemove", "100", "100")  # back before the minute: no absence
            program.assert_no_message_box(settle=3)
            assert program.process.poll() is None
        finally:
            program.close()


def test_time_away_from_the_computer_is_asked_about_at_the_return():
    """The real X11 idle counter: no input for the minute set in the settings file while timing,
    then the pointer moves and the question comes."""
    with tempfile.TemporaryDirectory() as workdir, Display() as display:
        write_settings(workdir, ["AwayAfterMinutes=1"])
        program = Program(display, workdir)
        try:
            program.start_timing("40")
            time.sleep(66)
            program.xdotool("mousemove", "300", "300")  # back after more than a minute
            box = program.wait_for_window("^Tarnby$", timeout=10)
            program.focus(box)
            program.keys("k")  # Keep the time
            time.sleep(0.5)
            assert not program.xdotool("search", "--onlyvisible", "--name", "^Tarnby$",
                                       check=False)
            assert program.process.poll() is None
        finally:
            program.close()


def png_size(data):
    """The width and height a PNG file's header gives; None for anything else."""
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")


def test_the_summary_of_a_log_saves_its_chart_as_a_png():
    with tempfile.TemporaryDirectory() as workdir, Display() as display:
        source = os.path.join(workdir, "example.dat")
        with open(source, "wb") as f:
            f.write(EXAMPLE)
        program = Program(display, workdir, source)
        try:
            program.wait_for_title("example.dat - Tarnby")
            program.focus()
            program.keys("ctrl+shift+s")  # Options > Summary...
            summary = program.wait_for_window("^Summary of example.dat$")
            program.focus(summary)
            program.keys("alt+c")  # Save Chart...
            program.focus(program.wait_for_window("Save Chart"))
            target = os.path.join(workdir, "chart.png")
            program.keys("ctrl+a")
            program.type(target)
            program.keys("Return")
            size = png_size(program.wait_for_file(target))
            assert size and size[0] >= 400 and size[1] >= 200, size
            program.assert_no_message_box()
        finally:
            program.close()


# Tests that mostly wait for the idle counter; they start first, so the others run beside them.
WAITING = ["test_time_away_from_the_computer_is_asked_about_at_the_return",
           "test_input_within_the_minute_away_asks_nothing"]
# The tests run on this many threads at once, each test on an X server of its own.
WORKERS = 3


def main():
    tests = {name: value for name, value in globals().items() if name.startswith("test_")}
    selected = sys.argv[2:] or list(tests)
    chosen = [name for name in WAITING if name in selected]
    chosen += [name for name in tests if name in selected and name not in WAITING]
    results = {}
    lock = threading.Lock()

    def work():
        while True:
            with lock:
                if not chosen:
                    return
                name = chosen.pop(0)
            start = time.time()
            try:
                tests[name]()
                results[name] = None
                print(f"PASS {name} ({time.time() - start:.1f} s)", flush=True)
            except Exception as error:  # report and go on with the next test
                results[name] = error
                print(f"FAIL {name} ({time.time() - start:.1f} s): {error}", flush=True)

    workers = [threading.Thread(target=work) for _ in range(WORKERS)]
    for worker in workers:
        worker.start()
    for worker in workers:
        worker.join()
    return 1 if any(error is not None for error in results.values()) else 0


if __name__ == "__main__":
    if shutil.which("Xvfb") is None or shutil.which("xdotool") is None:
        print("Xvfb and xdotool are needed (scripts/install-deps.sh installs them)")
        sys.exit(1)
    sys.exit(main())
