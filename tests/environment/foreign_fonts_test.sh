#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's screenshots hold on a machine where fontconfig knows a second, newer
# "Liberation Sans", as it does once LibreOffice has brought fonts-liberation2: the test
# environment gives the tests the fonts of the package list alone. Without it they fail.
# Usage: foreign_fonts_test.sh ENVIRONMENT_DIR SCREENSHOT_TEST_PROGRAM
set -uo pipefail
environment=$1 program=$2
filter='Window/Form1ScreenshotTest.*'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[[ ${FONTCONFIG_FILE-} == "$environment/fonts.conf" ]] ||
    fail "the suite does not run in the test environment: FONTCONFIG_FILE is '${FONTCONFIG_FILE-}'"

# The impostor font, seen by the machine's configuration and in the user's fonts folder.
mkdir -p "$work/home/.local/share/fonts" "$work/fonts"
ln -s /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$work/fonts/impostor.ttf"
ln -s /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$work/home/.local/share/fonts/impostor.ttf"
sed "s|@WORK@|$work|g" "$(dirname "$0")/machine-fonts.conf.in" >"$work/machine-fonts.conf"
machine=(env FONTCONFIG_FILE="$work/machine-fonts.conf" HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share"
         XDG_CACHE_HOME="$work/home/.cache" QT_QPA_PLATFORM=offscreen)

# Drawn with the machine's fonts, the screenshots differ: the impostor is seen.
"${machine[@]}" "$program" --gtest_filter="$filter" >"$work/machine.log" 2>&1 &&
    fail "the screenshots match with the impostor font too, so this test proves nothing"
grep -q 'instead of' "$work/machine.log" ||
    fail "the screenshots failed with the impostor font, but not on a pixel: $(cat "$work/machine.log")"

# Run by CTest as the suite runs them, they match.
mkdir "$work/ctest"
cat >"$work/ctest/CTestTestfile.cmake" <<EOF
include("$environment/test_environment.cmake")
add_test(screenshots "$program" "--gtest_filter=$filter")
set_tests_properties(screenshots PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
EOF
"${machine[@]}" ctest --test-dir "$work/ctest" --output-on-failure >"$work/ctest.log" 2>&1 ||
    fail "the screenshots differ under the test environment: $(cat "$work/ctest.log")"
echo "foreign fonts: the screenshots match with an impostor Liberation Sans on the machine"
