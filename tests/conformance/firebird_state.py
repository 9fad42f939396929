"""What a script leaves in a database, read with the server's own isql-fb: the
schema as isql-fb -x extracts it and the data (every user table's rows, every
generator's value), normalised only where the server itself varies between two
databases built alike. Shared by the conformance runner and the corpus harvester.

Fresh databases are copies of one template per character set and dialect,
created once per work folder with forced writes off: a copy of a database
nobody has used is a fresh database, at a fraction of the cost of creating one.
"""

import os
import re
import shutil
import subprocess
import threading

HOST = "127.0.0.1"
ISQL = "isql-fb"
# Texts pass through both clients in the test files' own encoding.
CONNECTION_CHARSET = "UTF8"
# A run that takes longer than this is stuck (a lock wait, a loop).
TIMEOUT_SECONDS = 60


def client_environment():
    """isql-fb and the script tool read the login from the environment, never
    from a command line."""
    env = dict(os.environ)
    env["ISC_USER"] = "SYSDBA"
    env["ISC_PASSWORD"] = os.environ.get("VANTREL_TEST_FB_PASSWORD", "masterkey")
    return env


def connection(path):
    return HOST + ":" + path


def run(arguments, stdin_bytes=None):
    """Runs a client program; gives (status, stdout bytes, stderr bytes)."""
    try:
        done = subprocess.run(arguments, input=stdin_bytes, capture_output=True,
                              env=client_environment(), timeout=TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        return 124, b"", b"timed out after %d s" % TIMEOUT_SECONDS
    return done.returncode, done.stdout, done.stderr


def isql(arguments, stdin_bytes=None, charset=CONNECTION_CHARSET):
    return run([ISQL, "-q", "-ch", charset] + arguments, stdin_bytes)


class DatabaseFactory:
    """Makes fresh databases in `folder` (which the server, running as another
    user, must be able to write)."""

    def __init__(self, folder):
        self.folder = folder
        os.makedirs(folder, exist_ok=True)
        os.chmod(folder, 0o777)
        self._templates = {}
        self._lock = threading.Lock()

    def _template(self, charset, dialect):
        key = (charset.upper(), dialect)
        with self._lock:
            if key not in self._templates:
                path = os.path.join(self.folder, "template_%s_%d.fdb" % key)
                if os.path.exists(path):
                    os.remove(path)
                create = "SET SQL DIALECT %d;\nCREATE DATABASE '%s' DEFAULT CHARACTER SET %s;\n" % (
                    dialect, connection(path), key[0])
                status, out, err = run([ISQL, "-q"], create.encode())
                if status != 0 or err.strip():
                    raise RuntimeError("cannot create a database: " + (out + err).decode(errors="replace"))
                status, out, err = run(["gfix", "-write", "async", connection(path)])
                if status != 0:
                    raise RuntimeError("gfix failed: " + (out + err).decode(errors="replace"))
                self._templates[key] = path
            return self._templates[key]

    def fresh(self, name, charset="NONE", dialect=3):
        """A new database file `name`.fdb; gives its path."""
        path = os.path.join(self.folder, name + ".fdb")
        shutil.copyfile(self._template(charset, dialect), path)
        os.chmod(path, 0o666)
        return path


# Names the server makes up: constraints and their indices, column domains,
# identity generators; and the versions of the collation library.
_SERVER_NAMES = re.compile(rb"\b(INTEG_|RDB\$PRIMARY|RDB\$FOREIGN|RDB\$INDEX_|RDB\$)[0-9]+\b")
_DATABASE_LINE = re.compile(rb"^/\* CREATE DATABASE '[^']*'", re.M)
_COLLATION_VERSION = re.compile(rb"COLL-VERSION=[0-9.]+")


def normalise_schema(extract):
    extract = _DATABASE_LINE.sub(b"/* CREATE DATABASE '#'", extract)
    extract = _SERVER_NAMES.sub(rb"\1#", extract)
    return _COLLATION_VERSION.sub(b"COLL-VERSION=#", extract)


def extract(path, charset=CONNECTION_CHARSET):
    """isql-fb -x of the database as the server writes it: (status, text, errors)."""
    return isql(["-x", connection(path)], charset=charset)


def schema(path, charset=CONNECTION_CHARSET):
    status, out, err = extract(path, charset)
    if status != 0 or err.strip():
        raise RuntimeError("isql-fb -x failed: " + (out + err).decode(errors="replace"))
    return normalise_schema(out)


_TABLE = re.compile(rb"^CREATE TABLE (\"(?:[^\"]|\"\")+\"|[^ (]+)", re.M)
_GENERATOR = re.compile(rb"^CREATE (?:GENERATOR|SEQUENCE) (\"(?:[^\"]|\"\")+\"|[^ ;]+)", re.M)
# isql-fb's list mode shows a blob by its id, which depends on where the pages went.
_BLOB_ID = re.compile(rb"^(\S+ +)[0-9a-f]+:[0-9a-f]+$", re.M)


def data(path, normalised_schema):
    """The rows of every user table (named in the schema extract) and the value of
    every generator, as a list of text lines: per table its name, then its rows
    sorted (a table's rows have no order)."""
    tables = _TABLE.findall(normalised_schema)
    generators = _GENERATOR.findall(normalised_schema)
    if not tables and not generators:
        return []
    marker = b"=== "
    script = [b"SET LIST ON;", b"SET BLOB ALL;", b"SET COUNT OFF;"]
    for table in tables:
        script.append(b"SELECT '%s' AS \"%s\" FROM RDB$DATABASE;" % (table.replace(b"'", b"''"), marker.strip()))
        script.append(b"SELECT * FROM %s;" % table)
    for generator in generators:
        script.append(b"SELECT '%s' AS \"%s\" FROM RDB$DATABASE;" % (generator.replace(b"'", b"''"), marker.strip()))
        script.append(b"SELECT GEN_ID(%s, 0) AS VAL FROM RDB$DATABASE;" % generator)
    status, out, err = isql([connection(path)], b"\n".join(script) + b"\n")
    if status != 0 or err.strip():
        raise RuntimeError("reading the data failed: " + (out + err).decode(errors="replace"))
    out = _BLOB_ID.sub(rb"\1<blob>", out)
    lines = []
    for section in re.split(rb"^=== +", out, flags=re.M)[1:]:
        name, _, rows = section.partition(b"\n")
        records = sorted(record.strip(b"\n") for record in re.split(rb"\n\s*\n", rows) if record.strip())
        lines.append(b"[" + name.strip() + b"]")
        lines.extend(records)
    return lines


def first_difference(expected, actual, context=2):
    """The first line where two texts differ, with a little context, or None."""
    a = expected.split(b"\n") if isinstance(expected, bytes) else expected
    b = actual.split(b"\n") if isinstance(actual, bytes) else actual
    for i in range(max(len(a), len(b))):
        left = a[i] if i < len(a) else b"<end>"
        right = b[i] if i < len(b) else b"<end>"
        if left != right:
            before = b" | ".join(a[max(0, i - context):i])
            return "after [%s]: isql-fb has [%s], got [%s]" % (
                before.decode(errors="replace")[-160:], left.decode(errors="replace")[:200],
                right.decode(errors="replace")[:200])
    return None
