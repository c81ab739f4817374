#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The lab with the real screen reader: Orca on its own Xvfb with a window manager and its own
# D-Bus session, speech through its own speech-dispatcher, the lab driven by keys alone with
# two record files beside its run. Orca must say a spinner's value and its new value after an
# arrow key, a switch's state as it is switched, a readout's value with its caption once, the
# speeds by name as they are chosen, the chart's summary, the View menu's items as checked or not, and the
# data table's cells. The checks are on the words that reach speech-dispatcher, not on the
# accessibility tree.
# Usage: orca_lab_test.sh PATH/TO/calidometer-lab
set -euo pipefail

here=$(dirname "$(realpath "$0")")
program=$(realpath "$1")
source "$here/../support/orca.sh"

# Two runs of a warming room: one from 18 to 21 °C over two hours, one from 20 to 22.5 °C.
prepare() {
    printf 'Zeit;Innentemp;Arbeit;CO2\r\n0.00;18.00;0.00;1.00;\r\n1.00;19.50;1.00;1.00;\r\n2.00;21.00;2.50;1.00;\r\n' \
        >"$work/cold.txt"
    printf 'Zeit;Innentemp;Arbeit;CO2\r\n0.00;20.00;0.00;1.00;\r\n0.50;22.50;0.75;1.00;\r\n' >"$work/warm.txt"
}

windowShown() { xdo search --name 'Calidometer Lab$' >/dev/null 2>&1; }

startProgram() {
    (cd "$work" && exec env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$program" \
        cold.txt warm.txt) >"$work/program.log" 2>&1 &
    endAtExit $!
    poll 20 windowShown || fail "the window did not appear"
}

# Tab until Orca says PATTERN, at most 16 times.
tabUntilSaid() {
    local pattern=$1 what=$2
    setMark
    for _ in $(seq 1 16); do
        keys Tab
        poll 2 hasSaidSinceMark "$pattern" && break
    done
    expectSaid "$pattern" "$what" 1
}

converse() {
    setMark
    startOrca
    expectSaid "Calidometer Lab" "the window's name at start" 60
    expectSaid "Setpoint.*20 °C|20 °C.*Setpoint" "the setpoint spinner, focused at start, with its value"
    # shellcheck disable=SC2119 # the default wait, 30 s
    waitForQuiet
    setMark
    keys Up
    expectSaid "^21 °C" "Up: the setpoint's new value"

    # Alt+I moves the focus to the heating switch and switches it: Orca names the switch and
    # says its new state, in either order.
    keysUntilSaid alt+i "^Heating check box" "Alt+I on the heating switch"
    expectSaid "not checked" "Alt+I switches the heating off"
    # The focus stays on the switch: Orca says the new state alone.
    keysUntilSaid alt+i "^(Heating( check box)? )?checked" "and on again"
    keysUntilSaid alt+s "Setpoint.*21 °C|21 °C.*Setpoint" "Alt+S back on the setpoint spinner with its value"

    # On past the switches and buttons to the first readout: its caption is said once.
    tabUntilSaid "Room: [0-9]+\.[0-9] °C" "the room readout with its value"
    if saidSinceMark | grep -q "Room Room"; then
        fail "the room readout's caption was said twice: $(saidSinceMark)"
    fi

    # The speeds are radio buttons in a group named Speed: Orca says the choice, its state,
    # and the next one as an arrow key chooses it.
    keysUntilSaid alt+d "^×1" "Alt+D on the speeds, at x1"
    expectSaid "radio button" "x1 as a radio button" 5
    expectSaid "^Speed" "the speeds' group by its name" 5
    setMark
    keys Right
    expectSaid "^×10" "Right: the next speed" 10
    keys Left
    sleep 1

    # The chart comes after the panel's controls and readouts.
    tabUntilSaid "^Chart of 3 runs" "Tab reaches the chart, named by its runs"
    expectSaid "This run: room 20\.0 to 20\.0 °C, energy at the end 0\.00 kWh, 0:00 h; cold\.txt: room 18\.0 to 21\.0 °C, energy at the end 2\.50 kWh, 2:00 h; warm\.txt: room 20\.0 to 22\.5 °C, energy at the end 0\.75 kWh, 0:30 h" \
        "the runs' summary"

    keysUntilSaid alt+v "^Room temperature" "Alt+V opens View"
    expectSaid "^Room temperature( check box)? checked" "View opens on the room temperature, shown" 1
    keys Return
    sleep 2
    keysUntilSaid alt+v "^Room temperature( check box)? not checked" "the room temperature switched off"
    keys Return
    sleep 2
    keysUntilSaid alt+v "^Room temperature( check box)? checked" "and on again"
    keys Escape Escape
    sleep 1

    setMark
    keys ctrl+t
    expectSaid "^Data table" "Ctrl+T opens the data table"
    expectSaid "^table with 6 rows 4 columns" "the table of the run's and both files' rows, the room and the energy shown"
    setMark
    keys Right
    expectSaid "0:00" "Right reaches the first row's time"
    setMark
    keys Right
    expectSaid "20\.00" "Right again the run's first temperature"
    setMark
    keys Down
    expectSaid "18\.00" "Down reaches the first file's first row"
    setMark
    keys Escape
    expectSaid "^Chart of 3 runs" "Escape closes the table and gives the focus back to the chart"
}

runOrcaSession "$program"
echo "orca lab: all checks passed"
