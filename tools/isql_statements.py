"""Splits an isql script into its statements as isql-fb does: at the current
terminator (SET TERM changes it), outside strings, quoted names and comments.
Each statement keeps its exact bytes, so a script can be written back with some
statements left out and the rest unchanged."""

import re

_SET_TERM = re.compile(r"SET\s+TERM\s+(\S+?)\s*$", re.I | re.S)


def _skip_comment_or_quote(text, i):
    """Index after the comment, string or quoted name starting at i, or i."""
    c = text[i]
    if text.startswith("--", i):
        end = text.find("\n", i)
        return len(text) if end < 0 else end + 1
    if text.startswith("/*", i):
        end = text.find("*/", i + 2)
        return len(text) if end < 0 else end + 2
    if c in ("q", "Q") and i + 2 < len(text) and text[i + 1] == "'" and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] in "_$")):
        close = {"(": ")", "[": "]", "{": "}", "<": ">"}.get(text[i + 2], text[i + 2])
        end = text.find(close + "'", i + 3)
        return len(text) if end < 0 else end + 2
    if c in ("'", '"'):
        j = i + 1
        while j < len(text):
            if text[j] == c:
                if j + 1 < len(text) and text[j + 1] == c:
                    j += 2
                    continue
                return j + 1
            j += 1
        return len(text)
    return i


def split(text):
    """[(statement text without its terminator, text including the terminator)]."""
    statements = []
    terminator = ";"
    start = 0
    i = 0
    while i < len(text):
        after = _skip_comment_or_quote(text, i)
        if after != i:
            i = after
            continue
        if text.startswith(terminator, i):
            end = i + len(terminator)
            body = text[start:i]
            statements.append((body, text[start:end]))
            match = _SET_TERM.match(strip_comments(body).strip())
            if match:
                terminator = match.group(1)
            start = i = end
            continue
        i += 1
    if text[start:].strip():
        statements.append((text[start:], text[start:]))
    return statements


def strip_comments(statement):
    out = []
    i = 0
    while i < len(statement):
        after = _skip_comment_or_quote(statement, i)
        if after != i:
            if statement.startswith("--", i) or statement.startswith("/*", i):
                out.append(" ")
            else:
                out.append(statement[i:after])
            i = after
        else:
            out.append(statement[i])
            i += 1
    return "".join(out)


def words(statement, count=3):
    """The first words of a statement, upper case, comments left out."""
    return [w.upper() for w in re.findall(r"[A-Za-z_$][A-Za-z0-9_$]*", strip_comments(statement))[:count]]
