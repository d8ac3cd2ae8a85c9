#!/usr/bin/env bash
# Builds the Windows installer from a fresh clone, on Debian 12:
#   packaging/windows/build-installer.sh [QT_ARCHIVE]
# QT_ARCHIVE is the Qt for Windows (qt6-mingw-<version>.tar.xz; default:
# $QUIMRYS_QT_MINGW_ARCHIVE, else ../shared/toolchains/ beside the clone).
# Installs what is missing (the cross compiler, Wine, which runs the build's
# generator of the installation files, NSIS, the IPA fonts and Qt's Japanese
# texts), builds the program for Windows into build-win/ and writes
# build-win/QuimRys-<version>-setup.exe.
set -euo pipefail
cd "$(dirname "$0")/../.."

source tools/packages.sh
install_missing_packages cmake make qt6-base-dev qt6-base-dev-tools qt6-translations-l10n nlohmann-json3-dev googletest \
  g++-mingw-w64-x86-64-posix wine wine64 nsis fonts-ipafont-mincho fonts-ipafont-gothic

archive=${1:-${QUIMRYS_QT_MINGW_ARCHIVE:-}}
if [ -z "$archive" ]; then
  for candidate in ../shared/toolchains/qt6-mingw-*.tar.xz /work/shared/toolchains/qt6-mingw-*.tar.xz; do
    [ -f "$candidate" ] && archive=$candidate && break
  done
fi
[ -f "$archive" ] || { echo "No Qt for Windows: give the path of qt6-mingw-<version>.tar.xz" >&2; exit 1; }

# The generator of the installation files runs under Wine, in a prefix of
# this build only.
export WINEPREFIX=${WINEPREFIX:-$PWD/build-win/wine-prefix} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
cmake -S . -B build-win --toolchain cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUIMRYS_BUILD_BENCH=OFF -DQUIMRYS_GTEST_FROM_SOURCE=ON -DQUIMRYS_QT_MINGW_ARCHIVE="$(realpath "$archive")"
cmake --build build-win -j"$(nproc)" --target installer
wineserver -k 2>/dev/null || true
ls build-win/QuimRys-*-setup.exe
