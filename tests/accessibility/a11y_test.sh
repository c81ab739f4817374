#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on its own Xvfb and its own D-Bus session with the AT-SPI registry, walked
# over AT-SPI by screen_reader_walk.py as a screen reader would walk it.
# Usage: a11y_test.sh PATH/TO/calidometer [--dump]
set -euo pipefail

here=$(dirname "$(realpath "$0")")
program=$(realpath "$1")
shift

source "$here/../support/e2e.sh"
runInPrivateSession 1280x800 "$program" "$@"

# The walk looks for the English names, whatever the machine's locale.
(cd "$work" && exec env LC_ALL=C.UTF-8 LANGUAGE= QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program") \
    >"$work/program.log" 2>&1 &
endAtExit $!
# The system's Python: pyatspi is a Debian package, not in any virtual environment.
/usr/bin/python3 "$here/screen_reader_walk.py" "$@" || fail "the walk over AT-SPI failed"
echo "accessibility: all checks passed"
