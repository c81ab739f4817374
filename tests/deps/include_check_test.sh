#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The include check passes the repository and fails each kind of include a folder must not
# have, each planted in a tree of its own.
# Usage: include_check_test.sh REPO_ROOT
set -uo pipefail

root=$1
check=(/usr/bin/python3 "$root/scripts/check_includes.py")
# shellcheck source=tests/deps/check_cases.sh
source "$(dirname "$0")/check_cases.sh"

"${check[@]}" >/dev/null || fail "the repository itself does not pass"

# file | line planted in it | what the check must name
while IFS='|' read -r file line wanted; do
    tree="$work/$RANDOM$RANDOM"
    mkdir -p "$(dirname "$tree/$file")"
    printf '%s\n' "$line" >"$tree/$file"
    expectFailure "$file with '$line'" "$wanted" --root "$tree"
done <<'CASES'
lab/lab_window.cpp|#include "sim/run_request.h"|lab/lab_window.cpp:1: includes sim/run_request.h
sim/main.cpp|#include "lab/run_engine.h"|includes lab/run_engine.h
toolkit/form.cpp|#include "core/room_state.h"|includes core/room_state.h
run/run.cpp|#include <QString>|includes <QString>; run does without Qt
core/inputs.h|  #  include "plot/plot_chart.h"|includes plot/plot_chart.h
web/page.cpp|#include "run/run.h"|web/: a folder of sources with no row
CASES

# What each may include passes in a tree of its own too.
mkdir -p "$work/fine/lab" "$work/fine/tests"
printf '#include "run/run.h"\n#include <QWidget>\n' >"$work/fine/lab/lab_window.cpp"
printf '#include "sim/run_request.h"\n#include "lab/run_engine.h"\n' >"$work/fine/tests/any_test.cpp"
"${check[@]}" --root "$work/fine" >/dev/null || fail "an allowed include is refused"

finish "include check"
