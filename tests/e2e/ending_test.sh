#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How the real program ends and where it stands, under its own Xvfb: no display; SIGTERM,
# SIGINT and SIGHUP while recording; its native window destroyed by another X client; a
# second copy in the same folder; a file-size limit; the window's place on a small and on a
# large screen, and with a window manager's frame.
# Usage: ending_test.sh PATH/TO/calidometer
set -euo pipefail

program=$(realpath "$1")
readonly program

readonly recordClick=(506 371)
readonly header="Zeit;Innentemp;Arbeit;CO2"

source "$(dirname "$0")/../support/e2e.sh"

makeWork

suppressForeignLeaks

# launch NAME DIR [WRAPPER...]: starts the program in DIR, under WRAPPER if given; sets
# pid[NAME].
declare -A pid window
launch() {
    local name=$1 dir=$2
    mkdir -p "$dir"
    (cd "$dir" && exec env LC_ALL=C.UTF-8 "${@:3}" "$program") >"$work/$name.log" 2>&1 &
    pid[$name]=$!
    endAtExit $!
}

windowsOf() { xdotool search --all --onlyvisible --pid "$1" --name '^CALIDOMETER ' 2>/dev/null | head -n 1; }

findWindow() {
    local name=$1 found=""
    local deadline=$(($(nowMs) + 10000))
    until found=$(windowsOf "${pid[$name]}") && [[ -n $found ]]; do
        (($(nowMs) < deadline)) || fail "$name: no visible window within 10 s"
        sleep 0.1
    done
    window[$name]=$found
}

# Puts a copy's window where no other copy's covers its RECORD box.
moveWindow() { xdo windowmove --sync "${window[$1]}" "$2" "$3"; }

lineCount() { [[ -f $1 ]] && (($(wc -l <"$1") >= $2)); }

# A window only just mapped may not take the click yet; a click that missed changes nothing,
# so it is repeated until the file appears.
record() {
    local name=$1 dir=$2
    for _ in 1 2 3; do
        xdo mousemove --window "${window[$name]}" "${recordClick[@]}" click 1
        poll 2 lineCount "$dir/tl.txt" 2 && return 0
    done
    fail "$name: clicks on RECORD did not give tl.txt with a header and one row"
}

hasEnded() { ! kill -0 "$1" 2>/dev/null; }

expectExit() {
    local name=$1 want=$2 status=0
    poll 10 hasEnded "${pid[$name]}" || fail "$name: still running 10 s after it was told to end"
    wait "${pid[$name]}" || status=$?
    ((status == want)) || fail "$name: ended with exit code $status, want $want"
}

# Only whole rows after the header, every line ended by CR LF, times 0.50 apart.
checkWholeRows() {
    local name=$1 file=$2 least=$3
    [[ $(tail -c 2 "$file" | od -An -tx1 | tr -d ' \n') == 0d0a ]] || fail "$name: tl.txt does not end in CR LF"
    awk -v name="$name" -v least="$least" -v header="$header" '
        function bad(text) { print name ": " text; failed = 1; exit 1 }
        { sub(/\r$/, "") }
        NR == 1 { if ($0 != header) bad("header is " $0); next }
        {
            if (split($0, f, ";") != 5 || f[5] != "") bad("row " NR " is " $0)
            for (i = 1; i <= 4; i++) if (f[i] !~ /^-?[0-9]+[.][0-9][0-9]$/) bad("row " NR " is " $0)
            if (NR > 2 && f[1] - last != 0.5) bad("row time " f[1] " after " last)
            last = f[1]
        }
        END { if (!failed && NR - 1 < least) { print name ": " NR - 1 " rows, want at least " least; exit 1 } }
    ' "$file" || fail "$name: tl.txt is not header and whole rows"
}

checkNoDisplay() {
    local output status=0
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1) || status=$?
    [[ $output == "calidometer: cannot open a display (DISPLAY is not set)" ]] ||
        fail "without DISPLAY it said: $output"
    ((status == 1)) || fail "without DISPLAY the exit code is $status, want 1"
    status=0
    output=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4711 "$program" 2>&1) || status=$?
    [[ $output == 'calidometer: cannot open the display ":4711"' ]] || fail "with an unreachable display it said: $output"
    ((status == 1)) || fail "with an unreachable display the exit code is $status, want 1"
}

