#!/usr/bin/env python3
"""Crash consistency of the real program: kills it with SIGKILL at random moments while it
exports a log, saves a log from the window and keeps its recovery journal, and checks after
every kill that

- the export's or the save's target is the whole old file or the whole new one, byte for byte;
- no temporary file is left beside it, nor in the journals' folder;
- the next start would offer back exactly what the journal held: the journal's files are read
  here on their own and compared with what the program's own reader offers (journal_offers),
  and nothing of a killed run's journal is ever unreadable.

The export and the save into a folder that takes no new files, where files are rewritten in
place (chattr +i on the folder where the file system and the user allow it, the program's
TARNBY_TEST_WRITE_IN_PLACE otherwise), killed with SIGKILL or by the file size limit (SIGXFSZ,
as `ulimit -f` sets it), must leave the target whole old, whole new, or damaged with the whole
old content kept in the cache folder and named by the next run of the program on standard
error; after a whole one, the next run says nothing and leaves no copy behind.

Usage: crash_harness.py TARNBY JOURNAL_OFFERS [--export N] [--save N] [--journal N]
       [--in-place-export N] [--in-place-limit N] [--in-place-save N] [--without-chattr]
       [--seed S]
Not part of the ordinary test run: it takes some 30 minutes. See README.md beside it."""

import argparse
import glob
import hashlib
import json
import os
import random
import resource
import shutil
import signal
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
        self.how = ""

    def add(self, outcome):
        self.kills += 1
        self.outcomes[outcome] = self.outcomes.get(outcome, 0) + 1
        if self.kills % 50 == 0:
            print(f"{self.name}: {self.kills} kills so far", flush=True)

    def line(self):
        parts = ", ".join(f"{name} {count}" for name, count in sorted(self.outcomes.items()))
        restarts = f"; X server started again {self.restarts} times" if self.restarts else ""
        how = f"; no new files by {self.how}" if self.how else ""
        return f"{self.name}: {self.kills} kills, no fault ({parts}){restarts}{how}"


def command_env(work):
    return dict(os.environ, QT_QPA_PLATFORM="offscreen", LANG="en_GB.UTF-8", LC_ALL="en_GB.UTF-8",
                XDG_CONFIG_HOME=os.path.join(work, "config"),
                XDG_DATA_HOME=os.path.join(work, "data"),
                XDG_CACHE_HOME=os.path.join(work, "cache"), XDG_RUNTIME_DIR=work)


class FolderWithoutNewFiles:
    """With `wanted`, `folder` takes no new files while this lasts: chattr +i where the file
    system and the user allow it (and CHATTR is true), or else the program is told to treat it so
    (TARNBY_TEST_WRITE_IN_PLACE), which `env` then holds. Its files may still be rewritten."""

    CHATTR = True

    def __init__(self, folder, wanted):
        self.folder = folder
        self.immutable = wanted and self.CHATTR and subprocess.run(
            ["chattr", "+i", folder], stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL).returncode == 0
        self.env = {"TARNBY_TEST_WRITE_IN_PLACE": folder} if wanted and not self.immutable else {}
        self.how = ("chattr +i" if self.immutable else "TARNBY_TEST_WRITE_IN_PLACE") \
            if wanted else ""

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.immutable:
            subprocess.run(["chattr", "-i", self.folder], check=True)


def kept_folder(work):
    """Where the program keeps the old content of what it rewrites in place."""
    return os.path.join(work, "cache", "Veldmark", "Tarnby", "unsaved")


def kept_files(work):
    folder = kept_folder(work)
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else []


