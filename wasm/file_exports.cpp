// SPDX-License-Identifier: GPL-3.0-or-later
// The charts' reader of record files and tables, for files the page opens.
#include "plot/reader/plot_parser.h"
#include "wasm/json_text.h"
#include "wasm/reply.h"

#include <emscripten/emscripten.h>

#include <vector>

namespace {

// Takes the bytes of a file from JavaScript, parses them and hands back what was found.
// calido_read_file() replies with the findings as JSON and returns the row count;
// calido_file_rows() then gives the address of the numbers. Both share one static buffer, which
// the next read overwrites.
constexpr std::size_t FileRowWidth = 7;

std::vector<double>& fileRows()
{
    static std::vector<double> rows;
    return rows;
}

std::string_view formatName(PlotFormat format)
{
    switch (format) {
    case PlotFormat::Pending:
        return "empty";
    case PlotFormat::Record:
        return "record";
    case PlotFormat::Table:
        return "table";
    // Leaves the switch without a default, so compilers can warn when an enumerator has no case.
    case PlotFormat::Unknown:
        break;
    }
    return "unknown";
}

void keepRows(const std::vector<PlotRow>& rows)
{
    std::vector<double>& numbers = fileRows();
    numbers.clear();
    numbers.reserve(rows.size() * FileRowWidth);
    // The count and order here must agree with FileRowWidth and with the code that reads the
    // buffer: co2 of row 2 is at 2 * 7 + 3 = 17.
    for (const PlotRow& row : rows)
        numbers.insert(numbers.end(), {row.hours, row.room, row.energy, row.co2, row.heating, row.heatLoss, row.sun});
}

std::string findingsJson(const PlotParser& parser)
{
    std::string json = "{";
    appendKey(json, "format");
    appendJson(json, formatName(parser.format()));
    json += ',';
    appendKey(json, "malformedCount");
    appendJson(json, static_cast<long>(parser.malformedCount()));
    json += ',';
    appendKey(json, "malformedLines");
    json += '[';
    for (const std::size_t line : parser.malformedLines())
        json += (json.back() == '[' ? "" : ",") + std::to_string(line);
    json += "],";
    appendKey(json, "malformedText");
    appendJson(json, describeMalformed(parser));
    json += ',';
    appendKey(json, "unknownHeader");
    appendJson(json, parser.unknownHeader());
    json += ',';
    appendKey(json, "restarts");
    appendJson(json, static_cast<long>(parser.restarts()));
    return json + "}";
}

} // namespace

extern "C" {

// The findings go into the reply; the rows, FileRowWidth numbers each, to calido_file_rows().
EMSCRIPTEN_KEEPALIVE long calido_read_file(const char* bytes, long length)
{
    PlotParser parser;
    parser.feed({bytes, static_cast<std::size_t>(length)});
    parser.finish();
    keepRows(parser.rows());
    reply(findingsJson(parser));
    return static_cast<long>(parser.rows().size());
}

EMSCRIPTEN_KEEPALIVE const double* calido_file_rows()
{
    // Valid until the next calido_read_file(), which may move the buffer; with no rows it may be
    // null.
    return fileRows().data();
}

} // extern "C"
