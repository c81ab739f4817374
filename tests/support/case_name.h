// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Parameterised cases are structs with a `name`: it names the test instance and is what a
// failure prints for the parameter. A test file brings the printer into the namespace of
// its cases with `using caseName::PrintTo;`, where GoogleTest finds it.
namespace caseName {

template <class Case>
requires requires(const Case& c)
{
    std::string(c.name);
}
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

// For INSTANTIATE_TEST_SUITE_P's name generator.
struct FromParam {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return info.param.name;
    }
};

} // namespace caseName
