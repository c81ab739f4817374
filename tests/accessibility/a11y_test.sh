#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on its own Xvfb and its own D-Bus session with the AT-SPI registry, walked
# over AT-SPI by screen_reader_walk.py as a screen reader would walk it.
# Usage: a11y_test.sh PATH/TO/calidometer [--dump]
set -euo pipefail

here=$(dirname "$(realpath "$0")")
program=$(realpath "$1")
shift

# Inside the private session bus: the accessibility bus and its registry start on demand
# when the program asks for them.
if [[ ${CALIDO_A11Y_INSIDE:-} == 1 ]]; then
    work=$(mktemp -d)
    programPid=""
    # shellcheck disable=SC2317 # run by the EXIT trap
    cleanUp() {
        if [[ -n $programPid ]]; then kill "$programPid" 2>/dev/null || true; fi
        wait 2>/dev/null || true
        rm -rf "$work"
    }
    trap cleanUp EXIT
    # The walk looks for the English names, whatever the machine's locale.
    (cd "$work" && exec env LC_ALL=C.UTF-8 LANGUAGE= QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program") >"$work/program.log" 2>&1 &
    programPid=$!
    # The system's Python: pyatspi is a Debian package, not in any virtual environment.
    if ! /usr/bin/python3 "$here/screen_reader_walk.py" "$@"; then
        echo "--- program output ---" >&2
        cat "$work/program.log" >&2
        exit 1
    fi
    exit 0
fi

source "$here/../support/e2e.sh"
work=$(mktemp -d)
trap 'stopXvfb; rm -rf "$work"' EXIT
startXvfb "$work" || fail "no X server"
suppressForeignLeaks
CALIDO_A11Y_INSIDE=1 dbus-run-session -- bash "$0" "$program" "$@"
echo "accessibility: all checks passed"
