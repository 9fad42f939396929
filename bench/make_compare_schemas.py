#!/usr/bin/env python3
"""Writes two Firebird schema scripts of UNITS units each, as two versions of a
product's schema: every unit is a domain, a table, an index, a check constraint,
a view, a procedure, a trigger and a grant (eight objects). In the new script one
unit in ten differs: a column widened, a column added, a procedure body and a view
changed.

    bench/make_compare_schemas.py UNITS OLD NEW
"""

import sys


def unit(i: int, changed: bool) -> str:
    name_type = "VARCHAR(80)" if changed else "VARCHAR(40)"
    extra = ",\n  NOTE VARCHAR(200)" if changed else ""
    factor = 3 if changed else 2
    view_filter = "WHERE QTY > 1" if changed else "WHERE QTY > 0"
    return f"""CREATE DOMAIN D_QTY_{i} AS INTEGER DEFAULT 0 CHECK (VALUE >= 0);
CREATE TABLE DOC_{i} (
  ID INTEGER NOT NULL,
  NAME {name_type},
  QTY D_QTY_{i},
  PRICE NUMERIC(15,2),
  CONSTRAINT PK_DOC_{i} PRIMARY KEY (ID){extra}
);
ALTER TABLE DOC_{i} ADD CONSTRAINT CK_DOC_{i} CHECK (PRICE >= 0);
CREATE INDEX IX_DOC_{i}_NAME ON DOC_{i} (NAME);
CREATE VIEW V_DOC_{i} (ID, NAME) AS SELECT ID, NAME FROM DOC_{i} {view_filter};
SET TERM ^ ;
CREATE PROCEDURE P_DOC_{i} (ID INTEGER) RETURNS (TOTAL NUMERIC(18,2)) AS
BEGIN
  SELECT QTY * PRICE * {factor} FROM DOC_{i} WHERE ID = :ID INTO :TOTAL;
  SUSPEND;
END^
CREATE TRIGGER DOC_{i}_BI FOR DOC_{i} ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.QTY IS NULL) THEN NEW.QTY = 0;
END^
SET TERM ; ^
GRANT SELECT ON DOC_{i} TO CLERK;
"""


def main() -> None:
    units = int(sys.argv[1])
    for path, new in ((sys.argv[2], False), (sys.argv[3], True)):
        with open(path, "w", encoding="ascii", newline="\r\n") as out:
            out.write("SET SQL DIALECT 3;\nCREATE ROLE CLERK;\n")
            for i in range(units):
                out.write(unit(i, new and i % 10 == 0))


if __name__ == "__main__":
    main()
