#!/usr/bin/env bash
# Sets up, builds and starts the game. Arguments go to lumetta (try --help).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
LUMETTA_BUILD_DIR=${LUMETTA_BUILD_DIR:-$root/build} "$root/scripts/build.sh"
exec "${LUMETTA_BUILD_DIR:-$root/build}/app/lumetta" "$@"
