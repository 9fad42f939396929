#!/usr/bin/env python3
"""Runs the conformance corpus: every script by isql-fb and by the script tool,
each into a fresh database, and compares what they leave behind.

A script passes when
  run       the tool runs it (-d, run mode) without an error;
  schema    both databases have the same schema (isql-fb -x extracts);
  data      both hold the same rows in every user table and the same value in
            every generator (less what excused.txt excuses for the script);
  check     --check reads the script without an error;
  generate  --generate's script (fb3x, with the columns' character sets),
            run by isql-fb into a fresh database, gives the schema isql-fb's
            database has;
  extract   --check reads the isql-fb -x extract of that database without an error;
  regenerate (with --regenerate) --generate of that extract, run by isql-fb
            into a fresh database, gives the same schema again: the model
            reads an extract as it reads the script that made the database.

  run_conformance.py --tool PATH [--sample FILE] [--jobs N] [--results FILE] [--regenerate] [SCRIPT...]

Prints each failing script with its first difference, then "N passed, M failed";
exit status 1 when a script failed.
"""

import argparse
import concurrent.futures
import json
import os
import re
import shutil
import sys
import tempfile

import firebird_state

HERE = os.path.dirname(os.path.abspath(__file__))
ASPECTS = ("run", "schema", "data", "check", "generate", "extract", "regenerate")


def read_excused(path):
    """{script: {table or generator: reason}} from lines `SCRIPT NAME REASON`."""
    excused = {}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            script, name, reason = line.split(None, 2)
            excused.setdefault(script, {})[name.encode()] = reason
    return excused


def script_names(arguments):
    """The scripts the command line names: those given, else the sample's, else the whole corpus."""
    names = arguments.scripts
    if arguments.sample:
        with open(arguments.sample, encoding="utf-8") as sample:
            names = [line.strip() for line in sample if line.strip() and not line.startswith("#")]
    if not names:
        names = sorted(f[:-4] for f in os.listdir(arguments.corpus) if f.endswith(".sql"))
    return [n[:-4] if n.endswith(".sql") else n for n in names]


def script_charset(path):
    with open(path, "rb") as script:
        for line in script:
            match = re.match(rb"-- charset: (\S+)", line)
            if match:
                return match.group(1).decode()
            if not line.startswith(b"--"):
                break
    return "NONE"


def without_sections(lines, names):
    """The data lines less the sections of the named tables and generators."""
    kept, skipping = [], False
    for line in lines:
        if line.startswith(b"[") and line.endswith(b"]"):
            skipping = line[1:-1] in names
        if not skipping:
            kept.append(line)
    return kept


