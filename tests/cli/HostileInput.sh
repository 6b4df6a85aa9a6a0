#!/usr/bin/env bash
# lumetta-fit on hostile and broken input, as a table of cases: input without
# end, huge input, files that are not text, files that cannot be read,
# numbers at the edges of double, a curve of one voltage, a CRLF file; and
# the same for a table of datasheets (--datasheets). Each
# case must end with its exit status: 2 with exactly its one-line message on
# standard error and nothing on standard output, or 0 with the fit's report
# (a case that fits is compared with the fit of the plain file where it should
# be the same). Big inputs are made at run time in a temporary folder.
#
# Prints each case's exit status, peak resident size, time and message. With
# MEASURE "memory", a peak resident size of 200 MB or more fails the case
# (measured by /usr/bin/time; not in a sanitizer build, whose allocator keeps
# more). Each case runs under `timeout` against hangs: LIMIT seconds (120 by
# default; the fit of ten million points takes longest, about 11 s in the
# Release tree), which is the promise this test makes, not a
# benchmark.
#   HostileInput.sh FIT EXAMPLE-CSV [memory] [LIMIT]
set -u
fit=$(realpath "$1") example=$(realpath "$2") measure=${3:-} limit=${4:-120}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
failed=0
peakLimit=$((200 * 1024)) # kB

printf '%-28s %6s %9s %8s  %s\n' case status "peak kB" seconds "message (standard error, first line)"

# Seconds since START, an $EPOCHREALTIME.
Seconds() { awk -v start="$1" -v now="$EPOCHREALTIME" 'BEGIN { printf "%.2f", now - start }'; }

# check NAME STATUS EXPECTED-STDERR COMPARE-WITH: the run just made must have
# ended with STATUS and EXPECTED-STDERR; with status 0, its report must equal
# the file COMPARE-WITH, when one is named.
check() {
  local name=$1 want=$2 expected=$3 compare=$4 status=$5 seconds=$6
  local err peak
  err=$(cat err)
  peak=$(tail -n 1 peak 2>/dev/null)
  printf '%-28s %6s %9s %8s  %s\n' "$name" "$status" "${peak:-?}" "$seconds" "$(head -n 1 err)"
  if [[ $status != "$want" || $err != "$expected" ]]; then
    echo "== $name: expected status $want and standard error: $expected"
    failed=1
  fi
  if [[ $want == 2 && -s out ]]; then
    echo "== $name: a refusal wrote a report"
    failed=1
  fi
  if [[ $want == 0 && -n $compare ]] && ! cmp -s out "$compare"; then
    echo "== $name: the report differs from that of $compare"
    failed=1
  fi
  if [[ $measure == memory && ( -z $peak || $peak -ge $peakLimit ) ]]; then
    echo "== $name: peak resident size ${peak:-unknown} kB, not under 200 MB"
    failed=1
  fi
}

# run NAME STATUS EXPECTED-STDERR COMPARE-WITH ARGUMENT...: lumetta-fit ARGUMENT...
run() {
  local name=$1 want=$2 expected=$3 compare=$4
  shift 4
  local start status
  start=$EPOCHREALTIME
  timeout "$limit" /usr/bin/time -f %M -o peak "$fit" "$@" > out 2> err < /dev/null
  status=$?
  check "$name" "$want" "$expected" "$compare" "$status" "$(Seconds "$start")"
}

# piped NAME STATUS EXPECTED-STDERR PRODUCER...: the producer's output to
# `lumetta-fit -` (to `lumetta-fit ${readStdin[@]}` where that is set).
readStdin=(-)
piped() {
  local name=$1 want=$2 expected=$3
  shift 3
  local start status
  start=$EPOCHREALTIME
  "$@" 2>/dev/null | timeout "$limit" /usr/bin/time -f %M -o peak "$fit" "${readStdin[@]}" > out 2> err
  status=${PIPESTATUS[1]}
  check "$name" "$want" "$expected" "" "$status" "$(Seconds "$start")"
}

