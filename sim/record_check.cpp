// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/record_check.h"

#include "core/file_formats.h"
#include "core/number_format.h"
#include "run/simulation.h"
#include "sim/bounded_lines.h"
#include "sim/quoted.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

// Checks a record file by simulating the run and comparing each record row that comes due with the
// file's next line. begin reads the header and the first row, whose time fixes the minute where
// comparing starts; it has to succeed before simulate drives the observer. start and tick both go
// through at, which passes over earlier minutes, tests the first row once, then reads on row by
// row. finish deals with lines left over and returns the result. The reading steps share m_stopped
// and m_result, so a file that ends or fails stops the check.
constexpr std::array<std::string_view, 4> FieldNames{"Zeit", "Innentemp", "Arbeit", "CO2"};

// Takes off one LF and then one CR. The order matters: "a\r\n", "a\n" and "a" all give "a".
std::string_view withoutLineEnd(std::string_view line)
{
    if (line.ends_with('\n'))
        line.remove_suffix(1);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

// Splits a row at ';' into four views of the caller's text. "1;2" gives "1", "2" and two empty
// fields; whatever follows a fourth ';' is dropped, so rows with equal fields can still differ.
std::array<std::string_view, 4> fieldTexts(std::string_view row)
{
    std::array<std::string_view, 4> fields{};
    for (std::string_view& field : fields) {
        const std::size_t end = row.find(';');
        field = row.substr(0, end);
        // Without the npos case, end + 1 would wrap to 0 and the last field would repeat in the
        // remaining places.
        row.remove_prefix(end == std::string_view::npos ? row.size() : end + 1);
    }
    return fields;
}

// The order has to match FieldNames, because differences are named by index.
std::array<double, 4> valuesOf(const RecordRow& row)
{
    return {row.hours, row.room, row.energy, row.co2};
}

std::string number(double value)
{
    return formatFixed(value, 2, '.');
}

// What differs between a file's line and the simulated one, in words; empty when they agree.
std::string numericDifference(std::string_view found, std::string_view expected, long double tolerance)
{
    // Only the file's line may fail to parse. The expected one has to be a valid row, as it is
    // used without a test.
    const auto file = readRecordRow(withoutLineEnd(found));
    const auto simulated = readRecordRow(withoutLineEnd(expected));
    if (!file)
        return "not a record row: " + quoted(withoutLineEnd(found)) + ", simulated " + quoted(withoutLineEnd(expected));
    std::string words;
    const auto a = valuesOf(*file);
    const auto b = valuesOf(*simulated);
    // With a tolerance of 0.01, 20.51 against 20.50 has to pass, though their binary difference
    // may lie a hair above 0.01.
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The slack only absorbs the binary form of two-decimal numbers.
        if (std::fabs(static_cast<long double>(a[i]) - b[i]) > tolerance + 1e-9L)
            words += std::string(words.empty() ? "" : "; ") + std::string(FieldNames[i]) + " " + number(a[i])
                + " in the file, " + number(b[i]) + " simulated, difference " + number(a[i] - b[i]);
    }
    return words;
}

// Looks for the most telling difference first: a blank line, then fields, then the line end, then
// the whole line. Lines that differ in any byte always get some words, so an empty result means
// equal.
std::string exactDifference(std::string_view found, std::string_view expected)
{
    if (found == expected)
        return {};
    if (withoutLineEnd(found).empty())
        return "a blank line; the window writes none";
    const auto a = fieldTexts(withoutLineEnd(found));
    const auto b = fieldTexts(withoutLineEnd(expected));
    std::string words;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            words += std::string(words.empty() ? "" : "; ") + std::string(FieldNames[i]) + " " + quoted(a[i])
                + " in the file, " + quoted(b[i]) + " simulated";
    }
    if (!words.empty())
        return words;
    if (withoutLineEnd(found) == withoutLineEnd(expected))
        return found.ends_with("\r\n") ? "the line has no line end; the window ends lines with CR LF"
                                       : "the line ends in LF; the window ends lines with CR LF";
    // The fields agree but the lines do not, as with "1;2;3;4;5" against "1;2;3;4", so both are
    // shown whole.
    return quoted(withoutLineEnd(found)) + " in the file, " + quoted(withoutLineEnd(expected)) + " simulated";
}

