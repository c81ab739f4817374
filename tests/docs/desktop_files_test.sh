#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Validates menu entries; errors and warnings fail, hints do not.
# Usage: desktop_files_test.sh FILE.desktop...
set -uo pipefail

failed=0
for file in "$@"; do
    report=$(desktop-file-validate "$file" 2>&1)
    status=$?
    if ((status != 0)) || grep -q -e ': error:' -e ': warning:' <<<"$report"; then
        echo "FAIL: $file: $report" >&2
        failed=1
    fi
done
((failed == 0)) && echo "desktop files: all valid"
exit "$failed"
