// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/plot_parser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

// Turns the bytes of a plot file, arriving in chunks of any size, into rows. feed gathers a line
// in m_partial until its newline, and takeLine hands it to takeHeader while the format is Pending,
// to parseRow once the header has settled it. A damaged row is counted and skipped, while an
// unrecognised header sets Unknown, after which nothing more is read. finish has to follow the
// last chunk, or a last line without a newline is lost.
constexpr std::string_view RecordHeader = "Zeit;Innentemp;Arbeit;CO2";
constexpr std::string_view TableSeparatorLine = "sep=;";
constexpr std::string_view TableHeader
    = "Time (h:mm);Hours (h);Room (deg C);Heating (kW);Heat loss (kW);Sun (kW);Energy (kWh);CO2 (kg/day)";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// The eight columns of a table row and the empty field that a trailing ";" leaves.
constexpr std::size_t MaxFields = 9;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A plain decimal: "-"? digits, then optionally "." or "," and digits. No exponent, no
// spaces, no "inf": the writers never produce them, so they mean a damaged line.
std::optional<double> parseNumber(std::string_view text)
{
    // A copy, since from_chars takes only "." as the decimal point and the view can't be written
    // to. Text of 64 characters or more is refused.
    std::array<char, 64> buffer;
    if (text.empty() || text.size() >= buffer.size())
        return std::nullopt;
    std::size_t i = text.front() == '-' ? 1 : 0;
    const std::size_t integerStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    // Refuses a lone "-", and ".5" or "+5", which have no digit where the integer part starts.
    if (i == integerStart)
        return std::nullopt;
    if (i < text.size()) {
        if (text[i] != '.' && text[i] != ',')
            return std::nullopt;
        const std::size_t fractionStart = ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        // Refuses "3." for its empty fraction and "1.234,5" for what follows the second separator.
        if (i == fractionStart || i != text.size())
            return std::nullopt;
    }
    std::copy(text.begin(), text.end(), buffer.begin());
    std::replace(buffer.begin(), buffer.begin() + text.size(), ',', '.');
    double value = 0;
    const auto [end, error] = std::from_chars(buffer.data(), buffer.data() + text.size(), value);
    if (error != std::errc() || end != buffer.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "H:MM", the table's clock column; the hours column next to it carries the value.
bool isClock(std::string_view text)
{
    const auto colon = text.find(':');
    // The colon and two digits of minutes are the last three characters; the hours may have any
    // number of digits, so "120:05" passes with 6 - 3 = 3.
    if (colon == std::string_view::npos || colon == 0 || text.size() - colon != 3)
        return false;
    return std::all_of(text.begin(), text.begin() + colon, isDigit) && isDigit(text[colon + 1])
        && isDigit(text[colon + 2]);
}

// Splits at ";" and drops one empty field after a trailing ";". Returns 0 when the line has
// more fields than any row may have.
std::size_t splitFields(std::string_view line, std::array<std::string_view, MaxFields>& fields)
{
    // "1;2;3;4;" splits into five fields and ends as four; "1;2;3;4;;" keeps one empty field, and
    // its count of five then fails in parseRow. The fields are views into the line and last no
    // longer than it does.
    std::size_t count = 0;
    while (true) {
        if (count == fields.size())
            return 0;
        const auto end = line.find(';');
        fields[count++] = line.substr(0, end);
        if (end == std::string_view::npos)
            break;
        line.remove_prefix(end + 1);
    }
    if (count > 1 && fields[count - 1].empty())
        --count;
    return count;
}

// Heating, heat loss and sun are not kept in the row, but a damaged number in one of them still
// rejects it.
std::optional<PlotRow> parseRow(std::string_view line, PlotFormat format)
{
    std::array<std::string_view, MaxFields> fields;
    const std::size_t count = splitFields(line, fields);
    // Record: hours, room, energy, CO2. Table: clock, hours, room, heating, loss, sun, energy, CO2.
    const bool isRecord = format == PlotFormat::Record;
    if (count != (isRecord ? 4u : 8u) || (!isRecord && !isClock(fields[0])))
        return std::nullopt;
    std::array<double, 8> values{};
    // The clock of a table row is text and was checked above, so its place in values stays 0 and
    // is not read.
    for (std::size_t i = isRecord ? 0 : 1; i < count; ++i) {
        const auto value = parseNumber(fields[i]);
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    if (isRecord)
        return PlotRow{values[0], values[1], values[2], values[3]};
    return PlotRow{values[1], values[2], values[6], values[7]};
}

} // namespace

// A line may be spread over several calls, so m_partial, m_discarding and m_lineNumber carry over
// from one to the next. MaxLineLength bounds what m_partial can grow to when no newline comes.
void PlotParser::feed(std::string_view bytes)
{
    while (!bytes.empty() && m_format != PlotFormat::Unknown) {
        const auto newline = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, newline);
        if (!m_discarding) {
            // A line of exactly MaxLineLength bytes, any "\r" included, still passes. A longer one
            // is counted here, as soon as it is known to be too long; its remainder is dropped up
            // to the newline, where the number must not go up again.
            if (m_partial.size() + piece.size() > MaxLineLength) {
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

// An overlong last line was counted and reported in feed, so only a kept partial line is taken
// here.
void PlotParser::finish()
{
    if (!m_partial.empty() && !m_discarding) {
        ++m_lineNumber;
        takeLine(m_partial);
    }
    m_partial.clear();
    m_discarding = false;
}

void PlotParser::takeLine(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (m_format == PlotFormat::Pending) {
        takeHeader(line);
        return;
    }
    // Blank lines between rows are no damage, though they count in the line numbers. Before the
    // header, a blank line is an unknown header.
    if (m_format == PlotFormat::Unknown || line.empty())
        return;
    if (const auto row = parseRow(line, m_format))
        m_rows.push_back(*row);
    else
        malformed();
}

void PlotParser::takeHeader(std::string_view line)
{
    if (m_lineNumber == 1 && line.starts_with(ByteOrderMark))
        line.remove_prefix(ByteOrderMark.size());
    if (line == RecordHeader && !m_separatorLineSeen) {
        m_format = PlotFormat::Record;
    } else if (line == TableHeader) {
        m_format = PlotFormat::Table;
    } else if (line == TableSeparatorLine && !m_separatorLineSeen) {
        m_separatorLineSeen = true;
    } else {
        constexpr std::size_t Shown = 60;
        m_unknownHeader = std::string(line.substr(0, Shown));
        m_format = PlotFormat::Unknown;
    }
}

// Every damaged line is counted, but only the first MaxListedLines numbers are stored.
// m_lineNumber must already be that of the damaged line.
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
        if (i > 0)
            text += (i + 1 == shown && shown == parser.malformedCount()) ? " and " : ", ";
        text += std::to_string(lines[i]);
    }
    if (parser.malformedCount() > shown)
        text += " and " + std::to_string(parser.malformedCount() - shown) + " more";
    return text;
}
