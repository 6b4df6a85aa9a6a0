#!/usr/bin/env bash
# lumetta-fit on input without end: points, blank lines, one endless line,
# zeros. Each must stop at its limit with exit status 2 and its message, and,
# when MEASURE is "memory", with a peak resident size under 200 MB (measured
# by /usr/bin/time; not in a sanitizer build, whose allocator keeps more).
#   BoundedInput.sh FIT [memory]
set -u
fit=$1 measure=${2:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

# run NAME EXPECTED-STDERR PRODUCER...: feeds the producer's output to
# `lumetta-fit -`.
run() {
  local name=$1 expected=$2
  shift 2
  "$@" 2>/dev/null | /usr/bin/time -f %M -o "$scratch/peak" "$fit" - > "$scratch/out" 2> "$scratch/err"
  local status=${PIPESTATUS[1]}
  local err
  err=$(cat "$scratch/err")
  if [[ $status != 2 || $err != "$expected" || -s $scratch/out ]]; then
    echo "== $name: status $status, standard error: $err"
    failed=1
  fi
  if [[ $measure == memory ]]; then
    local peak
    peak=$(tail -n 1 "$scratch/peak")
    echo "$name: peak resident size $peak kB"
    if (( peak >= 200 * 1024 )); then
      echo "== $name: peak resident size $peak kB, not under 200 MB"
      failed=1
    fi
  fi
}

run points "lumetta-fit: line 10000001: more than 10000000 points: the reader stops there" yes 0.5,0.001
run blank-lines "lumetta-fit: more than 20000000 lines: the reader stops there" yes ''
run one-line "lumetta-fit: line 1: longer than 4096 bytes: not a line of two numbers" sh -c "yes 1 | tr -d '\n'"
run zeros "lumetta-fit: line 1: the byte 0x00 is not text: the input must be a table of numbers" cat /dev/zero
exit $failed
