#!/usr/bin/env bash
# Builds the Debian package quimrys_<version>_amd64.deb from this checkout:
# installs the build's packages when missing (tools/setup.sh's list, and
# dpkg-dev for dpkg-shlibdeps), configures the build the tests run (its
# programs stripped in the package) without the tests and benchmarks in
# build-deb/ (BUILD_DIR to change it), builds it and runs cpack. Prints the
# path of the package.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

source tools/packages.sh
install_missing_packages cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev \
  nlohmann-json3-dev fonts-ipafont-mincho fonts-ipafont-gothic qt6-translations-l10n dpkg-dev file

build_dir=${BUILD_DIR:-build-deb}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIMRYS_BUILD_TESTS=OFF -DQUIMRYS_BUILD_BENCH=OFF \
  ${CMAKE_EXTRA_ARGS:-} >/dev/null
cmake --build "$build_dir" -j"${JOBS:-$(nproc)}" >/dev/null
(cd "$build_dir" && cpack -G DEB >/dev/null)
ls "$PWD/$build_dir"/package/quimrys_*_amd64.deb
