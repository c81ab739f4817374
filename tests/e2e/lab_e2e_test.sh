#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real lab on its own Xvfb with a window manager, driven by keys and clicks as a teacher
# would drive it, its readouts read over AT-SPI as a screen reader reads them: it starts
# paused at 0:00, runs at x600 after Space, and a paused run stays paused while another
# window is clicked and the lab activated again, and while a dialog opens and is cancelled;
# the period key steps one minute and Reset all goes back to the start.
# Usage: lab_e2e_test.sh PATH/TO/calidometer-lab
set -euo pipefail

here=$(dirname "$(realpath "$0")")
program=$(realpath "$1")
readonly here program

source "$here/../support/e2e.sh"
runInPrivateSession 1280x800 "$@"

# Every object of the lab's window, "ROLE<tab>NAME", the focused one's role after a "*".
tree() { /usr/bin/python3 "$here/lab_atspi.py" 2>>"$work/atspi.log"; }

treeHas() { tree | grep -q "$1"; }

clockPast() { (($(minutes) > $1)); }

# Performs an object's AT-SPI action: act ROLE NAME ACTION.
act() { /usr/bin/python3 "$here/lab_atspi.py" --do "$@" 2>>"$work/atspi.log"; }

# The value of a readout, as in "Time: 1:30 h".
readout() { tree | sed -n "s/^\*\{0,1\}label\t$1: //p" | head -n 1; }

readoutIs() { [[ $(readout "$1") == "$2" ]]; }

