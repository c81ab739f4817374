// SPDX-License-Identifier: GPL-3.0-or-later
// Random and mutated files through the reader, fed whole and in random pieces. Under the
// sanitizer build this finds out-of-bounds reads, overflows and undefined conversions; the
// checks below find lost or invented lines.
#include "plot/reader/plot_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <string>

namespace {

const std::string Seeds[] = {
    "Zeit;Innentemp;Arbeit;CO2\r\n0.00;20.00;0.00;0.00;\r\n0.50;19.98;0.01;0.20;\r\n1.00;-2.75;12.00;1.50;\r\n",
    "sep=;\r\nTime (h:mm);Hours (h);Room (deg C);Heating (kW);Heat loss (kW);Sun (kW);Energy (kWh);CO2 (kg/day)\r\n"
    "0:00;0,0000;20,00;0,000;0,000;0,000;0,000;0,00\r\n1:30;1,5000;19,85;1,800;0,985;0,000;0,015;1,23\r\n",
};

// Bytes the formats are made of come up more often than others, so mutations reach deep.
char randomByte(std::mt19937& random)
{
    static const std::string Interesting = "0123456789;.,:-\r\n";
    if (random() % 2 == 0)
        return Interesting[random() % Interesting.size()];
    return static_cast<char>(random() % 256);
}

std::string mutate(std::string bytes, std::mt19937& random)
{
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < edits; ++i) {
        const std::size_t at = bytes.empty() ? 0 : random() % (bytes.size() + 1);
        switch (random() % 4) {
        case 0:
            bytes.insert(at, 1, randomByte(random));
            break;
        case 1:
            if (at < bytes.size())
                bytes.erase(at, 1 + random() % 5);
            break;
        case 2:
            if (at < bytes.size())
                bytes[at] = randomByte(random);
            break;
        default:
            bytes.insert(at, bytes.substr(at / 2, random() % 40));
            break;
        }
    }
    return bytes;
}

std::string randomBytes(std::mt19937& random)
{
    std::string bytes(random() % 600, '\0');
    for (char& byte : bytes)
        byte = randomByte(random);
    return bytes;
}

struct Outcome {
    PlotFormat format;
    std::size_t rows;
    std::vector<std::size_t> malformed;
};

Outcome parse(const std::string& bytes, std::size_t split)
{
    PlotParser parser;
    parser.feed(std::string_view(bytes).substr(0, split));
    parser.feed(std::string_view(bytes).substr(split));
    parser.finish();
    for (const PlotRow& row : parser.rows())
        EXPECT_TRUE(std::isfinite(row.hours) && std::isfinite(row.room) && std::isfinite(row.energy)
                    && std::isfinite(row.co2));
    EXPECT_GE(parser.malformedCount(), parser.malformedLines().size());
    return {parser.format(), parser.rows().size(), parser.malformedLines()};
}

void check(const std::string& bytes, std::mt19937& random)
{
    const Outcome whole = parse(bytes, bytes.size());
    const Outcome pieces = parse(bytes, bytes.empty() ? 0 : random() % bytes.size());
    EXPECT_EQ(whole.format, pieces.format);
    EXPECT_EQ(whole.rows, pieces.rows);
    EXPECT_EQ(whole.malformed, pieces.malformed);
    const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    EXPECT_LE(whole.rows + whole.malformed.size(), lines);
    EXPECT_TRUE(std::is_sorted(whole.malformed.begin(), whole.malformed.end()));
    EXPECT_TRUE(std::adjacent_find(whole.malformed.begin(), whole.malformed.end()) == whole.malformed.end());
    if (!whole.malformed.empty()) {
        EXPECT_GE(whole.malformed.front(), 2u); // line 1 is the header
        EXPECT_LE(whole.malformed.back(), lines);
    }
    if (testing::Test::HasFailure())
        FAIL() << "input of " << bytes.size() << " bytes: " << testing::PrintToString(bytes);
}

// A fixed seed, so a failure comes back on the next run; the time limit keeps the slow
// sanitizer build within its test timeout.
TEST(PlotFuzzRun, RandomAndMutatedFiles)
{
    std::mt19937 random(20261217);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int runs = 0;
    for (; runs < 200000 && std::chrono::steady_clock::now() < deadline && !HasFailure(); ++runs) {
        const std::string bytes
            = runs % 4 == 0 ? randomBytes(random) : mutate(Seeds[random() % std::size(Seeds)], random);
        check(bytes, random);
    }
    EXPECT_GE(runs, 1000) << "too few runs in the time given to tell anything";
}

} // namespace
