#!/usr/bin/env bash
# Builds the Debian package from the built tree, unpacks it into a scratch root
# and checks what it holds, what it depends on, that the installed programs
# answer --version, and that its desktop files give *.qvr to the updater.
#   deb_package_test.sh BUILD/CPackConfig.cmake VERSION
set -euo pipefail
config=$1 version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$config" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$scratch"/out/*.deb)

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libcurl4 libpugixml1v5 libstdc++6 libfbclient2 p7zip-full; do
  grep -q "$needed" <<<"$depends" || fail "no dependency on $needed"
done
if grep -Eq -- '-dev\b|cmake|ninja|libgtest|libbenchmark|firebird3.0-server' <<<"$depends"; then
  fail "a build-time package among the dependencies"
fi

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/vantrel ./usr/bin/vantrel_cipher ./usr/bin/vantrel_pack ./usr/bin/vantrel_script \
            ./usr/share/applications/vantrel.desktop \
            ./usr/share/mime/packages/vantrel-package.xml ./usr/share/doc/vantrel/README.md; do
  grep -qx -- "$file" <<<"$contents" || fail "$file missing from the package"
done
if grep -Eq '\.a$|/include/|unit_|e2e_|integration_|bench' <<<"$contents"; then
  fail "build or test files in the package"
fi

root=$scratch/root
dpkg -x "$deb" "$root"
for program in "$root"/usr/bin/*; do
  name=$(basename "$program")
  answer=$("$program" --version | head -n 1)
  [ "$answer" = "$name $version" ] || fail "$name --version said '$answer'"
done

# The shipped entry is valid, and with the package's folders as the system's
# data, *.qvr is the package type and opens with the updater.
desktop-file-validate "$root/usr/share/applications/vantrel.desktop" || fail "desktop entry not valid"
update-mime-database "$root/usr/share/mime" >/dev/null 2>&1
update-desktop-database "$root/usr/share/applications"
touch "$scratch/demo.qvr"
export XDG_DATA_DIRS="$root/usr/share:/usr/share" XDG_DATA_HOME="$scratch/home/data" XDG_CONFIG_HOME="$scratch/home/config"
type=$(xdg-mime query filetype "$scratch/demo.qvr")
[ "$type" = "application/x-vantrel-package" ] || fail "*.qvr is '$type'"
default=$(xdg-mime query default application/x-vantrel-package)
[ "$default" = "vantrel.desktop" ] || fail "the default application is '$default'"
echo "PASS"
