#!/usr/bin/env python3
"""Writes the country, state and currency pick lists of data/lists from
Debian's iso-codes tables (package iso-codes).

    tools/mkcountrylists.py [ISO_CODES_JSON_DIR] [OUT_DIR]

Each line begins with the code the cell keeps, then a blank and the name;
Windows-1252 with CRLF, as every list file of the program folder.
"""
import json
import os
import sys
import unicodedata


def program_text(text):
    """Windows-1252, with accents dropped from the few characters it lacks."""
    out = []
    for ch in text:
        try:
            ch.encode("cp1252")
            out.append(ch)
        except UnicodeEncodeError:
            plain = unicodedata.normalize("NFKD", ch).encode("ascii", "ignore").decode()
            out.append(plain or "?")
    return "".join(out)


def write(path, lines):
    with open(path, "wb") as f:
        for line in lines:
            f.write((program_text(line) + "\r\n").encode("cp1252"))


def name_of(entry):
    return entry.get("common_name") or entry["name"]


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/iso-codes/json"
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "data", "lists")
    with open(os.path.join(src, "iso_3166-1.json"), encoding="utf-8") as f:
        countries = sorted(json.load(f)["3166-1"], key=lambda c: name_of(c).upper())
    with open(os.path.join(src, "iso_3166-2.json"), encoding="utf-8") as f:
        subdivisions = json.load(f)["3166-2"]
    with open(os.path.join(src, "iso_4217.json"), encoding="utf-8") as f:
        currencies = sorted(json.load(f)["4217"], key=lambda c: c["alpha_3"])

    write(os.path.join(out, "Country.d"), [f"{c['alpha_2']} {name_of(c)}" for c in countries])
    write(os.path.join(out, "CharCountry.d"), [f"{c['alpha_2']} {name_of(c)}" for c in countries])
    write(os.path.join(out, "FCountry.d"), [f"{c['alpha_3']} {name_of(c)}" for c in countries])
    # Provinces and territories first, then the American states and districts.
    states = []
    for country in ("CA", "US"):
        rows = [s for s in subdivisions if s["code"].startswith(country + "-") and len(s["code"]) == 5]
        rows.sort(key=lambda s: s["code"])
        states += [f"{s['code'][3:]} {s['name']}" for s in rows]
    write(os.path.join(out, "State.d"), states)
    write(os.path.join(out, "CurrencyCd.d"), [f"{c['alpha_3']} {c['name']}" for c in currencies])


if __name__ == "__main__":
    main()
