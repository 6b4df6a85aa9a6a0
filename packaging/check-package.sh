#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it as Debian's tools and a
# user see it: its fields and files; the programs run from the unpacked
# package; the manual pages rendered, and their options and exit statuses
# against the programs' --help; the bash completion; the AppStream metadata
# against the desktop entry, the changelog and the README; and lintian.
#
# check-package.sh CPACK_CONFIG WORK_DIR VERSION APPSTREAM_ID SOURCE_DIR
set -euo pipefail

config=$1 work=$2 version=$3 appstream_id=$4 source=$5
arch=$(dpkg --print-architecture)
deb=$work/lumetta_${version}_${arch}.deb
root=$work/root
# Manual pages hold Japanese labels, which groff draws only on a UTF-8
# terminal; C.UTF-8 is in every Debian system.
export LC_ALL=C.UTF-8 MANWIDTH=80

failures=0
fail()
{
    echo "FAIL: $*"
    failures=$((failures + 1))
}

rm -rf "$work"
mkdir -p "$work"
if ! cpack --config "$config" -G DEB -B "$work" > "$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack could not build the package"
    exit 1
fi
[[ -f $deb ]] || { ls "$work"; echo "FAIL: no $deb"; exit 1; }
echo "built $deb"

# Fields. The libraries in Depends come only from dpkg-shlibdeps.
info=$(dpkg-deb --info "$deb")
echo "$info"
field()
{
    sed -n "s/^ $1: //p" <<< "$info"
}
[[ $(field Package) == lumetta ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', not $version"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture is '$(field Architecture)', not $arch"
[[ $(field Section) == science ]] || fail "Section is '$(field Section)'"
[[ $(field Maintainer) == *?" <"?*@?*">" ]] || fail "Maintainer is '$(field Maintainer)'"
for library in libc6 libstdc++6 libqt6widgets6 libqt6svg6; do
    [[ $(field Depends) == *"$library"* ]] || fail "Depends lacks $library: '$(field Depends)'"
done
[[ -n $(field Description) ]] || fail "no short description"
grep -q '^  [A-Za-z]' <<< "$info" || fail "no long description"

# Files: all of them under /usr, owned by root.
contents=$(dpkg-deb --contents "$deb")
expected=(
    usr/bin/lumetta usr/bin/lumetta-sweep usr/bin/lumetta-fit
    usr/share/applications/lumetta.desktop
    usr/share/icons/hicolor/{32x32,64x64,128x128,256x256}/apps/lumetta.png
    usr/share/icons/hicolor/scalable/apps/lumetta.svg
    usr/share/man/man1/{lumetta,lumetta-sweep,lumetta-fit}.1.gz
    "usr/share/metainfo/$appstream_id.metainfo.xml"
    usr/share/bash-completion/completions/{lumetta-sweep,lumetta-fit}
    usr/share/doc/lumetta/{copyright,changelog.gz}
)
for path in "${expected[@]}"; do
    grep -q " \./$path\$" <<< "$contents" || fail "the package lacks /$path"
done
awk '$6 != "./" && $6 !~ /^\.\/usr\// { print "FAIL: outside /usr: " $6 }
     $2 != "root/root" { print "FAIL: owned by " $2 ": " $6 }' <<< "$contents" | grep . && fail "files out of place"

# The programs as unpacked from the package, stripped and hardened as they
# are shipped.
dpkg-deb -x "$deb" "$root"
bin=$root/usr/bin
[[ $("$bin/lumetta-sweep" --version) == "lumetta-sweep $version" ]] || fail "lumetta-sweep --version"
fit_help=$("$bin/lumetta-fit" --help) || fail "lumetta-fit --help exits with $?"
[[ $fit_help == "usage: lumetta-fit "* ]] || fail "lumetta-fit --help: $fit_help"
"$bin/lumetta-sweep" --points --format csv | "$bin/lumetta-fit" - > /dev/null 2> "$work/fit.err" ||
    fail "the sweep piped into the fit: $(cat "$work/fit.err")"

# Tab completion as bash-completion runs it: prints what Tab offers at the
# end of the line $1, one per line, from inside WORK_DIR/files.
mkdir -p "$work/files/data"
touch "$work/files/curve.csv" "$work/files/--odd.csv"
completions=$root/usr/share/bash-completion/completions
offered()
{
    (cd "$work/files" && bash --norc --noprofile -c '
        source /usr/share/bash-completion/bash_completion
        compopt() { :; } # only works while readline completes
        command=${1%% *}
        source "$0/$command"
        COMP_LINE=$1
        COMP_POINT=${#COMP_LINE}
        read -ra COMP_WORDS <<< "${COMP_LINE//=/ = }"
        [[ $COMP_LINE == *[\ =] ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        spec=$(complete -p "$command")
        function=${spec#*-F }
        function=${function%% *}
        "$function" "$command" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}" | sort' "$completions" "$1")
}
expect_offered()
{
    local got
    got=$(offered "$1" | tr '\n' ' ')
    [[ $got == "$2 " ]] || fail "Tab after '$1' offers '$got', not '$2'"
}
expect_offered 'lumetta-sweep --fo' '--format='
expect_offered 'lumetta-sweep --format=' 'csv json text'
expect_offered 'lumetta-sweep --points --format c' 'csv'
expect_offered 'lumetta-sweep --Rs ' ''
expect_offered 'lumetta-sweep --ex' '--exact'
expect_offered 'lumetta-sweep --exact --vo' '--voltages='
expect_offered 'lumetta-sweep --exact --cells ' ''
expect_offered 'lumetta-fit --sign=' 'auto load source'
expect_offered 'lumetta-fit --sign s' 'source'
expect_offered 'lumetta-fit --format=j' 'json'
expect_offered 'lumetta-fit --ce' '--cells='
expect_offered 'lumetta-fit --sign=source cu' 'curve.csv'
expect_offered 'lumetta-fit -- --o' '--odd.csv'
expect_offered 'lumetta-fit ' '--odd.csv curve.csv data'
expect_offered 'lumetta-fit --bet' '--beta-Voc='
expect_offered 'lumetta-fit --beta-Voc=-0.34' '-0.34%/K -0.34V/K -0.34mV/K'
expect_offered 'lumetta-fit --alpha-Isc 0.05' '0.05%/K 0.05A/K 0.05mA/K'
expect_offered 'lumetta-fit --datasheets=cu' 'curve.csv'
expect_offered 'lumetta-fit --Isc=' ''

# Manual pages: rendered without a single groff or man warning; every option
# and exit status of --help in the page, and every option offered by Tab.
# Lines that --help gains do not matter; options and statuses it gains do.
# An option is one that a line of --help starts with or that its usage
# shows in brackets, not one of another program quoted in the prose.
declare -A pages
for program in lumetta lumetta-sweep lumetta-fit; do
    page=$root/usr/share/man/man1/$program.1.gz
    pages[$program]=$(man --warnings -l "$page" 2> "$work/$program.1.warnings") || fail "man -l $program.1.gz"
    [[ -s $work/$program.1.warnings ]] && fail "man --warnings on $program.1.gz: $(cat "$work/$program.1.warnings")"
    grep -qE "^ +$program - ." <<< "${pages[$program]}" || fail "$program(1) has no NAME line"
done
for program in lumetta-sweep lumetta-fit; do
    help=$("$bin/$program" --help)
    page=${pages[$program]}
    tab=$(offered "$program --")
    for option in $(grep -oE -- '(^ *|\[)--[A-Za-z][A-Za-z0-9-]*' <<< "$help" | grep -oE -- '--.*' | sort -u); do
        grep -qE -e "(^|[^A-Za-z0-9-])$option([^A-Za-z0-9-]|$)" <<< "$page" || fail "$program(1) lacks $option"
        grep -qxE -e "$option=?" <<< "$tab" || fail "Tab does not offer $program's $option"
    done
    statuses=$(sed -n '/^EXIT STATUS/,/^[A-Z]/p' <<< "$page")
    for status in $(grep -oiE '(exit |^  )[0-9]+' <<< "$help" | grep -oE '[0-9]+' | sort -u); do
        grep -qE "^ +$status\$" <<< "$statuses" || fail "$program(1) lacks exit status $status"
    done
done
# Being added to the program; documented and completed already.
grep -qE -e '--cells=N' <<< "${pages[lumetta-fit]}" || fail "lumetta-fit(1) lacks --cells"
grep -qx -e '--cells=' <<< "$(offered 'lumetta-fit --')" || fail "Tab does not offer --cells"

# AppStream metadata.
metainfo=$root/usr/share/metainfo/$appstream_id.metainfo.xml
desktop=$root/usr/share/applications/lumetta.desktop
# validate-tree also reads the desktop entry that the metadata launches.
for validate in "validate $metainfo" "validate-tree $root"; do
    validation=$(appstreamcli $validate --no-net --pedantic 2>&1) || fail "appstreamcli $validate: $validation"
    grep -qE '^[EWIP]:' <<< "$validation" && fail "appstreamcli $validate: $validation"
done
tag()
{
    sed -n "s|.*<$1\( [^>]*\)\{0,1\}>\(.*\)</$1>.*|\2|p" "$metainfo"
}
[[ $(tag id) == "$appstream_id" ]] || fail "metainfo id '$(tag id)' is not its file's name"
[[ $(tag launchable) == lumetta.desktop ]] || fail "launchable '$(tag launchable)'"
categories=$(sed -n 's/^Categories=//p' "$desktop" | tr ';' '\n' | grep . | sort)
[[ $(tag category | sort) == "$categories" ]] || fail "metainfo categories $(tag category) differ from the entry's $categories"
for binary in $(tag binary); do
    [[ -x $bin/$binary ]] || fail "metainfo provides $binary, which the package lacks"
done
[[ $(tag binary | sort | tr '\n' ' ') == "lumetta-fit lumetta-sweep " ]] || fail "metainfo provides $(tag binary)"
zcat "$root/usr/share/doc/lumetta/changelog.gz" > "$work/changelog"
[[ $(dpkg-parsechangelog -l "$work/changelog" -S Version) == "$version" ]] || fail "the changelog's top entry is not $version"
release_date=$(date -u -d "$(dpkg-parsechangelog -l "$work/changelog" -S Date)" +%F)
grep -qF "<release version=\"$version\" date=\"$release_date\">" "$metainfo" ||
    fail "metainfo has no release $version of $release_date, the changelog's"
screenshot=$(tag image)
shown=false
for picture in $(grep -oE '\]\([^)]+\.png\)' "$source/README.md" | sed 's/^](\(.*\))$/\1/'); do
    [[ $screenshot == */"$picture" && -f $source/$picture ]] && shown=true
done
$shown || fail "the screenshot $screenshot is none of the README's pictures"

# lintian: no error and no warning; information is shown, not failed.
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" > "$work/lintian.txt" 2>&1 ||
    fail "lintian"
cat "$work/lintian.txt"
grep -qE '^[EW]: ' "$work/lintian.txt" && fail "lintian tags above"

if ((failures > 0)); then
    echo "$failures failures"
    exit 1
fi
echo "package checked"
