#!/usr/bin/env python3
"""Takes the screenshots of the real program that the software centre shows: the main window
while an event is being timed, and the Edit Event dialog it opens on Stop. The program runs
under Xvfb with openbox as its window manager, on a sample week of events; each picture is the
screen cut to the window with its frame.

    scripts/screenshots.py build/dev/src/app/tarnby resources/screenshots
    scripts/screenshots.py --language de --scale 2 --review build/dev/src/app/tarnby /tmp/german

--review also takes the Preferences dialog, each menu open and the Summary window, to look for
texts cut off in a translation.

Needs Xvfb, openbox, xdotool, x11-utils and ImageMagick (scripts/install-deps.sh installs them).
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import xvfb  # noqa: E402  the tests' own X server starter

HEADER = b"Tarnby Data File - Play with this file at your PERIL\r\n"
# Date, start, end, elapsed, rate, cost, comment.
WEEK = [
    ("14", "08:45:00", "10:15:00", "01:30:00", "45.00", "67.50", "Kick-off with the client"),
    ("14", "10:30:00", "12:40:00", "02:10:00", "45.00", "97.50", "Site survey, north wing"),
    ("15", "09:00:00", "11:30:00", "02:30:00", "45.00", "112.50", "Floor plans, first draft"),
    ("15", "13:15:00", "14:00:00", "00:45:00", "30.00", "22.50", "Phone call with the surveyor"),
    ("16", "09:10:00", "12:05:00", "02:55:00", "45.00", "131.25", "Floor plans, second draft"),
    ("16", "14:00:00", "15:20:00", "01:20:00", "45.00", "60.00", "Review of the lighting"),
    ("17", "08:30:00", "09:15:00", "00:45:00", "30.00", "22.50", "Invoices and mail"),
]
LOCALES = {"en": ("en_GB.UTF-8", "{d}/12/2026", "."), "de": ("de_DE.UTF-8", "{d}.12.2026", ",")}


def sample_log(language):
    _, date_format, point = LOCALES[language]
    lines = ["45.00".replace(".", point)]
    for day, start, end, elapsed, rate, cost, comment in WEEK:
        lines += [date_format.format(d=day), "\t" + start, "\t" + end, "\t" + elapsed,
                  "\t" + rate.replace(".", point), "\t" + cost.replace(".", point), "\t" + comment]
    return HEADER + "".join(line + "\r\n" for line in lines).encode()


class Screen:
    """An X server of its own with openbox on it."""

    def __init__(self, scale):
        self.server, self.name = xvfb.start(f"{1024 * scale}x{768 * scale}x24")
        if not self.name:
            raise RuntimeError("Xvfb did not say which display it took")
        self.env = dict(os.environ, DISPLAY=self.name)
        for _ in range(50):
            if subprocess.run(["xdpyinfo"], env=self.env, capture_output=True).returncode == 0:
                break
            time.sleep(0.1)
        self.manager = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        time.sleep(1)

    def xdotool(self, *arguments):
        return subprocess.run(["xdotool", *arguments], env=self.env, capture_output=True,
                              text=True, timeout=30).stdout.strip()

    def wait_for_window(self, name, timeout=30):
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = self.xdotool("search", "--onlyvisible", "--name", name)
            if found:
                return found.split()[-1]
            time.sleep(0.2)
        raise RuntimeError(f"no window named {name!r}")

    def keys(self, *keys):
        for key in keys:
            self.xdotool("key", "--clearmodifiers", key)
            time.sleep(0.2)

    def shoot(self, window, target, pointer=True):
        """The screen cut to `window` and its frame, as a PNG file."""
        if pointer:
            self.xdotool("mousemove", "0", "0")  # no tool tip, no hint in the status bar
            time.sleep(0.5)
        info = subprocess.run(["xwininfo", "-id", window], env=self.env, capture_output=True,
                              text=True, check=True).stdout
        value = {key: int(line.split(":")[1]) for line in info.splitlines()
                 for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")
                 if line.strip().startswith(key + ":")}
        x, y = value["Absolute upper-left X"], value["Absolute upper-left Y"]
        width, height = value["Width"], value["Height"]
        extents = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], env=self.env,
                                 capture_output=True, text=True).stdout
        left, right, top, bottom = ([int(n) for n in extents.split("=")[1].split(",")]
                                    if "=" in extents else (0, 0, 0, 0))
        crop = f"{width + left + right}x{height + top + bottom}+{x - left}+{y - top}"
        subprocess.run(["import", "-window", "root", "-crop", crop, "+repage", target],
                       env=self.env, check=True)
        print("took", target, crop)

    def close(self):
        self.manager.terminate()
        self.server.terminate()
        self.manager.wait(timeout=10)
        self.server.wait(timeout=10)


# The Options menu's Preferences item, by its access key in each language.
PREFERENCES_KEY = {"en": "p", "de": "e"}


def review(screen, window, options):
    screen.keys("Escape")  # the event is left out
    screen.xdotool("windowactivate", "--sync", window)
    screen.keys("alt+o", PREFERENCES_KEY[options.language])
    time.sleep(1)
    dialog = screen.xdotool("getactivewindow")
    screen.shoot(dialog, os.path.join(options.folder, "preferences.png"))
    screen.keys("Escape")
    for number, key in enumerate(["alt+f", "alt+e", "alt+o", "alt+h"] if options.language == "en"
                                 else ["alt+d", "alt+b", "alt+o", "alt+h"]):
        screen.xdotool("windowactivate", "--sync", window)
        screen.keys(key)
        time.sleep(0.5)
        screen.shoot(window, os.path.join(options.folder, f"menu-{number + 1}.png"), pointer=False)
        screen.keys("Escape")
    screen.xdotool("windowactivate", "--sync", window)
    screen.keys("ctrl+shift+s")
    summary = screen.wait_for_window("^Zusammenfassung von" if options.language == "de"
                                     else "^Summary of")
    time.sleep(1)
    screen.shoot(summary, os.path.join(options.folder, "summary.png"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--language", choices=sorted(LOCALES), default="en")
    parser.add_argument("--scale", type=int, default=1, help="QT_SCALE_FACTOR, 1 or 2")
    parser.add_argument("--review", action="store_true",
                        help="also the Preferences dialog, the menus and the Summary window")
    parser.add_argument("program")
    parser.add_argument("folder")
    options = parser.parse_args()
    os.makedirs(options.folder, exist_ok=True)

    screen = Screen(options.scale)
    try:
        shoot(screen, options)
    finally:
        screen.close()


def shoot(screen, options):
    with tempfile.TemporaryDirectory() as home:
        log = os.path.join(home, "week.dat")
        with open(log, "wb") as file:
            file.write(sample_log(options.language))
        locale = LOCALES[options.language][0]
        env = dict(screen.env, LANG=locale, LC_ALL=locale, QT_QPA_PLATFORM="xcb",
                   QT_SCALE_FACTOR=str(options.scale), XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"),
                   XDG_RUNTIME_DIR=home)
        env.pop("LANGUAGE", None)
        program = subprocess.Popen([os.path.abspath(options.program), log], env=env, cwd=home)
        try:
            window = screen.wait_for_window("^week.dat - Tarnby$")
            screen.xdotool("windowsize", window, str(820 * options.scale), str(480 * options.scale))
            screen.xdotool("windowmove", window, "40", "40")
            time.sleep(1)
            screen.xdotool("windowactivate", "--sync", window)
            screen.keys("Return")  # Start, at the log's rate
            time.sleep(4.2)
            screen.shoot(window, os.path.join(options.folder, "main-window.png"))
            screen.keys("Return")  # Stop: the Edit Event dialog
            title = "^Ereignis bearbeiten$" if options.language == "de" else "^Edit Event$"
            dialog = screen.wait_for_window(title)
            screen.xdotool("windowactivate", "--sync", dialog)
            screen.xdotool("type", "--delay", "30", "Lighting plan, first draft")
            time.sleep(0.5)
            screen.shoot(dialog, os.path.join(options.folder, "edit-event.png"))
            if options.review:
                review(screen, window, options)
        finally:
            program.kill()
            program.wait(timeout=10)


if __name__ == "__main__":
    main()
