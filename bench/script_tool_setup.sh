# Sourced by the benchmarks that run vantrel_script against the local server,
# with $build set: builds the tool ($tool), starts the server, makes a work
# folder ($work) and exports the login. The caller removes $work.
bash scripts/build "$build" -- vantrel_script
bash scripts/start-firebird
tool=$PWD/$build/tools/vantrel_script
work=$(mktemp -d)
# The server writes the databases as its own user.
chmod 0777 "$work"
# The tools take the password from the environment, never a command line.
export ISC_USER=SYSDBA ISC_PASSWORD=${VANTREL_TEST_FB_PASSWORD:-masterkey}
