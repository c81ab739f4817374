#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The viewer with the real screen reader: Orca on its own Xvfb with a window manager (without
# one Orca hears nothing of the viewer) and its own D-Bus session, speech through its own
# speech-dispatcher, the viewer driven by keys alone. The checks are on the "SPEECH OUTPUT"
# words that reach speech-dispatcher, not on the accessibility tree. (Orca's debug log is
# written in blocks: while the viewer is idle its last lines can wait there for minutes.)
# Usage: orca_viewer_test.sh PATH/TO/calidometer-plot
set -euo pipefail

here=$(dirname "$(realpath "$0")")
program=$(realpath "$1")
source "$here/../support/e2e.sh"
source "$here/../support/orca.sh"

# Two runs of a warming room: one from 18 to 21 °C over two hours, one from 20 to 22.5 °C.
writeRuns() {
    printf 'Zeit;Innentemp;Arbeit;CO2\r\n0.00;18.00;0.00;1.00;\r\n1.00;19.50;1.00;1.00;\r\n2.00;21.00;2.50;1.00;\r\n' \
        >"$work/cold.txt"
    printf 'Zeit;Innentemp;Arbeit;CO2\r\n0.00;20.00;0.00;1.00;\r\n0.50;22.50;0.75;1.00;\r\n' >"$work/warm.txt"
}

windowShown() { xdo search --name '^Calidometer Plot' >/dev/null 2>&1; }

startProgram() {
    (cd "$work" && exec env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$program" \
        cold.txt warm.txt) >"$work/program.log" 2>&1 &
    programPid=$!
    poll 20 windowShown || fail "the window did not appear"
}

# Opens View by Alt+V until Orca names its first item: on a busy machine, with Orca slow to
# answer Qt's key events, the menu sometimes closed again at once.
openViewMenu() {
    local try
    for try in 1 2 3 4; do
        setMark
        keys alt+v
        poll 10 hasSaidSinceMark "^Room temperature" && return 0
        keys Escape Escape
        sleep 1
    done
    fail "Alt+V never opened View: $(saidSinceMark)"
}

converse() {
    setMark
    startOrca
    expectSaid "^Chart of 2 runs" "the chart's name at start" 60
    expectSaid "^cold\.txt: room 18\.0 to 21\.0 °C, energy at the end 2\.50 kWh, 2:00 h; warm\.txt: room 20\.0 to 22\.5 °C, energy at the end 0\.75 kWh, 0:30 h" \
        "the runs' summary"

    openViewMenu
    expectSaid "^Room temperature( check box)? checked" "View opens on the room temperature, shown"
    keys Return
    sleep 2
    openViewMenu
    expectSaid "^Room temperature( check box)? not checked" "the room temperature switched off"
    keys Return
    sleep 2
    openViewMenu
    expectSaid "^Room temperature( check box)? checked" "and on again"
    keys Escape Escape
    sleep 1

    setMark
    keys ctrl+t
    expectSaid "^Data table" "Ctrl+T opens the data table"
    expectSaid "^table with 5 rows 4 columns" "the table of both runs' rows"
    setMark
    keys Right
    expectSaid "0:00" "Right reaches the first row's time"
    setMark
    keys Right
    expectSaid "18\.00" "Right again the first run's first temperature"
    setMark
    keys Down
    expectSaid "19\.50" "Down reaches the next row"
    setMark
    keys Escape
    expectSaid "^Chart of 2 runs" "Escape closes the table and gives the focus back to the chart"
}

if [[ ${CALIDO_ORCA_INSIDE:-} == 1 ]]; then
    trap stopAll EXIT
    export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data"
    export XDG_CACHE_HOME="$work/home/cache" GSETTINGS_BACKEND=memory
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
    startSpeech
    startWindowManager
    writeRuns
    startProgram
    converse
    exit 0
fi

work=$(mktemp -d)
trap 'stopXvfb; rm -rf "$work"' EXIT
startXvfb "$work" || fail "no X server"
suppressForeignLeaks
export work
CALIDO_ORCA_INSIDE=1 dbus-run-session -- bash "$0" "$program"
echo "orca viewer: all checks passed"
