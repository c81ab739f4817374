#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on its own Xvfb, driven with xdotool as a user would drive it.
# Usage: e2e_test.sh PATH/TO/calidometer
# With CALIDO_SCREENSHOT_DIR set, the window (sun on, recording) is saved there as calidometer.png.
set -euo pipefail

program=$(realpath "$1")
readonly program

readonly firstTitle="CALIDOMETER 3.1                          "
readonly secondTitle="CALIDOMETER  3.1     GREEN DAWN Edition"
readonly header="Zeit;Innentemp;Arbeit;CO2"

# Window coordinates of what the test clicks and looks at.
readonly sunClick=(82 56)
readonly sunCentre=(80 50)
readonly recordClick=(506 371)
readonly quitClick=(508 420)
readonly startClick=(490 282)
readonly stopClick=(490 306)
readonly clockArea=(528 192 73 25)

source "$(dirname "$0")/../support/e2e.sh"

makeWork

# Starts the program in a fresh directory under the given locale.
launch() {
    local locale=$1
    runDir=$(mktemp -d "$work/run.XXXX")
    launchedMs=$(nowMs)
    (cd "$runDir" && exec env LC_ALL="$locale" "$program") >"$work/program.log" 2>&1 &
    programPid=$!
    endAtExit "$programPid"
}

mainWindow() {
    window=$(xdotool search --onlyvisible --name '^CALIDOMETER ' 2>/dev/null | head -n 1)
    [[ -n $window ]]
}

findMainWindow() {
    poll 10 mainWindow || fail "no visible window titled CALIDOMETER within 10 s"
    eval "$(xdo getwindowgeometry --shell "$window")"
    windowX=$X windowY=$Y windowW=$WIDTH windowH=$HEIGHT
}

# The modal question is the program's one other visible top-level window.
questionBox() {
    box=$(xdotool search --onlyvisible --class calidometer 2>/dev/null | grep -vx "$window" | head -n 1 || true)
    [[ -n $box ]]
}

noQuestionBox() { ! questionBox; }

clickAt() { xdo mousemove --window "$window" "$1" "$2" click 1; }

# Screen pixel at window coordinates, as "rrggbb".
pixelAt() {
    import -window root -crop "1x1+$((windowX + $1))+$((windowY + $2))" -depth 8 rgb:- | od -An -tx1 | tr -d ' \n'
}

sunIs() { [[ $(pixelAt "${sunCentre[@]}") == "$1" ]]; }

snapshotClock() {
    import -window root -crop "${clockArea[2]}x${clockArea[3]}+$((windowX + clockArea[0]))+$((windowY + clockArea[1]))" \
        -depth 8 "rgb:$1"
}

clockMovedFrom() {
    snapshotClock "$work/clock-now.rgb"
    ! cmp -s "$1" "$work/clock-now.rgb"
}

waitForQuestion() { poll 5 questionBox || fail "QUIT did not ask its question"; }

# Keys go through XTEST to the focused box, the way a keyboard's do: a key sent to the
# box window alone never gets its release once the box is gone, and Qt then shuts the
# next question at once.
answerQuestion() {
    xdo windowfocus --sync "$box"
    xdo key "$1"
}

isRunning() { kill -0 "$programPid" 2>/dev/null; }

hasEnded() { ! isRunning; }

# Waits for the program to end and checks it ended cleanly.
expectCleanExit() {
    poll 10 hasEnded || fail "QUIT then OK did not end the program within 10 s"
    local status=0
    wait "$programPid" || status=$?
    exitedMs=$(nowMs)
    ((status == 0)) || fail "the program ended with exit code $status after QUIT then OK"
}

lineCount() { [[ -f $1 ]] && (($(wc -l <"$1") == $2)); }

