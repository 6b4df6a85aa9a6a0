#!/bin/sh
# Renders the main window and the about box to PNG files without a display.
#   tools/render-window.sh [OUTPUT_DIR]      (default: docs)
# BUILD_DIR chooses the build tree (default: build); it is configured when
# missing and only the rendering program is built.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
out=${1:-$root/docs}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" --target lumetta_render_window
mkdir -p "$out"
QT_QPA_PLATFORM=offscreen "$build/tools/lumetta_render_window" \
  "$out/main-window.png" "$out/about-box.png"
echo "wrote $out/main-window.png and $out/about-box.png"
