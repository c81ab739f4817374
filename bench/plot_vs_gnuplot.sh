#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# calidometer-lab against gnuplot, both drawing the room temperature and the energy of the
# same calidometer-sim table (a row every minute) to a 1024x640 PNG, in the same run:
#   - a year: gnuplot, calidometer-lab --output, and the window (plot_window_probe) timed
#     from process start to the first and to the complete chart;
#   - ten years: the same, with the window's longest event-loop stall and every peak RSS;
#   - following a table of a year's rows that grows by 4,000 rows a second, and a record
#     file that grows by a row every 30 s as the window's tl.txt does: the lab's CPU share.
# Each figure is the median of RUNS runs (default 3). Exits 1 when a target is missed.
# Usage: bench/plot_vs_gnuplot.sh BUILD_DIR [RUNS]
set -euo pipefail

build=$(realpath "${1:?usage: plot_vs_gnuplot.sh BUILD_DIR [RUNS]}")
runs=${2:-3}
sim=$build/sim/calidometer-sim
lab=$build/lab/calidometer-lab
probe=$build/bench/plot_window_probe
readonly build runs sim lab probe
export QT_QPA_PLATFORM=offscreen
readonly followSeconds=30 tlSeconds=60

work=$(mktemp -d)
labPid=""
writerPid=""
cleanUp() {
    if [[ -n $labPid ]]; then kill "$labPid" 2>/dev/null || true; fi
    if [[ -n $writerPid ]]; then kill "$writerPid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanUp EXIT

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# "wall user sys maxrss_kib" of a command, its output to $work/out.txt.
timed() { /usr/bin/time -f '%e %U %S %M' -o "$work/time.txt" "$@" >"$work/out.txt" 2>"$work/err.txt" && cat "$work/time.txt"; }

# The same two curves, on two axes like the lab's chart, as a gnuplot script.
gnuplotScript() {
    echo "set terminal pngcairo size 1024,640; set output '$work/gnuplot.png';
        set datafile separator ';'; set y2tics; set ytics nomirror;
        plot '$1' skip 2 using 2:3 with lines title 'Room', '$1' skip 2 using 2:7 axes x1y2 with lines title 'Energy'"
}

# CPU seconds (user + system) the process has used so far.
cpuSeconds() {
    awk -v tick="$(getconf CLK_TCK)" '{ sub(/.*\) /, ""); print ($12 + $13) / tick }' "/proc/$1/stat"
}

# The lab's CPU share in % while a writer appends to the file it follows.
followCost() {
    local seconds=$1 file=$2
    shift 2
    "$@" &
    writerPid=$!
    sleep 0.5
    "$lab" --follow "$file" >"$work/lab.log" 2>&1 &
    labPid=$!
    # Past loading what is there at the start.
    sleep 8
    local before
    before=$(cpuSeconds "$labPid")
    sleep "$seconds"
    local after
    after=$(cpuSeconds "$labPid")
    kill "$labPid" "$writerPid"
    wait "$labPid" "$writerPid" 2>/dev/null || true
    labPid="" writerPid=""
    awk -v a="$after" -v b="$before" -v s="$seconds" 'BEGIN { printf "%.2f\n", 100 * (a - b) / s }'
}

# Writes the first $2 lines of $1 to $3 at once, then the others, $4 lines every $5 s.
# Run in the background, it becomes the writer itself, so $! is the process to end.
appendSlowly() { exec python3 "$(dirname "$0")/append_slowly.py" "$@"; }

echo "making the tables with calidometer-sim ..."
"$sim" --format table --every 1 --decimal-separator . --hours 8760 --output "$work/year.txt"
"$sim" --format table --every 1 --decimal-separator . --hours 87600 --output "$work/ten-years.txt"
"$sim" --format record --decimal-separator . --hours 1000 --output "$work/record.txt"
# A year and then some minutes more, enough for what is appended while the lab is watched.
head -n 800000 "$work/ten-years.txt" >"$work/grow-source.txt"
echo "year: $(($(wc -l <"$work/year.txt") - 2)) rows, ten years: $(($(wc -l <"$work/ten-years.txt") - 2)) rows"

# Called inside $(...): a missed target is left as a file, which the end of the script sees.
verdict() { if awk "BEGIN { exit !($1) }"; then echo met; else echo "**missed**"; : >"$work/missed"; fi; }

for data in year ten-years; do
    declare -a gWall=() gCpu=() gRss=() pWall=() pCpu=() pRss=() wFirst=() wAll=() wStall=() wStallCpu=() wRss=()
    for ((run = 0; run < runs; ++run)); do
        read -r wall user sys rss < <(timed gnuplot -e "$(gnuplotScript "$work/$data.txt")")
        gWall+=("$wall") gCpu+=("$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')") gRss+=("$rss")
        read -r wall user sys rss < <(timed "$lab" --output "$work/lab.png" --size 1024x640 "$work/$data.txt")
        pWall+=("$wall") pCpu+=("$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')") pRss+=("$rss")
        timed "$probe" "$work/$data.txt" >/dev/null
        read -r _ first _ all _ stall _ stallCpu _ rss <"$work/out.txt"
        wFirst+=("$first") wAll+=("$all") wStall+=("$stall") wStallCpu+=("$stallCpu") wRss+=("$rss")
    done
    g=$(median "${gWall[@]}") gr=$(median "${gRss[@]}")
    first=$(median "${wFirst[@]}") all=$(median "${wAll[@]}") stall=$(median "${wStall[@]}") wr=$(median "${wRss[@]}")
    echo
    echo "$data, median of $runs:"
    echo "  gnuplot:                wall $g s, CPU $(median "${gCpu[@]}") s, peak RSS $gr KiB"
    echo "  calidometer-lab image:  wall $(median "${pWall[@]}") s, CPU $(median "${pCpu[@]}") s," \
        "peak RSS $(median "${pRss[@]}") KiB ($(verdict "$(median "${pRss[@]}") <= $gr"))"
    echo "  window: first drawn $first ms, all drawn $all ms, longest stall $stall ms" \
        "($(median "${wStallCpu[@]}") ms of CPU), peak RSS $wr KiB"
    if [[ $data == year ]]; then
        echo "    first drawn within 1 s: $(verdict "$first <= 1000"); all drawn within gnuplot's" \
            "$g s: $(verdict "$all <= $g * 1000")"
    else
        echo "    peak RSS at most gnuplot's: $(verdict "$wr <= $gr")"
    fi
done

echo
declare -a grow=() tl=()
for ((run = 0; run < runs; ++run)); do
    grow+=("$(followCost "$followSeconds" "$work/grow.txt" appendSlowly "$work/grow-source.txt" 525602 "$work/grow.txt" 400 0.1)")
    tl+=("$(followCost "$tlSeconds" "$work/tl.txt" appendSlowly "$work/record.txt" 2 "$work/tl.txt" 1 30)")
done
g=$(median "${grow[@]}") t=$(median "${tl[@]}")
echo "following a table of a year's rows growing by 4,000 rows/s for $followSeconds s: $g % of a core" \
    "(${grow[*]}), at most 10 %: $(verdict "$g <= 10")"
echo "following a record file growing by a row every 30 s for $tlSeconds s: $t % of a core" \
    "(${tl[*]}), under 1 %: $(verdict "$t < 1")"
[[ ! -e $work/missed ]]
