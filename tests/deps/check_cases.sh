# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the tests of the repository's checks, after they set `check`, the command line
# of the check under test. Failures are counted, not fatal, so one run names every case.

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=1
}

# expectFailure NAME WANTED_TEXT ARGS...: the check must fail and name WANTED_TEXT.
expectFailure() {
    local name=$1 wanted=$2
    shift 2
    local output
    # shellcheck disable=SC2154 # `check` is set by the sourcing test
    if output=$("${check[@]}" "$@" 2>&1); then
        fail "$name: the check passed"
    elif ! grep -qF -- "$wanted" <<<"$output"; then
        fail "$name: the check did not name $wanted: $output"
    fi
}

# finish NAME: says all passed, or not, and ends the test.
finish() {
    ((failed == 0)) && echo "$1: all cases passed"
    exit "$failed"
}
