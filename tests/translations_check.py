#!/usr/bin/env python3
"""Checks the program's translations against its sources: lupdate reads the sources into a copy
of each .ts file, as `update_translations` would, and every text must then have a translation
that keeps what the program relies on: the same placeholders (%1, %2), the same parts of a
"short|long" hint or a file filter, an accelerator (&) where the source has one, and the same
line break at the end.

Usage: translations_check.py LUPDATE TS_FILE... -- LUPDATE_ARGUMENT..."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

separator = sys.argv.index("--")
LUPDATE, TS_FILES, ARGUMENTS = sys.argv[1], sys.argv[2:separator], sys.argv[separator + 1:]

PLACEHOLDER = re.compile(r"%\d")
ACCELERATOR = re.compile(r"&(?!&)(.)")


def accelerators(text):
    return ACCELERATOR.findall(text.replace("&&", ""))


def problems_of(source, translation):
    found = []
    if sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(translation)):
        found.append("placeholders differ")
    if source.count("|") != translation.count("|"):
        found.append("a different number of '|' parts")
    keys = accelerators(translation)
    if len(accelerators(source)) != len(keys):
        found.append("a different number of accelerators")
    elif any(not key.strip() for key in keys):
        found.append("an accelerator on a space")
    if source.endswith("\n") != translation.endswith("\n"):
        found.append("a different line break at the end")
    return found


failures = []
with tempfile.TemporaryDirectory() as folder:
    for ts in TS_FILES:
        copy = os.path.join(folder, os.path.basename(ts))
        shutil.copyfile(ts, copy)
        result = subprocess.run([LUPDATE, *ARGUMENTS, "-ts", copy], capture_output=True, text=True)
        if result.returncode != 0:
            failures.append(f"{ts}: lupdate failed:\n{result.stdout}{result.stderr}")
            continue
        for context in ElementTree.parse(copy).getroot().iter("context"):
            name = context.findtext("name")
            for message in context.iter("message"):
                source = message.findtext("source") or ""
                element = message.find("translation")
                translation = element.text or ""
                where = f"{os.path.basename(ts)}: {name}: {source!r}"
                if element.get("type") == "unfinished" or not translation:
                    failures.append(f"{where} has no translation")
                    continue
                for problem in problems_of(source, translation):
                    failures.append(f"{where} -> {translation!r}: {problem}")

for failure in failures:
    print("FAIL:", failure)
if failures:
    print(f"{len(failures)} problems: run the target update_translations and translate the texts "
          "it marks unfinished")
    sys.exit(1)
print(f"translations of {len(TS_FILES)} languages complete")