notText="the input must be a table of numbers"

# ---- Without end ------------------------------------------------------------
piped endless-points 2 "lumetta-fit: line 10000001: more than 10000000 points: the reader stops there" yes 0.5,0.001
piped endless-blank-lines 2 "lumetta-fit: more than 20000000 lines: the reader stops there" yes ''
piped endless-line 2 "lumetta-fit: line 1: longer than 4096 bytes: not a line of two numbers" sh -c "yes 1 | tr -d '\n'"
piped endless-zeros-piped 2 "lumetta-fit: line 1: the byte 0x00 is not text: $notText" cat /dev/zero
run endless-zeros-file 2 "lumetta-fit: line 1: the byte 0x00 is not text: $notText" "" /dev/zero

# ---- Huge ---------------------------------------------------------------------
# The example's points over and over, ten million lines: the same minimum as
# the example's own points, so the same parameters; the point limit at its
# edge, as endless-points is refused at the point after it.
tail -n +2 "$example" > points
awk 'NR == FNR { line[n++] = $0; next } END { for (i = 0; i < 10000000; ++i) print line[i % n] }' points /dev/null \
  > ten-million-lines.csv
run ten-million-lines 0 "" "" --sign source --format csv ten-million-lines.csv
# The line limit at its edge: the example's points and blank lines, 2 x 10^7
# lines in all, are read and fitted; one more line is refused.
{ cat points; yes '' | head -n $((20000000 - $(wc -l < points))); } > twenty-million-lines.csv
run twenty-million-lines 0 "" "" --sign source --format csv twenty-million-lines.csv
echo >> twenty-million-lines.csv
run one-line-more 2 "lumetta-fit: more than 20000000 lines: the reader stops there" "" twenty-million-lines.csv
rm -f twenty-million-lines.csv
head -c 100000000 /dev/zero | tr '\0' 1 > one-line-100-MB.csv
run one-line-of-100-MB 2 "lumetta-fit: line 1: longer than 4096 bytes: not a line of two numbers" "" one-line-100-MB.csv
rm -f ten-million-lines.csv one-line-100-MB.csv

# ---- Not text -----------------------------------------------------------------
iconv -f UTF-8 -t UTF-16 "$example" > utf16-bom.csv
run utf16-with-bom 2 "lumetta-fit: the input is UTF-16 text (little-endian): save it as UTF-8 or ASCII" "" utf16-bom.csv
iconv -f UTF-8 -t UTF-16LE "$example" > utf16le.csv
run utf16-little-endian 2 "lumetta-fit: the input is UTF-16 text (little-endian): save it as UTF-8 or ASCII" "" utf16le.csv
iconv -f UTF-8 -t UTF-16BE "$example" > utf16be.csv
run utf16-big-endian 2 "lumetta-fit: the input is UTF-16 text (big-endian): save it as UTF-8 or ASCII" "" utf16be.csv
# The first bytes of every PNG file: \x89 P N G \r \n \x1a \n, then the header chunk.
printf '\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\x00\x00\x00\x10\x00\x00\x00\x10\x08\x02\x00\x00\x00' > picture.png
run png-file 2 "lumetta-fit: line 2: the byte 0x1a is not text: $notText" "" picture.png
{ head -n 3 "$example"; printf -- '-0.1\x00350,0.00474\n'; tail -n +4 "$example"; } > nul-in-number.csv
run nul-inside-a-number 2 "lumetta-fit: line 4: the byte 0x00 is not text: $notText" "" nul-in-number.csv

# ---- Not a file to read ---------------------------------------------------------
mkdir folder
run directory 2 "lumetta-fit: cannot read 'folder': Is a directory" "" folder
run missing-file 2 "lumetta-fit: cannot open 'missing.csv': No such file or directory" "" missing.csv
# A file that vanished: a link left behind by a curve since deleted.
cp "$example" gone.csv && ln -s gone.csv link.csv && rm gone.csv
run vanished-file 2 "lumetta-fit: cannot open 'link.csv': No such file or directory" "" link.csv
# A path through a plain file, as a mistyped folder gives.
cp "$example" curve.csv
run path-under-a-file 2 "lumetta-fit: cannot open 'curve.csv/points.csv': Not a directory" "" curve.csv/points.csv
# Opens but cannot be read: the kernel refuses to read this process's
# memory at address 0, as a failing disk refuses a sector (EIO).
run unreadable-file 2 "lumetta-fit: cannot read '/proc/self/mem': Input/output error" "" /proc/self/mem