def outcome(work, target, old, new, in_place):
    """What a kill left, checked. Nothing beside the target but what was there. Without writing in
    place, the target is whole old or whole new. In place, it may also be damaged, with the whole
    old content kept and named by the next run of the program, which keeps the copy for the
    window to offer; after a whole one, the next run says nothing and leaves no copy."""
    content = read(target)
    if not in_place:
        assert content in (old, new), f"{len(content)} bytes left"
        return "old kept" if content == old else "new whole"
    left = kept_files(work)
    tiny = os.path.join(work, "tiny.dat")
    if not os.path.exists(tiny):
        write(tiny, make_log(1))
    note = subprocess.run([TARNBY, "--totals", tiny], env=command_env(work), capture_output=True,
                          text=True, check=True).stderr
    if content in (old, new):
        assert note == "", f"a whole file, yet the next run says: {note}"
        assert kept_files(work) == [], f"a whole file, yet {kept_files(work)} stay"
        return "old kept" if content == old else "new whole"
    markers = [name for name in left if name.endswith(".writing")]
    assert len(markers) == 1, f"the target has {len(content)} bytes and no marker: {left}"
    record = json.loads(read(os.path.join(kept_folder(work), markers[0])))
    assert record["target"] == os.path.realpath(target), record
    copy = record["copy"]
    assert read(copy) == old, "the target is damaged and its kept copy is not the old file"
    assert f'writing "{target}"' in note and f'kept in "{copy}"' in note, note
    assert kept_files(work) == left, "the next run let the only whole copy go"
    return "damaged, old kept and named"


def writing_in_place(work, began, process=None):
    """When, in seconds after `began`, the marker of a write in place first shows and when it has
    gone again, watched from here (or until `process` ends)."""
    shown = None
    while True:
        kept = kept_files(work)
        now = time.monotonic() - began
        if kept and shown is None:
            shown = now
        if shown is not None and not kept:
            return shown, now
        assert process is None or process.poll() is None or shown is not None, "no write in place"
        time.sleep(0.001)


def wait_to_kill(rng, work, process, anywhere, rewriting):
    """Until a moment anywhere within (from, to) seconds of now; in place, three times in four
    while the old content is being kept and the file rewritten, the moments that matter most:
    from the marker's first showing to a little past the time that took unkilled, `rewriting`."""
    if rewriting and rng.random() < 0.75:
        while not kept_files(work) and process.poll() is None:
            time.sleep(0.001)
        time.sleep(rng.uniform(0, (rewriting[1] - rewriting[0]) * 1.2))
    else:
        time.sleep(rng.uniform(*anywhere))


def file_size_limit(limit):
    """For a child process: killed by SIGXFSZ when it writes past `limit` bytes into a file."""
    def apply():
        signal.signal(signal.SIGXFSZ, signal.SIG_DFL)  # Python ignores it, and children inherit it
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
    return apply


def export_kills(count, rng, in_place=False, by_limit=False):
    """`--export LOG OUT` over an older OUT, killed with SIGKILL anywhere from its start to a
    little after the moment an unkilled export ends; in place, also by the file size limit, set
    anywhere from the marker's first bytes to past the end of the copy and the export."""
    tally = Tally("export" + (" in place" if in_place else "") + (", file size limit" if by_limit
                                                                   else ""))
    with tempfile.TemporaryDirectory() as work:
        folder = os.path.join(work, "logs")
        os.mkdir(folder)
        log, out = os.path.join(folder, "big.dat"), os.path.join(folder, "big.csv")
        write(log, make_log(150_000))
        # In place, a long one: keeping its copy takes a while too.
        old = b"an older export\r\n" * (200_000 if in_place else 1)
        write(out, old)
        with FolderWithoutNewFiles(folder, in_place) as place:
            tally.how = place.how
            env = dict(command_env(work), **place.env)
            started = time.monotonic()
            process = subprocess.Popen([TARNBY, "--export", log, out], env=env)
            rewriting = writing_in_place(work, started, process) if in_place and not by_limit \
                else None
            assert process.wait() == 0
            duration = time.monotonic() - started
            new = read(out)
            assert new != old and kept_files(work) == []
            for _ in range(count):
                write(out, old)
                shutil.rmtree(kept_folder(work), ignore_errors=True)
                if by_limit:
                    # Now and then while the marker is made, else anywhere up to past the end.
                    limit = rng.randrange(0, 2000) if rng.random() < 0.1 else \
                        rng.randrange(0, max(len(old), len(new)) + 100_000)
                    result = subprocess.run([TARNBY, "--export", log, out], env=env,
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                            preexec_fn=file_size_limit(limit))
                    assert result.returncode in (0, -signal.SIGXFSZ), result.returncode
                else:
                    process = subprocess.Popen([TARNBY, "--export", log, out], env=env,
                                               stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL)
                    # Most of an export is reading and building: the kills gather around the
                    # writing.
                    wait_to_kill(rng, work, process, (duration * 0.4, duration * 1.5), rewriting)
                    process.kill()
                    process.wait()
                assert sorted(os.listdir(folder)) == ["big.csv", "big.dat"], os.listdir(folder)
                tally.add(outcome(work, out, old, new, in_place))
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

    def start_window(self, work, log, program_env=None):
        """The window on `log`, the rate box's text replaced with NEW_RATE."""
        # A killed run leaves its journal and the copies of what it wrote in place, whose offers
        # would take the keys typed next.
        shutil.rmtree(os.path.join(work, "data"), ignore_errors=True)
        shutil.rmtree(kept_folder(work), ignore_errors=True)
        try:
            program = e2e.Program(self.display, work, log,
                                  program_env={"XDG_CACHE_HOME": os.path.join(work, "cache"),
                                               **(program_env or {})})
        except AssertionError:
            # A program that cannot reach the X server ends before it touches a file: on a shared
            # machine that happens now and then, and a new server is the cure.
            if self.restarts >= 20:
                raise
            self.display.server.kill()
            self.display = Display()
            self.restarts += 1
            return self.start_window(work, log, program_env)
        program.wait_for_title(os.path.basename(log) + " - Tarnby")
        program.focus()
        program.keys("ctrl+a")
        program.type(NEW_RATE)
        return program


