#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program with the real screen reader: Orca on its own Xvfb with a window manager and
# its own D-Bus session, speech through its own speech-dispatcher, the window driven by keys
# alone. The checks are on the words that reach speech-dispatcher, not on the accessibility
# tree.
# Usage: orca_test.sh PATH/TO/calidometer
set -euo pipefail

here=$(dirname "$(realpath "$0")")
program=$(realpath "$1")
source "$here/../support/orca.sh"

# The U-value's unit as speech-dispatcher speaks it, its symbols by name.
readonly uValueUnit='W/\(m superscript 2 middle dot K\)'

# The checks expect the English texts and the point as decimal separator, whatever the
# machine's locale.
startProgram() {
    (cd "$work" && exec env LC_ALL=C.UTF-8 LANGUAGE= QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program") \
        >"$work/program.log" 2>&1 &
    endAtExit $!
    poll 20 windowShown || fail "the window did not appear"
}

windowShown() { xdo search --name '^CALIDOMETER' >/dev/null 2>&1; }

# What Orca's flat review says of the window: from the focus (START) one line down (keypad
# 9 in the desktop layout), then line by line upwards (keypad 7); keypad minus leaves the
# review again.
reviewUpwards() {
    setMark
    keys --delay 300 KP_Page_Up KP_Home KP_Home KP_Home KP_Home KP_Home KP_Home KP_Home KP_Home
    expectSaid "Room temperature -?[0-9]+\.[0-9] °C, (rising|falling)" "review: the room temperature with its trend"
    expectSaid "Heating energy [0-9]+\.[0-9]{2} kWh" "review: the heating energy"
    expectSaid "Simulated time [0-9]+:[0-9]{2} h" "review: the simulated time"
    expectSaid "Heating power [0-9]+\.[0-9] kW Heat loss [0-9]+\.[0-9] kW" "review: the power and the loss"
    expectSaid "^inside 20 °C" "review: the setpoint beside its spinner"
    keys KP_Subtract
}

simulatedMinutes() {
    saidSinceMark | grep -E -o -m 1 "Simulated time [0-9]+:[0-9]{2}" | awk -F'[ :]' '{ print $3 * 60 + $4 }'
}

# Switches the heating off, turns the walls to 6.0 and the outside to -20 °C, so that the
# room falls below 3 °C about 66 simulated minutes later; checks the rest meanwhile.
converse() {
    setMark
    startOrca
    expectSaid "^START" "the focus at start" 30

    setMark
    keys shift+Tab
    expectSaid "^0/I: heating ON/OFF check box checked" "Shift+Tab to the heating switch"
    setMark
    keys space
    expectSaid "^not checked$" "Space switches the heating off"

    setMark
    keys shift+Tab
    expectSaid "^U-value: U-value of the walls 1\.0 $uValueUnit spin button" "Shift+Tab to the U-value spinner"
    setMark
    keys Up
    expectSaid "^1\.1 $uValueUnit\$" "Up raises the U-value"
    # shellcheck disable=SC2046 # one key name a word, split on purpose
    keys --delay 80 $(printf 'Up %.0s' {1..49})
    expectSaid "^6\.0 $uValueUnit\$" "the U-value at its top"

    setMark
    keys shift+Tab
    expectSaid "^outside: outside temperature 10 °C spin button" "Shift+Tab to the outside spinner"
    # shellcheck disable=SC2046 # one key name a word, split on purpose
    keys --delay 80 $(printf 'Down %.0s' {1..30})
    expectSaid "^-20 °C$" "the outside temperature at its bottom"

    # Orca may take the focus event when the click that follows it is done already: then it
    # speaks the new state with the name.
    setMark
    keys alt+s
    expectSaid "^Sun ON/OFF check box" "Alt+S takes the focus to the sun switch"
    expectSaid "^(Sun ON/OFF check box )?checked" "Alt+S switches the sun on"
    setMark
    keys alt+s
    expectSaid "^not checked$" "Alt+S switches the sun off again"

    setMark
    keys alt+u
    expectSaid "^U-value table read only text" "Alt+U opens the U-value table"
    expectSaid "^Ein hoher U-Wert" "the table read out"
    setMark
    keys Escape
    expectSaid "^Sun ON/OFF check box" "Escape closes the table and gives the focus back"

    setMark
    keys alt+a
    expectSaid "^START" "Alt+A to START"
    setMark
    keys Tab
    expectSaid "^Notes text" "Tab leaves the radio buttons for the notes"
    keys shift+Tab
    expectSaid "^START" "Shift+Tab comes back to START"
    expectSaid "^selected radio button" "START still selected"
    if saidSinceMark | grep -Eq "STOP|RESET|not selected"; then
        fail "Tab or Shift+Tab touched the run:
$(saidSinceMark)"
    fi

    reviewUpwards
    local before
    before=$(simulatedMinutes)

    setMark
    expectSaid "Frost warning: room below 3 °C" "the frost warning" 120
    sleep 2
    (($(saidSinceMark | grep -c "Frost warning") == 1)) || fail "the frost warning was announced more than once:
$(saidSinceMark)"

    reviewUpwards
    (($(simulatedMinutes) > before)) || fail "the simulation stood still after Tab and Shift+Tab"

    # The window activated again after the quit question: its description names the frost,
    # and the warning is no dialog.
    setMark
    keys alt+q
    expectSaid "Close the program\?" "Alt+Q asks"
    setMark
    keys Escape
    expectSaid "frost warning, simulation running" "the window's description names the frost"
    if said | grep -q "unfocused dialog"; then
        fail "Orca counted a dialog: $(said | grep "unfocused dialog")"
    fi
}

runOrcaSession "$program"
echo "orca: all checks passed"
