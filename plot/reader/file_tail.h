// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/reader/plot_parser.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

// One file read from where the last read stopped. The window's recording empties "tl.txt"
// and starts it anew each time it is switched on, so a file that got shorter, or whose
// first bytes changed, is read again from the start.
class FileTail {
public:
    enum class State {
        Unchanged,
        Grew,      // more bytes were read
        Restarted, // the file began anew; everything read before is dropped
        Missing,   // the file is gone; what was read stays
        Failed,    // it exists but cannot be read: see error()
    };

    explicit FileTail(std::string path);

    // Reads whatever is new. Complete lines only, while the file may still grow.
    State poll();
    // Reads the rest of the file, a last line without a line end included.
    State readAll();

    const std::string& path() const { return m_path; }
    const PlotParser& parser() const { return m_parser; }
    PlotParser takeParser() && { return std::move(m_parser); }
    // The reason of the last Missing or Failed poll, from the operating system.
    const std::string& error() const { return m_error; }

private:
    State readNew(bool complete);
    bool startedAnew(std::FILE* file, std::uintmax_t size);

    std::string m_path;
    PlotParser m_parser;
    std::uintmax_t m_offset = 0;
    std::string m_prefix; // the first bytes read, to notice a file written anew
    bool m_wasMissing = false;
    std::string m_error;
};

// A single complete read: what the command line and the benchmark use.
struct FileRead {
    PlotParser parser;
    std::optional<std::string> error; // "No such file or directory" and the like
};
FileRead readPlotFile(const std::string& path);
