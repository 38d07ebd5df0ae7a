#!/usr/bin/env bash
# usage: tools/check-layering.sh [--self-test | FILE...]
# Prints each include in src/host (or in the FILEs) that reaches the layers above the host, and fails if there is one.
# An include reaches above when it names a file of this tree outside src/host, however it is spelt: quoted or angled,
# indented, or through "..". A quoted include must also start with "host/", as the house style spells them.
# --self-test checks that this check still catches each spelling, and passes the host's own.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
include_pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]*)[>"]'

# Answers whether an include of `target`, found in `file`, names a file of the tree outside src/host. The places are
# those the compiler tries for the host: the including file's folder for a quoted name, then src.
reaches_above() {
    local file=$1 quote=$2 target=$3 candidate resolved
    local -a candidates=("src/$target")
    if [[ $quote == '"' ]]; then
        [[ $target == host/* ]] || return 0
        candidates=("${file%/*}/$target" "src/$target")
    fi
    for candidate in "${candidates[@]}"; do
        [[ -e $candidate ]] || continue
        resolved=$candidate
        [[ $candidate != *..* ]] || resolved=$(realpath -m --relative-to="$root" "$candidate")
        [[ $resolved != src/host/* ]]
        return
    done
    return 1
}

check() {
    local found=0 file number text
    while IFS=: read -r file number text; do
        [[ $text =~ $include_pattern ]] || continue
        if reaches_above "$file" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"; then
            echo "$file:$number:$text"
            found=1
        fi
    done
    return $found
}

self_test() {
    local scratch
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' RETURN
    local -a above=('#include "core/Prelude.h"' '#include <core/Prelude.h>' '  #  include "files/UEFile.h"'
        '#include "host/../core/Prelude.h"' '#include <host/../ui/dialog/UIManager.h>' '#include "../core/Prelude.h"')
    local -a allowed=('#include "host/object/Ref.h"' '#include <host/object/Ref.h>' '#include <net/if.h>'
        '#include <string>' '#include FT_FREETYPE_H')
    local line
    for line in "${above[@]}"; do
        printf '%s\n' "$line" >"$scratch/Above.cpp"
        if grep -nH '' "$scratch/Above.cpp" | check >/dev/null; then
            echo "The layering check lets through: $line" >&2
            return 1
        fi
    done
    printf '%s\n' "${allowed[@]}" >"$scratch/Allowed.cpp"
    if ! grep -nH '' "$scratch/Allowed.cpp" | check >&2; then
        echo "The layering check refuses the includes above, which are allowed." >&2
        return 1
    fi
}

if [[ ${1:-} == --self-test ]]; then
    self_test
elif (($#)); then
    grep -nH '' "$@" | check
else
    git grep -nE '#[[:space:]]*include' -- src/host | check
fi