# Checks "tl.txt": the header, then rows of four numbers each followed by ";", CR LF
# after every line. Keeps the time field of every row in rowTimes.
checkRecordFile() {
    local file=$1 separator=$2
    local number="-?[0-9]+[$separator][0-9]{2};"
    [[ $(tail -c 2 "$file" | od -An -tx1 | tr -d ' \n') == 0d0a ]] || fail "tl.txt does not end in CR LF"
    local lines
    mapfile -t lines <"$file"
    [[ ${lines[0]} == "$header"$'\r' ]] || fail "tl.txt header is '${lines[0]%$'\r'}', want '$header' + CR LF"
    ((${#lines[@]} >= 2)) || fail "tl.txt has no row after the header"
    rowTimes=()
    local row
    for row in "${lines[@]:1}"; do
        [[ $row =~ ^($number){4}$'\r'$ ]] ||
            fail "tl.txt row '${row%$'\r'}' is not four numbers with '$separator' decimals, each followed by ';', then CR LF"
        rowTimes+=("${row%%;*}")
    done
}

# Rows after the first come at every half hour of simulated time, one simulated minute per
# second: their count must fit the time that passed between switching on and the end.
checkRowTimes() {
    local elapsedS=$((($1 + 999) / 1000)) sinceLaunchS=$((($2 + 999) / 1000))
    shift 2
    awk -v elapsed="$elapsedS" -v sinceLaunch="$sinceLaunchS" '
        NR == 1 { first = $1 * 60; if (first > sinceLaunch + 1) { print "the first row says " $1 " h, but only " sinceLaunch " s ran"; bad = 1; exit 1 }; next }
        { if (($1 * 60) % 30 != 0 || $1 * 60 <= first - 1) { print "row time " $1 " h is not a half hour after switching on"; bad = 1; exit 1 }
          if (NR > 2 && $1 - last != 0.5) { print "row time " $1 " h does not follow " last " h by 0.50"; bad = 1; exit 1 }
          last = $1 }
        END {
            if (bad || NR == 0) exit 1
            most = int((first + 0.6 + elapsed + 1) / 30) - int(first / 30)
            least = int((first + elapsed / 2) / 30) - int((first + 0.6) / 30)
            if (least < 0) least = 0
            if (NR - 1 > most || NR - 1 < least) {
                print NR - 1 " rows after the first for " elapsed " s of recording, want " least " to " most; exit 1 }
        }' <<<"$(printf '%s\n' "$@" | tr ',' '.')"
}

checkFirstTitleAndGeometry() {
    local title
    title=$(xdo getwindowname "$window")
    local sinceLaunch=$(($(nowMs) - launchedMs))
    [[ $title == "$firstTitle" ]] || fail "title ${sinceLaunch} ms after start is '$title', want '$firstTitle'"
    ((windowW == 682 && windowH == 451)) || fail "client area is ${windowW} x ${windowH}, want 682 x 451"
    ((windowX == 461 && windowY == 137)) || fail "window is at (${windowX}, ${windowY}), want (461, 137)"
}

secondTitleShown() { [[ $(xdo getwindowname "$window") == "$secondTitle" ]]; }

checkSecondTitle() {
    poll 10 secondTitleShown || fail "title is not '$secondTitle' 10 s after start"
    local sinceLaunch=$(($(nowMs) - launchedMs))
    # Qt's coarse timers may fire up to 5 % early.
    ((sinceLaunch >= 2850)) || fail "second title came ${sinceLaunch} ms after start, want about 3 s"
}

checkSun() {
    poll 5 sunIs 808080 || fail "sun disc at (80, 50) is #$(pixelAt "${sunCentre[@]}") before switching it on, want grey #808080"
    clickAt "${sunClick[@]}"
    poll 3 sunIs ffff00 || fail "sun disc at (80, 50) is #$(pixelAt "${sunCentre[@]}") after a click on the sun, want yellow #ffff00"
}

startRecording() {
    clickAt "${recordClick[@]}"
    recordedMs=$(nowMs)
    poll 3 lineCount "$runDir/tl.txt" 2 || fail "a click on RECORD did not give tl.txt with a header and one row"
}

# Taken after a simulation tick, so the sun's rays are drawn again over the repainted scene.
saveScreenshot() {
    [[ -n ${CALIDO_SCREENSHOT_DIR:-} ]] || return 0
    mkdir -p "$CALIDO_SCREENSHOT_DIR"
    snapshotClock "$work/clock-before-screenshot.rgb"
    poll 3 clockMovedFrom "$work/clock-before-screenshot.rgb" || fail "the clock readout stands still"
    import -window root -crop "${windowW}x${windowH}+${windowX}+${windowY}" +repage \
        "$CALIDO_SCREENSHOT_DIR/calidometer.png"
}

# QUIT, then Cancel: the simulation goes on behind the question and after it.
checkQuitCancel() {
    snapshotClock "$work/clock-before.rgb"
    clickAt "${quitClick[@]}"
    waitForQuestion
    poll 4 clockMovedFrom "$work/clock-before.rgb" || fail "the clock readout stands still while QUIT asks"
    answerQuestion Escape
    poll 5 noQuestionBox || fail "Escape did not close the question"
    snapshotClock "$work/clock-after-cancel.rgb"
    poll 4 clockMovedFrom "$work/clock-after-cancel.rgb" || fail "the clock readout stands still after QUIT then Cancel"
    isRunning || fail "the program ended after QUIT then Cancel"
    mainWindow || fail "the window is gone after QUIT then Cancel"
}

clockStandsStill() {
    snapshotClock "$work/clock-still.rgb"
    sleep 2.5
    ! clockMovedFrom "$work/clock-still.rgb"
}

# Another window over the lower left, then gone again: only that part is repainted, so
# the sun disc drawn by the last tick stays while the simulation is stopped.
checkUncoverWhileStopped() {
    clickAt "${stopClick[@]}"
    poll 5 clockStandsStill || fail "the clock readout goes on after STOP"
    sunIs ffff00 || fail "sun disc at (80, 50) is #$(pixelAt "${sunCentre[@]}") after STOP, want yellow #ffff00"
    xmessage -geometry +470+500 hi &
    local cover=$!
    poll 5 xdotool search --onlyvisible --class Xmessage >/dev/null || fail "xmessage did not appear"
    kill "$cover"
    wait "$cover" 2>/dev/null || true
    sleep 1
    sunIs ffff00 || fail "sun disc at (80, 50) is #$(pixelAt "${sunCentre[@]}") after uncovering the lower left, want yellow #ffff00"
    clickAt "${startClick[@]}"
}

# After QUIT and Escape no click is needed: the window has the keyboard again, so its
# accelerator Alt+P selects STOP; Alt+A starts again.
checkKeysAfterCancel() {
    clickAt "${quitClick[@]}"
    waitForQuestion
    answerQuestion Escape
    poll 5 noQuestionBox || fail "Escape did not close the question"
    xdo key alt+p
    poll 5 clockStandsStill || fail "Alt+P right after QUIT then Escape did not stop the clock"
    xdo key alt+a
    snapshotClock "$work/clock-stopped.rgb"
    poll 4 clockMovedFrom "$work/clock-stopped.rgb" || fail "Alt+A did not start the clock again"
}

# QUIT, then OK: a clean end, and every recorded row on disk.
checkQuitOk() {
    local separator=$1
    clickAt "${quitClick[@]}"
    waitForQuestion
    answerQuestion Return
    expectCleanExit
    checkRecordFile "$runDir/tl.txt" "$separator"
    local problem
    problem=$(checkRowTimes $((exitedMs - recordedMs)) $((recordedMs - launchedMs)) "${rowTimes[@]}") ||
        fail "tl.txt: $problem"
}

runInEnglish() {
    launch C.UTF-8
    findMainWindow
    checkFirstTitleAndGeometry
    checkSun
    startRecording
    checkSecondTitle
    saveScreenshot
    checkUncoverWhileStopped
    checkQuitCancel
    checkKeysAfterCancel
    checkQuitOk .
}

runInGerman() {
    launch de_DE.UTF-8
    findMainWindow
    poll 5 sunIs 808080 || fail "the German run never painted its scene"
    startRecording
    checkQuitOk ,
}

startXvfb "$work" || fail "no X server"
suppressForeignLeaks
runInEnglish
runInGerman
echo "end-to-end: all checks passed"
