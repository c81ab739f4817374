#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# calidometer-sim against the plain C reference: both write a simulated year (and ten) as a
# record and as the table every minute; the bytes must be the same, and the best CPU time
# (user + system) of seven runs of each is printed with their ratio.
# Usage: sim_reference.sh BUILD_DIR
set -euo pipefail

build=$1
sim=$build/sim/calidometer-sim
reference=$build/bench/reference_sim
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

best_cpu() {
    local best=999 t
    for _ in 1 2 3 4 5 6 7; do
        t=$({ TIMEFORMAT='%U %S'; time "$@" >/dev/null; } 2>&1 | awk '{ print $1 + $2 }')
        best=$(awk -v a="$t" -v b="$best" 'BEGIN { print (a < b) ? a : b }')
    done
    echo "$best"
}

compare_run() {
    local name=$1 format=$2 hours=$3
    local sim_args=(--hours "$hours" --decimal-separator .)
    [[ $format == table ]] && sim_args+=(--format table)
    "$reference" "$format" $((hours * 60)) >"$work/reference"
    "$sim" "${sim_args[@]}" >"$work/sim"
    cmp -s "$work/reference" "$work/sim" || { echo "FAIL: $name: the bytes differ" >&2; exit 1; }
    local r s
    r=$(best_cpu "$reference" "$format" $((hours * 60)))
    s=$(best_cpu "$sim" "${sim_args[@]}")
    awk -v n="$name" -v r="$r" -v s="$s" 'BEGIN { printf "%-28s reference %6.3f s  calidometer-sim %6.3f s  ratio %.2f\n", n, r, s, s / r }'
}

compare_run "record, one year" record 8760
compare_run "table every minute, one year" table 8760
compare_run "record, ten years" record 87600
compare_run "table every minute, ten years" table 87600
sweep=$(best_cpu "$sim" --sweep outside=-20:29:1 --sweep setpoint=15:16:1)
echo "sweep of 100 one-day runs: $sweep s CPU"
