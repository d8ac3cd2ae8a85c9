#!/usr/bin/env bash
# Makes docs/verification.md and its plots in docs/verification/: installs
# what is missing (CalculiX among it), builds, and runs quimrys-verify, which
# solves every verification beam with the program, the closed forms and ccx
# (keeping the decks and results in docs/verification/calculix/) and checks
# the design members against their formulas and the report.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh
"${BUILD_DIR:-build}/tools/verify/quimrys-verify" --out docs
