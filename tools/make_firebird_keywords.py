#!/usr/bin/env python3
"""Writes the two tables of Firebird SQL's words that the engine is built with.

`words`: src/sqlengine/model/firebird_words.h, the words a name may have to be
quoted for, with the server versions in which each counts as reserved. Two kinds
of word are listed. The parser's keywords are reserved in every version except
where VERSIONED below says otherwise (and in st_InterBase_75, where every keyword
is reserved). The further reserved words are words the parser reads as plain
identifiers but a server refuses as bare names.

`tokens`: src/sqlengine/parser/ib_keywords.h, the parser's keywords with their
token kinds and the versions that reserve them.

    tools/make_firebird_keywords.py words > src/sqlengine/model/firebird_words.h
    tools/make_firebird_keywords.py tokens > src/sqlengine/parser/ib_keywords.h
"""

import re
import sys

# TIBSQLServerVersionType, in its numeric order.
VERSIONS = ["st_InterBase_4x", "st_InterBase_5x", "st_InterBase_6x", "st_FireBird_1x",
            "st_Yaffil_1x", "st_FireBird_15", "st_InterBase_7x", "st_FireBird_2x",
            "st_InterBase_75", "st_FireBird_3x"]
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
    ("CACHE CHECK_POINT_LENGTH", " ".join(v for v in VERSIONS if v not in ("st_FireBird_2x", "st_FireBird_3x"))),
    ("COLUMN CURRENT_DATE CURRENT_TIME CURRENT_TIMESTAMP EXTRACT",
     "st_InterBase_6x st_FireBird_1x st_FireBird_15 st_InterBase_7x st_FireBird_2x st_FireBird_3x"),
    ("TIME TIMESTAMP YEAR YEARDAY",
     "st_InterBase_6x st_FireBird_1x st_Yaffil_1x st_FireBird_15 st_InterBase_7x st_FireBird_2x st_FireBird_3x"),
    ("TYPE", "st_InterBase_6x st_FireBird_1x st_FireBird_15 st_InterBase_7x"),
    ("RECREATE", "st_FireBird_1x st_FireBird_15 st_FireBird_2x st_FireBird_3x"),
    ("BIGINT", "st_FireBird_15 st_FireBird_2x st_FireBird_3x"),
    ("SAVEPOINT RELEASE", "st_FireBird_15 st_InterBase_7x st_FireBird_2x st_FireBird_3x"),
    ("CASE", "st_Yaffil_1x st_FireBird_15 st_InterBase_7x st_FireBird_2x st_FireBird_3x"),
    ("ROWS", "st_InterBase_7x st_FireBird_2x st_FireBird_3x"),
    ("GLOBAL PERCENT PRESERVE TEMPORARY TIES", "st_InterBase_7x"),
    # Firebird 3 has a BOOLEAN type of its own, as InterBase 7 had.
    ("BOOLEAN", "st_InterBase_7x st_FireBird_3x"),
    ("FETCH USING CLOSE CROSS OPEN", "st_FireBird_2x st_FireBird_3x"),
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
    # Firebird 3 reserves the words of the SQL standard's newer features
    # (windows, statistics, booleans, scrollable cursors) and drops a few of 2.x.
    fb3 = (fb2 - set("""BASE_NAME CHECK_POINT_LENGTH DEBUG INPUT_TYPE ISOLATION LENGTH LEVEL
        MANUAL MAXIMUM_SEGMENT MESSAGE OUTPUT_TYPE OVERFLOW PAGE PAGES PROTECTED READ RESERV
        RESERVING RETAIN SCHEMA SHADOW SHARED SNAPSHOT STABILITY STARTS TRANSACTION WAIT
        WRITE""".split())) | set("""CONNECT CORR COVAR_POP COVAR_SAMP DAY DELETING DETERMINISTIC
        DISCONNECT FALSE HOUR INSENSITIVE INSERTING LONG MINUTE MONTH OFFSET ONLY OVER
        RDB$RECORD_VERSION RECORD_VERSION RECURSIVE REGR_AVGX REGR_AVGY REGR_COUNT REGR_INTERCEPT
        REGR_R2 REGR_SLOPE REGR_SXX REGR_SXY REGR_SYY RETURN ROLLBACK ROW SCROLL SECOND SENSITIVE
        SIMILAR SQLSTATE START STDDEV_POP STDDEV_SAMP TRUE UNKNOWN UPDATING VAR_POP VAR_SAMP""".split())
    lists = {"st_InterBase_4x": ib4, "st_InterBase_5x": ib5, "st_InterBase_6x": ib6,
             "st_InterBase_7x": ib7, "st_FireBird_1x": fb1, "st_FireBird_15": fb15,
             "st_FireBird_2x": fb2, "st_FireBird_3x": fb3}
    sizes = {"st_InterBase_4x": 35, "st_InterBase_5x": 36, "st_InterBase_6x": 44,
             "st_InterBase_7x": 49, "st_FireBird_1x": 52, "st_FireBird_15": 54,
             "st_FireBird_2x": 60, "st_FireBird_3x": len(fb3)}
    for version, words in lists.items():
        assert len(words) == sizes[version], (version, len(words))
    return lists