# ---- Numbers at the edges of double ---------------------------------------------
"$fit" --sign source --format csv "$example" > example-report.csv
# A point at -0 V fits as the same point at 0 V.
{ cat "$example"; echo '0,0.00475'; } > zero.csv
"$fit" --sign source --format csv zero.csv > zero-report.csv
{ cat "$example"; echo '-0,0.00475'; } > minus-zero.csv
run minus-zero-voltage 0 "" zero-report.csv --sign source --format csv minus-zero.csv
{ cat "$example"; echo '1e308,4.9e-324'; } > largest-voltage.csv
run largest-voltage 2 "lumetta-fit: the model's currents at the start of the fit lie beyond the range of a double for points up to |V| = 1e+308 V and |I| = 0.00647358 A at the given T" "" --sign source largest-voltage.csv
{ cat "$example"; echo '0.7,1e308'; } > largest-current.csv
run largest-current 2 "lumetta-fit: the model's currents at the start of the fit lie beyond the range of a double for points up to |V| = 0.76 V and |I| = 1e+308 A at the given T" "" --sign source largest-current.csv
{ cat "$example"; echo '1e309,0'; } > beyond-double.csv
run beyond-the-double-range 2 "lumetta-fit: line 62: '1e309' is beyond the double range" "" beyond-double.csv
# The least subnormal as a voltage next to the curve's 0 V: fitted.
{ cat "$example"; echo '4.9e-324,0.00475'; } > smallest-subnormal.csv
run smallest-subnormal 0 "" "" --sign source smallest-subnormal.csv

# ---- Shapes the fit refuses or takes ---------------------------------------------
printf 'V,I\n' > one-voltage.csv
for i in 1 2 3 4 5 6 7 8; do echo "0.5,-0.00$i" >> one-voltage.csv; done
run all-points-at-one-voltage 2 "lumetta-fit: every point has the voltage 0.5 V: a curve needs more than one voltage" "" one-voltage.csv
sed 's/$/\r/' "$example" | head -c -2 > crlf-no-final-newline.csv
run crlf-without-final-newline 0 "" example-report.csv --sign source --format csv crlf-no-final-newline.csv

# ---- A table of datasheets (--datasheets) ------------------------------------------
notTable="the input must be a csv table of datasheets"
readStdin=(--datasheets=- --format=csv)
row=a,8.81,38.3,8.06,30.2,60,1.2
piped table-endless-rows 2 "lumetta-fit: line 100002: more than 100000 rows: the reader stops there" \
  sh -c "echo name,Isc,Voc,Imp,Vmp,cells,n; yes $row"
piped table-endless-blank-lines 2 "lumetta-fit: more than 200000 lines: the reader stops there" yes ''
piped table-endless-line 2 "lumetta-fit: line 1: longer than 4096 bytes: not a row of a datasheet table" \
  sh -c "yes 1 | tr -d '\n'"
readStdin=(-)
run table-zeros-file 2 "lumetta-fit: line 1: the byte 0x00 is not text: $notTable" "" --datasheets=/dev/zero
# The most rows a table takes, each solved: status 0.
{ echo name,Isc,Voc,Imp,Vmp,cells,n; yes "$row" | head -n 100000; } > hundred-thousand-rows.csv
run table-of-100000-rows 0 "" "" --datasheets=hundred-thousand-rows.csv --format=csv
run table-missing-file 2 "lumetta-fit: cannot open 'missing.csv': No such file or directory" "" --datasheets=missing.csv

exit $failed
