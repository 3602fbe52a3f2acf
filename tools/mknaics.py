#!/usr/bin/env python3
"""Writes the industry-code picker's outline data/lists/NAICS.D from the NAICS
Canada 2012 classification structure, taken as lines `code<TAB>title` in the
classification's order (each sector, then its subsectors, industry groups,
industries and Canadian industries).

    tools/mknaics.py STRUCTURE_TSV [OUT_FILE]

Each entry becomes one line: one leading blank per level below the sector,
the code, a blank and the English title; Windows-1252 with CRLF, as every
list file of the program folder. A line that is not of the classification's
shape (a code of 2 to 6 digits or a sector range such as 31-33, a title) stops
the script before anything is written.
"""
import os
import re
import sys

CODE = re.compile(r"^(\d{2}-\d{2}|\d{2,6})$")


def level_of(code):
    """0 for a sector (two digits or a range), then one per digit more."""
    return 0 if "-" in code else len(code) - 2


def outline_lines(rows):
    lines = []
    for number, row in enumerate(rows, 1):
        parts = row.rstrip("\r\n").split("\t")
        if len(parts) != 2 or not CODE.match(parts[0]) or not parts[1].strip():
            raise ValueError(f"line {number}: not a code and a title: {row!r}")
        code, title = parts[0], " ".join(parts[1].split())
        lines.append(" " * level_of(code) + code + " " + title)
    return lines


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: mknaics.py STRUCTURE_TSV [OUT_FILE]")
    out = sys.argv[2] if len(sys.argv) == 3 else os.path.join(os.path.dirname(__file__), "..", "data", "lists",
                                                              "NAICS.D")
    with open(sys.argv[1], encoding="utf-8") as f:
        rows = [row for row in f if row.strip()]
    try:
        lines = outline_lines(rows)
        data = "".join(line + "\r\n" for line in lines).encode("cp1252")
    except (ValueError, UnicodeEncodeError) as e:
        sys.exit(f"mknaics.py: {e}")
    with open(out, "wb") as f:
        f.write(data)
    print(f"{out}: {len(lines)} entries")


if __name__ == "__main__":
    main()
