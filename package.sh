#!/usr/bin/env bash
# Builds the Debian package of TORVEX with CPack: installs what is missing (as ./test.sh
# does, plus the packaging tools), builds a Release build, checks the desktop entry and
# writes build-inst/package/torvex_<version>_<arch>.deb, then has lintian check it. The build
# has no tests and builds only what ships (./test.sh builds and runs the tests).
#   Install it:   sudo apt-get install ./build-inst/package/torvex_*.deb
#   Remove it:    sudo apt-get remove torvex
set -euo pipefail
cd "$(dirname "$0")"
TORVEX_EXTRA_PACKAGES="desktop-file-utils dpkg-dev file lintian" source scripts/setup.sh
build=build-inst
# Debian's own hardening flags: fortified string and memory functions, a stack protector,
# relocations made read-only and bound at start-up.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTORVEX_TESTS=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build "$build" -j"${JOBS:-$(torvex_jobs)}" --target torvex_shipped
desktop-file-validate packaging/torvex.desktop
rm -rf "$build/package"
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/package/torvex_*.deb)
dpkg-deb --field "$deb"
dpkg-deb --contents "$deb"
# The bash completion lies where bash-completion loads it from when torvex is first completed.
if ! dpkg-deb --contents "$deb" | grep ' \./usr/share/bash-completion/completions/torvex$' >/dev/null; then
  echo "$deb has no bash completion" >&2
  exit 1
fi
# Any error or warning fails the build; info and pedantic notes are only shown.
lintian --display-info --pedantic --fail-on error,warning "$deb"
echo "Built $deb"
