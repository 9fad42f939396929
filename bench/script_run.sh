#!/usr/bin/env bash
# The same generated script run by `vantrel_script` and by `isql-fb -i`, each into
# a fresh database of its own on the local server, with forced writes off on
# both: a schema part (OBJECTS tables, indexes, procedures and triggers, each
# committed at once as isql's AUTODDL does) and a data part (ROWS INSERT lines in
# one transaction). Runs go in pairs, the order turned each time; the table
# shows the median of RUNS pairs for each tool and the ratio of the medians.
#   bench/script_run.sh [BUILD_DIR] [RUNS] [OBJECTS] [ROWS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
objects=${3:-2000}
rows=${4:-50000}
source bench/script_tool_setup.sh
drop() { echo 'drop database;' | isql-fb -q "127.0.0.1:$1" >/dev/null 2>&1 || true; }
trap 'for db in "$work"/*.fdb; do [ -e "$db" ] && drop "$db"; done; rm -rf "$work"' EXIT

fresh() {
  drop "$1"
  echo "create database '127.0.0.1:$1';" | isql-fb -q >/dev/null
  gfix -write async "127.0.0.1:$1"
}
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>"$work/stderr" || { cat "$work/stderr" >&2; return 1; }
  [ -s "$work/stderr" ] && { cat "$work/stderr" >&2; return 1; }
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

python3 bench/make_run_script.py schema "$objects" "$work/schema.sql"
python3 bench/make_run_script.py data "$rows" "$work/data.sql"

printf '%-8s %8s %12s %9s %7s\n' part runs vantrel_s isql_s ratio
for part in schema data; do
  : >"$work/ours" && : >"$work/isql"
  for i in $(seq "$runs"); do
    fresh "$work/ours.fdb"
    fresh "$work/isql.fdb"
    ours() { seconds "$tool" -q -d "127.0.0.1:$work/ours.fdb" "$work/$part.sql" >>"$work/ours"; }
    theirs() { seconds isql-fb -q -i "$work/$part.sql" "127.0.0.1:$work/isql.fdb" >>"$work/isql"; }
    if [ $((i % 2)) -eq 1 ]; then ours; theirs; else theirs; ours; fi
  done
  awk -v p="$part" -v n="$runs" -v a="$(median <"$work/ours")" -v b="$(median <"$work/isql")" \
    'BEGIN { printf "%-8s %8d %12.2f %9.2f %7.2f\n", p, n, a, b, a / b }'
done
