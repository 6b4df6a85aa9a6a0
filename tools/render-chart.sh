#!/bin/sh
# Renders the I-V chart after a Run with the default inputs, offscreen, as the
# main window shows it (400 × 321), to a PNG.
#   tools/render-chart.sh [out.png]     (default docs/chart.png)
# BUILD_DIR chooses the build directory (default build).
set -eu
cd "$(dirname "$0")/.."
out="${1:-docs/chart.png}"
build="${BUILD_DIR:-build}"
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target lumetta_render_chart
mkdir -p "$(dirname "$out")"
QT_QPA_PLATFORM=offscreen "$build/tools/lumetta_render_chart" "$out"
echo "wrote $out"
