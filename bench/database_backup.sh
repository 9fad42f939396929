#!/usr/bin/env bash
# The safety net around a company database's update, timed beside `cp` of the
# database file; medians of ROUNDS rounds (default 3), on one 1 GiB database:
#   1. the copy as the database update takes it (the database to itself, the file
#      copied under BEGIN BACKUP) and the restore from it (a staged file renamed
#      over the database once the server closed it), against `cp` of the file
#      followed by `sync` (aim: the copy at most 1.5 times cp);
#   2. the updater on a package of one statement over that database, with the
#      safety net's copy on against off: the time the copy adds to a whole run.
#   bench/database_backup.sh [ROUNDS] [BUILD_DIR]
# BIG_MIB changes the size (1024) for a quick try.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-3}
build=${2:-build}
bash scripts/build "$build" -- vantrel vantrel_cipher vantrel_bench_copy >/dev/null
bash scripts/start-firebird >/dev/null
source scripts/lib/installation.sh

# On the disk, not in a memory file system: the copies write what a user's would.
work=$(mktemp -d /var/tmp/vantrel-database-backup.XXXXXX)
cleanup() {
  drop_installation "$work/installation"
  rm -rf "$work"
}
trap cleanup EXIT

lay_out_installation "$work/installation" "$build"
fbclient=$installation_server/libfbclient.so
big=$installation_data/company.fdb

# make_database FILE MIB: a database of about MIB MiB of rows.
make_database() {
  local rows=$(($2 * 1024 / 8))
  printf '%s\n' "create database '127.0.0.1:$1' page_size 16384 default character set WIN1251;" \
    "create table ROWS_OF_DATA (ID integer, PAYLOAD varchar(8000));" "commit;" \
    "set term ^;" \
    "execute block as declare i integer = 0; begin while (i < $rows) do begin" \
    "  insert into ROWS_OF_DATA values (:i, rpad('', 7900, uuid_to_char(gen_uuid()))); i = i + 1; end end^" \
    "set term ;^" "commit;" | installation_isql
}
big_mib=${BIG_MIB:-1024}
echo "making a database of $big_mib MiB" >&2
make_database "$big" "$big_mib"
echo "database size: $(stat -c %s "$big") bytes" >&2

# measure NAME COMMAND...: one run, started with the earlier runs' writes on the
# disk; appends its microseconds to $work/NAME.
measure() {
  local name=$1 start end
  shift
  sync
  start=$(date +%s%N)
  if ! "$@" >"$work/output" 2>&1; then
    echo "$name failed:" >&2
    cat "$work/output" >&2
    exit 1
  fi
  end=$(date +%s%N)
  echo $(((end - start) / 1000)) >>"$work/$name"
}

mkdir -p "$work/copies"
package_dir=$work/package
mkdir -p "$package_dir"
printf '%s' '<?xml version="1.0" encoding="windows-1251"?>' \
  "<update><vendor><name>Bench</name><email>b@example</email><key>$installation_format_key</key></vendor>" \
  "<product><subid>2</subid><version>1.1.0.0</version></product></update>" >"$package_dir/UPDATE.XML"
printf 'update ROWS_OF_DATA set ID = ID where ID = 0\r\n' >"$package_dir/BEFORESQL.TXT"
package=$work/package.qvr
(cd "$package_dir" && 7z a -t7z -mx=1 -mhe=on -p"$installation_package_password" "$package" UPDATE.XML BEFORESQL.TXT >/dev/null)

settings=$installation_program/vantrel.conf
set_backup() { sed -i '/^DatabaseBackup=/d' "$settings" && echo "DatabaseBackup=$1" >>"$settings"; }
reset_version() {
  echo "update GETBASEYEARSDIRECTORY set VER1 = '1.0.0.0'; commit;" | installation_isql "127.0.0.1:$installation_data/system.fdb"
}

for round in $(seq "$rounds"); do
  echo "round $round of $rounds" >&2
  measure cp bash -c 'cp "$1" "$2" && sync' _ "$big" "$work/copies/big.copy"
  rm -f "$work/copies/big.copy"
  sync
  ISC_PASSWORD=$installation_db_password "$build/bench/vantrel_bench_copy" "$fbclient" "127.0.0.1:$big" \
    "$work/copies" >>"$work/copy"
  for mode in on off; do
    set_backup "$mode"
    reset_version
    measure "run_$mode" "${installation_updater[@]}" "$package"
    grep -q 'Актуализирането завърши успешно' "$work/output" || { cat "$work/output" >&2; exit 1; }
  done
done

# median FILE COLUMN: the median of a column of FILE.
median() { cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
seconds() { awk -v us="$1" 'BEGIN { printf "%.3f", us / 1e6 }'; }
cp_us=$(median "$work/cp" 1)
backup_us=$(median "$work/copy" 1)
restore_us=$(median "$work/copy" 2)
on_us=$(median "$work/run_on" 1)
off_us=$(median "$work/run_off" 1)
echo "Medians of $rounds rounds."
printf '%-44s %8s %7s\n' case seconds "/ cp"
printf '%-44s %8s\n' "cp + sync of the $big_mib MiB database" "$(seconds "$cp_us")"
printf '%-44s %8s %7s\n' "copy (file under BEGIN BACKUP)" "$(seconds "$backup_us")" \
  "$(awk -v a="$backup_us" -v b="$cp_us" 'BEGIN { printf "%.2f", a / b }')"
printf '%-44s %8s %7s\n' "restore (staged file, shutdown, rename)" "$(seconds "$restore_us")" \
  "$(awk -v a="$restore_us" -v b="$cp_us" 'BEGIN { printf "%.2f", a / b }')"
printf '%-44s %8s\n' "whole run, $big_mib MiB database, copy on" "$(seconds "$on_us")"
printf '%-44s %8s\n' "whole run, $big_mib MiB database, copy off" "$(seconds "$off_us")"
printf '%-44s %8s\n' "added by the copy" "$(seconds $((on_us - off_us)))"