class Runner:
    def __init__(self, tool, work, excused, regenerate):
        self.tool = tool
        self.regenerate = regenerate
        self.work = work
        self.excused = excused
        self.databases = firebird_state.DatabaseFactory(work)

    def tool_run(self, *arguments):
        return firebird_state.run([self.tool] + list(arguments))

    def generated_difference(self, name, path, charset, expected_schema):
        """How the schema that --generate of the script at `path` makes differs
        from `expected_schema`; None when it does not."""
        # The whole schema of a Firebird 3 script: its character sets and
        # collations too, which the writer leaves out by default.
        status, generated, err = self.tool_run("--generate", "--no-database", "--server-version", "fb3x",
                                               "--field-charsets", path)
        if status != 0:
            return "exit %d: %s" % (status, err.decode(errors="replace").strip()[:300])
        generated_path = os.path.join(self.work, name + ".sql")
        with open(generated_path, "wb") as out:
            out.write(generated)
        database = self.databases.fresh(name, charset)
        try:
            status, out, err = firebird_state.isql(["-i", generated_path, firebird_state.connection(database)])
            if status != 0 or err.strip():
                return "isql-fb fails on it: " + (out + err).decode(errors="replace").strip()[:300]
            return firebird_state.first_difference(expected_schema, firebird_state.schema(database))
        finally:
            os.remove(generated_path)
            os.remove(database)

    def compare(self, name, path):
        """{aspect: first difference} of one script; empty when it passes."""
        if not os.path.isfile(path):
            return {"script": "no such script: " + path}
        failures = {}
        charset = script_charset(path)
        made = []

        def fresh(suffix):
            database = self.databases.fresh(name + "_" + suffix, charset)
            made.append(database)
            return database

        try:
            reference = fresh("isql")
            status, out, err = firebird_state.isql(["-i", path, firebird_state.connection(reference)])
            if status != 0 or err.strip():
                return {"isql": "isql-fb itself failed: " + (out + err).decode(errors="replace")[:300]}
            expected_schema = firebird_state.schema(reference)
            expected_data = firebird_state.data(reference, expected_schema)

            database = fresh("tool")
            status, out, err = self.tool_run("-q", "--charset", firebird_state.CONNECTION_CHARSET,
                                             "-d", firebird_state.connection(database), path)
            if status != 0:
                failures["run"] = "exit %d: %s" % (status, (err or out).decode(errors="replace").strip()[:300])
            schema = firebird_state.schema(database)
            difference = firebird_state.first_difference(expected_schema, schema)
            if difference:
                failures["schema"] = difference
            excused = self.excused.get(name, {})
            difference = firebird_state.first_difference(
                without_sections(expected_data, excused), without_sections(firebird_state.data(database, schema), excused))
            if difference:
                failures["data"] = difference

            status, out, err = self.tool_run("--check", "-q", path)
            if status != 0:
                failures["check"] = (out + err).decode(errors="replace").strip().split("\n")[0][:300]

            difference = self.generated_difference(name + "_generated", path, charset, expected_schema)
            if difference:
                failures["generate"] = difference

            status, extract, err = firebird_state.extract(reference)
            extract_path = os.path.join(self.work, name + "_extract.sql")
            with open(extract_path, "wb") as out:
                out.write(extract)
            status, out, err = self.tool_run("--check", "-q", extract_path)
            if status != 0:
                failures["extract"] = (out + err).decode(errors="replace").strip().split("\n")[0][:300]
            elif self.regenerate:
                difference = self.generated_difference(name + "_regenerated", extract_path, charset, expected_schema)
                if difference:
                    failures["regenerate"] = difference
            os.remove(extract_path)
        except RuntimeError as error:
            failures.setdefault("server", str(error)[:300])
        finally:
            for database in made:
                os.remove(database)
        return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--tool", required=True, help="the vantrel_script program")
    parser.add_argument("--corpus", default=os.path.join(HERE, "corpus"))
    parser.add_argument("--excused", default=os.path.join(HERE, "excused.txt"))
    parser.add_argument("--sample", help="a file naming the scripts to run, one a line")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--results", help="write every script's differences to this JSON file")
    parser.add_argument("--regenerate", action="store_true",
                        help="also check that --generate of each extract builds the schema again")
    parser.add_argument("scripts", nargs="*", help="script names (default: the whole corpus)")
    arguments = parser.parse_args()

    names = script_names(arguments)

    work = tempfile.mkdtemp(prefix="conformance-")
    runner = Runner(os.path.abspath(arguments.tool), work, read_excused(arguments.excused), arguments.regenerate)
    results = {}
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=arguments.jobs) as pool:
            futures = {name: pool.submit(runner.compare, name, os.path.join(arguments.corpus, name + ".sql"))
                       for name in names}
            for name in names:
                results[name] = futures[name].result()
                if results[name]:
                    aspect = next(a for a in ASPECTS + ("script", "isql", "server") if a in results[name])
                    print("FAIL %s [%s] %s" % (name, aspect, results[name][aspect]), flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    failed = sum(1 for r in results.values() if r)
    if arguments.results:
        with open(arguments.results, "w", encoding="utf-8") as out:
            json.dump(results, out, indent=1, sort_keys=True)
    print("%d passed, %d failed" % (len(results) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
