#!/usr/bin/env python3
"""Times the conformance corpus run by the script tool beside isql-fb, the way a
user waits for them: every script into a fresh database (a copy of a template,
made before the clock starts), one after the other, by `isql-fb -q -i` and by
`vantrel_script -q -d`; then `vantrel_script --check -q` over every script.
Prints the total of each run, the tool's time as a share of isql-fb's, and the
throughput of --check (scripts and KiB per second). The median of ROUNDS rounds.

  bench/conformance_corpus.py [--tool PATH] [--rounds N]
"""

import argparse
import os
import shutil
import statistics
import sys
import tempfile
import time

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path.insert(0, os.path.join(ROOT, "tests", "conformance"))

import firebird_state  # noqa: E402
from run_conformance import script_charset  # noqa: E402

CORPUS = os.path.join(ROOT, "tests", "conformance", "corpus")


def timed_runs(command_of, scripts, databases):
    """Seconds to run every script into its own fresh database."""
    fresh = [(path, databases.fresh("bench_%d" % i, script_charset(path))) for i, path in enumerate(scripts)]
    start = time.perf_counter()
    for path, database in fresh:
        firebird_state.run(command_of(path, firebird_state.connection(database)))
    took = time.perf_counter() - start
    for _, database in fresh:
        os.remove(database)
    return took


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--tool", default=os.path.join(ROOT, "build", "tools", "vantrel_script"))
    parser.add_argument("--rounds", type=int, default=3)
    arguments = parser.parse_args()
    scripts = sorted(os.path.join(CORPUS, f) for f in os.listdir(CORPUS) if f.endswith(".sql"))
    size = sum(os.path.getsize(path) for path in scripts)
    work = tempfile.mkdtemp(prefix="bench-conformance-")
    databases = firebird_state.DatabaseFactory(work)
    isql_times, tool_times, check_times = [], [], []
    try:
        for _ in range(arguments.rounds):
            isql_times.append(timed_runs(
                lambda path, conn: [firebird_state.ISQL, "-q", "-ch", firebird_state.CONNECTION_CHARSET, "-i", path, conn],
                scripts, databases))
            tool_times.append(timed_runs(
                lambda path, conn: [arguments.tool, "-q", "--charset", firebird_state.CONNECTION_CHARSET, "-d", conn, path],
                scripts, databases))
            start = time.perf_counter()
            for path in scripts:
                firebird_state.run([arguments.tool, "--check", "-q", path])
            check_times.append(time.perf_counter() - start)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    isql, tool, check = (statistics.median(t) for t in (isql_times, tool_times, check_times))
    print("%d scripts, %.0f KiB, median of %d rounds" % (len(scripts), size / 1024, arguments.rounds))
    print("isql-fb -i        %7.2f s" % isql)
    print("vantrel_script -d %7.2f s   %.2f of isql-fb's time" % (tool, tool / isql))
    print("--check           %7.2f s   %.0f scripts/s, %.0f KiB/s (a process per script)" % (
        check, len(scripts) / check, size / 1024 / check))


if __name__ == "__main__":
    main()
