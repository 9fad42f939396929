#!/usr/bin/env bash
# Whole runs timed from outside, as a user waits for them, each beside the tool a
# user would use instead, side by side in every round; medians of ROUNDS rounds
# (default 5) and the peak memory (largest resident set) of each:
#   1. the updater on a package with one 200 MiB module executable (Tillora.exe,
#      which goes into the installation and the update folder) named on the
#      command line, against `7z x` of the same package to disk;
#   2. the same package downloaded from loopback HTTP by the updater (the
#      catalogue beside it names the package's address), against `curl -o FILE`
#      followed by `7z x FILE`;
#   3. the download client alone, 256 MiB from loopback into memory, against
#      `curl -o /dev/null`;
#   4. the updater on the same executable in a package that vantrel_pack signed,
#      with the installation trusting the key (signature, manifest and SHA-256
#      of every member checked), against the same package made unsigned and
#      run without keys.
# Aims: 1. at most 1.5 times 7z; 2. at most 1.2 times curl and 7z; 3. at most 1.1
# times curl; 4. at most 1.05 times the unsigned run; peak memory at most the
# package (or body) plus 16 MiB.
#   bench/whole_run.sh [ROUNDS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
build=${2:-build}
bash scripts/build "$build" -- vantrel vantrel_cipher vantrel_pack vantrel_bench_serve vantrel_bench_fetch >/dev/null
bash scripts/start-firebird >/dev/null
source scripts/lib/installation.sh

# On the disk, not in a memory file system: the runs write what a user's would.
work=$(mktemp -d /var/tmp/vantrel-whole-run.XXXXXX)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  drop_installation "$work/installation"
  rm -rf "$work"
}
trap cleanup EXIT

lay_out_installation "$work/installation" "$build"
mkdir -p "$work/served" "$work/staging"
package=$work/served/package.qvr
head -c 200M /dev/urandom >"$work/staging/Tillora.exe"
head -c 256M /dev/urandom >"$work/served/body.bin"

# catalogue ADDRESS: one product of module 2 at 1.1.0.0, which the company database needs.
catalogue() {
  printf '%s' '<?xml version="1.0" encoding="windows-1251"?>' \
    "<update><vendor><name>Bench</name><email>b@example</email><key>$installation_format_key</key></vendor>" \
    "<product><subid>2</subid><version>1.1.0.0</version><info-url>$1</info-url></product></update>"
}
catalogue "$package" >"$work/staging/UPDATE.XML"
# The package password is made up for this run and gone with it.
(cd "$work/staging" && 7z a -t7z -mx=1 -mhe=on -p"$installation_package_password" "$package" UPDATE.XML Tillora.exe >/dev/null)

# pack PACKAGE [OPTION]...: Tillora.exe in a package of vantrel_pack's, whose
# catalogue names the package itself.
pack() {
  local made=$1
  shift
  "$build/tools/vantrel_pack" --config "$installation_program/vantrel.conf" --format-key 1.0.0.0 --subid 2 \
    --product-version 1.1.0.0 --info-url "$made" "$@" "$made" "$work/staging/Tillora.exe" >/dev/null
}
public_key=$("$build/tools/vantrel_pack" --keygen "$work/signing.key")
signed=$work/signed.qvr
unsigned=$work/unsigned.qvr
pack "$signed" --sign "$work/signing.key"
pack "$unsigned"
rm -rf "$work/staging"

"$build/bench/vantrel_bench_serve" "$work/served" >"$work/port" &
server_pid=$!
while [ ! -s "$work/port" ]; do sleep 0.05; done
base_url=http://127.0.0.1:$(cat "$work/port")
catalogue "$base_url/package.qvr" >"$installation_program/UPDATE.XML"

# The installation as it was before each updater run: the old executable, no
# update folder, no DeleteFiles entry.
reset_installation() {
  rm -rf "$installation_server/update" "$installation_server/Tillora.tmp" "$work/out"
  printf 'installed Tillora 1.0.0.0\n' >"$installation_server/Tillora.exe"
  printf '[Database]\r\nPath=data/system.fdb\r\n' >"$installation_server/Halvard.ini"
}

# trust KEY: the installation's TrustedPackageKeys (none when empty).
trust() {
  sed -i '/^TrustedPackageKeys=/d' "$installation_program/vantrel.conf"
  [ -z "$1" ] || echo "TrustedPackageKeys=$1" >>"$installation_program/vantrel.conf"
}

