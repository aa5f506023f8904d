#!/usr/bin/env bash
# Makes the Debian package from a release build with Debian's hardening flags, below /usr:
# build/package/package/tarnby_<version>_<architecture>.deb, then shows what lintian says of it.
# Installs what the build needs first.
#
#   scripts/package.sh
#   sudo apt-get install ./build/package/package/tarnby_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

folder=build/package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DTARNBY_BUILD_TESTS=OFF -DTARNBY_UNITY_BUILD=ON
cmake --build "$folder" -j "$(nproc)"
rm -f "$folder"/package/tarnby_*.deb
(cd "$folder" && cpack -G DEB)

deb=$(echo "$folder"/package/tarnby_*.deb)
lintian --fail-on error --display-info "$deb"
echo "made $deb"
