#!/usr/bin/env bash
# Configures and builds into build/ (or $LUMETTA_BUILD_DIR), passing extra arguments to cmake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMETTA_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=${LUMETTA_BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
