#!/usr/bin/env python3
"""Runs the schema comparison (vantrel_script --compare -d) on databases that
scripts of the conformance corpus build with isql-fb.

For each script, NEW is the database the whole script makes and NEW.sql its
isql-fb -x extract. A script passes when
  same      --compare -d NEW NEW.sql writes no statement;
  generated --compare -d NEW of NEW's --generate -d script writes none either;
and, for a script that changes objects it made earlier (ALTER, DROP, RECREATE,
CREATE OR ALTER of an object it created), with OLD the database its statements
up to the first such change make:
  migrate   --compare --allow-drop -d OLD NEW.sql, run by isql-fb into OLD,
            leaves NEW's schema (isql-fb -x extracts, normalised as the
            conformance runner does), or the comparison refuses with status 3
            because the rows the script's first part inserted stand in the way;
  tool      the same statements run by vantrel_script -d into another OLD
            leave the same schema;
  rows      a row inserted into every table of OLD that takes one (DEFAULT
            VALUES) is still there in each such table NEW also has, or the
            comparison refuses with status 3 because of it.

  compare_conformance.py --tool PATH [--sample FILE] [--jobs N] [SCRIPT...]

Prints each failing script with its first difference, then "N passed, M failed"
and how many scripts gave a pair; exit status 1 when a script failed.
"""

import argparse
import concurrent.futures
import os
import re
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))

import firebird_state  # noqa: E402
import isql_statements  # noqa: E402
from run_conformance import script_charset, script_names  # noqa: E402

# The extracts are written, and the tool reads and writes, in this character set.
CHARSET = firebird_state.CONNECTION_CHARSET
ASPECTS = ("same", "generated", "migrate", "tool", "rows")
_KINDS = ("TABLE", "VIEW", "PROCEDURE", "TRIGGER", "DOMAIN", "EXCEPTION", "SEQUENCE", "GENERATOR", "INDEX",
          "ROLE", "FUNCTION", "PACKAGE")
_NAME = r'("(?:[^"]|"")+"|[A-Za-z_$][A-Za-z0-9_$]*)'
_CREATE = re.compile(r"\s*(?:CREATE|DECLARE|RECREATE|CREATE\s+OR\s+ALTER)\s+(?:GLOBAL\s+TEMPORARY\s+|UNIQUE\s+|"
                     r"ASC(?:ENDING)?\s+|DESC(?:ENDING)?\s+)*(%s)\s+%s" % ("|".join(_KINDS), _NAME), re.I)
_CHANGE = re.compile(r"\s*(ALTER|DROP|RECREATE|CREATE\s+OR\s+ALTER)\s+(%s)\s+%s" % ("|".join(_KINDS), _NAME), re.I)


def object_key(kind, name):
    name = name[1:-1].replace('""', '"') if name.startswith('"') else name.upper()
    return (kind.upper().replace("SEQUENCE", "GENERATOR"), name)


def first_change(statements):
    """Index of the first statement that changes an object an earlier one
    created, or None."""
    created = set()
    for index, (body, _) in enumerate(statements):
        text = isql_statements.strip_comments(body)
        change = _CHANGE.match(text)
        if change and object_key(change.group(2), change.group(3)) in created:
            return index
        create = _CREATE.match(text)
        if create:
            created.add(object_key(create.group(1), create.group(2)))
    return None


def table_names(normalised_schema):
    return [name.decode() for name in re.findall(rb"^CREATE (?:GLOBAL TEMPORARY )?TABLE (\"(?:[^\"]|\"\")+\"|[^ (]+)",
                                                 normalised_schema, re.M)]


def row_counts(path, tables):
    """{table: rows} of the named tables."""
    if not tables:
        return {}
    script = ["SET LIST ON;"]
    for table in tables:
        script.append("SELECT '%s' AS T, COUNT(*) AS N FROM %s;" % (table.replace("'", "''"), table))
    status, out, err = firebird_state.isql([firebird_state.connection(path)], "\n".join(script).encode() + b"\n")
    if status != 0 or err.strip():
        raise RuntimeError("counting rows failed: " + (out + err).decode(errors="replace")[:300])
    found = re.findall(rb"^T +(.*)\nN +([0-9]+)", out, re.M)
    return {name.decode().strip(): int(count) for name, count in found}


