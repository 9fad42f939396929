#!/usr/bin/env python3
"""Writes the scripts that bench/script_run.sh runs with vantrel_script and isql.

    make_run_script.py schema OBJECTS FILE   # tables, indexes, procedures, triggers
    make_run_script.py data ROWS FILE        # a table, then one INSERT a line

The schema script holds OBJECTS objects in groups of four: a table with a
primary key, an index on it, a procedure that writes to it and a trigger on it.
Both scripts end with COMMIT, as isql needs to keep what the data part wrote.
"""

import sys


def schema(objects: int) -> str:
    out = ["SET SQL DIALECT 3;"]
    groups = (objects + 3) // 4
    for i in range(groups):
        out.append(f"CREATE TABLE T{i} (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), QTY INTEGER, "
                   f"CHANGED TIMESTAMP);")
        out.append(f"CREATE INDEX T{i}_NAME ON T{i} (NAME);")
    out.append("SET TERM ^ ;")
    for i in range(groups):
        out.append(f"CREATE PROCEDURE P{i} (AID INTEGER, ANAME VARCHAR(40)) AS\nBEGIN\n"
                   f"  INSERT INTO T{i} (ID, NAME, QTY) VALUES (:AID, :ANAME, 0);\nEND^")
        out.append(f"CREATE TRIGGER T{i}_BU FOR T{i} BEFORE UPDATE AS\nBEGIN\n"
                   f"  NEW.CHANGED = CURRENT_TIMESTAMP;\n  IF (NEW.QTY < 0) THEN NEW.QTY = 0;\nEND^")
    out.append("SET TERM ; ^")
    out.append("COMMIT;")
    return "\n".join(out) + "\n"


def data(rows: int) -> str:
    out = ["SET SQL DIALECT 3;",
           "CREATE TABLE ROWS_IN (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), PRICE NUMERIC(15, 2), "
           "MADE DATE);"]
    for i in range(rows):
        out.append(f"INSERT INTO ROWS_IN (ID, NAME, PRICE, MADE) VALUES ({i}, 'name of row {i}', {i % 1000}.{i % 100:02d}, "
                   f"'2024-{i % 12 + 1:02d}-{i % 28 + 1:02d}');")
    out.append("COMMIT;")
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] not in ("schema", "data"):
        sys.exit("usage: make_run_script.py schema|data COUNT FILE")
    text = schema(int(sys.argv[2])) if sys.argv[1] == "schema" else data(int(sys.argv[2]))
    with open(sys.argv[3], "w", newline="\r\n") as f:
        f.write(text)
