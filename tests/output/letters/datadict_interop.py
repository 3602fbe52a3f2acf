"""The letter keyword table we ship opens in an independent dBASE reader
(Debian's python3-dbf) with its fields and the keywords the letters name.

Usage: datadict_interop.py DATADICT.DBF
"""

import sys

import dbf

table = dbf.Table(sys.argv[1])
table.open(dbf.READ_ONLY)
names = [n.upper() for n in table.field_names]
problems = []
if names != ["KEYWORD", "FORMNAME", "FIELD_NO", "IS_AMOUNT", "DESCR"]:
    problems.append(f"fields {names}")
rows = {r.keyword.strip(): (r.formname.strip(), int(r.field_no), r.is_amount.strip()) for r in table}
want = {
    "Client_CorporateName": ("T3", 1, ""),
    "Client_Address1": ("T3", 4, ""),
    "Client_City": ("T3", 7, ""),
    "Client_Contact": ("T3", 3, ""),
    "Balance_Owing": ("T3", 324, "Y"),
}
for keyword, row in want.items():
    if rows.get(keyword) != row:
        problems.append(f"{keyword}: {rows.get(keyword)} instead of {row}")
table.close()
for p in problems:
    print(p)
print(f"{len(rows)} keywords read, {len(problems)} problems")
sys.exit(1 if problems else 0)
