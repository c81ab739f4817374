#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The web page heard with Orca in Chromium, keys only: a spin button's value with its unit and
# its new value after an arrow key, a switch's state as it is switched, the speeds chosen by
# arrow keys, the run said to run, and the frost warning as the run goes on. The page comes from a
# local server; Chromium shows it on a private Xvfb with its accessibility tree on.
# Usage: orca_web_test.sh PAGE_FOLDER
set -euo pipefail

here=$(dirname "$(realpath "$0")")
page=$(realpath "$1")
source "$here/../support/orca.sh"

# Below 3 °C after 67 minutes; the scenario ends at 2:00.
frost='#scenario=heating%3Doff%0Aoutside%3D-20%0Au-value%3D6.0%0Ahours%202%0A'

pageShown() { xdo search --name 'Calidometer Lab' >/dev/null 2>&1; }

startProgram() {
    port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$page" "$port" >"$work/server.log" 2>&1 &
    endAtExit $!
    poll 10 /usr/bin/python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" \
        2>/dev/null || fail "the page's server did not start"
    chromium --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking \
        --disable-component-update --disable-sync --no-default-browser-check --disable-features=Translate \
        --force-renderer-accessibility --user-data-dir="$work/profile" --lang=en-US --window-size=1280,800 \
        --app="http://127.0.0.1:$port/index.html$frost" >"$work/chromium.log" 2>&1 &
    endAtExit $!
    poll 30 pageShown || fail "the page did not appear"
}

# Tab, at most COUNT times, until Orca says PATTERN.
tabUntilSaid() {
    local pattern=$1 count=$2
    setMark
    while ((count-- > 0)); do
        keys Tab
        poll 3 hasSaidSinceMark "$pattern" && break
    done
    expectSaid "$pattern" "Tab to $pattern" 1
}

converse() {
    setMark
    startOrca
    # On a busy machine Orca can start before Chromium's tree answers it, and then says nothing
    # of the window until the window is activated again.
    poll 45 hasSaidSinceMark "Calidometer Lab" || xdo search --name 'Calidometer Lab' windowactivate || true
    expectSaid "Calidometer Lab" "the page's name at start" 60
    # shellcheck disable=SC2119 # the default wait, 30 s
    waitForQuiet
    # Past the header's controls to the run's first: the setpoint.
    tabUntilSaid "Setpoint" 12
    expectSaid "20 °C" "the setpoint spin button's value with its unit"
    setMark
    keys Up
    expectSaid "21 °C" "Up: the new value"
    setMark
    keys Tab Tab Tab Tab
    expectSaid "Sun" "the sun switch"
    setMark
    keys space
    expectSaid "(pressed|on)" "Space: the sun switch said on"
    setMark
    keys space
    expectSaid "(not pressed|off)" "Space again: the sun switch said off"
    # Run, Step, the two resets, Keep run and Run until, then the speeds.
    setMark
    keys Tab Tab Tab Tab Tab Tab Tab
    expectSaid "×1" "the speeds, at ×1"
    # Orca reads a page in browse mode, where the arrows are its own: focus mode gives them
    # to the speeds.
    setMark
    keys Insert+a
    expectSaid "(Focus|Browse) mode" "Orca+A: the mode"
    if saidSinceMark | grep -q "Browse mode"; then
        setMark
        keys Insert+a
        expectSaid "Focus mode" "Orca+A again: focus mode"
    fi
    setMark
    keys Right Right Right
    expectSaid "×600" "Right three times: ×600"
    setMark
    keys space
    expectSaid "Running at ×600" "Space on the speeds: the run is said to run"
    expectSaid "Frost warning: the room is below 3 °C" "the frost warning, as the run goes on" 30
}

runOrcaSession "$page"
echo "orca web: all checks passed"