# measure NAME COMMAND...: one run of COMMAND, started with the earlier runs'
# writes on the disk; appends "microseconds peak_KiB" to $work/NAME.
measure() {
  local name=$1 start end
  shift
  sync
  start=$(date +%s%N)
  if ! /usr/bin/time -f %M -o "$work/peak" "$@" >"$work/output" 2>&1; then
    echo "$name failed:" >&2
    cat "$work/output" >&2
    exit 1
  fi
  end=$(date +%s%N)
  echo "$(((end - start) / 1000)) $(tail -1 "$work/peak")" >>"$work/$name"
}

seven_zip=(7z x -p"$installation_package_password" -bd -y)
for round in $(seq "$rounds"); do
  echo "round $round of $rounds" >&2
  reset_installation
  measure updater_local "${installation_updater[@]}" "$package"
  grep -q 'Актуализирането завърши успешно' "$work/output" || { cat "$work/output" >&2; exit 1; }
  cmp -s "$work/installation/server/Tillora.exe" "$work/installation/server/update/Tillora.exe"
  reset_installation
  measure 7z_x "${seven_zip[@]}" -o"$work/out" "$package"
  reset_installation
  measure updater_http "${installation_updater[@]}"
  grep -q 'Актуализирането завърши успешно' "$work/output" || { cat "$work/output" >&2; exit 1; }
  reset_installation
  measure curl_7z_x bash -c 'curl -s -o "$1/download.qvr" "$2" && shift 2 && "$@"' _ "$work" "$base_url/package.qvr" \
    "${seven_zip[@]}" -o"$work/out" "$work/download.qvr"
  rm -f "$work/download.qvr"
  reset_installation
  trust "$public_key"
  measure updater_signed "${installation_updater[@]}" "$signed"
  grep -q 'Актуализирането завърши успешно' "$work/output" || { cat "$work/output" >&2; exit 1; }
  reset_installation
  trust ""
  measure updater_unsigned "${installation_updater[@]}" "$unsigned"
  grep -q 'Актуализирането завърши успешно' "$work/output" || { cat "$work/output" >&2; exit 1; }
  measure client "$build/bench/vantrel_bench_fetch" "$base_url/body.bin"
  measure curl_null curl -s -o /dev/null "$base_url/body.bin"
done

# median NAME COLUMN: the median of a column of $work/NAME.
median() { cut -d' ' -f"$2" "$work/$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
seconds() { awk -v us="$(median "$1" 1)" 'BEGIN { printf "%.3f", us / 1e6 }'; }
mib() { awk -v kib="$(median "$1" 2)" 'BEGIN { printf "%.0f", kib / 1024 }'; }
ratio() { awk -v a="$(median "$1" 1)" -v b="$(median "$2" 1)" 'BEGIN { printf "%.2f", a / b }'; }

package_mib=$(($(stat -c %s "$package") / 1048576))
echo "Medians of $rounds rounds; package $package_mib MiB, body 256 MiB."
printf '%-42s %8s %9s %12s %7s\n' case seconds peak_MiB reference ratio
printf '%-42s %8s %9s %12s %7s\n' "1. updater, package on the command line" "$(seconds updater_local)" \
  "$(mib updater_local)" "7z x" "$(ratio updater_local 7z_x)"
printf '%-42s %8s %9s\n' "   7z x" "$(seconds 7z_x)" "$(mib 7z_x)"
printf '%-42s %8s %9s %12s %7s\n' "2. updater, package over HTTP" "$(seconds updater_http)" \
  "$(mib updater_http)" "curl + 7z x" "$(ratio updater_http curl_7z_x)"
printf '%-42s %8s %9s\n' "   curl -o FILE, 7z x" "$(seconds curl_7z_x)" "$(mib curl_7z_x)"
printf '%-42s %8s %9s %12s %7s\n' "3. download client, 256 MiB" "$(seconds client)" "$(mib client)" \
  "curl" "$(ratio client curl_null)"
printf '%-42s %8s %9s\n' "   curl -o /dev/null" "$(seconds curl_null)" "$(mib curl_null)"
printf '%-42s %8s %9s %12s %7s\n' "4. updater, signed package, key trusted" "$(seconds updater_signed)" \
  "$(mib updater_signed)" "unsigned" "$(ratio updater_signed updater_unsigned)"
printf '%-42s %8s %9s\n' "   updater, unsigned package, no keys" "$(seconds updater_unsigned)" \
  "$(mib updater_unsigned)"
