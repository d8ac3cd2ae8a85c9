#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
build_dir=${BUILD_DIR:-build}
if [ -x "$build_dir/ui/quimrys" ]; then
  exec "$build_dir/ui/quimrys" "$@"
fi
exec "$build_dir/tools/batch/quimrys-batch" calc examples/simple_uniform.Rys