class Runner:
    def __init__(self, tool, work):
        self.tool = tool
        self.work = work
        self.databases = firebird_state.DatabaseFactory(work)
        self.pairs = 0
        self.refused = 0

    def tool_run(self, *arguments):
        return firebird_state.run([self.tool] + list(arguments))

    def write(self, name, data):
        path = os.path.join(self.work, name)
        with open(path, "wb") as out:
            out.write(data)
        return path

    def compare(self, name, path):
        """{aspect: first difference} of one script; empty when it passes."""
        failures = {}
        made = []
        charset = script_charset(path)

        def fresh(suffix):
            database = self.databases.fresh(name + "_" + suffix, charset)
            made.append(database)
            return database

        def built(database, script_path):
            status, out, err = firebird_state.isql(["-i", script_path, firebird_state.connection(database)])
            return status == 0 and not err.strip()

        try:
            new = fresh("new")
            if not built(new, path):
                return {}  # isql-fb itself fails on the script: nothing to compare against
            status, extract, err = firebird_state.extract(new)
            new_sql = self.write(name + "_new.sql", extract)
            new_schema = firebird_state.normalise_schema(extract)
            connection = firebird_state.connection(new)

            status, out, err = self.tool_run("--compare", "--charset", CHARSET, "-d", connection, new_sql)
            if status != 0 or out.strip():
                failures["same"] = "exit %d: %s" % (status, (out or err).decode(errors="replace").strip()[:300])
            status, generated, err = self.tool_run("--generate", "--charset", CHARSET, "-d", connection)
            if status != 0:
                failures["generated"] = "--generate exit %d: %s" % (status, err.decode(errors="replace")[:300])
            else:
                generated_sql = self.write(name + "_generated.sql", generated)
                status, out, err = self.tool_run("--compare", "--charset", CHARSET, "-d", connection, generated_sql)
                if status != 0 or out.strip():
                    failures["generated"] = "exit %d: %s" % (status, (out or err).decode(errors="replace").strip()[:300])

            with open(path, encoding="utf-8", errors="surrogateescape") as script:
                statements = isql_statements.split(script.read())
            cut = first_change(statements)
            if cut is None or cut == 0:
                return failures
            self.pairs += 1
            old_sql = self.write(name + "_old.sql", "".join(full for _, full in statements[:cut]).encode(
                "utf-8", errors="surrogateescape"))
            old = fresh("old")
            if not built(old, old_sql):
                return failures  # the script's first part does not stand alone
            status, update, err = self.tool_run("--compare", "--allow-drop", "--charset", CHARSET, "-d",
                                                firebird_state.connection(old), new_sql)
            if status == 3:
                self.refused += 1
                return failures  # the script's own rows stand in the way, and the comparison said so
            if status != 0:
                failures["migrate"] = "exit %d: %s" % (status, err.decode(errors="replace").strip()[:300])
                return failures
            update_sql = self.write(name + "_update.sql", update)
            status, out, err = firebird_state.isql(["-i", update_sql, firebird_state.connection(old)])
            if status != 0 or err.strip():
                failures["migrate"] = "isql-fb fails on it: " + (out + err).decode(errors="replace").strip()[:300]
            else:
                difference = firebird_state.first_difference(new_schema, firebird_state.schema(old))
                if difference:
                    failures["migrate"] = difference

            by_tool = fresh("tool")
            built(by_tool, old_sql)
            status, out, err = self.tool_run("-q", "--charset", CHARSET, "-d", firebird_state.connection(by_tool),
                                             update_sql)
            if status != 0:
                failures["tool"] = "exit %d: %s" % (status, (err or out).decode(errors="replace").strip()[:300])
            elif "migrate" not in failures:
                difference = firebird_state.first_difference(new_schema, firebird_state.schema(by_tool))
                if difference:
                    failures["tool"] = difference

            self.check_rows(fresh("rows"), old_sql, new_sql, new_schema, failures, built)
        except RuntimeError as error:
            failures.setdefault("server", str(error)[:300])
        finally:
            for database in made:
                os.remove(database)
            for suffix in ("new", "generated", "old", "update"):
                candidate = os.path.join(self.work, "%s_%s.sql" % (name, suffix))
                if os.path.exists(candidate):
                    os.remove(candidate)
        return failures

    def check_rows(self, database, old_sql, new_sql, new_schema, failures, built):
        built(database, old_sql)
        connection = firebird_state.connection(database)
        tables = table_names(firebird_state.schema(database))
        for table in tables:
            # A table whose columns take no row without values is left empty.
            firebird_state.isql([connection], b"INSERT INTO %s DEFAULT VALUES;\nCOMMIT;\n" % table.encode())
        before = {table: rows for table, rows in row_counts(database, tables).items() if rows > 0}
        status, update, err = self.tool_run("--compare", "--allow-drop", "--charset", CHARSET, "-d", connection,
                                            new_sql)
        if status == 3:
            return  # the rows stand in the way, and the comparison said so
        if status != 0:
            failures["rows"] = "exit %d: %s" % (status, err.decode(errors="replace").strip()[:300])
            return
        update_sql = self.write(os.path.basename(new_sql).replace("_new.sql", "_update.sql"), update)
        status, out, err = firebird_state.isql(["-i", update_sql, connection])
        if status != 0 or err.strip():
            failures["rows"] = "isql-fb fails on it: " + (out + err).decode(errors="replace").strip()[:300]
            return
        kept = set(table_names(new_schema))
        after = row_counts(database, [table for table in before if table in kept])
        lost = [table for table in after if after[table] != before[table]]
        if lost:
            failures["rows"] = "rows lost in " + ", ".join(lost)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--tool", required=True, help="the vantrel_script program")
    parser.add_argument("--corpus", default=os.path.join(HERE, "corpus"))
    parser.add_argument("--sample", help="a file naming the scripts to run, one a line")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("scripts", nargs="*", help="script names (default: the whole corpus)")
    arguments = parser.parse_args()

    names = script_names(arguments)

    work = tempfile.mkdtemp(prefix="compare-conformance-")
    runner = Runner(os.path.abspath(arguments.tool), work)
    failed = 0
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=arguments.jobs) as pool:
            futures = {name: pool.submit(runner.compare, name, os.path.join(arguments.corpus, name + ".sql"))
                       for name in names}
            for name in names:
                result = futures[name].result()
                if result:
                    failed += 1
                    aspect = next(a for a in ASPECTS + ("server",) if a in result)
                    print("FAIL %s [%s] %s" % (name, aspect, result[aspect]), flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("%d passed, %d failed; %d of them with an OLD/NEW pair, of which %d refused (status 3) because of the "
          "rows the script's first part leaves" % (len(names) - failed, failed, runner.pairs, runner.refused))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
