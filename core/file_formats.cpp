// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/file_formats.h"

#include "core/number_format.h"

#include <array>
#include <charconv>
#include <utility>

namespace {

constexpr std::size_t MaxFields = 9;

// Splits at ";" and drops one empty field after a trailing ";". Returns 0 when the line has
// more fields than any row may have.
std::size_t splitFields(std::string_view line, std::array<std::string_view, MaxFields>& fields)
{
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

// Reads fields[first..first + N) as numbers into `values`.
template <std::size_t N>
bool readNumbers(const std::array<std::string_view, MaxFields>& fields, std::size_t first,
                 std::array<double, N>& values)
{
    for (std::size_t i = 0; i < N; ++i) {
        const auto value = parseDecimal(fields[first + i]);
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
    for (const long double value : {state.clockHours(), state.RoomTemp, state.EnergyKWh, state.Co2PerDay}) {
        appendFixed(row, value, 2, decimalSeparator);
        row += ';';
    }
    row.append(LineEnd);
}

std::optional<RecordRow> readRecordRow(std::string_view line)
{
    std::array<std::string_view, MaxFields> fields;
    std::array<double, 4> values{};
    if (splitFields(line, fields) != values.size() || !readNumbers(fields, 0, values))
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
    const long double sunKW = state.SunOn ? state.SunFactor : 0.0L;
    appendClock(row, minute);
    const std::pair<long double, int> fields[]
        = {{minute / 60.0L, 4}, {state.RoomTemp, 2},  {state.HeatingPowerKW, 3}, {state.HeatLossKW, 3},
           {sunKW, 3},          {state.EnergyKWh, 3}, {state.Co2PerDay, 2}};
    for (const auto& [value, decimals] : fields) {
        row += ';';
        appendFixed(row, value, decimals, decimalSeparator);
    }
    row.append(LineEnd);
}

std::optional<TableRow> readTableRow(std::string_view line)
{
    std::array<std::string_view, MaxFields> fields;
    std::array<double, 7> values{};
    if (splitFields(line, fields) != values.size() + 1)
        return std::nullopt;
    const auto minute = readSheetClock(fields[0]);
    if (!minute || !readNumbers(fields, 1, values))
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
    const long double sunKW = state.SunOn ? state.SunFactor : 0.0L;
    for (const long double value : {minute / 60.0L, state.SetpointTemp, state.OutsideTemp, state.UValue,
                                    state.HeatingOn ? 1.0L : 0.0L, state.SunOn ? 1.0L : 0.0L, state.RoomTemp,
                                    state.HeatingPowerKW, state.HeatLossKW, sunKW, state.EnergyKWh, state.Co2PerDay}) {
        row += ',';
        row += formatRoundTrip(value);
    }
    return row.append("\n");
}

namespace {

std::string_view withoutEmptyCells(std::string_view line)
{
    while (line.ends_with(';'))
        line.remove_suffix(1);
    return line;
}

// "h:MM:SS AM": hours 1 to 12, where 12 AM is midnight and 12 PM noon.
std::optional<long> readTwelveHourClock(std::string_view text)
{
    const bool afternoon = text.ends_with(" PM");
    if (!afternoon && !text.ends_with(" AM"))
        return std::nullopt;
    constexpr long HalfDay = 12 * 60;
    const auto minute = readSheetClock(text.substr(0, text.size() - 3));
    if (!minute || *minute < 60 || *minute >= HalfDay + 60)
        return std::nullopt;
    return *minute % HalfDay + (afternoon ? HalfDay : 0);
}

} // namespace

bool isTableSeparatorLine(std::string_view line)
{
    line = withoutEmptyCells(line);
    return line == TableSeparatorLine || line == "sep=" || line == "\"sep=;\"";
}

bool isTableHeader(std::string_view line)
{
    return withoutEmptyCells(line) == TableHeader;
}

std::optional<long> readSheetClock(std::string_view text)
{
    if (text.ends_with('M'))
        return readTwelveHourClock(text);
    if (text.size() > 3 && text[text.size() - 3] == ':' && text.find(':') != text.size() - 3) {
        if (text.substr(text.size() - 2) != "00")
            return std::nullopt;
        text.remove_suffix(3);
    }
    return readClock(text);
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
    if (!hours || !minutes || *minutes >= 60 || *hours > 1'000'000'000L)
        return std::nullopt;
    return *hours * 60 + *minutes;
}
