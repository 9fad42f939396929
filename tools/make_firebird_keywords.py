#!/usr/bin/env python3
"""Writes src/sqlengine/model/firebird_words.h: the words of Firebird SQL that a
name may have to be quoted for, with the server versions in which each counts
as reserved.

Two kinds of word are listed. The parser's keywords are reserved in every
version except where VERSIONED below says otherwise (and in st_InterBase_75,
where every keyword is reserved). The further reserved words are words the
parser reads as plain identifiers but a server refuses as bare names.

    tools/make_firebird_keywords.py > src/sqlengine/model/firebird_words.h
"""

# TIBSQLServerVersionType, in its numeric order.
VERSIONS = ["st_InterBase_4x", "st_InterBase_5x", "st_InterBase_6x", "st_FireBird_1x",
            "st_Yaffil_1x", "st_FireBird_15", "st_InterBase_7x", "st_FireBird_2x",
            "st_InterBase_75"]
ALL_VERSIONS = set(VERSIONS)

KEYWORDS = """
ACTION ACTIVE ADD ADMIN AFTER ALL ALTER AND ANY AS ASC ASCENDING AT AUTO AVG BEFORE BEGIN
BETWEEN BIGINT BLOB BOOLEAN BY CACHE CASCADE CASE CAST CHAR CHARACTER CHECK CHECK_POINT_LENGTH
CLOSE COLLATE COLUMN COMMIT COMPUTED CONDITIONAL CONSTRAINT CONTAINING COUNT CREATE CROSS
CSTRING CURRENT CURRENT_DATE CURRENT_TIME CURRENT_TIMESTAMP CURSOR DATABASE DATE DEC DECIMAL
DECLARE DEFAULT DELETE DESC DESCENDING DESCRIBE DESCRIPTOR DISTINCT DO DOMAIN DOUBLE DROP ELSE
END ENTRY_POINT ESCAPE EXCEPTION EXECUTE EXISTS EXIT EXTERNAL EXTRACT FETCH FILE FILTER FLOAT
FOR FOREIGN FREE_IT FROM FULL FUNCTION GDSCODE GENERATOR GEN_ID GLOBAL GRANT GROUP HAVING IF IN
INACTIVE INDEX INNER INSERT INT INTEGER INTO IS JOIN KEY LEFT LIKE MAX MERGE MIN MODULE_NAME
NAMES NATIONAL NATURAL NCHAR NO NOT NULL NUMERIC OF ON OPEN OPTION OR ORDER OUTER PAGE_SIZE
PARAMETER PASSWORD PERCENT PLAN POSITION POST_EVENT PRECISION PRESERVE PRIMARY PRIVILEGES
PROCEDURE RDB$DB_KEY REAL RECREATE REFERENCES RELEASE RETURNING_VALUES RETURNS REVOKE RIGHT ROLE
ROWS SAVEPOINT SEGMENT SELECT SET SINGULAR SIZE SMALLINT SOME SORT SQLCODE STARTING STARTS
STATISTICS SUB_TYPE SUM SUSPEND TABLE TEMPORARY THEN TIES TIME TIMESTAMP TO TRIGGER TYPE UNION
UNIQUE UPDATE UPPER USER USING VALUE VALUES VARCHAR VARIABLE VARYING VIEW WHEN WHERE WHILE WITH
WORK YEAR YEARDAY
""".split()

# Keywords reserved only in the versions named (st_InterBase_75 reserves every keyword).
VERSIONED = [
    ("ACTION CASCADE FREE_IT ROLE", "st_InterBase_5x st_InterBase_6x st_FireBird_1x st_Yaffil_1x "
                                    "st_FireBird_15 st_InterBase_7x"),
    ("ADMIN", " ".join(v for v in VERSIONS if v != "st_InterBase_4x")),
    ("CACHE CHECK_POINT_LENGTH", " ".join(v for v in VERSIONS if v != "st_FireBird_2x")),
    ("COLUMN CURRENT_DATE CURRENT_TIME CURRENT_TIMESTAMP EXTRACT",
     "st_InterBase_6x st_FireBird_1x st_FireBird_15 st_InterBase_7x st_FireBird_2x"),
    ("TIME TIMESTAMP YEAR YEARDAY",
     "st_InterBase_6x st_FireBird_1x st_Yaffil_1x st_FireBird_15 st_InterBase_7x st_FireBird_2x"),
    ("TYPE", "st_InterBase_6x st_FireBird_1x st_FireBird_15 st_InterBase_7x"),
    ("RECREATE", "st_FireBird_1x st_FireBird_15 st_FireBird_2x"),
    ("BIGINT", "st_FireBird_15 st_FireBird_2x"),
    ("SAVEPOINT RELEASE", "st_FireBird_15 st_InterBase_7x st_FireBird_2x"),
    ("CASE", "st_Yaffil_1x st_FireBird_15 st_InterBase_7x st_FireBird_2x"),
    ("ROWS", "st_InterBase_7x st_FireBird_2x"),
    ("GLOBAL PERCENT PRESERVE TEMPORARY TIES BOOLEAN", "st_InterBase_7x"),
    ("FETCH USING CLOSE CROSS OPEN", "st_FireBird_2x"),
    ("DESCRIBE DESCRIPTOR", ""),
]


