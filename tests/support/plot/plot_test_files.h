// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

// A fresh directory per test and whole-file writes, for the tests that read files.
class ScratchDirectory {
public:
    ScratchDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "plot-test-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    ~ScratchDirectory() { std::filesystem::remove_all(m_path); }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    std::filesystem::path file(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

inline void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline void appendFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

// The record file as the window writes it: header, then a row every half hour.
inline std::string recordHeader()
{
    return "Zeit;Innentemp;Arbeit;CO2\r\n";
}

inline std::string recordRow(int halfHours)
{
    const int hundredths = halfHours * 50;
    return std::to_string(hundredths / 100) + "." + (hundredths % 100 == 0 ? "00" : "50") + ";20.00;"
        + std::to_string(halfHours) + ".00;1.00;\r\n";
}

// The simulator's table: a row every half hour with 1.8 kW of heating.
inline std::string tableHeader()
{
    return "sep=;\r\nTime (h:mm);Hours (h);Room (deg C);Heating (kW);Heat loss (kW);Sun (kW);Energy (kWh);CO2 "
           "(kg/day)\r\n";
}

inline std::string tableRow(int halfHours, const std::string& room = "20.00")
{
    const std::string clock = std::to_string(halfHours / 2) + (halfHours % 2 == 0 ? ":00" : ":30");
    const std::string hours = std::to_string(halfHours / 2) + (halfHours % 2 == 0 ? ".0000" : ".5000");
    return clock + ";" + hours + ";" + room + ";1.800;0.900;0.000;" + std::to_string(halfHours * 9 / 10)
        + ".000;1.00\r\n";
}
