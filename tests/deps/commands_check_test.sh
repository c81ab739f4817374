#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command check catches a package dropped from the list and a call nobody listed, and
# tells a call from a word that only names a program.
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

# Trees of one file each, with xmessage (installed here, from x11-utils) in no row: the check
# must fail on each call of it and pass each mere mention. The file's text follows its name,
# "\n" ending a line and "\t" a tab.
n=0
while read -r verdict file text; do
    n=$((n + 1))
    tree="$work/case$n"
    mkdir -p "$tree/deps" "$(dirname "$tree/$file")"
    printf 'x11-utils\n' >"$tree/deps/debian-packages.txt"
    : >"$tree/deps/commands.txt"
    printf '%b\n' "$text" >"$tree/$file"
    if [[ $verdict == call ]]; then
        expectFailure "$file: $text" "$file: calls xmessage" --root "$tree"
    elif ! output=$("${check[@]}" --root "$tree" 2>&1); then
        fail "$file: $text: taken for a call: $output"
    fi
done <<'CASES'
none tests/a.sh # xmessage in a comment
none tests/a.sh echo "xmessage is not called here"
none tests/a.sh grep -q xmessage log.txt
none tests/a.sh cat <<'EOF'\nxmessage hi\nEOF
none tests/a.sh xmessage() { :; }\nxmessage hi
call tests/a.sh true && xmessage hi
call tests/a.sh out=$(xmessage -version)
call tests/a.sh timeout 5 xmessage hi
call tests/a.sh xvfb-run -a xmessage hi
call tests/a.sh LC_ALL=C xmessage hi
call tests/a.sh bash -c 'sleep 1; xmessage hi'
call tests/a.sh bash <<'EOF'\nxmessage hi\nEOF
call tests/a.sh poll() { shift; "$@"; }\npoll 5 xmessage hi
call tests/a.sh run=(env LC_ALL=C)\n"${run[@]}" xmessage hi
none Makefile # xmessage\nWORD = xmessage\nall:\n\techo xmessage
call Makefile all:\n\tcd build && xmessage hi
call Makefile FILES = $(shell xmessage -version)
none CMakeLists.txt message(STATUS "xmessage") # xmessage
call CMakeLists.txt add_test(NAME shown COMMAND xmessage hi)
call CMakeLists.txt find_program(XMESSAGE NAMES xmessage REQUIRED)
none tests/t.py print("xmessage")
call tests/t.py import subprocess\nsubprocess.run(["xmessage", "hi"], check=True)
call tests/t.py import subprocess\nCOMMAND = ["xmessage", "hi"]\nsubprocess.run(COMMAND)
none tests/t_test.cpp EXPECT_EQ(name, "xmessage");
call tests/t_test.cpp QProcess p;\np.start(QStringLiteral("xmessage"), {});
none README.md Start xmessage to see it.
call README.md ```sh\nxmessage hi\n```
CASES

# A program installed by hand outside Debian's folders, named like a word of our sources
# (CMake's project()), is none of our calls.
mkdir -p "$work/bin"
printf '#!/bin/sh\n' >"$work/bin/project"
chmod +x "$work/bin/project"
PATH="$work/bin:$PATH" "${check[@]}" >/dev/null ||
    fail "a program on PATH outside Debian's folders counts as a call"

finish "command check"
