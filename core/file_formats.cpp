// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/file_formats.h"

#include "core/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace {

// The widest line: the table's eight columns.
constexpr std::size_t MaxCells = 8;
using Cells = std::array<std::string_view, MaxCells>;

constexpr long MinutesPerDay = 24 * 60;
// Beyond any run; keeps a clock's minutes, and the hours' minutes, far inside a long.
constexpr long MaxClockHours = 1'000'000'000L;

std::string_view withoutEmptyCells(std::string_view line)
{
    while (line.ends_with(';'))
        line.remove_suffix(1);
    return line;
}

// The closing quote of the quoted cell that `line` starts with, past any doubled quotes.
std::size_t closingQuote(std::string_view line)
{
    std::size_t at = 1;
    while ((at = line.find('"', at)) != std::string_view::npos && at + 1 < line.size() && line[at + 1] == '"')
        at += 2;
    return at;
}

// Splits at ";" outside double quotes. A spreadsheet pads lines with empty cells and quotes
// text: the empty cells after the last are dropped and a quoted cell is given without its
// quotes. A doubled quote inside stays doubled: no cell of these files has a quote, so such a
// cell is wrong either way. Returns 0 for more cells than any line has, or a quote out of place.
std::size_t splitCells(std::string_view line, Cells& cells)
{
    line = withoutEmptyCells(line);
    std::size_t count = 0;
    while (true) {
        if (count == cells.size())
            return 0;
        std::size_t end = 0;
        if (line.starts_with('"')) {
            end = closingQuote(line);
            if (end == std::string_view::npos)
                return 0;
            cells[count++] = line.substr(1, end - 1);
            if (++end < line.size() && line[end] != ';')
                return 0;
            if (end == line.size())
                break;
        } else {
            end = line.find(';');
            cells[count++] = line.substr(0, end);
            if (end == std::string_view::npos)
                break;
        }
        line.remove_prefix(end + 1);
    }
    return count;
}

// Whether `line` has the cells of the header its writer writes as `written`.
bool hasHeaderCells(std::string_view line, std::string_view written)
{
    Cells read;
    Cells expected;
    const std::size_t count = splitCells(line, read);
    return count != 0 && count == splitCells(written, expected)
        && std::equal(read.begin(), read.begin() + count, expected.begin());
}

// Reads cells[first..first + N) as numbers into `values`.
template <std::size_t N>
bool readNumbers(const Cells& cells, std::size_t first, std::array<double, N>& values)
{
    for (std::size_t i = 0; i < N; ++i) {
        const auto value = parseDecimal(cells[first + i]);
        if (!value)
            return false;
        values[i] = *value;
    }
    return true;
}

std::optional<long> digitsValue(std::string_view text)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text[0] == '-' || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::string recordHeaderLine()
{
    return std::string(RecordHeader).append(LineEnd);
}

std::string recordRowLine(const RoomState& state, char decimalSeparator)
{
    std::string row;
    appendRecordRow(row, state, decimalSeparator);
    return row;
}

void appendRecordRow(std::string& row, const RoomState& state, char decimalSeparator)
{
    for (const Real value : {state.clockHours(), state.RoomTemp, state.EnergyKWh, state.Co2PerDay}) {
        appendFixed(row, value, 2, decimalSeparator);
        row += ';';
    }
    row.append(LineEnd);
}

bool isRecordHeader(std::string_view line)
{
    return hasHeaderCells(line, RecordHeader);
}

std::optional<RecordRow> readRecordRow(std::string_view line)
{
    Cells cells;
    std::array<double, 4> values{};
    if (splitCells(line, cells) != values.size() || !readNumbers(cells, 0, values))
        return std::nullopt;
    return RecordRow{values[0], values[1], values[2], values[3]};
}

std::string tableHeaderLines()
{
    return std::string(TableSeparatorLine).append(LineEnd).append(TableHeader).append(LineEnd);
}

std::string tableRowLine(const RoomState& state, long minute, char decimalSeparator)
{
    std::string row;
    appendTableRow(row, state, minute, decimalSeparator);
    return row;
}

void appendTableRow(std::string& row, const RoomState& state, long minute, char decimalSeparator)
{
    // SunFactor starts at 0.5 whatever the switch says; after a step it is that step's gain.
    const Real sunKW = state.SunOn ? state.SunFactor : 0.0_r;
    appendClock(row, minute);
    const std::pair<Real, int> fields[]
        = {{Real(minute) / 60, 4}, {state.RoomTemp, 2}, {state.HeatingPowerKW, 3}, {state.HeatLossKW, 3}, {sunKW, 3},
           {state.EnergyKWh, 3},   {state.Co2PerDay, 2}};
    for (const auto& [value, decimals] : fields) {
        row += ';';
        appendFixed(row, value, decimals, decimalSeparator);
    }
    row.append(LineEnd);
}

