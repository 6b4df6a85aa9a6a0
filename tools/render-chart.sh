#!/bin/sh
# Renders the I-V chart after a Run with the default inputs, offscreen, as the
# main window shows it (400 × 321), to a PNG; options show it in another view,
# at another size or with an example curve framed (lumetta_render_chart's
# options, tools/RenderChart.cpp).
#   tools/render-chart.sh [out.png] [--size=WxH] [--comma] [--view=VMIN:VMAX:IMIN:IMAX | --curve=NAME]
#                                       (default out.png: docs/chart.png)
# BUILD_DIR chooses the build directory (default build).
set -eu
out="${1:-docs/chart.png}"
[ $# -gt 0 ] && shift
. "$(dirname "$0")/render-setup.sh"
render_build lumetta_render_chart
cd "$root"
mkdir -p "$(dirname "$out")"
QT_QPA_PLATFORM=offscreen "$build/tools/lumetta_render_chart" "$@" "$out"
echo "wrote $out"
