#!/usr/bin/env bash
# `vantrel_script --check -q` on generated Firebird scripts of 2, 20 and 200 MiB
# (bench/make_check_script.py), as a vendor runs it: whole runs of the built
# tool. For each size: the median time of RUNS runs and MiB/s, the median peak
# memory against the script's size, and beside it the time of `wc -l` reading
# the same file once (the floor any check of the file has to pay). Instructions
# per script byte are counted with callgrind on the 2 and 20 MiB scripts.
#   bench/script_check.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
bash scripts/build "$build" -- vantrel_script
tool=$build/tools/vantrel_script
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-6s %12s %9s %9s %12s %11s %9s\n' size bytes seconds MiB/s peak_MiB peak/script wc_-l_s
for size in 2 20 200; do
  script=$work/check-$size.sql
  python3 bench/make_check_script.py "$size" "$script"
  bytes=$(stat -c %s "$script")
  : >"$work/times" && : >"$work/peaks" && : >"$work/wc"
  for _ in $(seq "$runs"); do
    /usr/bin/time -f '%e %M' -o "$work/one" "$tool" --check -q "$script" >/dev/null
    read -r seconds peak <"$work/one"
    echo "$seconds" >>"$work/times"
    echo "$peak" >>"$work/peaks"
    /usr/bin/time -f '%e' -o "$work/one" wc -l "$script" >/dev/null
    cat "$work/one" >>"$work/wc"
  done
  seconds=$(median <"$work/times")
  peak=$(median <"$work/peaks")
  awk -v s="$size" -v b="$bytes" -v t="$seconds" -v p="$peak" -v w="$(median <"$work/wc")" 'BEGIN {
    printf "%-6s %12d %9.2f %9.1f %12.1f %11.2f %9.2f\n", s " MiB", b, t, (t > 0 ? b / 1048576 / t : 0),
      p / 1024, p * 1024 / b, w }'
done

echo
printf '%-6s %14s %12s\n' size instructions per_byte
for size in 2 20; do
  script=$work/check-$size.sql
  bytes=$(stat -c %s "$script")
  instructions=$(valgrind --tool=callgrind --callgrind-out-file="$work/callgrind" "$tool" --check -q "$script" 2>&1 |
    awk '/Collected/ { print $NF }')
  awk -v s="$size" -v i="$instructions" -v b="$bytes" 'BEGIN { printf "%-6s %14d %12.1f\n", s " MiB", i, i / b }'
done
