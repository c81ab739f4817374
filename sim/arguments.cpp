// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/arguments.h"

#include "core/file_formats.h"
#include "core/number_format.h"
#include "sim/quoted.h"

#include <cmath>
#include <optional>
#include <string>

namespace {

constexpr long MaxHours = 1'000'000;

[[noreturn]] void fail(std::string message)
{
    throw UsageError{std::move(message)};
}

double number(std::string_view context, std::string_view text)
{
    const auto value = parseDecimal(text);
    if (!value)
        fail(std::string(context) + ": " + quoted(text) + " is not a number");
    return *value;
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

int spinnerPosition(std::string_view context, const InputRule& rule, std::string_view text)
{
    const auto position = wholeUnits(number(context, text), rule.positionsPerUnit);
    if (!position)
        fail(std::string(context) + ": " + quoted(text) + " is off the spinner's steps: " + rangeText(rule));
    if (*position < rule.lowest || *position > rule.highest)
        fail(std::string(context) + ": " + quoted(text) + " is outside the spinner's range: " + rangeText(rule));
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

Setting setting(std::string_view context, const InputRule& rule, std::string_view text)
{
    if (rule.isSwitch)
        return {rule.input, switchState(context, text)};
    return {rule.input, spinnerPosition(context, rule, text)};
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

long clockMinute(std::string_view text)
{
    const auto minute = readClock(text);
    if (!minute || *minute / 60 > MaxHours)
        fail("--at: " + quoted(text) + " is not a time H:MM (such as 2:00 or 26:45)");
    return *minute;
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
    for (const InputRule& rule : inputRules()) {
        if (option.substr(0, 2) == "--" && option.substr(2) == rule.name) {
            applySetting(m_run.start, setting(option, rule, value(option)));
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
    for (const InputRule& rule : inputRules()) {
        if (equals != std::string_view::npos && name == rule.name) {
            m_run.changes.push_back({minute, setting(context, rule, assignment.substr(equals + 1))});
            return;
        }
    }
    std::string names;
    for (const InputRule& rule : inputRules())
        names += (names.empty() ? "" : ", ") + std::string(rule.name);
    fail(context + ": not NAME=VALUE with NAME one of " + names);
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
