// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/room_state.h"
#include "record/unique_fd.h"

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

// Why the record file could not be written.
struct RecordFailure {
    std::string path;   // absolute path of the file
    std::string reason; // in words, or the system's text for the error
};

// Writes the course of the simulation to "tl.txt" in the current directory: a header line,
// then one row of time, room temperature, energy and CO2 rate per call, two decimals each.
//
// What the file guarantees: every row is in the file as soon as it is written, so a
// killed program loses nothing; the file holds whole rows only, a failed write being cut
// back to the last whole row; only a regular file that is no link, belongs to the user
// and has no other name is ever emptied, and nothing else is even opened; one program at
// a time records into it (the later one is refused before anything is emptied); and rows
// are never written into a file that has been deleted, replaced, cut short or written
// to by another program.
//
// A failing file operation never throws: it closes the file and returns the failure once;
// after that the writer is simply off.
class RecordFile {
public:
    RecordFile(const RoomState& state, char decimalSeparator);
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Creates or empties the file, writes the header and a first row with the current
    // values, and keeps the file open for appending.
    std::optional<RecordFailure> switchOn();
    // Closes the file.
    std::optional<RecordFailure> switchOff();
    // Appends one row while recording; does nothing otherwise.
    std::optional<RecordFailure> WriteRecordRow();
    // Between a successful switchOn and switchOff or a failure.
    bool recording() const { return static_cast<bool>(m_file); }

private:
    std::optional<RecordFailure> open();
    std::optional<RecordFailure> append(std::string_view lines);
    // Why the file may no longer be written, when something else has changed it.
    std::optional<std::string> outsideChange() const;
    RecordFailure fail(std::string reason);

    const RoomState& m_state;
    char m_decimalSeparator;
    std::string m_path;
    UniqueFd m_file;
    off_t m_end = 0; // end of the last whole line
};
