# Bash completion for lumetta-sweep and lumetta-fit. bash-completion loads
# this file under either program's name; it registers both.

# Offers the options in $1 that start with the word being completed. Those
# that take their value after "=" end without a space, so that Tab can go on
# to the value.
_lumetta_options()
{
    COMPREPLY=($(compgen -W "$1" -- "$cur"))
    [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
}

# Completes the value of the option before the word, when it takes one: the
# formats for --format, nothing for the options in $1, which take numbers.
# Fails when the word is no option's value.
_lumetta_value()
{
    case $prev in
        --format) COMPREPLY=($(compgen -W 'text csv json' -- "$cur")) ;;
        *) [[ " $1 " == *" $prev "* ]] || return 1 ;;
    esac
}

_lumetta_sweep()
{
    local cur prev words cword split
    _init_completion -s || return
    _lumetta_value '--S --Jo --Jph --Rs --Rsh --n --T --jobs --cells --voltages' && return
    $split && return

    _lumetta_options '--S= --Jo= --Jph= --Rs= --Rsh= --n= --T= --points
        --format= --jobs= --exact --cells= --voltages= --help --version'
} &&
    complete -F _lumetta_sweep lumetta-sweep

# Offers the units a temperature coefficient takes after its number (V/K,
# mV/K and %/K for $1 = V): the unit is never left out.
_lumetta_coefficient()
{
    [[ -n $cur && $cur =~ ^[-+0-9.eE]*$ ]] && COMPREPLY=("$cur$1/K" "${cur}m$1/K" "$cur%/K")
}

_lumetta_fit()
{
    local cur prev words cword split
    _init_completion -s || return
    case $prev in
        --sign)
            COMPREPLY=($(compgen -W 'auto load source' -- "$cur"))
            return
            ;;
        --beta-Voc) _lumetta_coefficient V && return ;;
        --alpha-Isc) _lumetta_coefficient A && return ;;
        --datasheets)
            _filedir
            return
            ;;
    esac
    local numbers='--S --T --cells --Isc --Voc --Imp --Vmp --beta-Voc --alpha-Isc --n --Rsh --area --Eg --dEg-dT --jobs'
    _lumetta_value "$numbers" && return
    $split && return

    # After "--" every word is the FILE, even one that starts with "-".
    local i
    for ((i = 1; i < cword; i++)); do
        [[ ${words[i]} == -- ]] && break
    done
    if [[ $cur == -?* && $i -eq $cword ]]; then
        _lumetta_options '--S= --T= --cells= --sign= --format= --help --version --Isc= --Voc= --Imp= --Vmp=
            --beta-Voc= --alpha-Isc= --n= --Rsh= --area= --Eg= --dEg-dT= --datasheets= --jobs='
        return
    fi
    _filedir
} &&
    complete -F _lumetta_fit lumetta-fit