# The simulated minutes the Time readout shows ("25:10 h" is 1510).
minutes() {
    local time
    time=$(readout Time)
    [[ $time =~ ^([0-9]+):([0-9]{2})\ h$ ]] || return 1
    echo $((10#${BASH_REMATCH[1]} * 60 + 10#${BASH_REMATCH[2]}))
}

# The run button is checkable: "check box" to AT-SPI.
runButtonSays() { tree | grep -Eq "^\*{0,1}(check box|push button|toggle button)	$1\$"; }

focusedIs() { tree | grep -Eq "^\*$1"; }


findLab() {
    lab=$(xdotool search --onlyvisible --name 'Calidometer Lab$' 2>/dev/null | head -n 1)
    [[ -n $lab ]]
}

activeIs() { [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]; }

# Any visible window of the lab other than its main window: a dialog.
dialogShown() { xdotool search --onlyvisible --class calidometer-lab 2>/dev/null | grep -vxq "$lab"; }

noDialog() { ! dialogShown; }

keys() { xdo key --delay 80 "$@"; }

# Fails unless the run's time stays at $1 minutes for a while, as a paused run's does.
expectPausedAt() {
    local at=$1 why=$2 now
    sleep 1 # at x600 ten simulated hours
    now=$(minutes) || fail "$why: no time readout"
    ((now == at)) || fail "$why: the paused run went on from minute $at to $now"
    runButtonSays Run || fail "$why: the run button does not offer Run: $(tree | grep -E "box|button")"
    echo "ok: $why: still paused at minute $now"
}

startLab() {
    export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
    startWindowManager
    (cd "$work" && exec env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$program") \
        >"$work/lab.log" 2>&1 &
    labPid=$!
    endAtExit "$labPid"
    poll 20 findLab || fail "the lab's window did not appear"
    poll 20 readoutIs Time "0:00 h" || fail "the lab did not start at 0:00: $(tree)"
    poll 5 activeIs "$lab" || xdo windowactivate --sync "$lab"
}

checkStartsPaused() {
    # No trend before the first minute: there is nothing to compare with.
    readoutIs Room "20.0 °C" || fail "the room does not start at 20.0 °C without a trend: $(readout Room)"
    expectPausedAt 0 "at start"
}

# The speeds by Tab, which reaches the chosen one, x1 at start; x600 by three Right keys along
# x1, x10, x60, x600, fastest.
chooseX600() {
    for _ in $(seq 1 20); do
        focusedIs "radio button" && break
        keys Tab
    done
    focusedIs "radio button	×1\$" || fail "Tab never reached the speed x1: $(tree | grep '^\*')"
    keys Right Right Right
    poll 5 focusedIs "radio button	×600\$" || fail "three Right keys did not choose x600: $(tree | grep '^\*')"
}

# x600 is ten simulated hours a real second: the clock read before and after two seconds,
# with the time each reading took, says the rate lies between 5 and 15 hours a second.
checkRunsAtX600() {
    keys space
    poll 10 runButtonSays Pause || fail "Space did not start the run: $(tree | grep -E "box|button")"
    local before0 first after0 before1 second after1
    before0=$(nowMs)
    first=$(minutes) || fail "no time readout"
    after0=$(nowMs)
    sleep 2
    before1=$(nowMs)
    second=$(minutes) || fail "no time readout"
    after1=$(nowMs)
    local ran=$((second - first))
    ((ran * 1000 >= 300 * (before1 - after0))) ||
        fail "at x600 the clock went $ran minutes in at least $((before1 - after0)) ms, want 600 a second"
    ((ran * 1000 <= 900 * (after1 - before0))) ||
        fail "at x600 the clock went $ran minutes in at most $((after1 - before0)) ms, want 600 a second"
    echo "ok: x600 ran $ran simulated minutes in $((before1 - after0))-$((after1 - before0)) ms"
    keys space
    poll 10 runButtonSays Run || fail "Space did not pause the run"
    # The last batch may land after the button changed: wait for the clock to stand.
    local last=-1 now
    for _ in $(seq 1 20); do
        now=$(minutes)
        ((now == last)) && break
        last=$now
        sleep 0.3
    done
    pausedAt=$now
    expectPausedAt "$pausedAt" "after Space"
}

checkActivationLeavesPause() {
    xmessage -geometry +900+500 "another window" &
    endAtExit $!
    local other=""
    poll 10 bash -c "xdotool search --onlyvisible --class Xmessage >/dev/null 2>&1" || fail "xmessage did not appear"
    other=$(xdotool search --onlyvisible --class Xmessage | head -n 1)
    xdo mousemove --window "$other" 10 10 click 1
    poll 10 activeIs "$other" || fail "a click on the other window did not activate it"
    eval "$(xdo getwindowgeometry --shell "$lab")"
    # Back by a click on the lab's status bar, where the click itself does nothing.
    xdo mousemove --window "$lab" $((WIDTH / 3)) $((HEIGHT - 6)) click 1
    poll 10 activeIs "$lab" || fail "a click on the lab did not activate it again"
    expectPausedAt "$pausedAt" "another window clicked and the lab again"
}

checkDialogLeavesPause() {
    keys ctrl+o
    poll 10 dialogShown || fail "Ctrl+O opened no dialog"
    expectPausedAt "$pausedAt" "with the open dialog shown"
    keys Escape
    poll 10 noDialog || fail "Escape did not close the dialog"
    poll 5 activeIs "$lab" || fail "the lab is not active after the dialog"
    expectPausedAt "$pausedAt" "the open dialog cancelled"
}

checkStepAndReset() {
    keys period
    poll 10 readoutIs Time "$(printf '%d:%02d h' $(((pausedAt + 1) / 60)) $(((pausedAt + 1) % 60)))" ||
        fail "the period key did not step one minute from minute $pausedAt: $(readout Time)"
    expectPausedAt $((pausedAt + 1)) "after a step"
    keys alt+a
    # The minutes run are not saved: the lab asks first, and Discard lets them go.
    poll 10 treeHas 'has not been saved' || fail "Alt+A (Reset all) did not ask about the unsaved run"
    poll 10 act "push button" Discard Press || fail "the question has no Discard button"
    poll 10 readoutIs Time "0:00 h" || fail "Alt+A (Reset all) did not go back to 0:00: $(readout Time)"
    readoutIs Energy "0.00 kWh" || fail "Reset all left the energy at $(readout Energy)"
    readout Room | grep -q '^20\.0 °C' || fail "Reset all left the room at $(readout Room)"
    echo "ok: Reset all: $(readout Time), $(readout Energy), $(readout Room)"
}

# What switch access and voice control do: AT-SPI's Toggle on the Run button runs and pauses
# the run itself, not only the button.
checkToggleAction() {
    poll 10 act "check box" Run Toggle || fail "the Run button offers no Toggle action: $(tree | grep -E "box|button")"
    poll 10 runButtonSays Pause || fail "Toggle did not start the run: $(tree | grep -E "button")"
    local first
    first=$(minutes)
    poll 10 clockPast "$first" || fail "Toggle showed Pause but the clock stands at $first"
    poll 10 act "check box" Pause Toggle || fail "the Pause button offers no Toggle action"
    poll 10 runButtonSays Run || fail "Toggle did not pause the run"
    echo "ok: AT-SPI's Toggle runs and pauses"
}

startLab
checkStartsPaused
checkToggleAction
chooseX600
checkRunsAtX600
checkActivationLeavesPause
checkDialogLeavesPause
checkStepAndReset
kill -0 "$labPid" || fail "the lab ended"
echo "lab end-to-end: all checks passed"
