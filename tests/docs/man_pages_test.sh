#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders each manual page with warnings on, and checks that a program's page names every
# option its --help lists.
# Usage: man_pages_test.sh MAN_DIR [PROGRAM...]
set -euo pipefail

man_dir=$1
shift
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=1
}

rendered() {
    MANWIDTH=100 man --warnings -E UTF-8 -l "$1"
}

for page in "$man_dir"/*.1; do
    warnings=$(rendered "$page" 2>&1 >/dev/null) || fail "$page does not render"
    [[ -z $warnings ]] || fail "$page renders with warnings: $warnings"
done

for program in "$@"; do
    name=$(basename "$program")
    page="$man_dir/$name.1"
    [[ -f $page ]] || { fail "$name has no manual page"; continue; }
    help=$(QT_QPA_PLATFORM=offscreen "$program" --help 2>/dev/null) || fail "$name --help failed"
    text=$(rendered "$page" 2>/dev/null)
    options=$(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
    [[ -n $options ]] || fail "$name --help lists no options"
    for option in $options; do
        grep -q -- "$option" <<<"$text" || fail "the page of $name does not mention $option"
    done
done

((failed == 0)) && echo "manual pages: all checks passed"
exit "$failed"
