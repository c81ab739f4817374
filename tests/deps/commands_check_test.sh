#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command check catches a package dropped from the list and a call nobody listed.
# Usage: commands_check_test.sh REPO_ROOT
set -uo pipefail

root=$1
check=(/usr/bin/python3 "$root/scripts/check_commands.py")
# shellcheck source=tests/deps/check_cases.sh
source "$(dirname "$0")/check_cases.sh"

"${check[@]}" >/dev/null || fail "the repository itself does not pass"

# package dropped from the list | command the check must then name
while read -r package command; do
    grep -v -x -- "$package" "$root/deps/debian-packages.txt" >"$work/packages.txt"
    expectFailure "without $package" "$command" --packages "$work/packages.txt"
    grep -v -- "^$command " "$root/deps/commands.txt" >"$work/commands.txt"
    expectFailure "without $package and its row" "$command" --packages "$work/packages.txt" --commands "$work/commands.txt"
done <<'CASES'
man-db man
appstream appstreamcli
psmisc fuser
xdotool xdotool
CASES

# A new script calling a command that no row names, in a tree of its own.
mkdir -p "$work/tree/tests" "$work/tree/deps"
printf 'xmessage hello # not: xdotool\n' >"$work/tree/tests/new_test.sh"
printf 'x11-utils\n' >"$work/tree/deps/debian-packages.txt"
: >"$work/tree/deps/commands.txt"
expectFailure "an unlisted call" "tests/new_test.sh: calls xmessage" --root "$work/tree"
printf 'xmessage x11-utils\n' >"$work/tree/deps/commands.txt"
"${check[@]}" --root "$work/tree" >/dev/null || fail "a listed call is refused"
printf 'xmessage xdotool\n' >"$work/tree/deps/commands.txt"
printf 'xdotool\n' >"$work/tree/deps/debian-packages.txt"
expectFailure "the wrong package" "which installing xdotool does not bring" --root "$work/tree"

# A program installed by hand outside Debian's folders, named like a word of our sources
# (CMake's project()), is none of our calls.
mkdir -p "$work/bin"
printf '#!/bin/sh\n' >"$work/bin/project"
chmod +x "$work/bin/project"
PATH="$work/bin:$PATH" "${check[@]}" >/dev/null ||
    fail "a program on PATH outside Debian's folders counts as a call"

finish "command check"
