#!/usr/bin/env python3
"""Writes the one table of Firebird SQL's words that the engine is built with,
src/sqlengine/model/firebird_words.h: every word a name may have to be quoted
for, with the parser's token kind of each keyword, the server versions in which
each word counts as reserved, and the hash table the engine looks words up in.

Two kinds of word are listed. The parser's keywords are reserved in every
version except where VERSIONED below says otherwise (and in st_InterBase_75,
where every keyword is reserved). The further reserved words are words the
parser reads as plain identifiers but a server refuses as bare names, and
Firebird 3's sort words (ASC, DESC...), which it reads as names but scripts
quote all the same.

    tools/make_firebird_keywords.py > src/sqlengine/model/firebird_words.h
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
    # Firebird 3 reads STARTS as a plain name (a sequence may be called so).
    ("STARTS", " ".join(v for v in VERSIONS if v != "st_FireBird_3x")),
    # Firebird 3 takes the sort words as plain names too (a column DESC); they
    # stay quoted in what the engine writes (FB3_QUOTED below).
    ("ASC ASCENDING DESC DESCENDING", " ".join(v for v in VERSIONS if v != "st_FireBird_3x")),
]


FB3_QUOTED = set("ASC ASCENDING DESC DESCENDING".split())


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
    # Keywords Firebird 3 reads as plain names, which the engine's scripts
    # quote all the same, as the server's own tool does.
    fb3 |= FB3_QUOTED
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


# The look-up: an open-addressing table of slots, at most a quarter full so that
# a probe ends soon at an empty one, filled here in the order of the words. The
# first and the last letter and the length tell the words apart well enough and
# cost the same for every word; the multiplication spreads them. The header
# carries the same function for the engine (FirebirdWordHash).
SLOT_COUNT = 2048
HASH_MULTIPLIER = 2654435761


def word_hash(word: str) -> int:
    if not word:
        return 0
    key = ord(word[0].upper()) << 16 | ord(word[-1].upper()) << 8 | (len(word) & 0xFF)
    return ((key * HASH_MULTIPLIER) & 0xFFFFFFFF) >> 16


def slots_of(words: list[str]) -> list[int]:
    assert len(words) * 4 <= SLOT_COUNT, len(words)
    slots = [0] * SLOT_COUNT
    for index, word in enumerate(words):
        slot = word_hash(word) & (SLOT_COUNT - 1)
        while slots[slot]:
            slot = (slot + 1) & (SLOT_COUNT - 1)
        slots[slot] = index + 1
    return slots


def print_words() -> None:
    keyword_versions_ = keyword_versions()
    kinds = token_kinds()
    further: dict[str, set[str]] = {}
    for version, words in further_reserved().items():
        for word in words:
            further.setdefault(word, set()).add(version)

    words = sorted(set(keyword_versions_) | set(further))
    rows = []
    for word in words:
        kind = constant_name(word) if word in kinds else "0"
        rows.append(f'    {{"{word}", {kind}, {mask(keyword_versions_.get(word, set()))}, '
                    f'{mask(further.get(word, set()))}}},')
    slots = slots_of(words)

    print("// Generated by tools/make_firebird_keywords.py; do not edit.")
    print("#pragma once")
    print()
    print("#include <array>")
    print("#include <cstddef>")
    print("#include <cstdint>")
    print("#include <string_view>")
    print()
    print("namespace vantrel::sqlengine {")
    print()
    print(f"// Token kinds of the Firebird parser's keywords, from {FIRST_KEYWORD_KIND} on (the kinds before")
    print("// are the tokenizer's own). Synonyms share a kind.")
    print("enum TIbKeywordKind : std::uint8_t {")
    for word in sorted(kinds, key=lambda w: (kinds[w], w)):
        print(f"  {constant_name(word)} = {kinds[word]},")
    print(f"  kwCharsetIntroducer = {CHARSET_INTRODUCER_KIND},  // _WIN1251 and the like")
    print("};")
    print()
    print("// A word of Firebird SQL: its token kind when the parser reads it as a keyword")
    print("// (0 for a word that is no keyword), and a bit per TIBSQLServerVersionType (bit n")
    print("// for the version numbered n) for each way it can be reserved: as a keyword of")
    print("// the parser, and as a further word that a server refuses as a bare name.")
    print("struct FirebirdWord {")
    print("  std::string_view word;")
    print("  std::uint8_t keyword_kind;")
    print("  std::uint16_t keyword_reserved_in;")
    print("  std::uint16_t further_reserved_in;")
    print("};")
    print()
    print("// Sorted by word (byte order).")
    print(f"inline constexpr std::array<FirebirdWord, {len(rows)}> kFirebirdWords = {{{{")
    for row in rows:
        print(row)
    print("}};")
    print()
    print("// The hash of a word, its letters compared without case: the first and the")
    print("// last letter and the length, spread by a multiplication.")
    print("constexpr std::uint32_t FirebirdWordHash(std::string_view word) {")
    print("  if (word.empty()) return 0;")
    print("  const auto upper = [](char c) {")
    print("    return static_cast<std::uint32_t>(static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));")
    print("  };")
    print("  const std::uint32_t key = upper(word.front()) << 16 | upper(word.back()) << 8 |")
    print("                            static_cast<std::uint32_t>(word.size() & 0xFF);")
    print(f"  return (key * {HASH_MULTIPLIER}u) >> 16;")
    print("}")
    print()
    print("// Open addressing over the hash: index + 1 into kFirebirdWords, 0 for an empty")
    print("// slot; a word that finds its slot taken goes to the next one.")
    print(f"inline constexpr std::array<std::uint16_t, {SLOT_COUNT}> kFirebirdWordSlots = {{{{")
    for line in range(0, SLOT_COUNT, 16):
        print("    " + ", ".join(str(slot) for slot in slots[line:line + 16]) + ",")
    print("}};")
    print()
    print("// The entry of `word`, its letters compared without case; null when it is")
    print("// not listed.")
    print("inline const FirebirdWord* FindFirebirdWord(std::string_view word) {")
    print("  const auto same = [](std::string_view listed, std::string_view other) {")
    print("    if (listed.size() != other.size()) return false;")
    print("    for (std::size_t i = 0; i < other.size(); ++i) {")
    print("      const char c = other[i];")
    print("      if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != listed[i]) return false;")
    print("    }")
    print("    return true;")
    print("  };")
    print("  constexpr std::size_t kMask = kFirebirdWordSlots.size() - 1;")
    print("  for (std::size_t slot = FirebirdWordHash(word) & kMask; kFirebirdWordSlots[slot] != 0;")
    print("       slot = (slot + 1) & kMask) {")
    print("    const FirebirdWord& entry = kFirebirdWords[kFirebirdWordSlots[slot] - 1];")
    print("    if (same(entry.word, word)) return &entry;")
    print("  }")
    print("  return nullptr;")
    print("}")
    print()
    print("}  // namespace vantrel::sqlengine")


if __name__ == "__main__":
    if sys.argv[1:]:
        sys.exit("usage: make_firebird_keywords.py > src/sqlengine/model/firebird_words.h")
    print_words()
