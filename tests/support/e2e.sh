# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts that drive real programs on their own X server. Each keeps its logs
# as *.log in $work, a scratch folder that makeWork or runInPrivateSession makes.
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

# The processes the script started, which its one EXIT trap, set here, ends: the last
# started first, then the X server. The trap then removes the scratch folder this run made.
startedPids=()
ownWork=""

# endAtExit PID...: ends these when the script ends, if they still run then.
endAtExit() { startedPids+=("$@"); }

# shellcheck disable=SC2317 # run by the EXIT trap
endStarted() {
    # Only our jobs still running: the id of one that ended and was waited for may be another's.
    local running pid i
    running=" $(jobs -p | tr '\n' ' ') "
    for ((i = ${#startedPids[@]} - 1; i >= 0; i--)); do
        pid=${startedPids[i]}
        if [[ $running == *" $pid "* ]]; then kill "$pid" 2>/dev/null || true; fi
    done
    stopXvfb
    wait 2>/dev/null || true
    if [[ -n $ownWork ]]; then rm -rf "$ownWork"; fi
}
trap endStarted EXIT

makeWork() {
    work=$(mktemp -d)
    ownWork=$work
}

# runInPrivateSession SIZE ARGS...: starts an Xvfb of SIZE (WIDTHxHEIGHT), runs the calling
# script again with ARGS in a D-Bus session of its own and ends with that run's exit code.
# In that second run, which shares $work and the display, it returns at once: there the
# accessibility bus and its registry start when a program asks for them, apart from any of
# the caller's.
runInPrivateSession() {
    local size=$1
    shift
    [[ ${CALIDO_SESSION_OF:-} == "$0" ]] && return 0
    makeWork
    export work
    startXvfb "$work" "$size" || fail "no X server"
    suppressForeignLeaks
    local status=0
    CALIDO_SESSION_OF=$0 dbus-run-session -- bash "$0" "$@" || status=$?
    exit "$status"
}

# Ends the test with the reason and every log the script kept.
fail() {
    echo "FAIL: $*" >&2
    local log
    for log in "$work"/*.log; do
        [[ -s $log ]] && { echo "--- $(basename "$log") ---" >&2; cat "$log" >&2; }
    done
    exit 1
}

nowMs() { date +%s%3N; }

# Retries a command every 0.1 s for at most $1 seconds.
poll() {
    local deadline=$(($(nowMs) + $1 * 1000))
    shift
    until "$@"; do
        (($(nowMs) < deadline)) || return 1
        sleep 0.1
    done
}

xdo() { timeout 10 xdotool "$@"; }

# In a sanitizer build: Qt's X11 platform asks libdbus for a session bus, and with none
# there libdbus keeps a buffer to the end. That leak is not ours.
suppressForeignLeaks() {
    echo "leak:libdbus-1.so" >"$work/lsan.supp"
    export LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
}

windowManagerRuns() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Openbox on the script's X server: Orca follows the focus, and a click activates a window,
# only where a window manager runs.
startWindowManager() {
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    endAtExit $!
    poll 10 windowManagerRuns || fail "openbox did not start"
}
