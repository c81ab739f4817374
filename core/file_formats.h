// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/room_state.h"

#include <optional>
#include <string>
#include <string_view>

// The two files the programs exchange, each with its writer and its reader side by side.
// Both are semicolon-separated with CR LF line ends; the readers take LF as well, and
// numbers with "." or "," as their decimal separator. A reader gets one line without its
// line end and gives nothing back for a line that is not a row of its format. They also
// take a line as a spreadsheet saves it back: any cell in double quotes, and empty cells,
// or none, after the last.

inline constexpr std::string_view LineEnd = "\r\n";

// The record file the window writes ("tl.txt"): a header, then rows of the simulated hours
// on the window's clock (so the time starts again at 0 after a reset and never runs
// backwards), the room temperature, the energy and the CO2 rate, two decimals each, every
// field followed by ";".
inline constexpr std::string_view RecordHeader = "Zeit;Innentemp;Arbeit;CO2";

std::string recordHeaderLine();
std::string recordRowLine(const RoomState& state, char decimalSeparator);
// The same row appended to `row`, for writers that keep one buffer.
void appendRecordRow(std::string& row, const RoomState& state, char decimalSeparator);

struct RecordRow {
    double hours;
    double room;   // °C
    double energy; // kWh
    double co2;    // kg/day
};

bool isRecordHeader(std::string_view line);
std::optional<RecordRow> readRecordRow(std::string_view line);

// The simulator's table: "sep=;" (so Excel splits the columns whatever its regional list
// separator), an ASCII header (Excel misreads UTF-8 without a byte-order mark and ignores
// "sep=" after one), then rows of every quantity, without a trailing ";".
inline constexpr std::string_view TableSeparatorLine = "sep=;";
inline constexpr std::string_view TableHeader
    = "Time (h:mm);Hours (h);Room (deg C);Heating (kW);Heat loss (kW);Sun (kW);Energy (kWh);CO2 (kg/day)";

// The separator line and the header, each with its line end.
std::string tableHeaderLines();
// One row: the clock at `minute`, then hours, room, heating, heat loss, sun, energy, CO2 rate.
std::string tableRowLine(const RoomState& state, long minute, char decimalSeparator);
void appendTableRow(std::string& row, const RoomState& state, long minute, char decimalSeparator);

struct TableRow {
    long minute; // the clock column, which agrees with the hours
    double hours;
    double room;     // °C
    double heating;  // kW
    double heatLoss; // kW
    double sun;      // kW
    double energy;   // kWh
    double co2;      // kg/day
};

// Also reads a table saved back by a spreadsheet: the clock as readSheetClock takes it, a
// time of day on the day the hours name.
std::optional<TableRow> readTableRow(std::string_view line);

// CSV for scripts (pandas, R): "," between columns, "." as decimal separator whatever the
// locale, LF line ends, one header line with units, every number with all its digits, and
// the inputs beside the outputs so a scheduled run can be plotted against its changes.
inline constexpr std::string_view CsvHeader
    = "minute,hours (h),setpoint (deg C),outside (deg C),u-value (W/(m2 K)),heating (on=1),sun (on=1),"
      "room (deg C),heating power (kW),heat loss (kW),sun gain (kW),energy (kWh),co2 (kg/day)";

std::string csvHeaderLine();
std::string csvRowLine(const RoomState& state, long minute);

// The separator line as written, or as a spreadsheet saves it back: one cell "sep=;" or,
// split at its ";", "sep=".
bool isTableSeparatorLine(std::string_view line);
bool isTableHeader(std::string_view line);

// "H:MM" with hours that do not wrap: 0:00, 2:05, 26:45.
std::string clockText(long minute);
void appendClock(std::string& text, long minute);
// The minute an "H:MM" names (minutes 00 to 59), or nothing.
std::optional<long> readClock(std::string_view text);

struct SheetClock {
    long minute;
    bool timeOfDay; // the minute within a day, which day left open
    bool operator==(const SheetClock&) const = default;
};

// What a spreadsheet writes back for "H:MM": "H:MM" or "H:MM:SS", hours not wrapping, or a
// time of day "hh:MM:SS AM" / "PM" (12-hour: 12:05:00 AM is minute 5). LibreOffice writes the
// clocks before 24:00 as times of day in a 12-hour locale and the later ones as "26:45:00".
// Seconds must be 00: the table has whole minutes.
std::optional<SheetClock> readSheetClock(std::string_view text);
