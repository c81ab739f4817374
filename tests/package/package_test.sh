#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a build directory, checks what it holds, and starts the
# program it installs.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail

build=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$scratch/cpack.log")"
debs=("$scratch"/out/calidometer_*.deb)
[[ -f ${debs[0]} ]] || fail "cpack made no calidometer_*.deb: $(ls "$scratch/out")"
deb=${debs[0]}

contents=$(dpkg-deb -c "$deb")
for path in usr/bin/calidometer usr/bin/calidometer-sim usr/share/applications/calidometer.desktop \
    usr/share/icons/hicolor/32x32/apps/calidometer.png; do
    grep -q " \./$path\$" <<<"$contents" || fail "the package lacks $path"
done

info=$(dpkg-deb -I "$deb")
grep -q '^ Package: calidometer$' <<<"$info" || fail "the package is not named calidometer"
grep -q '^ Section: science$' <<<"$info" || fail "the package is not in section science"
# dpkg-shlibdeps names the Qt widgets library the program links.
grep -q '^ Depends: .*libqt6widgets6' <<<"$info" || fail "Depends does not name libqt6widgets6: $info"

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
desktop="$root/usr/share/applications/calidometer.desktop"
grep -qx 'Exec=calidometer' "$desktop" || fail "the menu entry does not run calidometer"
grep -qx 'Icon=calidometer' "$desktop" || fail "the menu entry does not show the calidometer icon"

# Still running when the timeout ends it (124) means the installed program started.
status=0
(cd "$scratch" && QT_QPA_PLATFORM=offscreen timeout 3 "$root/usr/bin/calidometer") >"$scratch/run.log" 2>&1 || status=$?
((status == 124)) || fail "the installed program ended with status $status within 3 s: $(cat "$scratch/run.log")"
# The simulator needs no display: the installed one must run a short record.
rows=$("$root/usr/bin/calidometer-sim" --hours 1 --decimal-separator . 2>&1) ||
    fail "the installed calidometer-sim failed: $rows"
[[ $rows == Zeit\;Innentemp\;Arbeit\;CO2* ]] || fail "the installed calidometer-sim wrote no record: $rows"
echo "package: all checks passed"
