#!/bin/sh
# Runs the README's example study, FF of the default cell for Rs from 0 to
# 100 Ω in 101 steps, and draws FF against Rs from its csv with the program's
# own chart, offscreen, to a PNG.
#   tools/render-study.sh [out.png]     (default docs/study-ff-rs.png)
# BUILD_DIR chooses the build directory (default build).
set -eu
out="${1:-docs/study-ff-rs.png}"
. "$(dirname "$0")/render-setup.sh"
render_build lumetta-sweep lumetta_render_study
cd "$root"
csv=$(mktemp)
trap 'rm -f "$csv"' EXIT
"$build/cli/lumetta-sweep" --Rs=0:100:101 --format=csv > "$csv"
mkdir -p "$(dirname "$out")"
QT_QPA_PLATFORM=offscreen "$build/tools/lumetta_render_study" "$csv" "$out" Rs FF
echo "wrote $out"
