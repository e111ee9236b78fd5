#!/usr/bin/env bash
# Builds the Debian package of TORVEX with CPack: installs what is missing (as ./test.sh
# does, plus the packaging tools), builds a Release build, checks the desktop entry and
# writes build-inst/package/torvex_<version>_<arch>.deb.
#   Install it:   sudo apt-get install ./build-inst/package/torvex_*.deb
#   Remove it:    sudo apt-get remove torvex
set -euo pipefail
cd "$(dirname "$0")"
TORVEX_EXTRA_PACKAGES="desktop-file-utils dpkg-dev file" source scripts/setup.sh
build=build-inst
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j"$(nproc)" --target torvex torvex_data torvex_icon_files
desktop-file-validate packaging/torvex.desktop
rm -rf "$build/package"
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/package/torvex_*.deb)
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
dpkg-deb --contents "$deb"
echo "Built $deb"
