#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A run of the lab heard with Orca, keys only, as a blind student does a lesson: a house
# without heating on a very cold day run at x600. Orca must say that the run runs, the frost
# warning while the focus stays on the speeds, the end of the run, and where Save Run As put
# the file, its ending added. The checks are on the words that reach speech-dispatcher.
# Usage: orca_lab_run_test.sh PATH/TO/calidometer-lab
set -euo pipefail

here=$(dirname "$(realpath "$0")")
program=$(realpath "$1")
source "$here/../support/orca.sh"

# Below 3 °C after 67 minutes; the scenario ends at 2:00.
prepare() { printf 'heating=off\noutside=-20\nu-value=6.0\nhours 2\n' >"$work/frost.txt"; }

windowShown() { xdo search --name 'Calidometer Lab$' >/dev/null 2>&1; }

startProgram() {
    (cd "$work" && exec env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$program" \
        --scenario frost.txt) >"$work/program.log" 2>&1 &
    endAtExit $!
    poll 20 windowShown || fail "the window did not appear"
}

speedFocused() { /usr/bin/python3 "$here/../e2e/lab_atspi.py" 2>/dev/null | grep -q "^\*radio button"; }

converse() {
    setMark
    startOrca
    expectSaid "Calidometer Lab" "the window's name at start" 60
    # shellcheck disable=SC2119 # the default wait, 30 s
    waitForQuiet
    keysUntilSaid alt+d "^×1" "Alt+D on the speeds, at x1"
    setMark
    keys Right Right Right
    expectSaid "^×600" "Right three times: x600"
    setMark
    keys space
    expectSaid "Running at ×600" "Space: the run is said to run"
    expectSaid "Frost warning: the room is below 3 °C" "the frost warning, as the run goes on" 30
    speedFocused || fail "the frost warning took the focus from the speeds"
    expectSaid "The run ended at 2:00 h" "the end of the run" 30
    setMark
    keys ctrl+shift+s
    expectSaid "Save run" "Ctrl+Shift+S opens the save dialog"
    sleep 1
    xdo type --delay 40 lesson
    keys Return
    expectSaid "Run saved to $work/lesson\.txt" "the saved file's place, its ending added"
    [[ -s $work/lesson.txt ]] || fail "nothing in $work/lesson.txt"
}

runOrcaSession "$program"
echo "orca lab run: all checks passed"
