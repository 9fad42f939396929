#!/usr/bin/env python3
"""Harvests the conformance corpus from Firebird's QA suite (a bare git
directory of FirebirdSQL/firebird-qa): reads every test under tests/functional/
statically (the test files are never run or imported), takes the init script of
its database and the isql script it runs, leaves out isql's display commands,
and keeps the scripts that do schema work and that isql-fb runs without an error
into a fresh database, twice with the same schema and data. Each kept script is
written to the corpus folder with its source path and the suite's commit.

  tools/harvest_conformance_corpus.py GIT_DIR CORPUS_DIR
"""

import argparse
import ast
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "conformance"))

import firebird_state  # noqa: E402
import isql_statements  # noqa: E402

SERVER_VERSION = (3, 0, 11)
# A corpus stays small: bigger scripts are generated loads, not schema work.
MAX_SCRIPT_BYTES = 12 * 1024

# isql's own commands that only change what it shows, or that read or write
# files of the test machine.
_DISPLAY_SET = {"LIST", "COUNT", "ECHO", "HEADING", "HEAD", "PLAN", "PLANONLY", "STATS", "STAT", "WIDTH",
                "BLOB", "BLOBDISPLAY", "TIME", "WNG", "WARNINGS", "WARNING", "MAXROWS", "ROWCOUNT", "EXPLAIN",
                "SQLDA_DISPLAY", "PER_TABLE_STATS", "PER_TAB", "BAIL", "EXEC_PATH_DISPLAY", "KEEP_TRAN_PARAMS",
                "KEEP_TRAN", "TRANSACTION_DISPLAY", "AUTOTERM"}
_DISPLAY_COMMANDS = {"SHOW", "HELP", "OUTPUT", "OUT"}
# A script with one of these statements leaves the test database or reaches
# the machine; one with these words needs what a test machine does not have.
_REFUSED_STATEMENTS = {("CREATE", "DATABASE"), ("DROP", "DATABASE"), ("ALTER", "DATABASE"), ("CONNECT",),
                       ("INPUT",), ("SHELL",), ("CREATE", "SHADOW"), ("DROP", "SHADOW"), ("CREATE", "USER"),
                       ("ALTER", "USER"), ("DROP", "USER"), ("ALTER", "EXTERNAL")}
_REFUSED_WORDS = re.compile(r"\b(EXTERNAL\s+FILE|ENGINE\s+\w+|RDB\$ADMIN|SEC\$USERS)\b", re.I)
_SCHEMA_WORK = re.compile(
    r"^\s*(CREATE|RECREATE|ALTER|DROP|CREATE\s+OR\s+ALTER|DECLARE|COMMENT)\b", re.I)


def _version_admits(versions_text, version=SERVER_VERSION):
    """pytest.mark.version('>=3.0,<4.0') and the like, against our server."""
    for part in versions_text.split(","):
        match = re.fullmatch(r"\s*(>=|<=|==|>|<)?\s*([0-9.]+)\s*", part)
        if not match:
            return False
        op, digits = match.group(1) or "==", tuple(int(d) for d in match.group(2).split(".") if d)
        mine = version[:len(digits)]
        if not {"<": mine < digits, "<=": mine <= digits, ">": mine > digits,
                ">=": mine >= digits, "==": mine == digits}[op]:
            return False
    return True


class _Constants:
    """The module-level names bound to texts, and what a text expression gives."""

    def __init__(self, tree):
        self.names = {}
        for node in tree.body:
            if isinstance(node, ast.Assign) and len(node.targets) == 1 and isinstance(node.targets[0], ast.Name):
                value = self.text(node.value)
                if value is not None:
                    self.names[node.targets[0].id] = value

    def text(self, node):
        if isinstance(node, ast.Constant) and isinstance(node.value, str):
            return node.value
        if isinstance(node, ast.Name):
            return self.names.get(node.id)
        if isinstance(node, ast.BinOp) and isinstance(node.op, ast.Add):
            left, right = self.text(node.left), self.text(node.right)
            return None if left is None or right is None else left + right
        if isinstance(node, ast.JoinedStr) and all(isinstance(v, ast.Constant) for v in node.values):
            return "".join(v.value for v in node.values)
        return None


def _keyword(call, name):
    for keyword in call.keywords:
        if keyword.arg == name:
            return keyword.value
    return None


