// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/run_description.h"

#include <optional>
#include <string>
#include <string_view>

// The first line of a record file that differs from the simulated record. A side that has
// no line there shows "(end of file)".
struct RecordMismatch {
    long line; // counted from 1, the header being line 1
    std::string found;
    std::string expected;
};

struct RecordCheck {
    long lines = 0; // lines compared
    std::optional<RecordMismatch> mismatch;
};

// Compares a record file's text with the record of `run`, line by line. Lines may end in
// CR LF or LF; numbers may use "." or ","; a number matches when it is within `tolerance`
// of the simulated one, any other field when it is the same text. The expected rows are
// shown with `decimalSeparator`.
RecordCheck checkRecord(const RunDescription& run, std::string_view fileText, char decimalSeparator,
                        long double tolerance);

// "," when the file's first row writes its numbers with a comma, else ".".
char decimalSeparatorOf(std::string_view fileText);
