"""Tables written by our dBASE layer open in an independent reader (Debian's
python3-dbf), and tables it writes open in ours (through dbftool).

Usage: dbf_interop.py CATALOGUE.DBF DBFTOOL
"""

import datetime
import os
import subprocess
import sys
import tempfile

import dbf

CATALOGUE_FIELDS = [
    "FORMNO", "FORMNAME", "FORMINST", "FORMMXINST", "FORMDESCR", "FORMMXPG", "FORMRLNM",
    "FORMABREV", "FORMTYPE", "FORMSHOW", "FORMFIELDS", "ISSLIP", "PRELOAD", "DATAINDIC",
    "WHITEBOXES", "SHOWFLAG", "SHOWHDR", "LANDSCAPE", "PRNSEQ", "CURSORPOS", "FORMHEIGHT",
    "FEE", "FEEADDITEM",
]

passed = 0
failed = 0


def check(what, got, want):
    global passed, failed
    if got == want:
        passed += 1
    else:
        failed += 1
        print(f"FAIL {what}: got {got!r}, want {want!r}")


def run_tool(tool, args, stdin=b""):
    done = subprocess.run([tool] + args, input=stdin, capture_output=True, check=False)
    if done.returncode != 0:
        raise RuntimeError(f"dbftool {' '.join(args)} failed: {done.stderr.decode('cp1252', 'replace')}")
    return done.stdout


def ours_read_by_python(tool, folder):
    path = os.path.join(folder, "OURS.DBF")
    text = (
        "NAME:C:12:0|AMT:N:10:2|COUNT:N:4:0|RATE:F:12:4|OK:L:1:0|DAY:D:8:0\n"
        "Zo\u00e9 Qu\u00e9bec|-1234.5|42|0.0125|T|2014-12-31\n"
        "plain|0|-7|3.5|F|\n"
        "|||||\n"
    )
    run_tool(tool, ["write", path], text.encode("cp1252"))

    table = dbf.Table(path)
    table.open(dbf.READ_ONLY)
    try:
        check("field names", [n.upper() for n in table.field_names],
              ["NAME", "AMT", "COUNT", "RATE", "OK", "DAY"])
        check("codepage", table.codepage.name, "cp1252")
        check("record count", len(table), 3)
        want = [
            ("Zo\u00e9 Qu\u00e9bec", -1234.5, 42, 0.0125, True, datetime.date(2014, 12, 31)),
            ("plain", 0, -7, 3.5, False, None),
            ("", None, None, None, None, None),
        ]
        for number, (record, expected) in enumerate(zip(table, want)):
            got = (record.name.rstrip(), record.amt, record.count, record.rate, record.ok, record.day)
            for field, value, wanted in zip(table.field_names, got, expected):
                check(f"ours record {number} {field}", value, wanted)
    finally:
        table.close()


def python_read_by_ours(tool, folder):
    path = os.path.join(folder, "theirs.dbf")
    table = dbf.Table(path, "NAME C(15); AMT N(9,2); QTY N(5,0); RATE F(10,3); OK L; DAY D",
                      dbf_type="db3", codepage="cp1252")
    table.open(dbf.READ_WRITE)
    table.append(("Fran\u00e7ois \u00c9mile", -12.5, 3, 1.25, True, datetime.date(2014, 2, 28)))
    table.append(("second", 100000.25, -40, 0.5, False, None))
    table.append(("gone", 1, 1, 1, True, None))
    table.append(("", None, None, None, None, None))
    dbf.delete(table[2])
    table.close()

    lines = run_tool(tool, ["dump", path]).decode("cp1252").splitlines()
    check("dump fields", lines[0], "NAME:C:15:0|AMT:N:9:2|QTY:N:5:0|RATE:F:10:3|OK:L:1:0|DAY:D:8:0")
    # The deleted record is left out; an unknown logical ('?') reads as false.
    check("dump records", lines[1:], [
        "Fran\u00e7ois \u00c9mile|-12.50|3|1.250|T|2014-02-28",
        "second|100000.25|-40|0.500|F|",
        "||||F|",
    ])


def catalogue_opens_in_python(catalogue):
    if not os.path.exists(catalogue):
        print(f"SKIP catalogue check: {catalogue} does not exist yet")
        return
    table = dbf.Table(catalogue)
    table.open(dbf.READ_ONLY)
    try:
        names = [n.upper() for n in table.field_names]
        for field in CATALOGUE_FIELDS:
            check(f"catalogue has field {field}", field in names, True)
        check("catalogue has records", len(table) > 0, True)
    finally:
        table.close()


def main():
    if len(sys.argv) != 3:
        print("usage: dbf_interop.py CATALOGUE.DBF DBFTOOL")
        return 2
    catalogue, tool = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        for step in (ours_read_by_python, python_read_by_ours):
            try:
                step(tool, folder)
            except Exception as error:  # one broken step must not hide the others
                failed_step(step.__name__, error)
    try:
        catalogue_opens_in_python(catalogue)
    except Exception as error:
        failed_step("catalogue_opens_in_python", error)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


def failed_step(name, error):
    global failed
    failed += 1
    print(f"FAIL {name}: {error}")


if __name__ == "__main__":
    sys.exit(main())
