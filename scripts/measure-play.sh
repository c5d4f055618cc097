#!/usr/bin/env bash
# Plays the whole makeover on a fresh install (the whole-play test's script: consent, skin care,
# the fourteen dressing steps, the photo, the rewards, home, the gallery and the newest photo) and
# prints its peak memory and each scene's frame figures (`--stats`).
#   scripts/measure-play.sh [WxH] [headless|window]     (default 540x960 headless)
# A window is opened on a virtual X display (xvfb-run). Uses the build in LUMETTA_BUILD_DIR
# (default build/); the run's folder is kept when LUMETTA_MEASURE_KEEP is set.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMETTA_BUILD_DIR:-$root/build}
size=${1:-540x960}
mode=${2:-headless}
lumetta="$build/app/lumetta"
tool="$build/tests/lumetta_web_play_script"
for f in "$lumetta" "$tool"; do
  [ -x "$f" ] || { echo "measure-play.sh: no $f (build the tests first: scripts/test.sh)" >&2; exit 1; }
done
case "$mode" in headless) headless=--headless ;; window) headless= ;; *) echo "mode: headless or window" >&2; exit 2 ;; esac

run=$(mktemp -d)
[ -n "${LUMETTA_MEASURE_KEEP:-}" ] && echo "run folder: $run" || trap 'rm -rf "$run"' EXIT
mkdir -p "$run/home/.config" "$run/pictures" "$run/probe" "$run/data"
printf 'XDG_PICTURES_DIR="%s"\n' "$run/pictures" > "$run/home/.config/user-dirs.dirs"
# Videos ready at once, short, closing themselves.
for d in probe data; do echo '{"availableAfter": 0, "duration": 1.0, "autoClose": true}' > "$run/$d/ads.json"; done

lum() {  # DATA SCRIPT [extra lumetta arguments]
  local data=$1 script=$2
  shift 2
  mkdir -p "$run/shots/$data"
  HOME="$run/home" XDG_CONFIG_HOME="$run/home/.config" SDL_AUDIODRIVER=dummy \
    "$lumetta" --seed 5 --size "$size" --log-level warning --data-dir "$run/$data" \
    --screenshots "$run/shots/$data" --script "$script" "$@"
}

# The doll's face (where the skin-care tools go) from a probe of the same seed and size.
"$tool" open > "$run/open.txt"
lum probe "$run/open.txt" --headless
"$tool" "$run/shots/probe/care.json" whole > "$run/play.txt"

if [ "$mode" = window ]; then
  command -v xvfb-run > /dev/null || { echo "measure-play.sh: xvfb-run is not installed" >&2; exit 1; }
fi
# The play in a shell of its own (under xvfb-run's for a window), the function carried as text.
play="$(declare -f lum); run='$run' size='$size' lumetta='$lumetta'; lum data '$run/play.txt' $headless --stats '$run/stats.txt'"
if [ "$mode" = window ]; then
  xvfb-run -a -s '-screen 0 1920x2560x24' /usr/bin/time -v -o "$run/time.txt" bash -c "$play"
else
  /usr/bin/time -v -o "$run/time.txt" bash -c "$play"
fi

echo "$size $mode: peak memory $(awk -F': ' '/Maximum resident/ {printf "%.0f MB", $2 / 1024}' "$run/time.txt"), \
wall $(awk -F': ' '/Elapsed \(wall/ {print $2}' "$run/time.txt"), load $(cut -d' ' -f1-3 /proc/loadavg)"
[ -s "$run/shots/data/photo.png" ] || echo "measure-play.sh: the play did not reach the gallery's photo" >&2
# Each scene's summary lines (the per-frame lines start with a frame number).
grep -v '^[0-9]' "$run/stats.txt" || true
