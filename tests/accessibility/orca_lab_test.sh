#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The lab with the real screen reader, as the viewer's Orca test has it: Orca on its own Xvfb
# with a window manager and its own D-Bus session, speech through its own speech-dispatcher,
# the lab driven by keys alone. Orca must say a spinner's value and its new value after an
# arrow key, a switch's state as it is switched, and a readout's value.
# Usage: orca_lab_test.sh PATH/TO/calidometer-lab
set -euo pipefail

here=$(dirname "$(realpath "$0")")
program=$(realpath "$1")
source "$here/../support/e2e.sh"
source "$here/../support/orca.sh"

windowShown() { xdo search --name 'Calidometer Lab$' >/dev/null 2>&1; }

startProgram() {
    (cd "$work" && exec env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$program") \
        >"$work/program.log" 2>&1 &
    programPid=$!
    poll 20 windowShown || fail "the window did not appear"
}

# Alt and a letter, until Orca says PATTERN: on a busy machine, with Orca slow to answer Qt's
# key events, Qt sometimes takes the Alt alone and opens the menu bar instead.
altKey() {
    local letter=$1 pattern=$2 what=$3 try
    for try in 1 2 3 4; do
        setMark
        keys "alt+$letter"
        poll 10 hasSaidSinceMark "$pattern" && break
        keys Escape Escape
        sleep 1
    done
    expectSaid "$pattern" "$what" 1
}

converse() {
    setMark
    startOrca
    expectSaid "Calidometer Lab" "the window's name at start" 60

    altKey s "Setpoint.*20 °C|20 °C.*Setpoint" "Alt+S on the setpoint spinner with its value"
    setMark
    keys Up
    expectSaid "^21 °C" "Up: the setpoint's new value"

    # Alt+E moves the focus to the heating switch and switches it: Orca names the switch and
    # says its new state, in either order.
    altKey e "^Heating check box" "Alt+E on the heating switch"
    expectSaid "not checked" "Alt+E switches the heating off"
    # The focus stays on the switch: Orca says the new state alone.
    altKey e "^(Heating( check box)? )?checked" "and on again"

    # From the heating switch past the sun's to the first readout.
    setMark
    keys Tab Tab
    expectSaid "Room: [0-9]+\.[0-9] °C (↑ rising|↓ falling)" "the room readout with its value"
}

if [[ ${CALIDO_ORCA_INSIDE:-} == 1 ]]; then
    trap stopAll EXIT
    export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data"
    export XDG_CACHE_HOME="$work/home/cache" GSETTINGS_BACKEND=memory
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
    startSpeech
    startWindowManager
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
echo "orca lab: all checks passed"
