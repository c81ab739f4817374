#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A record file and a table opened in LibreOffice Calc and saved back as CSV, as a teacher
# would: under an English locale with every text cell quoted, with none quoted but where
# needed, and as Save keeps the file's own options; under a German locale as Save keeps them,
# from files with decimal commas. The lab must skip no line of what was saved and draw the
# same chart from it as from the file that was opened.
# Usage: libreoffice_saved_files_test.sh CALIDOMETER_SIM CALIDOMETER_LAB
set -euo pipefail

sim=$1
lab=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# LibreOffice keeps files of its own under HOME besides its profile.
export HOME=$work

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# profile LOCALE: a LibreOffice profile of this test's own. LibreOffice takes its locale from
# the profile before the environment's, and the machine may have no locale but C.
profile() {
    local dir=$work/profile-$1
    if [[ ! -d $dir ]]; then
        mkdir -p "$dir/user"
        cat >"$dir/user/registrymodifications.xcu" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale" oor:op="fuse"><value>$1</value></prop></item>
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooLocale" oor:op="fuse"><value>$1</value></prop></item>
</oor:items>
EOF
    fi
    echo "$dir"
}

# saveBack LOCALE OPTIONS FOLDER FILE...: opens the files with ";" between cells, '"' around
# text, UTF-8, and saves each into FOLDER as NAME.csv with the CSV export OPTIONS, or without
# any when OPTIONS is empty. "CSV" is no import filter's name to LibreOffice 7.4: a .txt
# given with it does not load.
saveBack() {
    local locale=$1 options=$2 folder=$3
    shift 3
    local filter="Text - txt - csv (StarCalc)" userDir
    userDir=$(profile "$locale")
    mkdir -p "$folder"
    timeout --kill-after=10 180 soffice --headless --norestore --nologo -env:UserInstallation="file://$userDir" \
        --infilter="$filter:59,34,76,1" --convert-to "csv${options:+:$filter:$options}" --outdir "$folder" "$@" \
        >"$folder/soffice.log" 2>&1 || fail "soffice ($locale) failed: $(cat "$folder/soffice.log")"
}

# chart FILE SVG: the lab's chart of FILE, read under one name for every file so that the
# legends compare. Fails when the lab draws nothing or skips a line.
chart() {
    local dir
    dir=$(mktemp -d -p "$work")
    cp "$1" "$dir/file"
    (cd "$dir" && "$lab" --output "$2" file) 2>"$dir/lab.log" || fail "the lab drew nothing of $1: $(cat "$dir/lab.log")"
    if grep -q malformed "$dir/lab.log"; then
        fail "$1 as LibreOffice saved it: $(grep malformed "$dir/lab.log"); it begins:$(printf '\n')$(head -n 4 "$1")"
    fi
}

# sameChart OPENED SAVED: both files drawn alike.
sameChart() {
    chart "$1" "$work/opened.svg"
    chart "$2" "$work/saved.svg"
    cmp -s "$work/opened.svg" "$work/saved.svg" || fail "$2 is drawn unlike $1; it begins:$(printf '\n')$(head -n 4 "$2")"
}

# original FOLDER SEPARATOR: the window's record (tl.txt) and a table of a run past a day.
original() {
    mkdir -p "$1"
    "$sim" --format record --hours 26 --decimal-separator "$2" --output "$1/tl.txt"
    "$sim" --format table --every 30 --hours 26 --decimal-separator "$2" --output "$1/table.csv"
}

original "$work/english" .
saveBack en-US "59,34,76,1,,0,true,true,true" "$work/english/quoted" "$work/english/tl.txt" "$work/english/table.csv"
saveBack en-US "59,34,76,1,,0,false,true,true" "$work/english/unquoted" "$work/english/tl.txt" "$work/english/table.csv"
saveBack en-US "" "$work/english/kept" "$work/english/tl.txt" "$work/english/table.csv"
original "$work/german" ,
saveBack de-DE "" "$work/german/kept" "$work/german/tl.txt" "$work/german/table.csv"

# What makes the files worth reading back: the English clock as times of day up to 24:00,
# the German numbers with decimal commas, the text quoted where asked.
grep -q "^12:30:00 AM;0.5;" "$work/english/kept/table.csv" || fail "no English times of day: $(head -n 4 "$work/english/kept/table.csv")"
grep -q "^0,5;" "$work/german/kept/tl.csv" || fail "no German decimal commas: $(head -n 4 "$work/german/kept/tl.csv")"
grep -q '^"Zeit";' "$work/english/quoted/tl.csv" || fail "no quoted header: $(head -n 1 "$work/english/quoted/tl.csv")"

for language in english german; do
    for saved in "$work/$language"/*/tl.csv; do
        sameChart "$work/$language/tl.txt" "$saved"
    done
    for saved in "$work/$language"/*/table.csv; do
        sameChart "$work/$language/table.csv" "$saved"
    done
done
echo "PASS"
