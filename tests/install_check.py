#!/usr/bin/env python3
"""Installs the built program into a temporary prefix, as a packager would, and checks what
lands there: the program, its help pages, its icon, a desktop entry that the freedesktop.org
validator accepts and that starts the installed program, a file type under which a file manager
recognises Tarnby's logs, software-centre metadata that appstreamcli accepts, a manual page that
names every option of --help, and the package's copyright and change log. A second install,
below /usr as the package has it, names the program in its desktop entry as on any PATH."""

import gzip
import os
import re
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
        # ~/.local/bin, say, is on no PATH until the next login: the entry names the program
        # by where it was installed.
        check(f"Exec={program} %f" in lines, f"the entry does not start {program} with the file")
        check(f"TryExec={program}" in lines, "the entry's TryExec is not the installed program")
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

    metainfo = os.path.join(share, "metainfo", "com.example.tarnby.metainfo.xml")
    check(os.path.isfile(metainfo), "the AppStream metadata is not installed")
    if os.path.isfile(metainfo) and shutil.which("appstreamcli"):
        code, output = run("appstreamcli", "validate", "--no-net", metainfo)
        check(code == 0, "appstreamcli validate:\n" + output)
        launchable = ElementTree.parse(metainfo).getroot().findtext("launchable")
        check(launchable == os.path.basename(entry), f"the metadata launches {launchable}")

    manual = os.path.join(share, "man", "man1", "tarnby.1.gz")
    check(os.path.isfile(manual), "the manual page is not installed as man1/tarnby.1.gz")
    if os.path.isfile(manual):
        with gzip.open(manual, "rt", encoding="utf-8") as text:
            page = text.read().replace("\\-", "-")
        code, help_text = run(program, "--help")
        options = set(re.findall(r"(?<![\w-])(--?[a-z][a-z-]*)", help_text.split("Options:")[-1]))
        check(code == 0 and "--export" in options, "tarnby --help:\n" + help_text)
        missing = sorted(option for option in options if option not in page)
        check(not missing, f"the manual page leaves out {missing}")
        if shutil.which("man"):
            # groff's warnings go to standard error, the page to standard output.
            shown = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", manual],
                                   capture_output=True, text=True,
                                   env=dict(os.environ, MANWIDTH="80", MAN_KEEP_STDERR="1"))
            check(shown.returncode == 0 and not shown.stderr.strip(),
                  "man --warnings:\n" + shown.stderr)

    documents = os.path.join(share, "doc", "tarnby")
    check(os.path.isfile(os.path.join(documents, "copyright")), "no doc/tarnby/copyright")
    changelog = os.path.join(documents, "changelog.gz")
    check(os.path.isfile(changelog), "no doc/tarnby/changelog.gz")

# The package's own prefix: /usr/bin is on every PATH, so the entry names the program alone.
with tempfile.TemporaryDirectory() as root:
    code, output = run(CMAKE, "--install", BUILD, "--prefix", "/usr",
                       env=dict(os.environ, DESTDIR=root))
    check(code == 0, "cmake --install --prefix /usr failed:\n" + output)
    entry = os.path.join(root, "usr", "share", "applications", "tarnby.desktop")
    if os.path.isfile(entry):
        with open(entry, encoding="utf-8") as text:
            lines = text.read().splitlines()
        check("Exec=tarnby %f" in lines and "TryExec=tarnby" in lines,
              "below /usr the entry does not name the program alone:\n" + "\n".join(lines))
    else:
        check(False, "no desktop entry below DESTDIR/usr")

if failures:
    sys.exit(1)
print("install into a temporary prefix: all checks passed")
