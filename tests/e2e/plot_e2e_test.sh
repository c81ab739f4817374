#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window records while calidometer-plot follows "tl.txt", both on one Xvfb: the viewer
# shows the first row at once and the rows that come later, and when the recording starts
# anew, a new curve and "started over" in its status bar, read over AT-SPI.
# Usage: plot_e2e_test.sh PATH/TO/calidometer PATH/TO/calidometer-plot
# With CALIDO_SCREENSHOT_DIR set, the viewer is saved there as calidometer-plot-follow.png.
set -euo pipefail

window=$(realpath "$1")
viewer=$(realpath "$2")
readonly window viewer

# The window's client area sits at (461, 137) on a server without a window manager.
readonly recordClick=(967 508)
# The viewer goes below it.
readonly viewerPlace=(0 600)

source "$(dirname "$0")/../support/e2e.sh"

# A private session bus, where the accessibility bus starts when the viewer asks for it.
if [[ ${CALIDO_PLOT_E2E_BUS:-} != 1 ]]; then
    exec env CALIDO_PLOT_E2E_BUS=1 dbus-run-session -- bash "$0" "$@"
fi

work=$(mktemp -d)
windowPid=""
viewerPid=""

cleanUp() {
    [[ -n $viewerPid ]] && kill "$viewerPid" 2>/dev/null || true
    [[ -n $windowPid ]] && kill "$windowPid" 2>/dev/null || true
    stopXvfb
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanUp EXIT

rowCount() { [[ -f $work/run/tl.txt ]] && echo $(($(wc -l <"$work/run/tl.txt") - 1)) || echo 0; }

hasRows() { (($(rowCount) >= $1)); }

findViewer() {
    viewerWindow=$(xdotool search --onlyvisible --name '^Calidometer Plot' 2>/dev/null | head -n 1)
    [[ -n $viewerWindow ]]
}

# Pixels of the first file's colour (#0072b2, give or take antialiasing) in the viewer: its
# legend markers, its point or its curves.
curvePixels() {
    import -window "$viewerWindow" "$work/viewer.png" 2>/dev/null || return 1
    convert "$work/viewer.png" -fuzz 8% -fill white +opaque '#0072b2' -fill black -opaque '#0072b2' \
        -negate -format '%[fx:int(mean*w*h+0.5)]' info:
}

viewerShowsMoreThan() { (($(curvePixels) > $1)); }

saveScreenshot() {
    [[ -n ${CALIDO_SCREENSHOT_DIR:-} ]] || return 0
    mkdir -p "$CALIDO_SCREENSHOT_DIR"
    cp "$work/viewer.png" "$CALIDO_SCREENSHOT_DIR/calidometer-plot-follow.png"
}

suppressForeignLeaks

startXvfb "$work" 1920x1200 || fail "no X server"
mkdir "$work/run"
launchedMs=$(nowMs)
(cd "$work/run" && exec env LC_ALL=C.UTF-8 "$window") >"$work/window.log" 2>&1 &
windowPid=$!
poll 10 bash -c "xdotool search --onlyvisible --name '^CALIDOMETER ' >/dev/null 2>&1" || fail "the window did not appear"

xdo mousemove "${recordClick[@]}" click 1
poll 5 hasRows 1 || fail "a click on RECORD did not start tl.txt"

(cd "$work/run" && exec env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$viewer" --follow tl.txt) >"$work/viewer.log" 2>&1 &
viewerPid=$!
poll 10 findViewer || fail "the viewer did not appear"
xdo windowmove "$viewerWindow" "${viewerPlace[@]}"
xdo windowsize "$viewerWindow" 900 560
# One row so far: its point and the legend.
sleep 1
firstCount=$(curvePixels) || fail "no screenshot of the viewer"
((firstCount > 0)) || fail "the viewer shows nothing in the first file's colour"

# The window writes each row to the file as it makes it, one every simulated half hour
# (every 30 s from its start): the viewer must draw the rows of 0:30 and 1:00 within about
# a second of their reaching the file.
poll 75 hasRows 3 || fail "the window wrote $(rowCount) rows in 75 s, want 3"
writtenMs=$(nowMs)
poll 3 viewerShowsMoreThan $((firstCount + 200)) || fail "the viewer did not draw the new rows"
shownMs=$(($(nowMs) - writtenMs))
((shownMs <= 1500)) || fail "the new rows took ${shownMs} ms to show"
grownCount=$(curvePixels)
saveScreenshot

# Recording switched off and on again starts the file anew: the viewer starts its curves anew.
xdo mousemove "${recordClick[@]}" click 1
poll 3 bash -c "! fuser -s '$work/run/tl.txt' 2>/dev/null" || true
xdo mousemove "${recordClick[@]}" click 1
sleep 1.5
restartCount=$(curvePixels)
((restartCount < grownCount - 200)) ||
    fail "the viewer kept the old curve after the file began anew ($firstCount, $grownCount, $restartCount pixels)"
status=$(/usr/bin/python3 "$(dirname "$0")/plot_status.py" "tl.txt started over" 5) ||
    fail "the status bar did not say that tl.txt started over"
kill -0 "$viewerPid" || fail "the viewer ended"
echo "status bar: $status"
echo "plot end-to-end: all checks passed ($firstCount, $grownCount, $restartCount pixels)"
