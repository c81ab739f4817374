// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/record_check.h"

#include "core/file_formats.h"
#include "core/number_format.h"
#include "sim/simulation.h"

#include <cmath>
#include <vector>

namespace {

constexpr std::string_view EndOfFile = "(end of file)";

// The lines of a text, each without its line end; a last line end starts no further line.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

std::string_view withoutLineEnd(std::string_view line)
{
    return line.substr(0, line.find_first_of("\r\n"));
}

bool fieldsMatch(std::string_view found, std::string_view expected, long double tolerance)
{
    if (found == expected)
        return true;
    const auto a = parseDecimal(found);
    const auto b = parseDecimal(expected);
    // The fields carry two decimals: the slack only absorbs their binary representation.
    return a && b && std::fabs(static_cast<long double>(*a) - *b) <= tolerance + 1e-9L;
}

bool rowsMatch(std::string_view found, std::string_view expected, long double tolerance)
{
    while (true) {
        const std::size_t foundEnd = found.find(';');
        const std::size_t expectedEnd = expected.find(';');
        if (!fieldsMatch(found.substr(0, foundEnd), expected.substr(0, expectedEnd), tolerance))
            return false;
        if (foundEnd == std::string_view::npos || expectedEnd == std::string_view::npos)
            return foundEnd == expectedEnd;
        found.remove_prefix(foundEnd + 1);
        expected.remove_prefix(expectedEnd + 1);
    }
}

// Walks the simulated record alongside the file and stops at the first difference.
class Comparison : public RunObserver {
public:
    Comparison(std::string_view fileText, char decimalSeparator, long double tolerance)
        : m_lines(linesOf(fileText))
        , m_decimalSeparator(decimalSeparator)
        , m_tolerance(tolerance)
    {
    }

    bool start(const RoomState& state) override
    {
        return compare(recordHeaderLine()) && compare(recordRowLine(state, m_decimalSeparator));
    }

    bool tick(const RoomState& state, long, bool recordRowDue) override
    {
        return !recordRowDue || compare(recordRowLine(state, m_decimalSeparator));
    }

    RecordCheck result()
    {
        if (!m_result.mismatch && m_result.lines < static_cast<long>(m_lines.size()))
            m_result.mismatch
                = RecordMismatch{m_result.lines + 1, std::string(m_lines[m_result.lines]), std::string(EndOfFile)};
        return m_result;
    }

private:
    bool compare(std::string_view expectedLine)
    {
        const std::string_view expected = withoutLineEnd(expectedLine);
        const long index = m_result.lines;
        const bool present = index < static_cast<long>(m_lines.size());
        if (present && rowsMatch(m_lines[index], expected, m_tolerance)) {
            ++m_result.lines;
            return true;
        }
        m_result.mismatch
            = RecordMismatch{index + 1, std::string(present ? m_lines[index] : EndOfFile), std::string(expected)};
        return false;
    }

    std::vector<std::string_view> m_lines;
    char m_decimalSeparator;
    long double m_tolerance;
    RecordCheck m_result;
};

} // namespace

RecordCheck checkRecord(const RunDescription& run, std::string_view fileText, char decimalSeparator,
                        long double tolerance)
{
    Comparison comparison(fileText, decimalSeparator, tolerance);
    simulate(run, comparison);
    return comparison.result();
}

char decimalSeparatorOf(std::string_view fileText)
{
    const std::vector<std::string_view> lines = linesOf(fileText);
    return lines.size() > 1 && lines[1].find(',') != std::string_view::npos ? ',' : '.';
}
