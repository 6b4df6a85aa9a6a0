#!/usr/bin/env bash
# Runs every case of cases.txt and compares standard output, standard error
# and the exit status byte for byte with the recorded files beside it.
#   check.sh SWEEP FIT            compare; list every case that differs
#   check.sh SWEEP FIT --record   write the files anew (after a change that
#                                 is meant to change an output)
set -u
here=$(cd "$(dirname "$0")" && pwd)
docs=$(cd "$here/../../../docs" && pwd)
sweep=$1 fit=$2 record=${3:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LC_ALL=C.UTF-8
# Named files in the arguments: docs/NAME, golden/NAME (this folder) and
# curves/NAME (tests/fit/curves), from the folder the programs run in.
mkdir "$scratch/run"
ln -s "$docs" "$scratch/run/docs"
ln -s "$here" "$scratch/run/golden"
ln -s "$here/../../fit/curves" "$scratch/run/curves"

failed=0
while IFS=$'\t' read -r name program input args; do
  [[ -z $name || $name == \#* ]] && continue
  case $program in
    sweep) exe=$sweep ;;
    fit) exe=$fit ;;
    *) echo "$name: unknown program $program"; failed=1; continue ;;
  esac
  case $input in
    -) stdin=/dev/null ;;
    docs/*) stdin=$docs/${input#docs/} ;;
    *) stdin=$here/$input ;;
  esac
  read -r -a argv <<< "$args"
  (cd "$scratch/run" && "$exe" "${argv[@]}" < "$stdin" > "$scratch/$name.out" 2> "$scratch/$name.err"
   echo $? > "$scratch/$name.status")
  for part in out err status; do
    if [[ $record == --record ]]; then
      cp "$scratch/$name.$part" "$here/$name.$part"
    elif ! cmp -s "$scratch/$name.$part" "$here/$name.$part"; then
      echo "== $name: standard ${part/out/output} differs from the recorded one"
      diff "$here/$name.$part" "$scratch/$name.$part" | head -20
      failed=1
    fi
  done
done < "$here/cases.txt"
exit $failed
