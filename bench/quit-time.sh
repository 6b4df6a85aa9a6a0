#!/usr/bin/env bash
# Times how quickly the window program ends when asked to, in a real X server
# (Xvfb) without a window manager, as a user asks: from the moment the key
# (or the close box's message) is sent until the process has ended. Each case
# runs RUNS times (default 10); the script prints the median and the worst.
#   ctrl-q        Ctrl+Q right after start, no measured curve
#   ctrl-q-curve  Ctrl+Q with a measured curve shown (`lumetta CURVE`)
#   menu-exit     ファイル > 終了 from the keyboard (F10, Down, Return)
#   close-box     the window's close box (WM_DELETE_WINDOW)
#   fit-running   Ctrl+Q while a fit of 2,000,000 points runs
#   pipe-read     Ctrl+Q while a read waits on a named pipe nothing writes to
# Usage: bench/quit-time.sh [LUMETTA [RUNS [CASE...]]]
#   LUMETTA defaults to $BUILD_DIR/ui/lumetta (BUILD_DIR: default build);
#   the helpers lumetta_close_window and lumetta_screen_grab come from
#   $BUILD_DIR (cmake --build build --target lumetta_close_window lumetta_screen_grab).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
lumetta=${1:-$build/ui/lumetta}
runs=${2:-10}
shift $(($# < 2 ? $# : 2))
cases=${*:-ctrl-q ctrl-q-curve menu-exit close-box fit-running pipe-read}
close=$build/bench/lumetta_close_window
grab=$build/tests/lumetta_screen_grab
for tool in "$lumetta" "$close" "$grab"; do
  [ -x "$tool" ] || { echo "missing $tool: build it first" >&2; exit 2; }
done

. "$root/tests/e2e/xvfb.sh"
work=$(mktemp -d)
xvfb="" app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb "$work/xvfb.log" 150
export QT_QPA_PLATFORM=xcb

# The example curve, and 2,000,000 points of it (slightly shifted copies) for a fit that takes seconds.
curve=$root/docs/fit-example.csv
big=$work/big.csv
awk -F, 'BEGIN { n = 0 } NR > 1 { v[n] = $1; i[n] = $2; n++ }
  END { for (k = 0; k < 2000000; k++) printf "%.6f,%s\n", v[k % n] + (k / n) * 1e-9, i[k % n] }' "$curve" >"$big"
fifo=$work/silent.fifo
mkfifo "$fifo"

# Until the screen shows more than <least> pixels of <colour>, at most 30 s.
wait_for_pixels() { # <least> <colour>
  for _ in $(seq 300); do
    [ "$("$grab" "$work/screen.png" "$2" 2>/dev/null)" -gt "$1" ] && return 0
    sleep 0.1
  done
  echo "timed out waiting for #$2 on the screen" >&2
  return 1
}

# Starts the program with `$@` and waits until its window has the keyboard:
# Fusion draws the focused first field's frame in #26709e.
start() {
  "$lumetta" "$@" >"$work/lumetta.log" 2>&1 &
  app=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Lumetta$' | head -n 1)
  [ -n "$window" ] || return 1
  xdotool windowfocus --sync "$window"
  wait_for_pixels 100 26709e
}

# A run that could not be set up: its program goes, and the run counts as failed.
failed() {
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  echo failed
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Sends what ends the program and prints the milliseconds until it has ended.
end_and_time() { # <how>
  local t0 t1
  t0=$(now_ms)
  case $1 in
    ctrl-q) xdotool key ctrl+q ;;
    menu) xdotool key --delay 20 F10 Down Return ;;
    close) "$close" "$window" ;;
  esac
  wait "$app" || true
  t1=$(now_ms)
  app=""
  echo $((t1 - t0))
}

one_run() { # <case>
  case $1 in
    ctrl-q) start || { failed; return; }; end_and_time ctrl-q ;;
    ctrl-q-curve)
      start "$curve" && wait_for_pixels 100 0000ff || { failed; return; }
      end_and_time ctrl-q
      ;;
    menu-exit) start || { failed; return; }; end_and_time menu ;;
    close-box) start || { failed; return; }; end_and_time close ;;
    fit-running)
      start "$big" && wait_for_pixels 100 0000ff || { failed; return; }
      # The chart's menu from the keyboard: a click gives the chart the
      # focus, the Menu key opens the menu, Up twice reaches
      # 測定データにフィット..., Return opens フィットの条件, Return fits.
      eval "$(xdotool getwindowgeometry --shell "$window")"
      xdotool mousemove $((X + 220)) $((Y + 380)) click 1
      xdotool key --delay 100 Menu Up Up Return
      sleep 0.5
      xdotool key Return
      # Without a window manager nothing gives the keyboard back to the
      # window once フィットの条件 has gone; a desktop does.
      xdotool windowfocus --sync "$window"
      sleep 0.2
      end_and_time ctrl-q
      ;;
    pipe-read) start "$fifo" || { failed; return; }; end_and_time ctrl-q ;;
    *) echo "unknown case $1" >&2; exit 2 ;;
  esac
}

printf '%-14s %8s %8s   %s\n' case median worst "all runs [ms]"
for c in $cases; do
  times=()
  for _ in $(seq "$runs"); do times+=("$(one_run "$c")"); done
  sorted=$(printf '%s\n' "${times[@]}" | grep -v failed | sort -n)
  count=$(printf '%s\n' "$sorted" | grep -c . || true)
  median=$(printf '%s\n' "$sorted" | awk -v n="$count" '{ a[NR] = $1 } END { print (n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2) }')
  worst=$(printf '%s\n' "$sorted" | tail -n 1)
  printf '%-14s %8s %8s   %s\n' "$c" "$median" "$worst" "${times[*]}"
done
