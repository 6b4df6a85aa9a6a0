#!/usr/bin/env bash
# Every example of lumetta-fit in the README prints exactly what the README
# shows: each fenced block whose first line is "$ lumetta-fit ARGS" is run
# from the repository's root with the built program, and its standard output
# must equal the rest of the block.
#   ReadmeExamples.sh REPOSITORY FIT
set -u
root=$1 fit=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LC_ALL=C.UTF-8

# Splits the README's blocks into scratch/N.command and scratch/N.expected.
awk -v dir="$scratch" '
  /^```/ { if (inside) { inside = 0; taking = 0 } else { inside = 1; first = 1 } ; next }
  inside && first { first = 0
    if ($0 ~ /^\$ lumetta-fit /) { n++; taking = 1; sub(/^\$ lumetta-fit /, ""); print > (dir "/" n ".command"); printf "" > (dir "/" n ".expected") }
    next }
  taking { print > (dir "/" n ".expected") }
' "$root/README.md"

count=0 failed=0
for command in "$scratch"/*.command; do
  [[ -e $command ]] || break
  count=$((count + 1))
  read -r -a args < "$command"
  expected=${command%.command}.expected
  if ! (cd "$root" && "$fit" "${args[@]}") 2>/dev/null | cmp -s - "$expected"; then
    echo "== lumetta-fit ${args[*]}: the README shows other output than the program prints"
    (cd "$root" && "$fit" "${args[@]}") 2>/dev/null | diff "$expected" - | head -20
    failed=1
  fi
done
if (( count == 0 )); then
  echo "no lumetta-fit example found in the README"
  failed=1
fi
exit $failed