namespace {

// The minute of a table row: its clock and its hours must name the same one, the hours
// rounded to it, as a sheet may show them with fewer decimals. A time of day takes its day
// from the hours, so a clock that starts again at midnight still counts from the run's start.
std::optional<long> rowMinute(const SheetClock& clock, double hours)
{
    const double minutes = hours * 60;
    if (!(minutes >= 0 && minutes < static_cast<double>(MaxClockHours + 1) * 60))
        return std::nullopt;
    const long nearest = std::lround(minutes);
    if ((clock.timeOfDay ? nearest % MinutesPerDay : nearest) != clock.minute)
        return std::nullopt;
    return nearest;
}

} // namespace

std::optional<TableRow> readTableRow(std::string_view line)
{
    Cells cells;
    std::array<double, 7> values{};
    if (splitCells(line, cells) != values.size() + 1 || !readNumbers(cells, 1, values))
        return std::nullopt;
    const auto clock = readSheetClock(cells[0]);
    const auto minute = clock ? rowMinute(*clock, values[0]) : std::nullopt;
    if (!minute)
        return std::nullopt;
    return TableRow{*minute, values[0], values[1], values[2], values[3], values[4], values[5], values[6]};
}

std::string csvHeaderLine()
{
    return std::string(CsvHeader).append("\n");
}

std::string csvRowLine(const RoomState& state, long minute)
{
    std::string row = std::to_string(minute);
    row.reserve(256);
    const Real sunKW = state.SunOn ? state.SunFactor : 0.0_r;
    for (const Real value : {Real(minute) / 60, state.SetpointTemp, state.OutsideTemp, state.UValue,
                             Real(state.HeatingOn ? 1 : 0), Real(state.SunOn ? 1 : 0), state.RoomTemp,
                             state.HeatingPowerKW, state.HeatLossKW, sunKW, state.EnergyKWh, state.Co2PerDay}) {
        row += ',';
        row += formatRoundTrip(value);
    }
    return row.append("\n");
}

namespace {

// "H:MM", or "H:MM:SS" with the seconds 00: the table has whole minutes.
std::optional<long> readWholeMinutes(std::string_view text)
{
    if (text.size() > 3 && text[text.size() - 3] == ':' && text.find(':') != text.size() - 3) {
        if (text.substr(text.size() - 2) != "00")
            return std::nullopt;
        text.remove_suffix(3);
    }
    return readClock(text);
}

// Hours 1 to 12, where 12 AM is midnight and 12 PM noon.
std::optional<long> readTwelveHourClock(std::string_view text, bool afternoon)
{
    constexpr long HalfDay = MinutesPerDay / 2;
    const auto minute = readWholeMinutes(text);
    if (!minute || *minute < 60 || *minute >= HalfDay + 60)
        return std::nullopt;
    return *minute % HalfDay + (afternoon ? HalfDay : 0);
}

} // namespace

bool isTableSeparatorLine(std::string_view line)
{
    Cells cells;
    return splitCells(line, cells) == 1 && (cells[0] == "sep=;" || cells[0] == "sep=");
}

bool isTableHeader(std::string_view line)
{
    return hasHeaderCells(line, TableHeader);
}

std::optional<SheetClock> readSheetClock(std::string_view text)
{
    const bool afternoon = text.ends_with(" PM");
    if (afternoon || text.ends_with(" AM")) {
        const auto minute = readTwelveHourClock(text.substr(0, text.size() - 3), afternoon);
        return minute ? std::optional(SheetClock{*minute, true}) : std::nullopt;
    }
    const auto minute = readWholeMinutes(text);
    return minute ? std::optional(SheetClock{*minute, false}) : std::nullopt;
}

std::string clockText(long minute)
{
    std::string text;
    appendClock(text, minute);
    return text;
}

void appendClock(std::string& text, long minute)
{
    char hours[24];
    const auto end = std::to_chars(hours, hours + sizeof hours, minute / 60).ptr;
    text.append(hours, end);
    const long minutes = minute % 60;
    text += ':';
    text += static_cast<char>('0' + minutes / 10);
    text += static_cast<char>('0' + minutes % 10);
}

std::optional<long> readClock(std::string_view text)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || text.size() - colon != 3)
        return std::nullopt;
    const auto hours = digitsValue(text.substr(0, colon));
    const auto minutes = digitsValue(text.substr(colon + 1));
    if (!hours || !minutes || *minutes >= 60 || *hours > MaxClockHours)
        return std::nullopt;
    return *hours * 60 + *minutes;
}
