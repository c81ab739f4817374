// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/run_request.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// What comparing a record file with the simulation found.
struct RecordCheck {
    static constexpr std::size_t MaxShown = 20;

    long lines = 0;     // lines read
    long differing = 0; // lines that differ
    // The first MaxShown differences, each "line N: ..." with field names and both values.
    std::vector<std::string> shown;
    // A first row the settings cannot give (a RESET, a change the command line lacks), or
    // a file that is no record at all: the check stops there.
    std::optional<std::string> unexplained;
    long recordMinute = 0; // the clock when RECORD was ticked, read from the first row
    std::optional<std::string> readFailure;

    bool passed() const { return differing == 0 && !unexplained && !readFailure; }
};

// Compares a record file, as the window writes it, with the simulation of `run`. The first
// row's time says at which clock minute RECORD was ticked; the run is simulated from 0:00
// and compared from that minute on, to the file's end (or to the run's end when its length
// was given). Numbers are compared within the request's tolerance, taking "." or "," and LF
// or CR LF, and blank lines at the end are let pass; an exact check compares bytes. The
// expected rows use `decimalSeparator`, or the first row's separator when it has none.
RecordCheck checkRecord(const RunRequest& run, const CheckRequest& request, std::FILE* file,
                        std::optional<char> decimalSeparator);
