#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The lab's speed on its own X server: the CPU it uses running at ×60 (median of three 30 s
# spans, under 5 % of a core), paused (30 s, the run's timer stopped, under 0.1 % of a
# core), and the time from process start to its first painted frame against an empty Qt
# Charts window of the same size (median of 15 starts each, taken in turns, at most 1.2 times).
# Usage: lab_bench.sh [BUILD_DIR]   (a build with -DCALIDO_BENCH=ON; default build-bench)
# Exits 1 when a target is missed.
set -euo pipefail

build=$(realpath "${1:-$(dirname "$0")/../build-bench}")
readonly lab=$build/lab/calidometer-lab
readonly labProbe=$build/bench/lab_probe
readonly baseline=$build/bench/calido_chart_baseline
readonly frameProbe=$build/bench/calido_first_frame
readonly spanSeconds=30 runningSpans=3 startupRuns=15
readonly runningTarget=5 pausedTarget=0.1

# Where both windows' first painted frame shows: a point of the chart's white background,
# below the lab's legend, in a 1100x640 window at the top left of a black screen without a
# window manager.
readonly probeX=1000 probeY=600 chartColour=ffffff

source "$(dirname "$0")/../tests/support/xvfb.sh"

work=$(mktemp -d)

# shellcheck disable=SC2317 # run by the EXIT trap
cleanUp() {
    stopXvfb
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanUp EXIT

load() { cut -d ' ' -f 1-3 /proc/loadavg; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
field() { sed -n "s/.*\\b$1 \\([^ ]*\\).*/\\1/p" <<<"$2"; }

missed=0

# One line of the table: fails the script when `met` (an awk condition on m) is false.
row() {
    local label=$1 measured=$2 target=$3 met=$4 verdict=met
    if ! awk -v m="$measured" "BEGIN { exit !($met) }"; then
        verdict=MISSED
        missed=1
    fi
    printf '%-44s %10s %8s  %s\n' "$label" "$measured" "$target" "$verdict"
}

echo "machine: $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)"
echo "$(date -u '+%Y-%m-%d %H:%M UTC'), load before $(load)"
startXvfb "$work" || exit 2

# Running: the minutes stepped show the run went at its speed the whole span.
percents=()
for ((span = 0; span < runningSpans; ++span)); do
    line=$("$labProbe" running "$spanSeconds")
    echo "running x60, span $((span + 1)): $line (load $(load))"
    minutes=$(field minutes_stepped "$line")
    if ((minutes < spanSeconds * 60 * 9 / 10)); then
        echo "the run stepped $minutes minutes in ${spanSeconds} s, not about $((spanSeconds * 60))" >&2
        exit 2
    fi
    percents+=("$(field cpu_percent "$line")")
done
runningPercent=$(median "${percents[@]}")

line=$("$labProbe" paused "$spanSeconds")
echo "paused: $line (load $(load))"
pausedPercent=$(field cpu_percent "$line")
pausedTimer=$(field run_timer "$line")

firstFrame() { "$frameProbe" "$probeX" "$probeY" "$chartColour" 20000 "$1"; }
# In turns: the machine's speed drifts within minutes, and all of one program's starts before
# the other's would weigh the drift into the ratio.
labStarts="" baselineStarts=""
for ((run = 0; run < startupRuns; ++run)); do
    labStarts+="$(firstFrame "$lab") "
    baselineStarts+="$(firstFrame "$baseline") "
done
stopXvfb
# shellcheck disable=SC2086 # each start is one word
labStart=$(median $labStarts) baselineStart=$(median $baselineStarts)
ratio=$(awk -v a="$labStart" -v b="$baselineStart" 'BEGIN { printf "%.2f", a / b }')

printf '%-44s %10s %8s  %s\n' "" measured target verdict
row "CPU at x60, % of a core (median of $runningSpans)" "$runningPercent" "<$runningTarget" "m < $runningTarget"
row "CPU paused, % of a core" "$pausedPercent" "<$pausedTarget" "m < $pausedTarget"
row "run timer paused" "$pausedTimer" stopped 'm == "stopped"'
row "first frame, lab / empty chart (medians)" "$ratio" "<=1.2" "m <= 1.2"
echo "first frame ms (median): lab $labStart, empty chart $baselineStart"
echo "first frame ms, each start: lab $labStarts; empty chart $baselineStarts"
echo "load after: $(load)"
exit "$missed"
