#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window records while calidometer-lab follows "tl.txt" beside its own paused run, both
# on one Xvfb: the lab shows the first row at once and the rows that come later, and when the
# recording starts anew, a new curve and "started over" in its status bar, read over AT-SPI.
# Usage: lab_follow_test.sh PATH/TO/calidometer PATH/TO/calidometer-lab
# With CALIDO_SCREENSHOT_DIR set, the lab is saved there as lab-follow.png.
set -euo pipefail

window=$(realpath "$1")
lab=$(realpath "$2")
readonly window lab

# The window's client area sits at (461, 137) on a server without a window manager.
readonly recordClick=(967 508)
# The lab goes below it.
readonly labPlace=(0 600)

source "$(dirname "$0")/../support/e2e.sh"
runInPrivateSession 1920x1200 "$@"

rowCount() { [[ -f $work/run/tl.txt ]] && echo $(($(wc -l <"$work/run/tl.txt") - 1)) || echo 0; }

hasRows() { (($(rowCount) >= $1)); }

findLab() {
    labWindow=$(xdotool search --onlyvisible --name 'Calidometer Lab$' 2>/dev/null | head -n 1)
    [[ -n $labWindow ]]
}

# Pixels of the followed file's colour in the lab, the second on the chart after the run's
# (#d55e00, give or take antialiasing): its legend marker, its point or its curves.
curvePixels() {
    import -window "$labWindow" "$work/lab.png" 2>/dev/null || return 1
    convert "$work/lab.png" -fuzz 8% -fill white +opaque '#d55e00' -fill black -opaque '#d55e00' \
        -negate -format '%[fx:int(mean*w*h+0.5)]' info:
}

labShowsMoreThan() { (($(curvePixels) > $1)); }

saveScreenshot() {
    [[ -n ${CALIDO_SCREENSHOT_DIR:-} ]] || return 0
    mkdir -p "$CALIDO_SCREENSHOT_DIR"
    cp "$work/lab.png" "$CALIDO_SCREENSHOT_DIR/lab-follow.png"
}

mkdir "$work/run"
(cd "$work/run" && exec env LC_ALL=C.UTF-8 "$window") >"$work/window.log" 2>&1 &
endAtExit $!
poll 10 bash -c "xdotool search --onlyvisible --name '^CALIDOMETER ' >/dev/null 2>&1" || fail "the window did not appear"

xdo mousemove "${recordClick[@]}" click 1
poll 5 hasRows 1 || fail "a click on RECORD did not start tl.txt"

(cd "$work/run" && exec env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$lab" --follow tl.txt) >"$work/lab.log" 2>&1 &
labPid=$!
endAtExit "$labPid"
poll 10 findLab || fail "the lab did not appear"
xdo windowmove "$labWindow" "${labPlace[@]}"
xdo windowsize "$labWindow" 1400 640
# One row so far: its point and the legend.
sleep 1
firstCount=$(curvePixels) || fail "no screenshot of the lab"
((firstCount > 0)) || fail "the lab shows nothing in the followed file's colour"

# The window writes each row to the file as it makes it, one every simulated half hour
# (every 30 s from its start): the lab must draw the rows of 0:30 and 1:00 within about
# a second of their reaching the file.
poll 75 hasRows 3 || fail "the window wrote $(rowCount) rows in 75 s, want 3"
writtenMs=$(nowMs)
poll 3 labShowsMoreThan $((firstCount + 200)) || fail "the lab did not draw the new rows"
shownMs=$(($(nowMs) - writtenMs))
((shownMs <= 1500)) || fail "the new rows took ${shownMs} ms to show"
grownCount=$(curvePixels)
saveScreenshot

# Recording switched off and on again starts the file anew: the lab starts its curves anew.
xdo mousemove "${recordClick[@]}" click 1
poll 3 bash -c "! fuser -s '$work/run/tl.txt' 2>/dev/null" || true
xdo mousemove "${recordClick[@]}" click 1
sleep 1.5
restartCount=$(curvePixels)
((restartCount < grownCount - 200)) ||
    fail "the lab kept the old curve after the file began anew ($firstCount, $grownCount, $restartCount pixels)"
status=$(/usr/bin/python3 "$(dirname "$0")/status_labels.py" "Calidometer Lab" "tl.txt started over" 5) ||
    fail "the status bar did not say that tl.txt started over"
kill -0 "$labPid" || fail "the lab ended"
echo "status bar: $status"
echo "lab following the window: all checks passed ($firstCount, $grownCount, $restartCount pixels)"
