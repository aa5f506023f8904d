#!/usr/bin/env python3
"""End-to-end checks of the real program: start the built binary under Xvfb, drive it with
xdotool as a user would, and check what it shows and the files it writes, byte for byte."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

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
    """A private X server for one test."""

    def __enter__(self):
        read_fd, write_fd = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_fd, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read_fd)
        self.name = ":" + number.decode().strip()
        return self

    def __exit__(self, *exc):
        self.server.terminate()
        self.server.wait(timeout=10)


class Program:
    def __init__(self, display, workdir, *arguments):
        self.display = display
        self.env = dict(os.environ, DISPLAY=display.name, QT_QPA_PLATFORM="xcb",
                        LANG="en_GB.UTF-8", LC_ALL="en_GB.UTF-8",
                        XDG_CONFIG_HOME=os.path.join(workdir, "config"),
                        XDG_DATA_HOME=os.path.join(workdir, "data"),
                        XDG_RUNTIME_DIR=workdir)
        self.env.pop("QT_QPA_PLATFORM_PLUGIN_PATH", None)
        self.process = subprocess.Popen([TARNBY, *arguments], env=self.env, cwd=workdir)
        self.window = self.wait_for_window(" - Tarnby$")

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

    def answer_save_dialog(self, target):
        """Types a full path into the save dialog, accepts it, and returns what was written."""
        self.focus(self.wait_for_window("Save"))
        self.keys("ctrl+a")
        self.type(target)
        self.keys("Return")
        self.wait_for_title(os.path.basename(target) + " - Tarnby")
        with open(target, "rb") as f:
            return f.read()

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
            program.wait_for_title("Untitled - Tarnby")
            program.focus()
            program.keys("ctrl+a")
            program.type("40")
            program.keys("Return")  # Enter in the rate box starts timing
            time.sleep(2.5)
            program.keys("Return")  # and stops it: the Edit Event dialog opens
            dialog = program.wait_for_window("Edit Event")
            program.focus(dialog)
            program.type("Phone call, \"north\" wing")
            program.keys("Return")  # OK
            time.sleep(0.5)
            program.focus()
            program.keys("ctrl+s")  # untitled: Save goes through the save dialog
            lines = program.answer_save_dialog(os.path.join(workdir, "today.dat")).split(b"\r\n")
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
            program.kill()

            program = Program(display, workdir)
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
            time.sleep(1.5)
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


def main():
    tests = [value for name, value in globals().items() if name.startswith("test_")]
    selected = sys.argv[2:] or [t.__name__ for t in tests]
    failed = 0
    for test in tests:
        if test.__name__ not in selected:
            continue
        try:
            test()
            print(f"PASS {test.__name__}")
        except Exception as error:  # report and go on with the next test
            failed += 1
            print(f"FAIL {test.__name__}: {error}")
    return 1 if failed else 0


if __name__ == "__main__":
    if shutil.which("Xvfb") is None or shutil.which("xdotool") is None:
        print("Xvfb and xdotool are needed (scripts/install-deps.sh installs them)")
        sys.exit(1)
    sys.exit(main())
