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

# Everything Orca said so far, one utterance a line.
said() {
    [[ -f $work/spoken.txt ]] || return 0
    cat "$work/spoken.txt"
}

mark=0
setMark() { mark=$(said | wc -l); }
saidSinceMark() { said | tail -n "+$((mark + 1))"; }
hasSaidSinceMark() { saidSinceMark | grep -Eq -- "$1"; }

expectSaid() {
    local pattern=$1 what=$2 seconds=${3:-30}
    poll "$seconds" hasSaidSinceMark "$pattern" || fail "$what: Orca never said /$pattern/; since the step it said:
$(saidSinceMark)"
    echo "ok: $what: \"$(saidSinceMark | grep -E -m 1 -- "$pattern")\""
}

keys() { xdo key --delay 60 "$@"; }

startSpeech() {
    mkdir -p "$work/speechd/modules"
    cat >"$work/speechd/speechd.conf" <<-EOT
	AddModule "spoken" "sd_generic" "spoken.conf"
	DefaultModule spoken
	AudioOutputMethod "alsa"
	AudioALSADevice "null"
	EOT
    cat >"$work/speechd/modules/spoken.conf" <<-EOT
	GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>$work/spoken.txt"
	GenericLanguage "en" "en" "utf-8"
	AddVoice "en" "MALE1" "en"
	DefaultVoice "en"
	EOT
    speech-dispatcher --run-single --timeout 0 --config-dir "$work/speechd" --communication-method unix_socket \
        --socket-path "$work/speechd.sock" --log-dir "$work" >"$work/speechd.log" 2>&1 &
    speechPid=$!
    export SPEECHD_ADDRESS="unix_socket:$work/speechd.sock"
    poll 10 test -S "$work/speechd.sock" || fail "speech-dispatcher did not start"
}

windowManagerRuns() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

startWindowManager() {
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    openboxPid=$!
    poll 10 windowManagerRuns || fail "openbox did not start"
}

startOrca() {
    mkdir -p "$work/orca-prefs"
    orca --user-prefs "$work/orca-prefs" --debug-file "$work/orca-debug.out" >"$work/orca.log" 2>&1 &
    orcaPid=$!
}

stopAll() {
    local pid
    for pid in ${orcaPid:-} ${programPid:-} ${openboxPid:-} ${speechPid:-}; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}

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
