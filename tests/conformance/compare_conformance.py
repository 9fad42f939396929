#!/usr/bin/env python3
"""Runs the schema comparison (vantrel_script --compare -d) on databases that
scripts of the conformance corpus build with isql-fb.

For each script, NEW is the database the whole script makes and NEW.sql its
isql-fb -x extract. A script passes when
  same      --compare -d NEW NEW.sql writes no statement;
  generated --compare -d NEW of NEW's --generate -d script writes none either;
  rebuilt   that script, run by isql-fb into a fresh database, leaves NEW's
            schema (isql-fb -x extracts, normalised as the conformance runner
            does);
  script    (with --script-check) --compare -d NEW of the script itself
            writes no statement;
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

The scripts run through isql-fb and the tool in --charset (default UTF8);
the corpus's scripts are UTF-8 text, tests/conformance/business WIN1251.
With --own-charset the tool is given no --charset and finds it as the users
run it: the script's SET NAMES, else the database's default character set.

  compare_conformance.py --tool PATH [--corpus DIR] [--charset NAME] [--own-charset] [--script-check]
                         [--sample FILE] [--jobs N] [SCRIPT...]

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

ASPECTS = ("same", "generated", "rebuilt", "script", "migrate", "tool", "rows")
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


def row_counts(path, tables, charset):
    """{table: rows} of the named tables."""
    if not tables:
        return {}
    script = ["SET LIST ON;"]
    for table in tables:
        script.append("SELECT '%s' AS T, COUNT(*) AS N FROM %s;" % (table.replace("'", "''"), table))
    status, out, err = firebird_state.isql([firebird_state.connection(path)], "\n".join(script).encode() + b"\n",
                                           charset)
    if status != 0 or err.strip():
        raise RuntimeError("counting rows failed: " + (out + err).decode(errors="replace")[:300])
    found = re.findall(rb"^T +(.*)\nN +([0-9]+)", out, re.M)
    return {name.decode().strip(): int(count) for name, count in found}


class Runner:
    def __init__(self, tool, work, charset, script_check, tool_charset):
        self.tool = tool
        self.work = work
        # The extracts are written, and the tool reads and writes, in this character set.
        self.charset = charset
        self.script_check = script_check
        # Without it the tool finds the character set itself, as the users run it.
        self.charset_option = ["--charset", charset] if tool_charset else []
        self.databases = firebird_state.DatabaseFactory(work)
        self.pairs = 0
        self.refused = 0

    def tool_run(self, mode, *arguments):
        return firebird_state.run([self.tool, mode] + self.charset_option + list(arguments))

    def isql(self, arguments, stdin_bytes=None):
        return firebird_state.isql(arguments, stdin_bytes, self.charset)

    def schema(self, database):
        return firebird_state.schema(database, self.charset)

    def write(self, name, data):
        path = os.path.join(self.work, name)
        with open(path, "wb") as out:
            out.write(data)
        return path

    def run_into(self, script_path, database, expected_schema, aspect, failures):
        """Runs the script by isql-fb into `database`, which must then have
        `expected_schema`; a failure goes to failures[aspect]."""
        status, out, err = self.isql(["-i", script_path, firebird_state.connection(database)])
        if status != 0 or err.strip():
            failures[aspect] = "isql-fb fails on it: " + (out + err).decode(errors="replace").strip()[:300]
            return
        difference = firebird_state.first_difference(expected_schema, self.schema(database))
        if difference:
            failures[aspect] = difference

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
            status, out, err = self.isql(["-i", script_path, firebird_state.connection(database)])
            return status == 0 and not err.strip()

        try:
            new = fresh("new")
            if not built(new, path):
                return {}  # isql-fb itself fails on the script: nothing to compare against
            status, extract, err = firebird_state.extract(new, self.charset)
            new_sql = self.write(name + "_new.sql", extract)
            new_schema = firebird_state.normalise_schema(extract)
            connection = firebird_state.connection(new)

            status, out, err = self.tool_run("--compare", "-d", connection, new_sql)
            if status != 0 or out.strip():
                failures["same"] = "exit %d: %s" % (status, (out or err).decode(errors="replace").strip()[:300])
            status, generated, err = self.tool_run("--generate", "--no-database", "-d",
                                                   connection)
            if status != 0:
                failures["generated"] = "--generate exit %d: %s" % (status, err.decode(errors="replace")[:300])
            else:
                generated_sql = self.write(name + "_generated.sql", generated)
                status, out, err = self.tool_run("--compare", "-d", connection, generated_sql)
                if status != 0 or out.strip():
                    failures["generated"] = "exit %d: %s" % (status, (out or err).decode(errors="replace").strip()[:300])
                self.run_into(generated_sql, fresh("rebuilt"), new_schema, "rebuilt", failures)
            if self.script_check:
                status, out, err = self.tool_run("--compare", "-d", connection, path)
                if status != 0 or out.strip():
                    failures["script"] = "exit %d: %s" % (status, (out or err).decode(errors="replace").strip()[:300])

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
            status, update, err = self.tool_run("--compare", "--allow-drop", "-d",
                                                firebird_state.connection(old), new_sql)
            if status == 3:
                self.refused += 1
                return failures  # the script's own rows stand in the way, and the comparison said so
            if status != 0:
                failures["migrate"] = "exit %d: %s" % (status, err.decode(errors="replace").strip()[:300])
                return failures
            update_sql = self.write(name + "_update.sql", update)
            self.run_into(update_sql, old, new_schema, "migrate", failures)

            by_tool = fresh("tool")
            built(by_tool, old_sql)
            status, out, err = self.tool_run("-q", "-d", firebird_state.connection(by_tool),
                                             update_sql)
            if status != 0:
                failures["tool"] = "exit %d: %s" % (status, (err or out).decode(errors="replace").strip()[:300])
            elif "migrate" not in failures:
                difference = firebird_state.first_difference(new_schema, self.schema(by_tool))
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
        tables = table_names(self.schema(database))
        for table in tables:
            # A table whose columns take no row without values is left empty.
            self.isql([connection], b"INSERT INTO %s DEFAULT VALUES;\nCOMMIT;\n" % table.encode())
        before = {table: rows for table, rows in row_counts(database, tables, self.charset).items() if rows > 0}
        status, update, err = self.tool_run("--compare", "--allow-drop", "-d", connection,
                                            new_sql)
        if status == 3:
            return  # the rows stand in the way, and the comparison said so
        if status != 0:
            failures["rows"] = "exit %d: %s" % (status, err.decode(errors="replace").strip()[:300])
            return
        update_sql = self.write(os.path.basename(new_sql).replace("_new.sql", "_update.sql"), update)
        status, out, err = self.isql(["-i", update_sql, connection])
        if status != 0 or err.strip():
            failures["rows"] = "isql-fb fails on it: " + (out + err).decode(errors="replace").strip()[:300]
            return
        kept = set(table_names(new_schema))
        after = row_counts(database, [table for table in before if table in kept], self.charset)
        lost = [table for table in after if after[table] != before[table]]
        if lost:
            failures["rows"] = "rows lost in " + ", ".join(lost)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--tool", required=True, help="the vantrel_script program")
    parser.add_argument("--corpus", default=os.path.join(HERE, "corpus"))
    parser.add_argument("--charset", default=firebird_state.CONNECTION_CHARSET,
                        help="the character set of the scripts, in which isql-fb and the tool run")
    parser.add_argument("--script-check", action="store_true",
                        help="also compare each database with the script that built it")
    parser.add_argument("--own-charset", action="store_true",
                        help="give the tool no --charset: it takes the scripts' and the database's own")
    parser.add_argument("--sample", help="a file naming the scripts to run, one a line")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("scripts", nargs="*", help="script names (default: the whole corpus)")
    arguments = parser.parse_args()

    names = script_names(arguments)

    work = tempfile.mkdtemp(prefix="compare-conformance-")
    runner = Runner(os.path.abspath(arguments.tool), work, arguments.charset, arguments.script_check,
                    not arguments.own_charset)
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
