// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/reader/plot_parser.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include <sys/types.h>

// One file read from where the last read stopped. A change that does not continue what was
// read starts the file over: a shorter file, another file at the path (a new run moved
// over the old one), different bytes at the start or where the last read ended (rewritten
// in place), or a row earlier than the one before (see PlotParser). Only regular files are
// read, and each read takes at most MaxBytesPerRead, so a FIFO, a device or a huge file
// never holds the caller up.
class FileTail {
public:
    enum class State {
        Unchanged,
        Grew,      // more bytes were read
        Restarted, // the file began anew; everything read before is dropped
        Missing,   // the file is gone; what was read stays
        Failed,    // it exists but cannot be read: see error()
    };

    // Small enough that the window stays responsive between two reads (some 20 ms of
    // parsing), large enough that a year of minute rows takes a handful of them.
    static constexpr std::uintmax_t MaxBytesPerRead = std::uintmax_t{4} << 20;

    explicit FileTail(std::string path);

    // Reads whatever is new. Complete lines only, while the file may still grow.
    State poll();
    // Reads on up to the end; a last line without a line end is read too once there.
    State readAll();
    // True while the file held more than the last read took.
    bool pending() const { return m_offset < m_size; }
    std::uintmax_t bytesRead() const { return m_offset; }
    std::uintmax_t size() const { return m_size; }

    const std::string& path() const { return m_path; }
    const PlotParser& parser() const { return m_parser; }
    PlotParser takeParser() && { return std::move(m_parser); }
    // The reason of the last Missing or Failed poll, from the operating system.
    const std::string& error() const { return m_error; }

private:
    State readNew(bool complete);
    State fail(int error);
    bool continues(int descriptor, const struct stat& info) const;
    bool sameBytes(int descriptor, std::uintmax_t offset, const std::string& expected) const;
    void startOver();
    void rememberEdges(std::string_view bytes);

    std::string m_path;
    PlotParser m_parser;
    std::uintmax_t m_offset = 0;
    std::uintmax_t m_size = 0;
    std::optional<std::pair<dev_t, ino_t>> m_identity;
    std::string m_head; // the first bytes read
    std::string m_last; // the last bytes read, ending at m_offset
    bool m_wasMissing = false;
    std::string m_error;
};

// A single complete read: what the command line and the benchmark use.
struct FileRead {
    PlotParser parser;
    std::optional<std::string> error; // "No such file or directory" and the like
};
FileRead readPlotFile(const std::string& path);
