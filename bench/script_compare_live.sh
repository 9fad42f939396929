#!/usr/bin/env bash
# `vantrel_script --compare -d` against a database made by the old one of two
# generated schemas (bench/make_compare_schemas.py, 5,000 and 10,000 objects), as
# a vendor diffs a customer's database, beside what the vendor would run instead
# to see that schema: the server's own extract, `isql-fb -x`. Runs go in pairs,
# the order turned each time; the table shows the median of RUNS pairs, the ratio
# of the medians and the tool's peak memory.
#   bench/script_compare_live.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
source bench/script_tool_setup.sh
db="$work/old.fdb"
drop() { echo 'drop database;' | isql-fb -q "127.0.0.1:$db" >/dev/null 2>&1 || true; }
trap 'drop; rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
timed() {
  /usr/bin/time -f '%e %M' -o "$work/one" "$@" >/dev/null 2>"$work/stderr" || { cat "$work/stderr" >&2; return 1; }
  cat "$work/one"
}

printf '%-8s %8s %10s %10s %7s %10s\n' units objects compare_s isql_x_s ratio peak_MiB
for units in 625 1250; do
  python3 bench/make_compare_schemas.py "$units" "$work/old.sql" "$work/new.sql"
  drop
  echo "create database '127.0.0.1:$db';" | isql-fb -q >/dev/null
  isql-fb -q "127.0.0.1:$db" -i "$work/old.sql" >/dev/null
  : >"$work/ours" && : >"$work/theirs" && : >"$work/peaks"
  for i in $(seq "$runs"); do
    if ((i % 2)); then
      timed "$tool" --compare --allow-drop -d "127.0.0.1:$db" "$work/new.sql" >"$work/pair"
      timed isql-fb -x "127.0.0.1:$db" >>"$work/pair"
    else
      timed isql-fb -x "127.0.0.1:$db" >"$work/pair"
      timed "$tool" --compare --allow-drop -d "127.0.0.1:$db" "$work/new.sql" >>"$work/pair"
      # Keep the tool's line first.
      tac "$work/pair" >"$work/swapped" && mv "$work/swapped" "$work/pair"
    fi
    { read -r seconds peak; echo "$seconds" >>"$work/ours"; echo "$peak" >>"$work/peaks"
      read -r seconds _; echo "$seconds" >>"$work/theirs"; } <"$work/pair"
  done
  awk -v u="$units" -v a="$(median <"$work/ours")" -v b="$(median <"$work/theirs")" -v p="$(median <"$work/peaks")" 'BEGIN {
    printf "%-8d %8d %10.2f %10.2f %7.2f %10.1f\n", u, u * 8, a, b, (b > 0 ? a / b : 0), p / 1024 }'
done
