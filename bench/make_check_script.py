#!/usr/bin/env python3
"""Writes a Firebird script of about SIZE MiB, as an update package carries one:
units of a domain, a table with its constraints, an index, a view, a procedure and
a trigger with bodies of a few dozen lines, grants, and rows to insert, repeated
with new names until the size is reached. Text literals hold Windows-1251 letters.

    bench/make_check_script.py SIZE_MIB OUTPUT
"""

import sys

CYRILLIC = bytes(range(0xC0, 0xE0)).decode("cp1251")  # А..Я


def unit(i: int) -> str:
    prev = max(i - 1, 0)
    body = "\r\n".join(
        f"  IF (:AMOUNT > {k}) THEN\r\n"
        f"    TOTAL = TOTAL + :AMOUNT * {k} / 100; /* step {k} */\r\n"
        f"  ELSE\r\n"
        f"    TOTAL = TOTAL - {k};"
        for k in range(1, 8))
    trigger_body = "\r\n".join(
        f"  IF (NEW.QTY_{k} IS NULL) THEN NEW.QTY_{k} = 0; -- default {k}" for k in range(1, 6))
    rows = "\r\n".join(
        f"INSERT INTO DOC_{i} (ID, PARENT_ID, NAME, QTY_1, QTY_2, QTY_3, QTY_4, QTY_5, PRICE, NOTE) "
        f"VALUES ({r}, {r % 7}, '{CYRILLIC[r % 32]}{CYRILLIC[(r + 5) % 32]} {r}', {r}, {r * 2}, 0, 1, 2, "
        f"{r}.25, 'It''s row {r};');"
        for r in range(1, 41))
    return f"""/* Unit {i} */
CREATE DOMAIN D_MONEY_{i} AS NUMERIC(15, 2) DEFAULT 0 NOT NULL CHECK (VALUE >= 0);
CREATE TABLE DOC_{i} (
  ID INTEGER NOT NULL,
  PARENT_ID INTEGER,
  NAME VARCHAR(60) CHARACTER SET WIN1251 COLLATE PXW_CYRL,
  QTY_1 INTEGER, QTY_2 INTEGER, QTY_3 INTEGER, QTY_4 INTEGER, QTY_5 INTEGER,
  PRICE D_MONEY_{i},
  CREATED TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
  NOTE BLOB SUB_TYPE TEXT SEGMENT SIZE 80,
  CONSTRAINT PK_DOC_{i} PRIMARY KEY (ID),
  CONSTRAINT UQ_DOC_{i} UNIQUE (NAME, PARENT_ID),
  CONSTRAINT CK_DOC_{i} CHECK (QTY_1 >= 0)
);
ALTER TABLE DOC_{i} ADD CONSTRAINT FK_DOC_{i} FOREIGN KEY (PARENT_ID) REFERENCES DOC_{prev} (ID) ON DELETE CASCADE;
CREATE INDEX IX_DOC_{i}_NAME ON DOC_{i} (NAME);
CREATE VIEW V_DOC_{i} (ID, NAME, TOTAL) AS
  SELECT D.ID, D.NAME, D.QTY_1 * D.PRICE FROM DOC_{i} D WHERE D.QTY_1 > 0;
SET TERM ^ ;
CREATE PROCEDURE P_TOTAL_{i} (AMOUNT NUMERIC(15, 2), KIND INTEGER)
RETURNS (TOTAL NUMERIC(15, 2))
AS
DECLARE VARIABLE K INTEGER;
BEGIN
  TOTAL = 0;
{body}
  SUSPEND;
END^
CREATE TRIGGER DOC_{i}_BI FOR DOC_{i} ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
{trigger_body}
  NEW.NAME = UPPER(NEW.NAME);
END^
SET TERM ; ^
GRANT SELECT, INSERT, UPDATE ON DOC_{i} TO PUBLIC;
GRANT EXECUTE ON PROCEDURE P_TOTAL_{i} TO PUBLIC;
{rows}
COMMIT WORK;
"""


def main() -> None:
    size = int(float(sys.argv[1]) * 1024 * 1024)
    written = 0
    i = 0
    with open(sys.argv[2], "wb") as out:
        out.write(b"SET SQL DIALECT 3;\r\nSET NAMES WIN1251;\r\n")
        while written < size:
            i += 1
            data = unit(i).replace("\n", "\r\n").replace("\r\r\n", "\r\n").encode("cp1251")
            out.write(data)
            written += len(data)


if __name__ == "__main__":
    main()
