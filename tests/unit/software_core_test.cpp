// SPDX-License-Identifier: GPL-3.0-or-later
// Built with the core and run/ on the software real-number type: the files it writes must be
// the native simulator's, byte for byte, as WebAssembly's must.
#include "core/scenario.h"
#include "run/output.h"
#include "run/run.h"
#include "run/run_output.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

static_assert(std::is_same_v<Real, X87Extended>, "this test is about the software type");

namespace {

using caseName::PrintTo;

struct FileCase {
    std::string name;
    OutputFormat format;
    long every;
    char decimalSeparator;
    const char* simulatorOptions; // the same, as the simulator takes them
};

std::string readAll(std::FILE* file)
{
    std::string text;
    char buffer[65536];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, count);
    return text;
}

std::string simulatorOutput(const std::string& scenarioPath, const FileCase& c)
{
    const std::string command
        = std::string(CALIDO_SIM_PATH) + " --scenario '" + scenarioPath + "' " + c.simulatorOptions;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    return pipe ? readAll(pipe.get()) : std::string();
}

std::string softwareOutput(const std::string& scenarioPath, const FileCase& c)
{
    std::ifstream in(scenarioPath);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto scenario = readScenario(text);
    if (!std::holds_alternative<Scenario>(scenario))
        return "unreadable scenario";
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), std::fclose);
    Output output(file.get());
    writeRun(runOf(std::get<Scenario>(scenario)), c.format, c.every, c.decimalSeparator, output);
    output.flush();
    std::rewind(file.get());
    return readAll(file.get());
}

class SoftwareCoreTest : public testing::TestWithParam<FileCase> {};

// A week with daily setbacks and an afternoon of sun: heating that starts and stops, the
// thermostat's band, all digits of every quantity.
TEST_P(SoftwareCoreTest, WritesTheNativeSimulatorsBytes)
{
    const std::string scenario = std::string(CALIDO_SOURCE_DIR) + "/docs/scenarios/night-setback-week.txt";
    const std::string expected = simulatorOutput(scenario, GetParam());
    ASSERT_GT(expected.size(), 1000u);
    EXPECT_TRUE(softwareOutput(scenario, GetParam()) == expected);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SoftwareCoreTest,
    testing::Values(FileCase{"csv_every_minute", OutputFormat::Csv, 1, '.', "--format csv"},
                    FileCase{"table_with_commas", OutputFormat::Table, 1, ',', "--format table --decimal-separator ,"},
                    FileCase{"record", OutputFormat::Record, 1, '.', "--format record --decimal-separator ."}),
    caseName::FromParam());

} // namespace
