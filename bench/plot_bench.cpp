// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's cost for a year: read a file and render its chart to a PNG, as
// `calidometer-lab --output` does.
#include "plot/chart_export.h"
#include "plot/image_output.h"
#include "plot/plot_chart.h"
#include "plot/reader/file_tail.h"

#include <QApplication>
#include <QChartView>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Writes a year of made-up room data to two temporary files, a table by the minute and a record by
// the half hour, then times reading them and drawing them as a PNG. main() writes both files
// before the benchmarks are registered, so making them is not timed. The registered functions
// receive the paths as arguments, and the files are deleted only after the run.
constexpr int MinutesPerYear = 365 * 24 * 60; // 525,600
constexpr int HalfHoursPerYear = 365 * 48;    // 17,520

std::string fixed(double value, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A plausible room: a daily swing of the temperature, energy growing while it heats.
double roomAt(double hours)
{
    // The period is 24 hours: 21.5 at hour 6, back to 20 at hour 12 and 18.5 at hour 18.
    return 20 + 1.5 * std::sin(hours * 2 * M_PI / 24);
}

std::filesystem::path writeTable()
{
    const auto path = std::filesystem::temp_directory_path() / "plot-bench-table.txt";
    // Binary mode keeps the written \r\n as it is on every platform.
    std::ofstream out(path, std::ios::binary);
    out << "sep=;\r\nTime (h:mm);Hours (h);Room (deg C);Heating (kW);Heat loss (kW);Sun (kW);Energy (kWh);"
           "CO2 (kg/day)\r\n";
    for (int minute = 0; minute < MinutesPerYear; ++minute) {
        const double hours = minute / 60.0;
        // The time is given twice, as h:mm with a padded minute and as decimal hours: minute 65
        // gives 1:05;1.0833.
        out << minute / 60 << ':' << (minute % 60 < 10 ? "0" : "") << minute % 60 << ';' << fixed(hours, 4) << ';'
            << fixed(roomAt(hours), 2) << ";1.800;0.985;0.000;" << fixed(hours * 0.9, 3) << ";1.23\r\n";
    }
    return path;
}

std::filesystem::path writeRecord()
{
    const auto path = std::filesystem::temp_directory_path() / "plot-bench-record.txt";
    std::ofstream out(path, std::ios::binary);
    out << "Zeit;Innentemp;Arbeit;CO2\r\n";
    for (int row = 0; row < HalfHoursPerYear; ++row) {
        const double hours = row * 0.5;
        // Unlike a table row, a record row ends with a semicolon after its last field: row 3
        // starts with 1.50 and closes with 1.23;.
        out << fixed(hours, 2) << ';' << fixed(roomAt(hours), 2) << ';' << fixed(hours * 0.9, 2) << ";1.23;\r\n";
    }
    return path;
}

void readAndRender(benchmark::State& state, const std::filesystem::path& file)
{
    const QString output = QString::fromStdString((std::filesystem::temp_directory_path() / "plot-bench.png").string());
    std::size_t rows = 0;
    for (auto _ : state) {
        FileRead read = readPlotFile(file.string());
        // Overwritten on each pass, so the counter published below is the row count of one read,
        // not a sum over the iterations.
        rows = read.parser.rows().size();
        auto* chart = new PlotChart;
        chart->setRows(chart->addFile(QStringLiteral("year")), read.parser.rows());
        const auto view = layOutChart(chart, QSize(1280, 800), lightPalette());
        if (!saveChartImage(*view, output, QSize(1280, 800)).isEmpty())
            state.SkipWithError("cannot write the PNG");
    }
    state.counters["rows"] = static_cast<double>(rows);
    std::filesystem::remove(output.toStdString());
}

void readOnly(benchmark::State& state, const std::filesystem::path& file)
{
    // The row count is handed to DoNotOptimize so that the compiler cannot drop the read as
    // unused.
    for (auto _ : state)
        benchmark::DoNotOptimize(readPlotFile(file.string()).parser.rows().size());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Rendering needs the application object, so it is built before any benchmark runs and lives
    // until main() returns.
    QApplication application(argc, argv);
    const auto table = writeTable();
    const auto record = writeRecord();
    benchmark::RegisterBenchmark("ReadAndRenderPng/table_minutes_525600", readAndRender, table)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ReadAndRenderPng/record_half_hours_17520", readAndRender, record)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ReadOnly/table_minutes_525600", readOnly, table)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(table);
    std::filesystem::remove(record);
    return 0;
}