// Keeps a reference to the request, which has to outlive it. Of the checked run it copies only the
// length and whether that was given.
class Comparison : public RunObserver {
public:
    Comparison(const CheckRequest& request, std::FILE* file, std::optional<char> decimalSeparator,
               const RunRequest& checked)
        : m_request(request)
        , m_lines(file)
        , m_decimalSeparator(decimalSeparator)
        , m_runMinutes(checked.run.minutes)
        , m_lengthGiven(checked.minutesGiven)
    {
    }

    // Reads the header and the first row; false when the file cannot be a record.
    bool begin();
    bool start(const RoomState& state) override { return at(state, 0, false); }
    bool tick(const RoomState& state, long minute, bool recordRowDue) override
    {
        return at(state, minute, recordRowDue);
    }
    // After the run: lines the simulation has no row for.
    RecordCheck finish(bool runEnded);

private:
    bool at(const RoomState& state, long minute, bool recordRowDue);
    bool firstRow(const RoomState& state);
    // The next line that is not blank, counting blank lines between rows as differences.
    BoundedLines::Status nextRow();
    BoundedLines::Status read();
    void differ(long line, std::string words);
    void compare(std::string_view expected);

    const CheckRequest& m_request;
    BoundedLines m_lines;
    // May be empty until begin takes it from the first row. Later rows use it without a test.
    std::optional<char> m_decimalSeparator;
    // The longest run allowed when the user gave no length.
    long m_runMinutes;
    bool m_lengthGiven;
    // Kept from begin until the run reaches its minute, when firstRow compares it.
    std::string m_firstRow;
    bool m_firstCompared = false;
    // Set by the first read that gives no line; finish then reads no more.
    bool m_stopped = false;
    // Blank lines held back until it is known whether a row follows them.
    long m_blankLines = 0;
    long m_lastMinute = 0;
    RecordCheck m_result;
};

// All lines come through here, so the count, the stop and its reason stay together. A failed read
// sets readFailure and an overlong line sets unexplained. A plain end sets neither, which is how
// the callers recognise a file that is merely short.
BoundedLines::Status Comparison::read()
{
    const BoundedLines::Status status = m_lines.next();
    // EIO stands in when errno is 0, so the message does not say that the failure was a success.
    if (status == BoundedLines::Status::Failed)
        m_result.readFailure = std::strerror(errno != 0 ? errno : EIO);
    if (status == BoundedLines::Status::TooLong)
        m_result.unexplained = "line " + std::to_string(m_lines.number()) + ": longer than "
            + std::to_string(BoundedLines::MaxLine) + " bytes, so no record line; the check stops here";
    if (status != BoundedLines::Status::Line)
        m_stopped = true;
    else
        m_result.lines = m_lines.number();
    return status;
}

BoundedLines::Status Comparison::nextRow()
{
    while (true) {
        const BoundedLines::Status status = read();
        // An exact check takes a blank line as the row itself, and exactDifference then reports
        // it.
        if (status != BoundedLines::Status::Line || m_request.exact || !withoutLineEnd(m_lines.line()).empty())
            break;
        ++m_blankLines;
    }
    if (!m_stopped) {
        for (long line = m_lines.number() - m_blankLines; line < m_lines.number(); ++line)
            differ(line, "a blank line between rows");
    }
    m_blankLines = 0;
    // Any kind of stop becomes End. The callers find the cause in m_result.
    return m_stopped ? BoundedLines::Status::End : BoundedLines::Status::Line;
}

// Counts every difference but keeps the text of the first MaxShown, so 25 differences leave 20
// texts and a count of 25.
void Comparison::differ(long line, std::string words)
{
    ++m_result.differing;
    if (m_result.shown.size() < RecordCheck::MaxShown)
        m_result.shown.push_back("line " + std::to_string(line) + ": " + std::move(words));
}

// Judges the line read last, so nothing may be read between nextRow and this.
void Comparison::compare(std::string_view expected)
{
    const std::string words = m_request.exact ? exactDifference(m_lines.line(), expected)
                                              : numericDifference(m_lines.line(), expected, m_request.tolerance);
    if (!words.empty())
        differ(m_lines.number(), words);
}

