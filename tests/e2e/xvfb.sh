# What a script that drives the window program in a real X server does first;
# sourced, after `set -euo pipefail`:
#   . tests/e2e/xvfb.sh
#   start_xvfb LOG [FIRST]
# Takes the first free display from :FIRST on (default :90, fifty tried),
# starts Xvfb there (1024 × 768, 24 bits, no TCP) with its output in LOG,
# exports DISPLAY and returns once the server answers. Leaves the server's
# process id in $xvfb, for the caller's EXIT trap to end it.
start_xvfb() { # <log> [first display]
  local first=${2:-90} display="" d
  for d in $(seq "$first" $((first + 50))); do
    if [ ! -e "/tmp/.X11-unix/X$d" ] && [ ! -e "/tmp/.X$d-lock" ]; then display=":$d"; break; fi
  done
  [ -n "$display" ] || { echo "no free X display"; return 1; }
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$1" 2>&1 &
  xvfb=$!
  export DISPLAY=$display
  for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
}
