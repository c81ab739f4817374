#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's three lines that read the simulator's CSV with pandas and with R, run as they
# stand, with the simulator of this build first on the path.
# Usage: readme_csv_test.sh README SIM_DIR
set -euo pipefail

readme=$1
sim_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The fenced block that writes run.csv, without its fences.
awk '/^```sh$/ { block = ""; inside = 1; next }
     /^```$/ { if (inside && block ~ /--format csv/ && block ~ /pandas/) printf "%s", block; inside = 0; next }
     inside { block = block $0 "\n" }' "$readme" >"$work/lines.sh"
grep -q pandas "$work/lines.sh" || fail "no pandas line in the README"
grep -q Rscript "$work/lines.sh" || fail "no R line in the README"

cd "$work"
PATH="$sim_dir:/usr/bin:/bin" bash -euo pipefail lines.sh >output.txt 2>&1 || {
    cat output.txt >&2
    fail "the README's lines failed"
}
# pandas describes every column; R summarises each with its full name.
for wanted in "count" "energy (kWh)" "Min." "room (deg C)" "sun (on=1)"; do
    grep -qF "$wanted" output.txt || {
        cat output.txt >&2
        fail "'$wanted' missing from what pandas and R printed"
    }
done