def mask(versions: set[str]) -> str:
    return f"0x{sum(1 << i for i, v in enumerate(VERSIONS) if v in versions):03X}"


def keyword_versions() -> dict[str, set[str]]:
    assert len(KEYWORDS) == len(set(KEYWORDS)) == 190, len(set(KEYWORDS))
    versions_of = {word: set(ALL_VERSIONS) for word in KEYWORDS}
    for words, versions in VERSIONED:
        for word in words.split():
            versions_of[word] = set(versions.split()) | {"st_InterBase_75"}
    return versions_of


def keyword_masks() -> dict[str, str]:
    return {word: mask(versions) for word, versions in keyword_versions().items()}


def print_words() -> None:
    keyword_versions_ = keyword_versions()
    further: dict[str, set[str]] = {}
    for version, words in further_reserved().items():
        for word in words:
            further.setdefault(word, set()).add(version)

    rows = []
    for word in sorted(set(keyword_versions_) | set(further)):
        rows.append(f'    {{"{word}", {mask(keyword_versions_.get(word, set()))}, '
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

# The parser's token kinds. Kinds 0 to 29 are the tokenizer's own; the keywords
# take the kinds from 30 on in byte order, each synonym the kind of its word,
# and kind 44 is the character-set introducer (a "_" before a character set name).
FIRST_KEYWORD_KIND = 30
CHARSET_INTRODUCER_KIND = 44
SYNONYMS = {"ASCENDING": "ASC", "CHARACTER": "CHAR", "DECIMAL": "DEC", "DESCENDING": "DESC",
            "INTEGER": "INT"}


def token_kinds() -> dict[str, int]:
    kinds = {}
    kind = FIRST_KEYWORD_KIND
    for word in sorted(KEYWORDS):
        if word in SYNONYMS:
            continue
        if kind == CHARSET_INTRODUCER_KIND:
            kind += 1
        kinds[word] = kind
        kind += 1
    for word, same in SYNONYMS.items():
        kinds[word] = kinds[same]
    assert kind <= 256
    return kinds


def constant_name(word: str) -> str:
    return "kw" + "".join(part.capitalize() for part in re.split(r"[_$]", word))


def print_token_kinds() -> None:
    kinds = token_kinds()
    masks = keyword_masks()
    print("// Generated by tools/make_firebird_keywords.py tokens; do not edit.")
    print("#pragma once")
    print()
    print("#include <array>")
    print("#include <cstdint>")
    print("#include <string_view>")
    print()
    print("namespace vantrel::sqlengine {")
    print()
    print("// Token kinds of the Firebird parser's keywords. Synonyms share a kind.")
    print("enum TIbKeywordKind : std::uint8_t {")
    for word in sorted(kinds, key=lambda w: (kinds[w], w)):
        print(f"  {constant_name(word)} = {kinds[word]},")
    print(f"  kwCharsetIntroducer = {CHARSET_INTRODUCER_KIND},  // _WIN1251 and the like")
    print("};")
    print()
    print("// A keyword, its kind, and the versions that reserve it (bit n for the")
    print("// TIBSQLServerVersionType numbered n); elsewhere it reads as an identifier.")
    print("struct TIbKeyword {")
    print("  std::string_view Word;")
    print("  std::uint8_t Kind;")
    print("  std::uint16_t ReservedIn;")
    print("};")
    print()
    print(f"inline constexpr std::array<TIbKeyword, {len(kinds)}> kIbKeywords = {{{{")
    for word in sorted(kinds):
        print(f'    {{"{word}", {constant_name(word)}, {masks[word]}}},')
    print("}};")
    print()
    print("}  // namespace vantrel::sqlengine")


if __name__ == "__main__":
    if sys.argv[1:] == ["tokens"]:
        print_token_kinds()
    elif sys.argv[1:] in ([], ["words"]):
        print_words()
    else:
        sys.exit("usage: make_firebird_keywords.py [words | tokens]")