# Three copies record side by side; each row must reach the file while they run (the
# second row comes 30 s after switching on), and each signal must end its copy cleanly
# with every row kept. A fourth copy in the first one's folder must leave that file alone,
# and one whose native window is destroyed must end like a closed one.
checkEndings() {
    local name
    local x=0
    for name in TERM INT HUP; do
        launch "$name" "$work/$name"
        findWindow "$name"
        moveWindow "$name" $x 0
        record "$name" "$work/$name"
        x=$((x + 290))
    done
    local started
    started=$(nowMs)

    launch second "$work/TERM"
    findWindow second
    moveWindow second 0 340
    local before
    before=$(head -c 50 "$work/TERM/tl.txt")
    xdo mousemove --window "${window[second]}" "${recordClick[@]}" click 1
    sleep 1
    [[ $(head -c 50 "$work/TERM/tl.txt") == "$before" ]] || fail "a second copy changed the first one's tl.txt"
    kill -TERM "${pid[second]}"
    expectExit second 0

    for name in TERM INT HUP; do
        poll 40 lineCount "$work/$name/tl.txt" 3 ||
            fail "$name: tl.txt did not grow to a second row within 40 s of recording"
    done
    local grown=$(($(nowMs) - started))
    ((grown < 34000)) || fail "the second rows reached the files only $grown ms after switching on"

    for name in TERM INT HUP; do
        kill "-$name" "${pid[$name]}"
        expectExit "$name" 0
        checkWholeRows "$name" "$work/$name/tl.txt" 2
    done
    grep -q "0.50;" "$work/TERM/tl.txt" || fail "the first copy's rows are not in its tl.txt"

    launch gone "$work/gone"
    findWindow gone
    record gone "$work/gone"
    xdo windowclose "${window[gone]}"
    expectExit gone 0
    checkWholeRows gone "$work/gone/tl.txt" 1
}

# Under a file-size limit too small for the header and the first row, RECORD must end
# recording as a full disk does, with no torn line in the file, and not the program: the
# limit's signal SIGXFSZ would kill it.
checkFileSizeLimit() {
    launch limited "$work/limited" prlimit --fsize=40
    findWindow limited
    local status=0
    for _ in 1 2 3; do
        xdo mousemove --window "${window[limited]}" "${recordClick[@]}" click 1
        poll 2 test -e "$work/limited/tl.txt" && break
    done
    [[ -e $work/limited/tl.txt ]] || fail "limited: clicks on RECORD did not create tl.txt"
    sleep 1
    if hasEnded "${pid[limited]}"; then
        wait "${pid[limited]}" || status=$?
        fail "limited: the file-size limit ended the program (exit code $status)"
    fi
    local size
    size=$(stat -c %s "$work/limited/tl.txt")
    ((size == 0)) || fail "limited: tl.txt holds $size bytes, want none rather than a torn line"
    kill -TERM "${pid[limited]}"
    expectExit limited 0
}

# placedAt SIZE: the window's client area on a screen of that size.
placeOn() {
    startXvfb "$work" "$1" || fail "no X server at $1"
    launch "place$1" "$work/place$1"
    findWindow "place$1"
    eval "$(xdo getwindowgeometry --shell "${window[place$1]}")"
    kill -TERM "${pid[place$1]}"
    expectExit "place$1" 0
}

checkPlacement() {
    placeOn 1280x1024
    ((X == 461 && Y == 137)) || fail "at 1280x1024 the window is at ($X, $Y), want (461, 137)"
    placeOn 1024x768
    ((X >= 0 && Y >= 0 && X + WIDTH <= 1024 && Y + HEIGHT <= 768)) ||
        fail "at 1024x768 the window ($X, $Y) ${WIDTH}x$HEIGHT is not all on screen"
    ((X == 1024 - 682 && Y == 137)) || fail "at 1024x768 the window is at ($X, $Y), want (342, 137)"
}

# frameOnScreen WINDOW WIDTH HEIGHT: the window manager has framed the window, and all of
# the frame lies on a screen of that size.
frameOnScreen() {
    local extents left right top bottom
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null) || return 1
    IFS=', ' read -r left right top bottom <<<"${extents#*= }"
    [[ $top =~ ^[0-9]+$ ]] && ((top > 0)) || return 1
    clientOnScreen "$1"
    ((X - left >= 0 && Y - top >= 0 && X + WIDTH + right <= $2 && Y + HEIGHT + bottom <= $3))
}

# clientOnScreen WINDOW: sets X, Y, WIDTH and HEIGHT of the client area on the screen, which
# xdotool misreports inside a window manager's frame.
clientOnScreen() {
    local info
    info=$(xwininfo -id "$1")
    X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

# A window manager frames the window only once it is mapped, after the first placement.
checkFramedPlacement() {
    startXvfb "$work" 800x600 || fail "no X server at 800x600"
    startWindowManager
    launch framed "$work/framed"
    findWindow framed
    poll 5 frameOnScreen "${window[framed]}" 800 600 ||
        fail "at 800x600 under openbox the frame is not all on screen: $(xprop -id "${window[framed]}" \
            _NET_FRAME_EXTENTS), client at ($X, $Y) ${WIDTH}x$HEIGHT"
    kill -TERM "${pid[framed]}"
    expectExit framed 0
}

checkNoDisplay
startXvfb "$work" || fail "no X server"
checkEndings
checkFileSizeLimit
checkPlacement
checkFramedPlacement
echo "ending: all checks passed"
