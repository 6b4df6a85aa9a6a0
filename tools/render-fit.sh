#!/bin/sh
# Renders the README's fit example: the measured points of
# docs/fit-example.csv (currents positive out of the cell) and the curve
# lumetta-fit fits to them, offscreen, 640 × 480, to a PNG.
#   tools/render-fit.sh [out.png]     (default docs/fit.png)
# BUILD_DIR chooses the build directory (default build).
set -eu
out="${1:-docs/fit.png}"
. "$(dirname "$0")/render-setup.sh"
render_build lumetta_render_fit
cd "$root"
mkdir -p "$(dirname "$out")"
QT_QPA_PLATFORM=offscreen "$build/tools/lumetta_render_fit" source docs/fit-example.csv "$out"
echo "wrote $out"
