#!/bin/sh
# Renders the main window and the about box to PNG files without a display,
# and, after a default Run, the window with the chart's context menu open, the
# chart zoomed to the knee, and the chart under a German locale; the
# measured curve docs/fit-example.csv opened, fitted and applied, beside its
# フィットの結果 dialog; a 36-cell module's curve fitted as a module, its
# fitted curve over the points with the chart's legend, beside its dialog; a
# real 60-cell module's datasheet solved through データシートから求める..., its
# curve beside the dialog; three kept curves with the power curve and key
# points, and the dark curve tests/fit/curves/dark.csv with its fit on the log
# axis.
#   tools/render-window.sh [OUTPUT_DIR]      (default: docs)
# BUILD_DIR chooses the build tree (default: build); it is configured when
# missing and only the rendering programs are built.
set -eu
. "$(dirname "$0")/render-setup.sh"
render_build lumetta_render_window lumetta_render_desktop_extras lumetta_render_measured_fit \
  lumetta_render_datasheet lumetta_render_comparison
out=${1:-$root/docs}
mkdir -p "$out"
QT_QPA_PLATFORM=offscreen "$build/tools/lumetta_render_window" \
  "$out/main-window.png" "$out/about-box.png"
echo "wrote $out/main-window.png and $out/about-box.png"
QT_QPA_PLATFORM=offscreen "$build/tools/lumetta_render_desktop_extras" \
  "$out/chart-menu.png" "$out/chart-german.png" "$out/chart-zoomed.png"
echo "wrote $out/chart-menu.png, $out/chart-german.png and $out/chart-zoomed.png"
QT_QPA_PLATFORM=offscreen "$build/tools/lumetta_render_measured_fit" \
  "$root/docs/fit-example.csv" "$out/measured-fit.png"
echo "wrote $out/measured-fit.png"
QT_QPA_PLATFORM=offscreen "$build/tools/lumetta_render_measured_fit" \
  "$root/tests/fit/curves/module-36-cells.csv" "$out/fitted-module.png" 100 318.15 36
echo "wrote $out/fitted-module.png"
QT_QPA_PLATFORM=offscreen "$build/tools/lumetta_render_datasheet" "$out/datasheet.png"
echo "wrote $out/datasheet.png"
QT_QPA_PLATFORM=offscreen "$build/tools/lumetta_render_comparison" \
  "$out/chart-compare.png" "$root/tests/fit/curves/dark.csv" "$out/chart-log-dark.png"
echo "wrote $out/chart-compare.png and $out/chart-log-dark.png"
