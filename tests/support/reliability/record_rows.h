// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <string>
#include <vector>

// "tl.txt" read back line by line: the header, then rows of four numbers with two decimals
// and "." as separator, each number followed by ";", and CR LF after every line.
struct RecordRows {
    std::vector<std::string> times; // the first field of every row
    std::string error;              // the first line that breaks the format; empty if none
};

RecordRows readRecordRows(const QByteArray& file);
