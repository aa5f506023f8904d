#!/usr/bin/env python3
"""Installs the built program into a temporary prefix, as a packager would, and checks what
lands there: the program, its help pages, its icon, a desktop entry that the freedesktop.org
validator accepts, and a file type under which a file manager recognises Tarnby's logs."""

import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

CMAKE, BUILD, SOURCE, MIME_CHECK = sys.argv[1:5]
HEADER = b"Tarnby Data File - Play with this file at your PERIL\r\n"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run(*command, env=None):
    result = subprocess.run(command, capture_output=True, text=True, env=env)
    return result.returncode, result.stdout + result.stderr


with tempfile.TemporaryDirectory() as prefix:
    code, output = run(CMAKE, "--install", BUILD, "--prefix", prefix)
    check(code == 0, "cmake --install failed:\n" + output)

    program = os.path.join(prefix, "bin", "tarnby")
    check(os.access(program, os.X_OK), "the program is not installed as bin/tarnby")

    share = os.path.join(prefix, "share")
    help_folder = os.path.join(share, "tarnby", "help")
    source_pages = sorted(p for p in os.listdir(os.path.join(SOURCE, "resources", "help"))
                          if p.endswith((".html", ".css")))
    installed_pages = sorted(os.listdir(help_folder)) if os.path.isdir(help_folder) else []
    check(installed_pages == source_pages,
          f"help pages installed {installed_pages}, expected {source_pages}")

    check(os.path.isfile(os.path.join(share, "icons", "hicolor", "scalable", "apps", "tarnby.svg")),
          "the icon is not installed")

    entry = os.path.join(share, "applications", "tarnby.desktop")
    check(os.path.isfile(entry), "the desktop entry is not installed")
    if os.path.isfile(entry):
        code, output = run("desktop-file-validate", entry)
        # Hints are advice only; errors and warnings fail.
        problems = [line for line in output.splitlines() if "hint:" not in line]
        check(code == 0 and not problems, "desktop-file-validate:\n" + output)
        with open(entry, encoding="utf-8") as text:
            lines = text.read().splitlines()
        check("Exec=tarnby %f" in lines, "the entry does not pass the file to open")
        check("Icon=tarnby" in lines, "the entry does not name the icon")
        check("MimeType=application/x-tarnby-data;" in lines, "the entry names no file type")

    mime_package = os.path.join(share, "mime", "packages", "tarnby.xml")
    check(os.path.isfile(mime_package), "the MIME type file is not installed")
    if os.path.isfile(mime_package):
        namespace = "{http://www.freedesktop.org/standards/shared-mime-info}"
        types = [t.get("type") for t in ElementTree.parse(mime_package).getroot()
                 .findall(namespace + "mime-type")]
        check(types == ["application/x-tarnby-data"], f"MIME types declared: {types}")

        # Build the database as the package's trigger would, then ask it as a file manager does.
        mime_folder = os.path.join(share, "mime")
        code, output = run("update-mime-database", "-V", mime_folder)
        check(code == 0 and "error" not in output.lower(), "update-mime-database:\n" + output)
        logs = os.path.join(prefix, "logs")
        os.mkdir(logs)
        ours, foreign = os.path.join(logs, "week.dat"), os.path.join(logs, "game.dat")
        with open(ours, "wb") as file:
            file.write(HEADER + b"40.00\r\n")
        with open(foreign, "wb") as file:
            file.write(b"\x00\x01binary data of another program\r\n")
        env = dict(os.environ, XDG_DATA_DIRS=f"{share}:/usr/share", XDG_DATA_HOME=prefix)
        code, output = run(MIME_CHECK, ours, foreign, env=env)
        found = output.split()
        check(code == 0 and len(found) == 2, "mime_check failed:\n" + output)
        if len(found) == 2:
            check(found[0] == "application/x-tarnby-data", f"a Tarnby log is seen as {found[0]}")
            check(found[1] != "application/x-tarnby-data", "another program's .dat is claimed")

if failures:
    sys.exit(1)
print("install into a temporary prefix: all checks passed")
