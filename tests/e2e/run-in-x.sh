#!/usr/bin/env bash
# Starts the window program in a real X server (Xvfb), moves to 実行 with the
# keyboard as a user would (Tab from the first field), presses it, and checks
# a screenshot for the red curve. Then F10 takes the keyboard to the menu bar
# and Down, Return choose ファイル > 終了, which must end the program with
# status 0. Then `lumetta CURVE`, as the desktop's "Open with" starts it,
# must show the measured curve's blue markers without a click, and Ctrl+Q
# must end it with status 0. Every wait is for something seen on the screen
# or in the process table, never a fixed time.
# Usage: run-in-x.sh <lumetta> <grab> <out-dir> <curve>
set -euo pipefail
lumetta=$1 grab=$2 out=$3 curve=$4
mkdir -p "$out"

. "$(dirname "$0")/xvfb.sh"
xvfb="" app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
start_xvfb "$out/xvfb.log"

export QT_QPA_PLATFORM=xcb
# Under AddressSanitizer: libxkbcommon-x11, which Qt's X11 plugin uses, passes
# an unterminated buffer to strndup with its length, which is correct use but
# what strict_string_checks reports. Later options win, so only that check is
# turned off, and only for the two programs this script starts.
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"; fi
# The program now ends through its menu, so LeakSanitizer checks it at exit;
# D-Bus's own connection cache is the one block it may not count.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/lsan-suppressions.txt"
fi

# Screenshots into `$out/<file>` until more than <least> pixels have <colour>
# (hex; the grabber's default is the curve's red), at most <tries> times 0.2 s
# apart; leaves their count in $seen.
wait_for_pixels() { # <file> <least> <tries> [colour]
  seen=0
  for _ in $(seq "$3"); do
    seen=$("$grab" "$out/$1" ${4:-})
    [ "$seen" -gt "$2" ] && return 0
    sleep 0.2
  done
  return 1
}

# Waits up to 10 s for the program to end; it must end with status 0.
wait_for_exit() { # <what ended it>
  local status=""
  for _ in $(seq 50); do
    if ! kill -0 "$app" 2>/dev/null; then
      wait "$app" && status=0 || status=$?
      app=""
      break
    fi
    sleep 0.2
  done
  [ -n "$status" ] || { echo "$1 did not end the program"; exit 1; }
  [ "$status" -eq 0 ] || { echo "the program ended with status $status"; exit 1; }
}

"$lumetta" >"$out/lumetta.log" 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Lumetta$' | head -n 1)
[ -n "$window" ] || { echo "the main window did not appear"; exit 1; }
xdotool windowfocus --sync "$window"

# Keys go where Qt puts them once it has taken the X focus and made the
# window active, with the focus in the first field. Fusion then draws that
# field's frame in the highlight's outline colour, #26709e, which nothing
# else on the screen has: wait for it.
wait_for_pixels start.png 100 100 26709e || { echo "the first field never showed the keyboard focus"; exit 1; }

before=$("$grab" "$out/before-run.png")
if [ "$before" -ne 0 ]; then echo "red pixels before any Run: $before"; exit 1; fi

# Edit1 has the focus at start; seven Tabs reach the Run button.
for _ in 1 2 3 4 5 6 7; do xdotool key --delay 50 Tab; done
xdotool key space

found=0; wait_for_pixels after-run.png 200 50 && found=1
echo "red pixels after Run: $seen"
[ "$found" -eq 1 ] || { echo "no curve after Run"; exit 1; }
kill -0 "$app" || { echo "the program died"; exit 1; }

# F10 activates the menu bar, Down opens ファイル at 終了, Return chooses it.
xdotool key --delay 100 F10 Down Return
wait_for_exit "終了 from the keyboard"
echo "ended by F10, Down, Return with status 0"

"$lumetta" "$curve" >"$out/lumetta-curve.log" 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Lumetta$' | head -n 1)
[ -n "$window" ] || { echo "the main window with the curve did not appear"; exit 1; }
found=0; wait_for_pixels measured-curve.png 100 50 0000ff && found=1
echo "blue pixels of the measured curve: $seen"
[ "$found" -eq 1 ] || { echo "no markers from lumetta $curve"; exit 1; }
xdotool windowfocus --sync "$window"
xdotool key --delay 100 ctrl+q
wait_for_exit "Ctrl+Q"
echo "lumetta CURVE showed the markers and ended by Ctrl+Q with status 0"
