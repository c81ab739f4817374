// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// Reads the two files the charts draw: the window's record file ("Zeit;Innentemp;Arbeit;CO2",
// four numbers each followed by ";") and the simulator's table (optional "sep=;", a header of
// eight columns, rows without a trailing ";"), also as a spreadsheet saves it back (a UTF-8
// byte-order mark, quoted cells, padded lines). Either decimal separator, CR LF or LF. Bytes
// arrive in pieces of any size, so a file that is still being written can be fed as it grows.
// A row earlier than the one before starts a new run (the file was written anew, or the
// window's run was reset): the rows before it are dropped.

enum class PlotFormat {
    Pending, // no complete first line yet
    Record,
    Table,
    Unknown, // the first line is no header the reader knows; nothing further is read
};

struct PlotRow {
    double hours;
    double room;   // °C
    double energy; // kWh since the start of the run
    double co2;    // kg/day
    // Only a table has these; NaN in a record file.
    double heating = std::numeric_limits<double>::quiet_NaN();  // kW
    double heatLoss = std::numeric_limits<double>::quiet_NaN(); // kW
    double sun = std::numeric_limits<double>::quiet_NaN();      // kW
};

class PlotParser {
public:
    // A longer line is given up (and counted as malformed), so one endless line of random
    // bytes costs neither memory nor time.
    static constexpr std::size_t MaxLineLength = 4096;
    // Line numbers kept for the message; the count goes on past it.
    static constexpr std::size_t MaxListedLines = 100;

    // Complete lines are read at once; a trailing piece waits for the rest of its line.
    void feed(std::string_view bytes);
    // The file is complete: a last line without a line end is read too.
    void finish();
    // Room for the rows of `coming` more bytes, judged by the rows of the `fed` bytes so far,
    // so a large file's rows are not copied to ever larger places with half of each unused.
    void expect(std::uintmax_t fed, std::uintmax_t coming);

    PlotFormat format() const { return m_format; }
    const std::vector<PlotRow>& rows() const { return m_rows; }
    std::size_t malformedCount() const { return m_malformedCount; }
    // 1-based line numbers of the first MaxListedLines malformed lines.
    const std::vector<std::size_t>& malformedLines() const { return m_malformedLines; }
    // The start of the first line when the format is Unknown, for the error message.
    const std::string& unknownHeader() const { return m_unknownHeader; }
    // How often a row went back in time.
    std::size_t restarts() const { return m_restarts; }
    // Names the rows now held, unique in the program: rows added keep it, rows dropped at a
    // restart or a new parser do not, so a drawing can tell more rows from other rows.
    std::uint64_t run() const { return m_run; }

private:
    void takeLine(std::string_view line);
    void takeHeader(std::string_view line);
    void malformed();
    void take(const PlotRow& row);

    PlotFormat m_format = PlotFormat::Pending;
    bool m_separatorLineSeen = false;
    std::string m_partial;
    bool m_discarding = false; // inside a line already given up
    std::size_t m_lineNumber = 0;
    std::vector<PlotRow> m_rows;
    std::size_t m_malformedCount = 0;
    std::vector<std::size_t> m_malformedLines;
    std::string m_unknownHeader;
    std::size_t m_restarts = 0;
    std::uint64_t m_run = nextRun();

    static std::uint64_t nextRun();
};

// "lines 4, 7 and 9" style text for the status bar and standard error; empty when none.
std::string describeMalformed(const PlotParser& parser);
