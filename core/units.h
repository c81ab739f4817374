// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Units as people read them beside a value. The simulator's help and the headers of its
// files keep plain ASCII ("degrees C", "W/(m2 K)"), which every terminal and script reads.
namespace unit {

inline constexpr std::string_view Celsius = "°C";
inline constexpr std::string_view UValue = "W/(m²·K)";
inline constexpr std::string_view Kilowatt = "kW";
inline constexpr std::string_view KilowattHour = "kWh";
inline constexpr std::string_view Co2Rate = "kg/day";

} // namespace unit
