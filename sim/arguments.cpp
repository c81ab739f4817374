// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/arguments.h"

#include "sim/quoted.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace {

constexpr long MaxHours = 1'000'000;

// The values a spinner can take, as the user reads them: lowest + k × step.
struct Grid {
    int lowestPosition;
    int highestPosition;
    int positionsPerUnit; // the U-value spinner counts tenths
    std::string_view rangeText;
};

struct InputName {
    std::string_view name; // for --at NAME=VALUE; the option is "--" + name
    Input input;
};

constexpr InputName InputNames[] = {
    {"setpoint", Input::Setpoint}, {"outside", Input::Outside}, {"u-value", Input::UValue},
    {"heating", Input::Heating},   {"sun", Input::Sun},
};

Grid gridOf(Input input)
{
    switch (input) {
    case Input::Setpoint:
        return {15, 25, 1, "15 to 25 in steps of 1"};
    case Input::Outside:
        return {-20, 36, 1, "-20 to 36 in steps of 1"};
    default:
        return {1, 60, 10, "0.1 to 6.0 in steps of 0.1"};
    }
}

[[noreturn]] void fail(std::string message)
{
    throw UsageError{std::move(message)};
}

// A decimal number with "." or "," as its point; nothing else may follow it.
double number(std::string_view context, std::string_view text)
{
    std::string digits(text);
    if (const std::size_t comma = digits.find(','); comma != std::string::npos)
        digits[comma] = '.';
    double value = 0;
    const auto [end, error]
        = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        fail(std::string(context) + ": " + quoted(text) + " is not a number");
    return value;
}

// value × unitsPerWhole when that is a whole number, or nothing.
std::optional<long> wholeUnits(double value, double unitsPerWhole)
{
    const double scaled = value * unitsPerWhole;
    const double whole = std::round(scaled);
    if (std::fabs(scaled - whole) > 1e-6 || std::fabs(whole) > 1e15)
        return std::nullopt;
    return static_cast<long>(whole);
}

int spinnerPosition(std::string_view context, Input input, std::string_view text)
{
    const Grid grid = gridOf(input);
    const auto position = wholeUnits(number(context, text), grid.positionsPerUnit);
    if (!position)
        fail(std::string(context) + ": " + quoted(text)
             + " is off the spinner's steps: " + std::string(grid.rangeText));
    if (*position < grid.lowestPosition || *position > grid.highestPosition)
        fail(std::string(context) + ": " + quoted(text)
             + " is outside the spinner's range: " + std::string(grid.rangeText));
    return static_cast<int>(*position);
}

int switchState(std::string_view context, std::string_view text)
{
    if (text == "on")
        return 1;
    if (text == "off")
        return 0;
    fail(std::string(context) + ": " + quoted(text) + " is neither on nor off");
}

Setting setting(std::string_view context, Input input, std::string_view text)
{
    if (input == Input::Heating || input == Input::Sun)
        return {input, switchState(context, text)};
    return {input, spinnerPosition(context, input, text)};
}

long runMinutes(std::string_view text)
{
    const double hours = number("--hours", text);
    if (hours <= 0 || hours > MaxHours)
        fail("--hours: " + quoted(text) + " is outside the range: more than 0, at most 1000000");
    const auto minutes = wholeUnits(hours, 60);
    if (!minutes || *minutes == 0)
        fail("--hours: " + quoted(text) + " is not a whole number of minutes");
    return *minutes;
}

// Digits only, at least one.
std::optional<long> digitsValue(std::string_view text)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text[0] == '-' || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// H:MM, minutes 00 to 59.
long clockMinute(std::string_view text)
{
    const std::size_t colon = text.find(':');
    const bool shaped = colon != std::string_view::npos && text.size() - colon == 3;
    const auto hours = shaped ? digitsValue(text.substr(0, colon)) : std::nullopt;
    const auto minutes = shaped ? digitsValue(text.substr(colon + 1)) : std::nullopt;
    const bool valid = hours && minutes && *hours <= MaxHours && *minutes < 60;
    if (!valid)
        fail("--at: " + quoted(text) + " is not a time H:MM (such as 2:00 or 26:45)");
    return *hours * 60 + *minutes;
}

class Parser {
public:
    explicit Parser(std::span<const std::string_view> arguments)
        : m_arguments(arguments)
    {
    }

