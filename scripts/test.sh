#!/usr/bin/env bash
# Sets up, builds and runs every test but the long kill trials (label `kill`: `ctest -L kill`).
# Extra arguments go to cmake (e.g. -DLUMETTA_SANITIZE=ON).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMETTA_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
LUMETTA_BUILD_DIR=$build "$root/scripts/build.sh" "$@"
cd "$build"
# One more job than cores: the window plays mostly wait on the display's clock.
# LUMETTA_CTEST_EXCLUDE: a regular expression of test names left out of this run.
ctest --output-on-failure -j "$(( $(nproc) + 1 ))" -LE kill ${LUMETTA_CTEST_EXCLUDE:+-E "$LUMETTA_CTEST_EXCLUDE"}