bool Comparison::begin()
{
    if (read() != BoundedLines::Status::Line) {
        // An overlong line or a failed read has already left its reason; only a plain end still
        // needs one.
        if (!m_result.unexplained && !m_result.readFailure)
            m_result.unexplained = "line 1: the file is empty; a record starts with the header " + quoted(RecordHeader);
        return false;
    }
    // A wrong header is a difference like any other and the check goes on, since only the first
    // row is needed to place the record in the run.
    if (m_request.exact)
        compare(recordHeaderLine());
    else if (!isRecordHeader(withoutLineEnd(m_lines.line())))
        differ(1, quoted(withoutLineEnd(m_lines.line())) + " where the window writes " + quoted(RecordHeader));
    if (read() != BoundedLines::Status::Line) {
        if (!m_result.unexplained && !m_result.readFailure)
            m_result.unexplained = "line 2: the file ends after the header; a record has a first row";
        return false;
    }
    m_firstRow = std::string(m_lines.line());
    const auto row = readRecordRow(withoutLineEnd(m_firstRow));
    // The negated comparison also rejects NaN, which hours < 0 would let through.
    if (!row || !(row->hours >= 0) || row->hours > MaxRunHours) {
        m_result.unexplained = "line 2: " + quoted(withoutLineEnd(m_firstRow))
            + " is no first row with a time, so the clock when RECORD was ticked is unknown";
        return false;
    }
    // Fields are parted by ';', so a comma in the row is taken as the decimal one. A row with
    // neither mark gets '.'.
    if (!m_decimalSeparator)
        m_decimalSeparator = m_firstRow.find(',') != std::string::npos ? ',' : '.';
    // Each clock minute rounds to its own hundredth of an hour.
    m_result.recordMinute = std::lround(row->hours * 60);
    // A time of 0.02 gives 1.2 and so minute 1, 0.03 gives 1.8 and so minute 2. The run would
    // never reach a minute past its end, and the first row would go uncompared.
    if (m_result.recordMinute > m_runMinutes) {
        m_result.unexplained = "line 2: RECORD ticked at " + clockText(m_result.recordMinute)
            + ", after the run ends at " + clockText(m_runMinutes);
        return false;
    }
    return true;
}

bool Comparison::firstRow(const RoomState& state)
{
    m_firstCompared = true;
    const std::string expected = recordRowLine(state, *m_decimalSeparator);
    if (!numericDifference(m_firstRow, expected, m_request.tolerance).empty()) {
        m_result.unexplained = "line 2: the first row " + quoted(withoutLineEnd(m_firstRow))
            + " cannot come from these settings: RECORD ticked at " + clockText(m_result.recordMinute) + " gives "
            + quoted(withoutLineEnd(expected))
            + " (a RESET, or a change before RECORD that the settings do not include?)";
        return false;
    }
    if (m_request.exact) {
        const std::string words = exactDifference(m_firstRow, expected);
        if (!words.empty())
            differ(2, words);
    }
    return true;
}

// Returning false ends the run. The first state at or after recordMinute goes to firstRow, whether
// or not a record row is due; a record ticked at 0:00 is met by start. After that a line is read
// only when a row is due.
bool Comparison::at(const RoomState& state, long minute, bool recordRowDue)
{
    m_lastMinute = minute;
    if (!m_firstCompared)
        return minute < m_result.recordMinute || firstRow(state);
    if (!recordRowDue)
        return true;
    const std::string expected = recordRowLine(state, *m_decimalSeparator);
    if (nextRow() != BoundedLines::Status::Line) {
        // Without a given length the file's end is simply where the check ends. With one, all the
        // missing rows count as a single difference.
        if (m_lengthGiven && !m_result.readFailure && !m_result.unexplained)
            differ(m_lines.number() + 1,
                   "the file ends; the simulation goes on with " + quoted(withoutLineEnd(expected)) + " up to "
                       + clockText(m_runMinutes));
        return false;
    }
    compare(expected);
    return true;
}

RecordCheck Comparison::finish(bool runEnded)
{
    // If the run was cut short, the rest of the file has nothing to be compared with and is left
    // unread.
    if (runEnded) {
        while (!m_stopped && read() == BoundedLines::Status::Line) {
            if (m_request.exact || !withoutLineEnd(m_lines.line()).empty())
                differ(m_lines.number(),
                       quoted(withoutLineEnd(m_lines.line())) + " after the run ends at " + clockText(m_runMinutes));
        }
    }
    return m_result;
}

} // namespace

RecordCheck checkRecord(const RunRequest& run, const CheckRequest& request, std::FILE* file,
                        std::optional<char> decimalSeparator)
{
    // A copy, so the caller's request keeps its length. The longest run lets the file's end decide
    // where the comparison stops.
    RunRequest checked = run;
    if (!run.minutesGiven)
        checked.run.minutes = MaxRunHours * 60L;
    Comparison comparison(request, file, decimalSeparator, checked);
    if (!comparison.begin())
        return comparison.finish(false);
    const bool runEnded = simulate(checked.run, comparison);
    return comparison.finish(runEnded);
}
