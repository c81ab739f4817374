// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/reader/plot_parser.h"

#include "core/file_formats.h"

#include <algorithm>
#include <atomic>
#include <optional>

namespace {

// Cuts the incoming bytes into lines, settles the format from the first of them and turns later
// lines into rows or counts them as malformed. feed() gathers a line in m_partial, and takeLine()
// passes it to takeHeader() while the format is Pending, afterwards through parseRow() to take().
// finish() does the same for a last line without an end. Once the format has left Pending it does
// not change again, and Unknown ends all reading.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::optional<PlotRow> parseRow(std::string_view line, PlotFormat format)
{
    if (format == PlotFormat::Record) {
        const auto row = readRecordRow(line);
        return row ? std::optional(PlotRow{row->hours, row->room, row->energy, row->co2}) : std::nullopt;
    }
    const auto row = readTableRow(line);
    if (!row)
        return std::nullopt;
    return PlotRow{row->hours, row->room, row->energy, row->co2, row->heating, row->heatLoss, row->sun};
}

} // namespace

void PlotParser::feed(std::string_view bytes)
{
    while (!bytes.empty() && m_format != PlotFormat::Unknown) {
        const auto newline = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, newline);
        if (!m_discarding) {
            // Counts what earlier calls left in m_partial, so the limit holds however the bytes
            // are split: 4096 bytes pass, 4097 do not.
            if (m_partial.size() + piece.size() > MaxLineLength) {
                // Counted here because the end of a discarded line skips the usual increment
                // below.
                ++m_lineNumber;
                m_discarding = true;
                m_partial.clear();
                if (m_format == PlotFormat::Pending) {
                    m_unknownHeader = "a line longer than " + std::to_string(MaxLineLength) + " bytes";
                    m_format = PlotFormat::Unknown;
                    return;
                }
                malformed();
            } else {
                m_partial.append(piece);
            }
        }
        if (newline == std::string_view::npos)
            return;
        bytes.remove_prefix(newline + 1);
        if (m_discarding) {
            m_discarding = false;
            continue;
        }
        ++m_lineNumber;
        takeLine(m_partial);
        m_partial.clear();
    }
}

void PlotParser::finish()
{
    // A line being discarded was already counted and reported when it was given up.
    if (!m_partial.empty() && !m_discarding) {
        ++m_lineNumber;
        takeLine(m_partial);
    }
    m_partial.clear();
    m_discarding = false;
}

void PlotParser::expect(std::uintmax_t fed, std::uintmax_t coming)
{
    if (fed == 0 || m_rows.empty())
        return;
    // Later rows may be longer (more digits in the time): a tenth more than the estimate.
    const double estimate
        = static_cast<double>(m_rows.size()) * (1.0 + static_cast<double>(coming) / static_cast<double>(fed));
    // With 1000 rows from 4 MB and 8 MB coming, the estimate is 1000 * (1 + 2) = 3000, and room
    // for 3300 is reserved.
    const auto wanted = static_cast<std::size_t>(estimate);
    if (wanted > m_rows.capacity())
        m_rows.reserve(wanted + wanted / 10);
}

void PlotParser::takeLine(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (m_format == PlotFormat::Pending) {
        takeHeader(line);
        return;
    }
    if (m_format == PlotFormat::Unknown || line.empty())
        return;
    if (const auto row = parseRow(line, m_format))
        take(*row);
    else
        malformed();
}

void PlotParser::take(const PlotRow& row)
{
    // Rows of equal time stay. The malformed count and the line numbers run on over a restart, as
    // only the rows are dropped.
    if (!m_rows.empty() && row.hours < m_rows.back().hours) {
        m_rows.clear();
        ++m_restarts;
        m_run = nextRun();
    }
    m_rows.push_back(row);
}

std::uint64_t PlotParser::nextRun()
{
    // Counts from 1, shared by all parsers; atomic, so parsers on different threads still get
    // different numbers.
    static std::atomic<std::uint64_t> runs{0};
    return ++runs;
}

void PlotParser::takeHeader(std::string_view line)
{
    if (m_lineNumber == 1 && line.starts_with(ByteOrderMark))
        line.remove_prefix(ByteOrderMark.size());
    // After a separator line only a table header is accepted; a record header or a second
    // separator makes the format Unknown.
    if (isRecordHeader(line) && !m_separatorLineSeen) {
        m_format = PlotFormat::Record;
    } else if (isTableHeader(line)) {
        m_format = PlotFormat::Table;
    } else if (isTableSeparatorLine(line) && !m_separatorLineSeen) {
        m_separatorLineSeen = true;
    } else {
        constexpr std::size_t Shown = 60;
        m_unknownHeader = std::string(line.substr(0, Shown));
        m_format = PlotFormat::Unknown;
    }
}

void PlotParser::malformed()
{
    ++m_malformedCount;
    if (m_malformedLines.size() < MaxListedLines)
        m_malformedLines.push_back(m_lineNumber);
}

std::string describeMalformed(const PlotParser& parser)
{
    const auto& lines = parser.malformedLines();
    if (lines.empty())
        return {};
    constexpr std::size_t Listed = 10;
    const std::size_t shown = std::min(lines.size(), Listed);
    std::string text = std::to_string(parser.malformedCount())
        + (parser.malformedCount() == 1 ? " malformed line skipped: line " : " malformed lines skipped: lines ");
    for (std::size_t i = 0; i < shown; ++i) {
        // " and " comes before the last number only if no "more" follows: "4, 7 and 9" for three
        // lines, but ten numbers with commas and then " and 2 more" for twelve.
        if (i > 0)
            text += (i + 1 == shown && shown == parser.malformedCount()) ? " and " : ", ";
        text += std::to_string(lines[i]);
    }
    if (parser.malformedCount() > shown)
        text += " and " + std::to_string(parser.malformedCount() - shown) + " more";
    return text;
}