def further_reserved() -> dict[str, set[str]]:
    ib4 = set("""BASE_NAME DEBUG INPUT_TYPE ISOLATION LENGTH LEVEL LOG_BUFFER_SIZE LOGFILE LONG
        MANUAL MAXIMUM_SEGMENT MESSAGE NUM_LOG_BUFFERS ONLY OUTPUT_TYPE OVERFLOW PAGE PAGES
        PROTECTED RAW_PARTITIONS READ RECORD_VERSION RESERV RESERVING RETAIN ROLLBACK SCHEMA
        SHADOW SHARED SNAPSHOT STABILITY STARTS TRANSACTION WAIT WRITE""".split())
    ib5 = ib4 | {"RESTRICT"}
    ib6 = ib5 | set("DAY HOUR MINUTE MONTH SECOND WEEKDAY YEAR YEARDAY".split())
    ib7 = ib6 | set("COALESCE FALSE NULLIF TRUE UNKNOWN".split())
    fb1 = ib6 | set("BREAK CURRENT_ROLE CURRENT_USER DESCRIPTOR FIRST RECREATE SKIP SUBSTRING".split())
    fb15 = ib6 | set("""BIGINT CASE CURRENT_CONNECTION CURRENT_ROLE CURRENT_TRANSACTION CURRENT_USER
        RECREATE RELEASE ROW_COUNT SAVEPOINT""".split())
    fb2 = (fb15 - set("""BASE_NAME LOG_BUFFER_SIZE LOGFILE MAXIMUM_SEGMENT NUM_LOG_BUFFERS
        RAW_PARTITIONS RESTRICT WEEKDAY YEARDAY""".split())) | set("""BIT_LENGTH BOTH CHAR_LENGTH
        CHARACTER_LENGTH CLOSE CROSS FETCH LEADING LOWER OCTET_LENGTH OPEN ROWS TRAILING TRIM
        USING""".split())
    lists = {"st_InterBase_4x": ib4, "st_InterBase_5x": ib5, "st_InterBase_6x": ib6,
             "st_InterBase_7x": ib7, "st_FireBird_1x": fb1, "st_FireBird_15": fb15,
             "st_FireBird_2x": fb2}
    sizes = {"st_InterBase_4x": 35, "st_InterBase_5x": 36, "st_InterBase_6x": 44,
             "st_InterBase_7x": 49, "st_FireBird_1x": 52, "st_FireBird_15": 54,
             "st_FireBird_2x": 60}
    for version, words in lists.items():
        assert len(words) == sizes[version], (version, len(words))
    return lists


def mask(versions: set[str]) -> str:
    return f"0x{sum(1 << i for i, v in enumerate(VERSIONS) if v in versions):03X}"


def main() -> None:
    assert len(KEYWORDS) == len(set(KEYWORDS)) == 190, len(set(KEYWORDS))
    keyword_versions = {word: set(ALL_VERSIONS) for word in KEYWORDS}
    for words, versions in VERSIONED:
        for word in words.split():
            keyword_versions[word] = set(versions.split()) | {"st_InterBase_75"}
    further: dict[str, set[str]] = {}
    for version, words in further_reserved().items():
        for word in words:
            further.setdefault(word, set()).add(version)

    rows = []
    for word in sorted(set(keyword_versions) | set(further)):
        rows.append(f'    {{"{word}", {mask(keyword_versions.get(word, set()))}, '
                    f'{mask(further.get(word, set()))}}},')

    print("// Generated by tools/make_firebird_keywords.py; do not edit.")
    print("#pragma once")
    print()
    print("#include <array>")
    print("#include <cstdint>")
    print("#include <string_view>")
    print()
    print("namespace vantrel::sqlengine {")
    print()
    print("// One word with a bit per TIBSQLServerVersionType (bit n for the version numbered n)")
    print("// for each way it can be reserved: as a keyword of the parser (0 for a word that is")
    print("// no keyword), and as a further word that a server refuses as a bare name.")
    print("struct FirebirdWord {")
    print("  std::string_view word;")
    print("  std::uint16_t keyword_reserved_in;")
    print("  std::uint16_t further_reserved_in;")
    print("};")
    print()
    print("// Sorted by word (byte order), for binary search.")
    print(f"inline constexpr std::array<FirebirdWord, {len(rows)}> kFirebirdWords = {{{{")
    for row in rows:
        print(row)
    print("}};")
    print()
    print("}  // namespace vantrel::sqlengine")


if __name__ == "__main__":
    main()