def save_kills(count, rng, in_place=False):
    """The window's Save of a changed log over its file, killed anywhere from the key on."""
    tally = Tally("save" + (" in place" if in_place else ""))
    with tempfile.TemporaryDirectory() as work, Screen() as screen:
        folder = os.path.join(work, "logs")
        os.mkdir(folder)
        log = os.path.join(folder, "week.dat")
        old = make_log(60_000)
        write(log, old)
        with FolderWithoutNewFiles(folder, in_place) as place:
            tally.how = place.how
            program = screen.start_window(work, log, place.env)
            started = time.monotonic()
            program.xdotool("key", "--clearmodifiers", "ctrl+s")
            rewriting = writing_in_place(work, started) if in_place else None
            # Over once the file has changed and any copy kept meanwhile has gone again.
            while read(log) == old or kept_files(work):
                time.sleep(0.01)
            duration = time.monotonic() - started
            program.close()
            new = read(log)
            assert rows_of(new) == rows_of(old) and new.split(b"\r\n")[1] == NEW_RATE.encode()
            while tally.kills < count:
                write(log, old)
                program = screen.start_window(work, log, place.env)
                try:
                    program.xdotool("key", "--clearmodifiers", "ctrl+s")
                except RuntimeError:
                    program.kill()
                    if screen.lost():
                        continue
                    raise
                wait_to_kill(rng, work, program.process, (0, duration * 1.3), rewriting)
                program.kill()
                assert os.listdir(folder) == ["week.dat"], os.listdir(folder)
                tally.add(outcome(work, log, old, new, in_place))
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
    parser.add_argument("--in-place-export", type=int, default=150)
    parser.add_argument("--in-place-limit", type=int, default=120)
    parser.add_argument("--in-place-save", type=int, default=80)
    parser.add_argument("--without-chattr", action="store_true",
                        help="in place by TARNBY_TEST_WRITE_IN_PLACE even where chattr +i works")
    parser.add_argument("--seed", type=int, default=int(time.time()))
    arguments = parser.parse_args()
    rng = random.Random(arguments.seed)
    FolderWithoutNewFiles.CHATTR = not arguments.without_chattr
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
    if arguments.in_place_export:
        tallies.append(export_kills(arguments.in_place_export, rng, in_place=True))
        print(tallies[-1].line(), flush=True)
    if arguments.in_place_limit:
        tallies.append(export_kills(arguments.in_place_limit, rng, in_place=True, by_limit=True))
        print(tallies[-1].line(), flush=True)
    if arguments.in_place_save:
        tallies.append(save_kills(arguments.in_place_save, rng, in_place=True))
        print(tallies[-1].line(), flush=True)
    print(f"{sum(t.kills for t in tallies)} kills in {time.monotonic() - started:.0f} s, "
          "no fault")


if __name__ == "__main__":
    main()
