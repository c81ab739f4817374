#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every program of a build directory, and every program that directory installs, finds its
# libraries only at absolute places or beside itself. The dynamic loader reads an empty or
# relative RPATH or RUNPATH entry from the current directory, so a library left in a shared
# folder would run as whoever starts the program there.
# Usage: rpath_test.sh BUILD_DIR
set -euo pipefail

build=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# programsIn DIR: every executable ELF file below DIR, one a line.
programsIn() {
    local file
    while IFS= read -r -d '' file; do
        readelf -h "$file" 2>/dev/null | grep -Eq '^ *Type: *(EXEC|DYN)' && echo "$file"
    done < <(find "$1" -path '*/CMakeFiles' -prune -o -type f -perm -u+x -print0)
}

# badSearchPaths PROGRAM: prints every empty or relative entry of its RPATH and RUNPATH.
badSearchPaths() {
    readelf -d "$1" | awk '
        /\((RPATH|RUNPATH)\)/ {
            value = $0
            sub(/^[^[]*\[/, "", value)
            sub(/\][^]]*$/, "", value)
            count = split(value, entries, ":")
            bad = count == 0
            for (i = 1; i <= count; i++)
                if (entries[i] !~ /^(\/|\$ORIGIN(\/|$)|\$\{ORIGIN\}(\/|$))/)
                    bad = 1
            if (bad) print $2 " [" value "] has an empty or relative entry"
        }'
}

# checkTree NAME DIR PROGRAM...: the named programs are there, and no program has a bad entry.
checkTree() {
    local name=$1 dir=$2 program problems found=()
    shift 2
    mapfile -t found < <(programsIn "$dir")
    for program in "$@"; do
        printf '%s\n' "${found[@]}" | grep -q "/$program\$" || fail "$name: no program $program in $dir"
    done
    for program in "${found[@]}"; do
        problems=$(badSearchPaths "$program")
        [[ -z $problems ]] || fail "$name: ${program#"$dir"/}: $problems"
    done
    echo "$name: ${#found[@]} programs checked"
}

checkTree "build tree" "$build" calidometer calidometer-sim calidometer-lab unit_tests

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$scratch/install.log")"
checkTree "installed tree" "$scratch/root" calidometer calidometer-sim calidometer-lab
echo "rpath: all checks passed"
