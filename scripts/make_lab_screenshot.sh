#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the README's picture of the lab: worksheet 2's sunny day run to its end at full speed
# on a private Xvfb with a window manager, the window alone saved as docs/calidometer-lab.png.
# With SCREEN (say 1024x768) the lab opens on a screen of that size at the size it chooses;
# with LAB_LOCALE (say de_DE.UTF-8) it speaks that language.
# Usage: [SCREEN=WxH] [LAB_LOCALE=L] scripts/make_lab_screenshot.sh PATH/TO/calidometer-lab [OUTPUT.png]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "$1")
output=$(realpath -m "${2:-$root/docs/calidometer-lab.png}")
readonly root program output

source "$root/tests/support/e2e.sh"
# A private session bus for the accessibility bus the end of the run is read from.
runInPrivateSession "${SCREEN:-1280x800}" "$@"

tree() { /usr/bin/python3 "$root/tests/e2e/lab_atspi.py" 2>/dev/null; }
timeIs() { tree | grep -Eq "label	(Time|Zeit): $1\$"; }
focusedIsSpeed() { tree | grep -q "^\*radio button"; }
findLab() {
    lab=$(xdotool search --onlyvisible --name 'Calidometer Lab(or)?$' 2>/dev/null | head -n 1)
    [[ -n $lab ]]
}

export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
startWindowManager
(cd "$work" && exec env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb LC_ALL="${LAB_LOCALE:-C.UTF-8}" "$program" \
    --scenario "$root/docs/scenarios/worksheet-2-sun-on.txt") >"$work/lab.log" 2>&1 &
endAtExit $!
poll 20 findLab || fail "the lab's window did not appear"
poll 20 timeIs "0:00 h" || fail "the lab did not start at 0:00"
# Wide enough for the legend's names, unless the screen's size is the point.
[[ -n ${SCREEN:-} ]] || xdo windowsize --sync "$lab" 1240 720
xdo windowactivate --sync "$lab"
for _ in $(seq 1 20); do
    focusedIsSpeed && break
    xdo key Tab
done
focusedIsSpeed || fail "Tab never reached the speeds"
# Fastest, the last of the speeds, then Space runs; the scenario ends the run after 24 hours.
xdo key Right Right Right Right space
poll 60 timeIs "24:00 h" || fail "the run did not reach 24:00"
# The chart draws its rows on its next update.
sleep 1
xdo mousemove 0 0
import -window "$lab" -depth 8 "$work/lab.png"
convert "$work/lab.png" -strip -colors 128 "PNG8:$output"
echo "saved $output ($(stat -c %s "$output") bytes)"
