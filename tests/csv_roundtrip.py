"""Reads the exported example back with Python's csv module, as a spreadsheet would."""
import csv
import os
import subprocess
import sys
import tempfile

EXPECTED = [
    ["Date", "Start", "End", "Elapsed", "Rate", "Cost", "Comments"],
    ["03/02/2005", "09:00:00", "10:30:00", "01:30:00", "40.00", "60.00",
     'Site visit, "north" wing'],
    ["03/02/2005", "11:15:00", "11:45:20", "00:30:20", "40.00", "20.22", ""],
]


def read_back(exporter, folder, name, dialect):
    path = os.path.join(folder, name)
    subprocess.run([exporter, path], check=True)
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.reader(f, dialect=dialect))


def main():
    exporter = sys.argv[1]
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        for name, dialect in (("week.csv", "excel"), ("week.txt", "excel-tab")):
            rows = read_back(exporter, folder, name, dialect)
            if rows != EXPECTED:
                print(f"{name}: read back {rows!r}, expected {EXPECTED!r}")
                failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
