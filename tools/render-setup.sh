# What every tools/render-*.sh does first; sourced, after `set -eu`:
#   . "$(dirname "$0")/render-setup.sh"
#   render_build TARGET...
# Sets root (the repository, absolute) and build (BUILD_DIR, default build;
# relative to the repository) and configures that tree as a Release build
# when it is not configured yet. render_build builds only the TARGETs.
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi

render_build() {
  cmake --build "$build" --target "$@"
}
