# Sourced by scripts/demo and bench/whole_run.sh. Lays out an installation of the
# suite on the local Firebird server, with the built updater beside it:
#   ROOT/registry.reg     the registry store: InstallPath0 = the server's folder
#   ROOT/server/          the application server's folder: a stand-in Halvard.exe
#                         that writes its calls to ROOT/server-calls.txt,
#                         Halvard.ini, libfbclient.so and 7z.so linked to the system's
#   ROOT/server/data/     system.fdb, whose GETBASEYEARSDIRECTORY lists one company
#                         database of module 2 at 1.0.0.0: data/company.fdb
#   ROOT/program/         the updater with its settings file vantrel.conf: a cipher
#                         key and package password made up anew, never printed
# Needs the build folder's vantrel and vantrel_cipher. After lay_out_installation:
#   $installation_server, $installation_data, $installation_program,
#   $installation_package_password, $installation_format_key (the catalogue key,
#   enciphered), $installation_updater (an array: the command that starts the
#   updater with the console host); run_updater ARGS... runs it in ROOT.

installation_db_password=${VANTREL_TEST_FB_PASSWORD:-masterkey}

# The password goes through isql's environment: a command line is public.
installation_isql() { ISC_USER=SYSDBA ISC_PASSWORD="$installation_db_password" isql-fb -q "$@"; }

# Databases of an earlier installation under $1 go first, through the server that holds them.
drop_installation() {
  local db
  [ -n "$1" ] || return 1
  for db in "$1"/server/data/*.fdb; do
    [ -e "$db" ] && echo 'drop database;' | installation_isql "127.0.0.1:$db" >/dev/null 2>&1 || true
  done
  rm -rf "$1"
}

# lay_out_installation ROOT BUILD_DIR
lay_out_installation() {
  local root=$1 build=$2
  [ -n "$root" ] && [ -n "$build" ] || return 1
  installation_root=$root
  installation_server=$root/server
  installation_data=$installation_server/data
  installation_program=$root/program
  local fbclient
  fbclient=$(ldconfig -p | awk '/libfbclient\.so\.2 .*x86-64/ { print $NF; exit }')
  drop_installation "$root"
  mkdir -p "$installation_data" "$installation_program"
  # The database server runs as its own user and writes the databases here.
  chmod 0777 "$installation_data"

  printf '#!/bin/sh\necho "$(date +%%T) Halvard.exe $*" >> '"'%s'"'\n' "$root/server-calls.txt" \
    >"$installation_server/Halvard.exe"
  chmod +x "$installation_server/Halvard.exe"
  ln -s "$fbclient" "$installation_server/libfbclient.so"
  ln -s /usr/lib/p7zip/7z.so "$installation_server/7z.so"
  printf '[Database]\r\nPath=data/system.fdb\r\n' >"$installation_server/Halvard.ini"

  printf 'Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quill Mark]\n"InstallPath0"="%s/"\n' \
    "$installation_server" >"$root/registry.reg"

  printf '%s\n' \
    "create database '127.0.0.1:$installation_data/system.fdb' default character set WIN1251;" \
    "create table GETBASEYEARSDIRECTORY (EXIST integer, MODULETYPE integer, VER1 varchar(20), DIRECTORY varchar(255));" \
    "insert into GETBASEYEARSDIRECTORY values (1, 2, '1.0.0.0', '127.0.0.1:$installation_data/company.fdb');" \
    "commit;" | installation_isql

  cp "$build/src/vantrel" "$installation_program/vantrel"
  local cipher_key
  cipher_key=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n' | tr a-f A-F)
  installation_package_password=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
  printf '%s\n' "[Settings]" "AdministratorPassword=$installation_db_password" \
    "CatalogueEndpoint=http://127.0.0.1:9/update/getupdate.php" \
    "LogEndpoint=http://127.0.0.1:9/update/logging.php" "CipherKey=$cipher_key" \
    >"$installation_program/vantrel.conf"
  # Enciphered texts are read from standard input, so they never reach the process list.
  local cipher=("$build/tools/vantrel_cipher" encipher --config "$installation_program/vantrel.conf")
  echo "PackagePasswordText=$("${cipher[@]}" <<<"$installation_package_password")" >>"$installation_program/vantrel.conf"
  installation_format_key=$("${cipher[@]}" <<<"1.0.0.0")
  installation_updater=(env VANTREL_UI="${VANTREL_UI:-console}" VANTREL_REGISTRY="$root/registry.reg"
    VANTREL_CONFIG="$installation_program/vantrel.conf" "$installation_program/vantrel")
}

# run_updater ARGS...: the installation's updater, started in its root folder.
run_updater() { (cd "$installation_root" && "${installation_updater[@]}" "$@"); }
