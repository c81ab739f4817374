#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a build directory, checks what it holds and what it depends
# on, and runs the three programs it installs from the extracted tree.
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
for path in usr/bin/calidometer usr/bin/calidometer-sim \
    usr/share/applications/calidometer.desktop \
    usr/share/icons/hicolor/32x32/apps/calidometer.png \
    usr/share/man/man1/calidometer.1.gz usr/share/man/man1/calidometer-sim.1.gz \
    usr/bin/calidometer-lab usr/share/applications/calidometer-lab.desktop \
    usr/share/man/man1/calidometer-lab.1.gz usr/share/calidometer/scenarios/worksheet-2-sun-on.txt \
    usr/share/metainfo/org.example.calidometer.metainfo.xml \
    usr/share/doc/calidometer/copyright usr/share/doc/calidometer/guide.md \
    usr/share/doc/calidometer/leitfaden.md usr/share/doc/calidometer/charts/worksheet-1.png \
    usr/share/doc/calidometer/scenarios/worksheet-8-sun-8-16.txt \
    usr/share/doc/calidometer/lessons/en/worksheet-8-student.pdf \
    usr/share/doc/calidometer/lessons/de/worksheet-1-teacher.html \
    usr/share/calidometer/web/index.html usr/share/calidometer/web/calido.wasm \
    usr/share/calidometer/web/model.js usr/share/calidometer/web/sw.js \
    usr/share/calidometer/web/lib/uPlot.esm.js usr/share/calidometer/web/scenarios/index.json; do
    grep -q " \./$path\$" <<<"$contents" || fail "the package lacks $path"
done
# Exactly the three programs with their manual pages and menu entries: nothing is left of a
# program that was merged into another.
listed() { sed -n "s|.* \./$1/\([^/]\+\)\$|\1|p" <<<"$contents" | LC_ALL=C sort | paste -sd ' '; }
[[ $(listed usr/bin) == "calidometer calidometer-lab calidometer-sim" ]] ||
    fail "usr/bin holds: $(listed usr/bin)"
[[ $(listed usr/share/man/man1) == "calidometer-lab.1.gz calidometer-sim.1.gz calidometer.1.gz" ]] ||
    fail "the manual pages are: $(listed usr/share/man/man1)"
[[ $(listed usr/share/applications) == "calidometer-lab.desktop calidometer.desktop" ]] ||
    fail "the menu entries are: $(listed usr/share/applications)"

info=$(dpkg-deb -I "$deb")
grep -q '^ Package: calidometer$' <<<"$info" || fail "the package is not named calidometer"
grep -q '^ Section: science$' <<<"$info" || fail "the package is not in section science"
# dpkg-shlibdeps names the Qt libraries the programs link.
grep -q '^ Depends: .*libqt6widgets6' <<<"$info" || fail "Depends does not name libqt6widgets6: $info"
grep -q '^ Depends: .*libqt6charts6' <<<"$info" || fail "Depends does not name libqt6charts6: $info"
grep -q '^ Depends: .*libqt6svg6' <<<"$info" || fail "Depends does not name libqt6svg6: $info"
# No library names these: the fonts the window's typefaces map to, and the platform plugins.
depends=$(grep '^ Depends: ' <<<"$info" | tr ',' '\n' | sed 's/^ *\(Depends: \)\?//; s/ .*//')
for package in fonts-liberation fonts-dejavu-core qt6-qpa-plugins; do
    grep -qx "$package" <<<"$depends" || fail "Depends does not name $package: $info"
done

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
desktop="$root/usr/share/applications/calidometer.desktop"
grep -qx 'Exec=calidometer' "$desktop" || fail "the menu entry does not run calidometer"
grep -qx 'Icon=calidometer' "$desktop" || fail "the menu entry does not show the calidometer icon"
labDesktop="$root/usr/share/applications/calidometer-lab.desktop"
grep -qx 'Exec=calidometer-lab %F' "$labDesktop" || fail "the lab's menu entry does not run calidometer-lab"
desktop-file-validate "$labDesktop" >/dev/null || fail "the lab's menu entry is invalid: $(desktop-file-validate "$labDesktop")"
grep -qx 'License: GPL-3.0-or-later' "$root/usr/share/doc/calidometer/copyright" ||
    fail "the copyright file does not give GPL-3.0-or-later"
for page in "$root"/usr/share/man/man1/*.1.gz; do
    # Debian compresses manual pages with gzip -9n: no file name stored in them.
    [[ $(file -b "$page") == "gzip compressed data, max compression"* ]] || fail "$page: $(file -b "$page")"
    [[ $(zcat "$page" | grep -c '^\.TH ') == 1 ]] || fail "$page is not a manual page"
done

# The command-line programs answer --version and --help; the lab's need no display.
for program in calidometer-sim calidometer-lab; do
    version=$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/$program" --version 2>"$scratch/err") ||
        fail "$program --version failed: $(cat "$scratch/err")"
    [[ $version == "$program "[0-9]* ]] || fail "$program --version says: $version"
    help=$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/$program" --help 2>"$scratch/err") ||
        fail "$program --help failed: $(cat "$scratch/err")"
    grep -q -- '--output' <<<"$help" || fail "$program --help does not list --output: $help"
done

# Still running when the timeout ends it (124) means the installed program started.
status=0
(cd "$scratch" && QT_QPA_PLATFORM=offscreen timeout 3 "$root/usr/bin/calidometer") >"$scratch/run.log" 2>&1 || status=$?
((status == 124)) || fail "the installed program ended with status $status within 3 s: $(cat "$scratch/run.log")"
# The simulator needs no display: the installed one must run a short record.
rows=$("$root/usr/bin/calidometer-sim" --hours 1 --decimal-separator . 2>&1) ||
    fail "the installed calidometer-sim failed: $rows"
[[ $rows == Zeit\;Innentemp\;Arbeit\;CO2* ]] || fail "the installed calidometer-sim wrote no record: $rows"
# The installed lab draws a record file into an image without a window.
printf 'Zeit;Innentemp;Arbeit;CO2\r\n0.00;20.00;0.00;0.00;\r\n0.50;19.80;0.40;1.20;\r\n' >"$scratch/tl.txt"
QT_QPA_PLATFORM=offscreen "$root/usr/bin/calidometer-lab" --output "$scratch/chart.png" --size 320x200 \
    "$scratch/tl.txt" >"$scratch/lab.log" 2>&1 || fail "the installed lab failed: $(cat "$scratch/lab.log")"
[[ $(file -b "$scratch/chart.png") == "PNG image data, 320 x 200,"* ]] ||
    fail "the installed lab did not write a 320 x 200 PNG: $(file -b "$scratch/chart.png")"
echo "package: all checks passed"