def read_test(source):
    """The scripts a test file runs on Firebird 3: [(name, database options,
    init script, isql script)]; a test read only in part gives nothing."""
    tree = ast.parse(source)
    constants = _Constants(tree)
    databases, actions = {}, {}
    for node in tree.body:
        if not (isinstance(node, ast.Assign) and len(node.targets) == 1 and isinstance(node.targets[0], ast.Name)
                and isinstance(node.value, ast.Call) and isinstance(node.value.func, ast.Name)):
            continue
        call, target = node.value, node.targets[0].id
        if call.func.id == "db_factory":
            options = {}
            for keyword in call.keywords:
                if keyword.arg == "init":
                    options["init"] = constants.text(keyword.value)
                    if options["init"] is None:
                        options = None
                        break
                elif keyword.arg in ("charset", "sql_dialect", "page_size") and isinstance(keyword.value, ast.Constant):
                    options[keyword.arg] = keyword.value.value
                else:
                    options = None  # a backup, an alias, a database made elsewhere
                    break
            databases[target] = options
        elif call.func.id in ("isql_act", "python_act") and call.args and isinstance(call.args[0], ast.Constant):
            script = constants.text(call.args[1]) if call.func.id == "isql_act" and len(call.args) >= 2 else ""
            actions[target] = (call.args[0].value, script)
    used = []
    for node in tree.body:
        if not isinstance(node, ast.FunctionDef):
            continue
        # Tests marked to be skipped still hold scripts that run: only the
        # server version they are written for counts.
        versions = [d for d in node.decorator_list if isinstance(d, ast.Call) and isinstance(d.func, ast.Attribute)
                    and d.func.attr == "version" and d.args and isinstance(d.args[0], ast.Constant)]
        if versions and not _version_admits(versions[0].args[0].value):
            continue
        for parameter in node.args.args:
            if parameter.arg not in actions:
                continue
            used.append((parameter.arg, actions[parameter.arg][1]))
            # act.isql(..., input=SCRIPT) with a script the module holds.
            for call in ast.walk(node):
                if (isinstance(call, ast.Call) and isinstance(call.func, ast.Attribute) and call.func.attr == "isql"
                        and isinstance(call.func.value, ast.Name) and call.func.value.id == parameter.arg):
                    given = _keyword(call, "input")
                    script = constants.text(given) if given is not None else None
                    if script:
                        used.append((parameter.arg, script))
    scripts = []
    for action, script in dict.fromkeys(used):
        options = databases.get(actions[action][0])
        if script is None or options is None or not (script.strip() or options.get("init", "").strip()):
            continue
        scripts.append((action, options, options.get("init", ""), script))
    return scripts


def without_display_commands(script):
    kept = []
    for body, full in isql_statements.split(script):
        words = isql_statements.words(body)
        if words and (words[0] in _DISPLAY_COMMANDS or (words[0] == "SET" and len(words) > 1 and words[1] in _DISPLAY_SET)):
            continue
        kept.append(full)
    return "".join(kept)


def compose(init, script):
    """The init script and the test script as one script: the init script is
    committed before the test's own script starts, as two isql runs would."""
    parts = []
    if init.strip():
        init = init.rstrip()
        parts.append(init + ("\n" if init.endswith(";") else ";\n") + "COMMIT;\n")
    parts.append(script.strip("\n") + "\n")
    return without_display_commands("".join(parts))


def acceptable(text):
    if len(text.encode()) > MAX_SCRIPT_BYTES or _REFUSED_WORDS.search(isql_statements.strip_comments(text)):
        return False
    schema_work = False
    for body, _ in isql_statements.split(text):
        words = tuple(isql_statements.words(body, 4))
        if words[:1] in _REFUSED_STATEMENTS or words[:2] in _REFUSED_STATEMENTS or words == ("CREATE", "OR", "ALTER", "USER"):
            return False
        schema_work = schema_work or bool(_SCHEMA_WORK.match(isql_statements.strip_comments(body)))
    return schema_work


def runs_alike_twice(factory, name, path, charset):
    """isql-fb runs the script without an error into two fresh databases, which
    then hold the same schema and data."""
    states = []
    for round_ in range(2):
        database = factory.fresh("%s_%d" % (name, round_), charset)
        try:
            status, out, err = firebird_state.isql(["-i", path, firebird_state.connection(database)])
            if status != 0 or err.strip():
                return False
            schema = firebird_state.schema(database)
            states.append((schema, firebird_state.data(database, schema)))
        except RuntimeError:
            return False
        finally:
            os.remove(database)
    return states[0] == states[1]


def git_show(git_dir, *arguments):
    return subprocess.run(["git", "--git-dir", git_dir] + list(arguments), check=True, capture_output=True).stdout


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("git_dir")
    parser.add_argument("corpus_dir")
    arguments = parser.parse_args()

    commit = git_show(arguments.git_dir, "rev-parse", "HEAD").decode().strip()
    files = git_show(arguments.git_dir, "ls-tree", "-r", "--name-only", commit, "tests/functional").decode().split("\n")
    candidates, seen = [], set()
    for path in sorted(f for f in files if f.endswith(".py") and os.path.basename(f).startswith("test_")):
        try:
            tests = read_test(git_show(arguments.git_dir, "show", commit + ":" + path).decode())
        except (SyntaxError, UnicodeDecodeError):
            continue
        for action, options, init, script in tests:
            if options.get("sql_dialect", 3) != 3:
                continue
            text = compose(init, script)
            if acceptable(text) and text not in seen:
                seen.add(text)
                # The second and later scripts of one test action are numbered.
                index = sum(1 for c in candidates if c[1:3] == (path, action))
                candidates.append((index, path, action, options.get("charset") or "NONE", text))

    os.makedirs(arguments.corpus_dir, exist_ok=True)
    work = tempfile.mkdtemp(prefix="harvest-")
    factory = firebird_state.DatabaseFactory(work)

    def check(candidate):
        index, path, action, charset, text = candidate
        name = re.sub(r"[^a-z0-9]+", "_", path[len("tests/functional/"):-len(".py")].lower())
        if action != "act":
            name += "_" + action
        name += "_%d" % index if index else ""
        header = "-- source: FirebirdSQL/firebird-qa %s @ %s\n-- charset: %s\n" % (path, commit, charset.upper())
        script_path = os.path.join(work, name + ".sql")
        with open(script_path, "w", encoding="utf-8", newline="") as out:
            out.write(header + text)
        return name, script_path if runs_alike_twice(factory, name, script_path, charset) else None

    kept = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        for name, script_path in pool.map(check, candidates):
            if script_path is None:
                continue
            os.replace(script_path, os.path.join(arguments.corpus_dir, name + ".sql"))
            kept += 1
    shutil.rmtree(work)
    print("%d candidates, %d kept" % (len(candidates), kept))


if __name__ == "__main__":
    main()
