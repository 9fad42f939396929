#!/usr/bin/env bash
# `vantrel_script --compare` of two generated schemas (bench/make_compare_schemas.py)
# of 5,000 to 20,000 objects that differ in one unit in ten, as a vendor runs it:
# whole runs of the built tool. For each size: the median time and peak memory of
# RUNS runs, and beside them `--check` of both scripts (parsing alone, the floor a
# comparison has to pay), so growth and overhead read in one table.
#   bench/script_compare.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
bash scripts/build "$build" -- vantrel_script
tool=$build/tools/vantrel_script
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-8s %8s %10s %10s %10s %9s\n' units objects compare_s peak_MiB check_s ratio
for units in 625 1250 2500; do
  python3 bench/make_compare_schemas.py "$units" "$work/old.sql" "$work/new.sql"
  : >"$work/times" && : >"$work/peaks" && : >"$work/checks"
  for _ in $(seq "$runs"); do
    /usr/bin/time -f '%e %M' -o "$work/one" "$tool" --compare --allow-drop "$work/old.sql" "$work/new.sql" >"$work/out.sql"
    read -r seconds peak <"$work/one"
    echo "$seconds" >>"$work/times"
    echo "$peak" >>"$work/peaks"
    /usr/bin/time -f '%e' -o "$work/one" sh -c "'$tool' --check -q '$work/old.sql' && '$tool' --check -q '$work/new.sql'" >/dev/null
    cat "$work/one" >>"$work/checks"
  done
  awk -v u="$units" -v t="$(median <"$work/times")" -v p="$(median <"$work/peaks")" -v c="$(median <"$work/checks")" 'BEGIN {
    printf "%-8d %8d %10.2f %10.1f %10.2f %9.2f\n", u, u * 8, t, p / 1024, c, (c > 0 ? t / c : 0) }'
done
