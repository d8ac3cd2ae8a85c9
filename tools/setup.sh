#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (when missing) and
# configures and builds the project into build/. Sourced by run.sh and test.sh.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libgtest-dev libbenchmark-dev nlohmann-json3-dev
  fonts-ipafont-mincho fonts-ipafont-gothic
  poppler-utils xvfb xauth imagemagick
  calculix-ccx strace
  cups printer-driver-cups-pdf
)

source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
install_missing_packages "${packages[@]}"

build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} ${CMAKE_EXTRA_ARGS:-}
cmake --build "$build_dir" -j"$(nproc)"
