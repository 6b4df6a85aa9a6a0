#!/bin/sh
# Renders the I-V chart after a Run with the default inputs, offscreen, as the
# main window shows it (400 × 321), to a PNG.
#   tools/render-chart.sh [out.png]     (default docs/chart.png)
# BUILD_DIR chooses the build directory (default build).
set -eu
out="${1:-docs/chart.png}"
. "$(dirname "$0")/render-setup.sh"
render_build lumetta_render_chart
cd "$root"
mkdir -p "$(dirname "$out")"
QT_QPA_PLATFORM=offscreen "$build/tools/lumetta_render_chart" "$out"
echo "wrote $out"