    Arguments parse();

private:
    std::string_view value(std::string_view option)
    {
        if (m_next == m_arguments.size())
            fail(std::string(option) + " needs a value");
        return m_arguments[m_next++];
    }

    bool startOption(std::string_view option);
    void change();
    void validate();

    std::span<const std::string_view> m_arguments;
    std::size_t m_next = 0;
    RunDescription m_run;
    long double m_tolerance = 0;
    bool m_everyGiven = false;
    bool m_toleranceGiven = false;
};

bool Parser::startOption(std::string_view option)
{
    for (const InputName& input : InputNames) {
        if (option.substr(0, 2) == "--" && option.substr(2) == input.name) {
            applySetting(m_run.start, setting(option, input.input, value(option)));
            return true;
        }
    }
    return false;
}

void Parser::change()
{
    const std::string_view time = value("--at");
    const long minute = clockMinute(time);
    const std::string_view assignment = value("--at");
    const std::string context = "--at " + std::string(time) + " " + std::string(assignment);
    const std::size_t equals = assignment.find('=');
    const std::string_view name = assignment.substr(0, equals);
    for (const InputName& input : InputNames) {
        if (equals != std::string_view::npos && name == input.name) {
            m_run.changes.push_back({minute, setting(context, input.input, assignment.substr(equals + 1))});
            return;
        }
    }
    fail(context + ": not NAME=VALUE with NAME one of setpoint, outside, u-value, heating, sun");
}

Arguments Parser::parse()
{
    while (m_next < m_arguments.size()) {
        const std::string_view option = m_arguments[m_next++];
        if (option == "--help" || option == "-h")
            return ShowHelp{};
        if (option == "--version")
            return ShowVersion{};
        if (startOption(option))
            continue;
        if (option == "--hours")
            m_run.minutes = runMinutes(value(option));
        else if (option == "--at")
            change();
        else if (option == "--format") {
            const std::string_view format = value(option);
            if (format != "record" && format != "table")
                fail("--format: " + quoted(format) + " is neither record nor table");
            m_run.format = format == "record" ? OutputFormat::Record : OutputFormat::Table;
        } else if (option == "--every") {
            const auto every = wholeUnits(number(option, value(option)), 1);
            if (!every || *every < 1 || *every > MaxHours * 60)
                fail("--every: " + quoted(m_arguments[m_next - 1]) + " is not a whole number of minutes from 1");
            m_run.every = *every;
            m_everyGiven = true;
        } else if (option == "--decimal-separator") {
            const std::string_view separator = value(option);
            if (separator != "." && separator != ",")
                fail("--decimal-separator: " + quoted(separator) + " is neither . nor ,");
            m_run.decimalSeparator = separator[0];
        } else if (option == "--output")
            m_run.output = std::string(value(option));
        else if (option == "--check")
            m_run.check = CheckRequest{std::string(value(option))};
        else if (option == "--tolerance") {
            const std::string_view text = value(option);
            const double tolerance = number(option, text);
            if (tolerance < 0)
                fail("--tolerance: " + quoted(text) + " is negative");
            m_tolerance = tolerance;
            m_toleranceGiven = true;
        } else if (option.starts_with('-'))
            fail("unknown option " + quoted(option) + " (see --help)");
        else
            fail("unexpected argument " + quoted(option) + " (see --help)");
    }
    validate();
    return m_run;
}

void Parser::validate()
{
    long previous = 0;
    for (const Change& change : m_run.changes) {
        // A change at the end of the run or later could not reach any step.
        if (change.minute >= m_run.minutes)
            fail("--at " + clockText(change.minute) + ": outside the run, which ends at " + clockText(m_run.minutes));
        if (change.minute < previous)
            fail("--at " + clockText(change.minute) + ": comes after --at " + clockText(previous)
                 + "; give the changes in time order");
        previous = change.minute;
    }
    if (m_everyGiven && m_run.format != OutputFormat::Table)
        fail("--every: only for --format table");
    if (m_toleranceGiven && !m_run.check)
        fail("--tolerance: only with --check");
    if (m_run.check) {
        m_run.check->tolerance = m_tolerance;
        if (m_run.format != OutputFormat::Record || m_run.output)
            fail("--check: compares a record file and writes no output; leave out --format table and --output");
    }
}

} // namespace

Arguments parseArguments(std::span<const std::string_view> arguments)
{
    try {
        return Parser(arguments).parse();
    } catch (UsageError& error) {
        return std::move(error);
    }
}
