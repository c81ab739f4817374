// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/room_state.h"

#include <cstdio>
#include <optional>
#include <string>

// Why the record file could not be written.
struct RecordFailure {
    std::string path;   // absolute path of the file
    std::string reason; // the system's text for the error
};

// Writes the course of the simulation to "tl.txt" in the current directory: a header line,
// then one row of time, room temperature, energy and CO2 rate per call, two decimals each.
// Rows are buffered and reach the disk when the buffer fills and when the file is closed.
// A failing file operation never throws: it closes the file, sets state.Recording to false
// and returns the failure once; after that the writer is simply off.
class RecordFile {
public:
    RecordFile(RoomState& state, char decimalSeparator);
    // Program end while recording: the rows still buffered are written out.
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Creates or empties the file, writes the header and a first row with the current
    // values, and keeps the file open for appending; sets state.Recording.
    std::optional<RecordFailure> switchOn();
    // Closes the file, writing out the buffered rows; clears state.Recording.
    std::optional<RecordFailure> switchOff();
    // Appends one row while state.Recording is set; does nothing otherwise.
    std::optional<RecordFailure> WriteRecordRow();

private:
    RecordFailure fail(int error);

    RoomState& m_state;
    char m_decimalSeparator;
    std::string m_path;
    std::FILE* m_file = nullptr;
};
