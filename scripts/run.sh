#!/usr/bin/env bash
# The run command: installs and builds what is missing, then starts harbolt.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
build_dir=${HARBOLT_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" --target harbolt
exec "$build_dir/src/harbolt" "$@"
