#!/usr/bin/env python3
"""Crash consistency of the real program: kills it with SIGKILL at random moments while it
exports a log, saves a log from the window and keeps its recovery journal, and checks after
every kill that

- the export's or the save's target is the whole old file or the whole new one, byte for byte;
- no temporary file is left beside it, nor in the journals' folder;
- the next start would offer back exactly what the journal held: the journal's files are read
  here on their own and compared with what the program's own reader offers (journal_offers),
  and nothing of a killed run's journal is ever unreadable.

Usage: crash_harness.py TARNBY JOURNAL_OFFERS [--export N] [--save N] [--journal N] [--seed S]
Not part of the ordinary test run: it takes some 20 minutes. See README.md beside it."""

import argparse
import glob
import hashlib
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import e2e  # noqa: E402
import xvfb  # noqa: E402  the real program's driver; it takes the program from sys.argv[1] too

TARNBY = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ""
NEW_RATE = "41.00"


def make_log(rows, rate=b"40.00"):
    """A log of `rows` events in British formats, as the program writes them."""
    lines = [rate]
    for i in range(rows):
        lines += [b"%02d/%02d/2026" % (1 + i % 28, 1 + i // 28 % 12), b"\t09:00:00",
                  b"\t10:30:00", b"\t01:30:00", b"\t40.00", b"\t60.00",
                  b"\tWork on item %d" % i]
    return e2e.HEADER + b"".join(line + b"\r\n" for line in lines)


def rows_of(log):
    """What follows the header and the rate line."""
    parts = log.split(b"\n", 2)
    return parts[2] if len(parts) == 3 else b""


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


class Tally:
    def __init__(self, name):
        self.name = name
        self.kills = 0
        self.outcomes = {}
        self.restarts = 0

    def add(self, outcome):
        self.kills += 1
        self.outcomes[outcome] = self.outcomes.get(outcome, 0) + 1
        if self.kills % 50 == 0:
            print(f"{self.name}: {self.kills} kills so far", flush=True)

    def line(self):
        parts = ", ".join(f"{name} {count}" for name, count in sorted(self.outcomes.items()))
        restarts = f"; X server started again {self.restarts} times" if self.restarts else ""
        return f"{self.name}: {self.kills} kills, no fault ({parts}){restarts}"


def command_env(work):
    return dict(os.environ, QT_QPA_PLATFORM="offscreen", LANG="en_GB.UTF-8", LC_ALL="en_GB.UTF-8",
                XDG_CONFIG_HOME=os.path.join(work, "config"),
                XDG_DATA_HOME=os.path.join(work, "data"),
                XDG_CACHE_HOME=os.path.join(work, "cache"), XDG_RUNTIME_DIR=work)


def export_kills(count, rng):
    """`--export LOG OUT` over an older OUT, killed anywhere from its start to a little after
    the moment an unkilled export ends."""
    tally = Tally("export")
    with tempfile.TemporaryDirectory() as work:
        folder = os.path.join(work, "logs")
        os.mkdir(folder)
        log, out = os.path.join(folder, "big.dat"), os.path.join(folder, "big.csv")
        write(log, make_log(150_000))
        old = b"an older export\r\n"
        env = command_env(work)
        started = time.monotonic()
        subprocess.run([TARNBY, "--export", log, out], env=env, check=True)
        duration = time.monotonic() - started
        new = read(out)
        assert new != old
        for _ in range(count):
            write(out, old)
            process = subprocess.Popen([TARNBY, "--export", log, out], env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # Most of an export is reading and building: the kills gather around the writing.
            time.sleep(rng.uniform(duration * 0.4, duration * 1.5))
            process.kill()
            process.wait()
            content = read(out)
            assert content in (old, new), f"export left {len(content)} bytes"
            assert sorted(os.listdir(folder)) == ["big.csv", "big.dat"], os.listdir(folder)
            tally.add("old kept" if content == old else "new whole")
    return tally


class Display:
    """An X server on a display number the server picks itself, free whatever else runs."""

    def __init__(self):
        self.server, self.name = xvfb.start("1024x768x24")
        assert self.name, "Xvfb did not say which display it took"
        deadline = time.time() + 20
        while not self.answers():
            assert self.server.poll() is None and time.time() < deadline, "Xvfb did not start"
            time.sleep(0.2)

    def answers(self):
        return subprocess.run(["xdpyinfo", "-display", self.name], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0

    def close(self):
        self.server.terminate()
        self.server.wait(timeout=10)


class Screen:
    """A private X server for the window's kills, started again should it end or become
    unreachable under them (on a shared machine, another program may end X servers or clear
    their sockets)."""

    def __enter__(self):
        self.display = Display()
        self.restarts = 0
        return self

    def __exit__(self, *exc):
        self.display.close()

    def lost(self):
        """Whether the X server has ended or no longer answers: it is then started again for the
        next kill, and the kill under way, whose window went with it, does not count."""
        if self.display.server.poll() is None and self.display.answers():
            return False
        self.display.server.kill()
        self.display = Display()
        self.restarts += 1
        return True

    def start_window(self, work, log):
        """The window on `log`, the rate box's text replaced with NEW_RATE."""
        # A killed run leaves its journal, whose offer would take the keys typed next.
        shutil.rmtree(os.path.join(work, "data"), ignore_errors=True)
        try:
            program = e2e.Program(self.display, work, log,
                                  program_env={"XDG_CACHE_HOME": os.path.join(work, "cache")})
        except AssertionError:
            # A program that cannot reach the X server ends before it touches a file: on a shared
            # machine that happens now and then, and a new server is the cure.
            if self.restarts >= 20:
                raise
            self.display.server.kill()
            self.display = Display()
            self.restarts += 1
            return self.start_window(work, log)
        program.wait_for_title(os.path.basename(log) + " - Tarnby")
        program.focus()
        program.keys("ctrl+a")
        program.type(NEW_RATE)
        return program


def save_kills(count, rng):
    """The window's Save of a changed log over its file, killed anywhere from the key on."""
    tally = Tally("save")
    with tempfile.TemporaryDirectory() as work, Screen() as screen:
        folder = os.path.join(work, "logs")
        os.mkdir(folder)
        log = os.path.join(folder, "week.dat")
        old = make_log(60_000)
        write(log, old)
        program = screen.start_window(work, log)
        started = time.monotonic()
        program.keys("ctrl+s")
        while read(log) == old:
            time.sleep(0.01)
        duration = time.monotonic() - started
        program.close()
        new = read(log)
        assert rows_of(new) == rows_of(old) and new.split(b"\r\n")[1] == NEW_RATE.encode()
        while tally.kills < count:
            write(log, old)
            program = screen.start_window(work, log)
            try:
                program.xdotool("key", "--clearmodifiers", "ctrl+s")
            except RuntimeError:
                program.kill()
                if screen.lost():
                    continue
                raise
            time.sleep(rng.uniform(0, duration * 1.3))
            program.kill()
            content = read(log)
            assert content in (old, new), f"save left {len(content)} bytes"
            assert os.listdir(folder) == ["week.dat"], os.listdir(folder)
            tally.add("old kept" if content == old else "new whole")
        tally.restarts = screen.restarts
    return tally


def journal_held(folder):
    """The killed run's journal as its files hold it, read here without the program's reader:
    ('running', rate text) and ('unsaved', rows' hash, rate line) for the records found."""
    held = []
    for path in sorted(os.listdir(folder)):
        full = os.path.join(folder, path)
        if path.endswith(".lock"):
            continue
        data = read(full)
        line, _, rest = data.partition(b"\n")
        record = json.loads(line)
        if path.endswith(".running"):
            assert record["record"] == "running event" and rest == b"", data[:200]
            held.append(("running", record["rate"]))
        elif path.endswith(".unsaved"):
            assert record["record"] == "unsaved log", line
            assert len(rest) == record["logBytes"], "a journal's log cut short by a kill"
            held.append(("unsaved", hashlib.sha256(rows_of(rest)).hexdigest(),
                         rest.split(b"\r\n")[1].decode()))
        else:
            raise AssertionError(f"a stray file in the journals' folder: {path}")
    return held


def offered(journal_offers, folder):
    """What the program's own reader offers from a copy of the folder."""
    with tempfile.TemporaryDirectory() as copy:
        target = os.path.join(copy, "recovery")
        shutil.copytree(folder, target)
        result = subprocess.run([journal_offers, target], capture_output=True, text=True,
                                check=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    offers = []
    for line in result.stdout.splitlines():
        kind, *fields = line.split(" ")
        assert kind != "set-aside", f"the next start could not read a journal: {line}"
        if kind == "running":
            offers.append(("running", fields[0]))
        else:
            assert fields[0] == "0", f"offered as cut short: {line}"
            offers.append(("unsaved", fields[1], fields[2]))
    return offers


def journal_kills(count, rng, journal_offers):
    """Timing started on a changed log, killed while the journal keeps the event and the log."""
    tally = Tally("journal")
    with tempfile.TemporaryDirectory() as work, Screen() as screen:
        folder = os.path.join(work, "logs")
        os.mkdir(folder)
        log = os.path.join(folder, "week.dat")
        old = make_log(60_000)
        old_rows = hashlib.sha256(rows_of(old)).hexdigest()
        while tally.kills < count:
            write(log, old)
            program = screen.start_window(work, log)
            try:
                program.xdotool("key", "--clearmodifiers", "Return")  # starts timing
            except RuntimeError:
                program.kill()
                if screen.lost():
                    continue
                raise
            time.sleep(rng.uniform(0, 2.5))
            program.kill()
            recovery = glob.glob(os.path.join(work, "data", "*", "*", "recovery"))
            held = journal_held(recovery[0]) if recovery else []
            for record in held:
                if record[0] == "unsaved":
                    # The rows never changed; the rate box's text is any stage of the typing.
                    assert record[1] == old_rows and NEW_RATE.startswith(record[2]), record
            offers = offered(journal_offers, recovery[0]) if recovery else []
            assert sorted(offers) == sorted(
                ("running", str(int(record[1]))) if record[0] == "running" else record
                for record in held), (held, offers)
            tally.add("+".join(sorted(record[0] for record in held)) or "nothing kept yet")
            assert read(log) == old
        tally.restarts = screen.restarts
    return tally


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("tarnby")
    parser.add_argument("journal_offers")
    parser.add_argument("--export", type=int, default=600)
    parser.add_argument("--save", type=int, default=250)
    parser.add_argument("--journal", type=int, default=150)
    parser.add_argument("--seed", type=int, default=int(time.time()))
    arguments = parser.parse_args()
    rng = random.Random(arguments.seed)
    print(f"seed {arguments.seed}", flush=True)
    tallies = []
    started = time.monotonic()
    if arguments.export:
        tallies.append(export_kills(arguments.export, rng))
        print(tallies[-1].line(), flush=True)
    if arguments.save:
        tallies.append(save_kills(arguments.save, rng))
        print(tallies[-1].line(), flush=True)
    if arguments.journal:
        tallies.append(journal_kills(arguments.journal, rng,
                                     os.path.abspath(arguments.journal_offers)))
        print(tallies[-1].line(), flush=True)
    print(f"{sum(t.kills for t in tallies)} kills in {time.monotonic() - started:.0f} s, "
          "no fault")


if __name__ == "__main__":
    main()
