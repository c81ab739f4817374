#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program against a bare Qt window with the same timers (calido_baseline): CPU time and
# peak memory over 30 s, and the time from process start to the first painted frame, each
# program under its own Xvfb. Targets: CPU <= 1.5x, memory <= 1.2x, first frame <= 1.2x.
# Usage: footprint.sh [BUILD_DIR]   (a build with -DCALIDO_BENCH=ON; default build-bench)
# Exits 1 when a target is missed.
set -euo pipefail

build=$(realpath "${1:-$(dirname "$0")/../build-bench}")
readonly program=$build/window/calidometer
readonly baseline=$build/bench/calido_baseline
readonly probe=$build/bench/calido_first_frame
readonly runSeconds=30
readonly startupRuns=7

# Where each window's first painted frame shows: client (300, 20) of a window whose client
# area starts at (461, 137) on a screen without a window manager. The program's sky is
# 0x00AA0000 (0x00BBGGRR), the baseline's fill 0x00663300.
readonly probeX=761 probeY=157
readonly programColour=0000aa baselineColour=003366

source "$(dirname "$0")/../tests/support/xvfb.sh"

work=$(mktemp -d)

# shellcheck disable=SC2317 # run by the EXIT trap
cleanUp() {
    stopXvfb
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanUp EXIT

timeField() { sed -n "s/^[[:space:]]*$2: //p" "$1"; }

# One 30 s run: sets runCpu (user + system seconds) and runRss (peak RSS in KiB).
measureRun() {
    local name=$1 binary=$2
    startXvfb "$work" || exit 2
    mkdir -p "$work/$name"
    (cd "$work/$name" && /usr/bin/time -v -o "$work/$name.time" timeout "$runSeconds" "$binary") \
        >"$work/$name.log" 2>&1 || true
    stopXvfb
    local user system rss
    user=$(timeField "$work/$name.time" "User time (seconds)")
    system=$(timeField "$work/$name.time" "System time (seconds)")
    rss=$(timeField "$work/$name.time" "Maximum resident set size (kbytes)")
    [[ -n $user && -n $rss ]] || { echo "no figures for $name:" >&2; cat "$work/$name.time" "$work/$name.log" >&2; exit 2; }
    runCpu=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }')
    runRss=$rss
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Several starts: sets startMedian (ms to the first painted frame) and startAll (each start).
measureStartup() {
    local name=$1 binary=$2 colour=$3
    startXvfb "$work" || exit 2
    mkdir -p "$work/$name-start"
    local times=() run
    for ((run = 0; run < startupRuns; ++run)); do
        times+=("$(cd "$work/$name-start" && "$probe" "$probeX" "$probeY" "$colour" 20000 "$binary")")
    done
    stopXvfb
    startMedian=$(median "${times[@]}")
    startAll="${times[*]}"
}

missed=0

# One line of the table; a ratio above its target makes the script fail.
row() {
    local label=$1 measured=$2 yardstick=$3 target=$4 ratio verdict=met
    ratio=$(awk -v a="$measured" -v b="$yardstick" 'BEGIN { printf "%.2f", a / b }')
    if ! awk -v r="$ratio" -v t="$target" 'BEGIN { exit !(r <= t) }'; then
        verdict=MISSED
        missed=1
    fi
    printf '%-30s %10s %10s %7s %7s  %s\n' "$label" "$measured" "$yardstick" "$ratio" "$target" "$verdict"
}

echo "machine: $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)"
echo "Qt $(qtpaths6 --qt-version 2>/dev/null || echo unknown), $(date -u '+%Y-%m-%d %H:%M UTC'), load $(cut -d ' ' -f 1-3 /proc/loadavg)"

measureRun program "$program"
programCpu=$runCpu programRss=$runRss
measureRun baseline "$baseline"
baselineCpu=$runCpu baselineRss=$runRss
measureStartup program "$program" "$programColour"
programStart=$startMedian programStarts=$startAll
measureStartup baseline "$baseline" "$baselineColour"
baselineStart=$startMedian baselineStarts=$startAll

printf '%-30s %10s %10s %7s %7s\n' "" program baseline ratio target
row "CPU s (user+sys) in ${runSeconds} s" "$programCpu" "$baselineCpu" 1.5
row "peak RSS KiB" "$programRss" "$baselineRss" 1.2
row "first frame ms (median)" "$programStart" "$baselineStart" 1.2
echo "first frame ms, each start: program $programStarts, baseline $baselineStarts"
echo "load after: $(cut -d ' ' -f 1-3 /proc/loadavg)"
exit "$missed"
