# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts that drive real programs on their own X server. They set $work, a
# scratch folder where each keeps its logs as *.log, before they call anything here.
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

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

# Openbox on the script's X server, its process in $windowManagerPid: Orca follows the focus,
# and a click activates a window, only where a window manager runs.
startWindowManager() {
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    # shellcheck disable=SC2034 # read by the scripts that source this file
    windowManagerPid=$!
    poll 10 windowManagerRuns || fail "openbox did not start"
}
