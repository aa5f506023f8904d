#!/usr/bin/env bash
# Checks a Debian package of Tarnby as a user's system gets it: lintian finds no error in it;
# apt-get installs it; the installed program answers --version and --totals and speaks German
# under de_DE; a saved log has Tarnby's file type; the desktop entry and the software centre's
# metadata pass their validators. Then the package is purged, and the machine's packages are
# as they were before.
#
#   scripts/check-package.sh build/package/package/tarnby_1.0.0_amd64.deb
#
# Installing needs root or sudo; without either the check is skipped, and says so.
set -euo pipefail
cd "$(dirname "$0")/.."

deb=$(realpath "$1")
sample=$(realpath tests/packaging/week.dat)

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif sudo -n true 2>/dev/null; then
  SUDO=(sudo -n)
else
  echo "SKIPPED: installing the package needs root or sudo without a password, and this user has neither"
  exit 0
fi

if dpkg-query -W -f='${Status}' tarnby 2>/dev/null | grep -q "install ok installed"; then
  echo "FAIL: a tarnby package is installed already; the check would replace it."
  echo "      Remove it first: sudo apt-get remove tarnby"
  exit 1
fi

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

echo "--- lintian"
lintian --fail-on error --display-info "$deb" || fail "lintian reports errors"

version=$(dpkg-deb --field "$deb" Version)
packages_before=$(dpkg-query -W -f='${Package} ${Version}\n' | sort)
home=$(mktemp -d)
# However the checks end, the package goes.
remove() {
  if dpkg-query -W -f='${Status}' tarnby 2>/dev/null | grep -q "install ok installed"; then
    "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q tarnby >/dev/null 2>&1 || true
  fi
  rm -rf "$home"
}
trap remove EXIT

echo "--- apt-get install $deb"
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -q --no-install-recommends "$deb" >"$home/apt.log" 2>&1 ||
  { cat "$home/apt.log"; fail "apt-get install failed"; exit 1; }

# The program as a user runs it, with settings, data and file types of a user of its own.
as_user() {
  env -u LANGUAGE -u XDG_CURRENT_DESKTOP -u DISPLAY -u WAYLAND_DISPLAY \
    HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    XDG_CACHE_HOME="$home/cache" "$@"
}

echo "--- the installed program"
[ "$(command -v tarnby)" = /usr/bin/tarnby ] || fail "tarnby is not /usr/bin/tarnby on the PATH"
answer=$(as_user LC_ALL=C.UTF-8 /usr/bin/tarnby --version) || fail "tarnby --version failed"
[ "$answer" = "Tarnby $version" ] || fail "tarnby --version says '$answer', the package is $version"
totals=$(as_user LC_ALL=en_GB.UTF-8 /usr/bin/tarnby --totals "$sample") || fail "--totals failed"
[ "$totals" = $'02:00:30\t£57.83' ] || fail "tarnby --totals gives '$totals'"
german=$(as_user LC_ALL=de_DE.UTF-8 /usr/bin/tarnby --totals "$home/missing.dat" 2>&1) &&
  fail "--totals of a missing log succeeded"
case "$german" in
  *"kann nicht geöffnet werden"*) ;;
  *) fail "under de_DE the message is not German: '$german'" ;;
esac

echo "--- the desktop: file type, entry, metadata, manual"
cp "$sample" "$home/saved.dat"
type=$(as_user xdg-mime query filetype "$home/saved.dat") || fail "xdg-mime failed"
[ "$type" = application/x-tarnby-data ] || fail "xdg-mime sees a saved log as '$type'"
entry=/usr/share/applications/tarnby.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
grep -qx 'Exec=tarnby %f' "$entry" || fail "the installed entry does not start tarnby with the file"
handler=$(as_user xdg-mime query default application/x-tarnby-data) || true
[ "$handler" = tarnby.desktop ] || fail "Tarnby's logs open with '$handler', not tarnby.desktop"
appstreamcli validate --no-net /usr/share/metainfo/com.example.tarnby.metainfo.xml ||
  fail "appstreamcli validate"
[ "$(man -w tarnby 2>/dev/null)" = /usr/share/man/man1/tarnby.1.gz ] || fail "man tarnby finds no page"

echo "--- apt-get purge tarnby"
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q tarnby >"$home/apt.log" 2>&1 ||
  { cat "$home/apt.log"; fail "apt-get purge failed"; }
[ "$(dpkg-query -W -f='${Package} ${Version}\n' | sort)" = "$packages_before" ] ||
  fail "the machine's packages differ from before the install"
[ ! -e /usr/bin/tarnby ] || fail "/usr/bin/tarnby is left after the purge"

if [ "$failures" -gt 0 ]; then
  echo "$failures checks of the package failed"
  exit 1
fi
echo "the package $(basename "$deb"): all checks passed"
