#!/usr/bin/env bash
# Every example of a program in the README prints exactly what the README
# shows: each fenced block whose first line is "$ NAME ARGS", NAME being the
# program's file name (lumetta-fit, lumetta-sweep), is run from the
# repository's root with the built program, and its standard output must
# equal the rest of the block. A block of several commands ("$ " lines) is a
# shell session, not such an example.
#   ReadmeExamples.sh REPOSITORY PROGRAM
set -u
root=$1 fit=$2
name=$(basename "$fit")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LC_ALL=C.UTF-8

# Splits the README's blocks into scratch/N.command and scratch/N.expected.
awk -v dir="$scratch" -v name="$name" '
  /^```/ { if (inside) { inside = 0; taking = 0 } else { inside = 1; first = 1 } ; next }
  inside && first { first = 0
    if (index($0, "$ " name " ") == 1) { n++; taking = 1; $0 = substr($0, length(name) + 4); print > (dir "/" n ".command"); printf "" > (dir "/" n ".expected") }
    next }
  taking && /^\$ / { printf "" > (dir "/" n ".session") }
  taking { print > (dir "/" n ".expected") }
' "$root/README.md"

count=0 failed=0
for command in "$scratch"/*.command; do
  [[ -e $command ]] || break
  [[ -e ${command%.command}.session ]] && continue
  count=$((count + 1))
  read -r -a args < "$command"
  expected=${command%.command}.expected
  if ! (cd "$root" && "$fit" "${args[@]}") 2>/dev/null | cmp -s - "$expected"; then
    echo "== $name ${args[*]}: the README shows other output than the program prints"
    (cd "$root" && "$fit" "${args[@]}") 2>/dev/null | diff "$expected" - | head -20
    failed=1
  fi
done
if (( count == 0 )); then
  echo "no $name example found in the README"
  failed=1
fi
exit $failed
