#!/usr/bin/env bash
# Makes docs/verification.md and its plots in docs/verification/: installs
# what is missing (CalculiX among it), builds, and runs quimrys-verify, which
# solves every verification beam with the program, the closed forms and ccx.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh
"${BUILD_DIR:-build}/tools/verify/quimrys-verify" --out docs
