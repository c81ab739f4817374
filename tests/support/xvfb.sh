# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts that run a real program on their own X server.
# startXvfb WORK_DIR [WIDTHxHEIGHT]: starts Xvfb (1280x800 unless given), exports DISPLAY and a
# private XDG_RUNTIME_DIR inside WORK_DIR, and sets xvfbPid. Returns 1 when Xvfb does not start.
# stopXvfb: ends it; safe to call when none runs.

xvfbPid=""

startXvfb() {
    local work=$1 size=${2:-1280x800}
    stopXvfb
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfbPid=$!
    local tries=0
    until grep -q '[0-9]' "$work/display"; do
        if ((++tries > 100)); then
            echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
            return 1
        fi
        sleep 0.1
    done
    DISPLAY=":$(head -n 1 "$work/display")"
    export DISPLAY
    [[ -d $work/xdg ]] || mkdir -m 700 "$work/xdg"
    export XDG_RUNTIME_DIR="$work/xdg"
}

stopXvfb() {
    [[ -n $xvfbPid ]] || return 0
    kill "$xvfbPid" 2>/dev/null || true
    wait "$xvfbPid" 2>/dev/null || true
    xvfbPid=""
}
