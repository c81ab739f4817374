// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/scenario.h"

#include "core/file_formats.h"
#include "core/number_format.h"

#include <cmath>

namespace {

// Turns scenario text into a Scenario and writes one back as text. readScenario cuts the text into
// lines, wordsOf splits each into words with their columns, and a LineReader picks the entry's
// kind by its first word and stores the result. The readers share one Scenario, so order and
// duplicate checks see what earlier lines stored. The first error ends the reading, and the caller
// gets that error instead of a partly filled Scenario. Words are views into the text, which must
// stay alive while they are used.
struct Word {
    std::string_view text;
    long column;
};

// The words of a line up to a "#", with the column each starts at.
std::vector<Word> wordsOf(std::string_view line)
{
    std::vector<Word> words;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        // A line that is blank or holds just a comment gives no words, which readScenario takes as
        // nothing to read.
        if (at == std::string_view::npos || line[at] == '#')
            return words;
        // A "#" ends a word even without a space before it: "hours 168#week" gives "hours" and
        // "168". Without a further separator the search returns npos, which min turns into the
        // line's end.
        const std::size_t end = std::min(line.find_first_of(" \t\r#", at), line.size());
        // Columns count bytes from 1.
        words.push_back({line.substr(at, end - at), static_cast<long>(at) + 1});
        at = end;
    }
}

// Reads a single line into a Scenario it doesn't own; the reference must stay valid as long as the
// reader.
class LineReader {
public:
    LineReader(Scenario& scenario, long line)
        : m_scenario(scenario)
        , m_line(line)
    {
    }

    std::optional<ScenarioError> read(const std::vector<Word>& words);

private:
    ScenarioError error(const Word& word, std::string message) const
    {
        return {m_line, word.column, std::move(message)};
    }
    std::optional<ScenarioError> timed(const std::vector<Word>& words, std::vector<Change>& list, bool daily);
    std::optional<ScenarioError> measure(const std::vector<Word>& words);
    std::optional<ScenarioError> measureTimes(const std::vector<Word>& words);
    std::optional<ScenarioError> measureColumns(const std::vector<Word>& words);
    std::optional<ScenarioError> title(const std::vector<Word>& words);
    std::optional<ScenarioError> place(const std::vector<Word>& words);

    Scenario& m_scenario;
    long m_line;
};

// Needs at least one word, because front() on an empty list is undefined; readScenario skips lines
// without words. A first word that is no keyword is taken as a start setting NAME=VALUE.
std::optional<ScenarioError> LineReader::read(const std::vector<Word>& words)
{
    const Word& first = words.front();
    std::string problem;
    if (first.text == "at" || first.text == "daily")
        return timed(words, first.text == "at" ? m_scenario.changes : m_scenario.daily, first.text == "daily");
    if (first.text == "measure")
        return measure(words);
    // The prefix test lets "title[de]" through as one word; title() then refuses other endings,
    // such as "titles".
    if (first.text.starts_with("title"))
        return title(words);
    if (first.text == "worksheet")
        return place(words);
    if (first.text == "hours") {
        if (words.size() != 2)
            return error(first, "write hours H, such as hours 168");
        // A later hours line replaces an earlier one.
        m_scenario.minutes = readRunLength(words[1].text, problem);
        return m_scenario.minutes ? std::nullopt : std::optional(error(words[1], problem));
    }
    if (words.size() != 1)
        return error(words[1],
                     "one entry a line: NAME=VALUE, hours H, at H:MM NAME=VALUE, daily H:MM NAME=VALUE "
                     "or measure …");
    const auto setting = readAssignment(first.text, problem);
    if (!setting)
        return error(first, problem);
    m_scenario.start.push_back(*setting);
    return std::nullopt;
}

// Handles "at" and "daily" alike, each with its own list, so the time order holds within a kind
// and the two may be mixed in the file.
std::optional<ScenarioError> LineReader::timed(const std::vector<Word>& words, std::vector<Change>& list, bool daily)
{
    const std::string_view kind = words[0].text;
    if (words.size() != 3)
        return error(words[0], "write " + std::string(kind) + " H:MM NAME=VALUE");
    const auto minute = readClock(words[1].text);
    if (!minute || *minute / 60 > MaxRunHours)
        return error(words[1], quotedText(words[1].text) + " is not a time H:MM (such as 2:00 or 26:45)");
    // Refuses 24:00 itself; 23:59 is the last daily time.
    if (daily && *minute >= MinutesPerDay)
        return error(words[1], "a daily time is before 24:00");
    // Since each entry passed this check, the last one has the latest time and comparing with it
    // is enough. Equal times are accepted and keep the file's order: after 2:00, another 2:00
    // passes and 1:59 does not.
    if (!list.empty() && *minute < list.back().minute)
        return error(words[1],
                     "comes after " + std::string(kind) + " " + clockText(list.back().minute)
                         + "; give the changes in time order");
    std::string problem;
    const auto setting = readAssignment(words[2].text, problem);
    if (!setting)
        return error(words[2], problem);
    list.push_back({*minute, *setting});
    return std::nullopt;
}

std::optional<ScenarioError> LineReader::measure(const std::vector<Word>& words)
{
    const std::string_view kind = words.size() > 1 ? words[1].text : std::string_view();
    if (words.size() < 3 || (kind != "every" && kind != "at" && kind != "columns"))
        return error(words[0], "write measure every H:MM, measure at H:MM H:MM … or measure columns NAME …");
    if (kind == "columns")
        return measureColumns(words);
    // At least three words are certain here, so any other count means a fourth exists and words[3]
    // is valid.
    if (kind == "every" && words.size() != 3)
        return error(words[3], "write measure every H:MM, such as measure every 4:00");
    return measureTimes(words);
}

// Relies on measure() for a third word, and for "every" having exactly one time. A later "every"
// line replaces the interval, while "at" lines add to one list that must rise strictly across
// lines too: unlike in timed(), a repeated time is refused.
std::optional<ScenarioError> LineReader::measureTimes(const std::vector<Word>& words)
{
    MeasurePlan& plan = m_scenario.measure;
    for (std::size_t i = 2; i < words.size(); ++i) {
        const auto minute = readClock(words[i].text);
        if (!minute || *minute / 60 > MaxRunHours)
            return error(words[i], quotedText(words[i].text) + " is not a time H:MM (such as 4:00 or 24:00)");
        if (words[1].text == "every") {
            if (*minute == 0)
                return error(words[i], "measure every 0:00 would never move on; give a time after 0:00");
            plan.every = *minute;
        } else if (!plan.at.empty() && *minute <= plan.at.back()) {
            return error(words[i], "comes after measure at " + clockText(plan.at.back()) + "; give the times in order");
        } else {
            plan.at.push_back(*minute);
        }
    }
    return std::nullopt;
}

// Columns collect over several lines in the order written, and a repeated name is kept twice.
std::optional<ScenarioError> LineReader::measureColumns(const std::vector<Word>& words)
{
    for (std::size_t i = 2; i < words.size(); ++i) {
        const auto reading = readingNamed(words[i].text);
        if (!reading)
            return error(words[i],
                         quotedText(words[i].text) + " is no reading: room, heating, loss, sun, energy or co2");
        m_scenario.measure.columns.push_back(*reading);
    }
    return std::nullopt;
}

// "title" or "title[xx]", then the text up to a comment as written, its spaces kept.
std::optional<ScenarioError> LineReader::title(const std::vector<Word>& words)
{
    const std::string_view keyword = words[0].text;
    std::string language;
    if (keyword != "title") {
        // "title[" and "]" take seven characters, so more than seven leaves at least one for the
        // language. "title[de]" has nine: from position 6, 9 - 7 = 2 characters give "de". Any
        // other form leaves the language empty and is refused below.
        const bool tagged = keyword.size() > 7 && keyword[5] == '[' && keyword.back() == ']';
        language = tagged ? std::string(keyword.substr(6, keyword.size() - 7)) : std::string();
        if (language.empty() || language.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
            return error(words[0], "write title TEXT, or title[de] TEXT for a language");
    }
    if (words.size() < 2)
        return error(words[0], "write title TEXT, such as title Worksheet 1: a cold day");
    // The plain title counts as the empty language, so it too may appear just once.
    for (const ScenarioTitle& known : m_scenario.titles) {
        if (known.language == language)
            return error(words[0], "a second " + std::string(keyword) + " line; give one title a language");
    }
    // The words are views into the same line, so everything from the first one's start to the last
    // one's end is the text as typed, inner spaces included. This would break if Word held copies.
    const char* begin = words[1].text.data();
    const char* end = words.back().text.data() + words.back().text.size();
    m_scenario.titles.push_back({language, std::string(begin, end)});
    return std::nullopt;
}

std::optional<ScenarioError> LineReader::place(const std::vector<Word>& words)
{
    const auto number = [](std::string_view text) -> std::optional<long> {
        // At most four digits keep stol from throwing or overflowing: 1 to 9999 pass, "007" gives
        // 7, and "0" is refused below.
        if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        const long value = std::stol(std::string(text));
        return value > 0 ? std::optional(value) : std::nullopt;
    };
    if (words.size() != 4 || words[2].text != "run")
        return error(words[0], "write worksheet N run M, such as worksheet 1 run 2");
    const auto worksheet = number(words[1].text);
    if (!worksheet)
        return error(words[1], quotedText(words[1].text) + " is no worksheet number: 1, 2, …");
    const auto run = number(words[3].text);
    if (!run)
        return error(words[3], quotedText(words[3].text) + " is no run number: 1, 2, …");
    m_scenario.place = SheetPlace{*worksheet, *run};
    return std::nullopt;
}

// Writes a line for each part of the plan that is set, so an empty plan gives an empty text.
std::string measureText(const MeasurePlan& plan)
{
    std::string text;
    if (plan.every)
        text += "measure every " + clockText(*plan.every) + "\n";
    if (!plan.at.empty()) {
        text += "measure at";
        for (const long minute : plan.at) {
            text += ' ';
            text += clockText(minute);
        }
        text += "\n";
    }
    if (!plan.columns.empty()) {
        text += "measure columns";
        for (const Reading reading : plan.columns) {
            text += ' ';
            text += ruleOf(reading).name;
        }
        text += "\n";
    }
    return text;
}

std::string assignmentText(const Setting& setting)
{
    const InputRule& rule = ruleOf(setting.input);
    return std::string(rule.name) + "=" + valueText(rule, setting.value);
}

} // namespace

std::variant<Scenario, ScenarioError> readScenario(std::string_view text)
{
    Scenario scenario;
    // Counts blank and comment lines too, so that an error names the line an editor shows.
    for (long line = 1; !text.empty(); ++line) {
        const std::size_t end = text.find('\n');
        const std::vector<Word> words = wordsOf(text.substr(0, end));
        if (!words.empty()) {
            if (auto error = LineReader(scenario, line).read(words))
                return *error;
        }
        // The last line may lack a newline. npos + 1 would wrap to 0, remove nothing and loop
        // forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return scenario;
}

// Writes the entries grouped by kind, not in the order they were read; within a kind their order
// stays, which the time checks need on reading back.
std::string scenarioText(const Scenario& scenario)
{
    std::string text;
    for (const ScenarioTitle& title : scenario.titles)
        text += (title.language.empty() ? "title " : "title[" + title.language + "] ") + title.text + "\n";
    if (scenario.place)
        text += "worksheet " + std::to_string(scenario.place->worksheet) + " run " + std::to_string(scenario.place->run)
            + "\n";
    for (const Setting& setting : scenario.start)
        text += assignmentText(setting) + "\n";
    // Dividing as Real keeps the fraction: 90 minutes give "1.5". 100 minutes give
    // "1.66666666666667", which readRunLength rounds back to 100.
    if (scenario.minutes)
        text += "hours " + formatGeneral(Real(*scenario.minutes) / 60, '.') + "\n";
    for (const Change& change : scenario.changes)
        text += "at " + clockText(change.minute) + " " + assignmentText(change.setting) + "\n";
    for (const Change& change : scenario.daily)
        text += "daily " + clockText(change.minute) + " " + assignmentText(change.setting) + "\n";
    return text + measureText(scenario.measure);
}

// Falls back to the plain title wherever it stands in the list, and to an empty text when there is
// none.
std::string titleIn(const Scenario& scenario, std::string_view language)
{
    std::string english;
    for (const ScenarioTitle& title : scenario.titles) {
        if (title.language == language)
            return title.text;
        if (title.language.empty())
            english = title.text;
    }
    return english;
}

// Gives the length in minutes; `problem` is written just on failure.
std::optional<long> readRunLength(std::string_view text, std::string& problem)
{
    const auto hours = parseDecimal(text);
    const std::string shown = quotedText(text);
    if (!hours) {
        problem = shown + " is not a number";
        return std::nullopt;
    }
    if (*hours <= 0 || *hours > MaxRunHours) {
        problem = shown + " is outside the range: more than 0, at most 1000000";
        return std::nullopt;
    }
    const double minutes = *hours * 60;
    const double whole = std::round(minutes);
    // The tolerance accepts hours cut to a finite number of decimals, but not coarse ones: 1.6667
    // hours are 100.002 minutes and are refused. A tiny length such as 0.00000001 hours lies
    // within the tolerance of 0, so the second test is needed to refuse it.
    if (std::fabs(minutes - whole) > 1e-6 || whole < 1) {
        problem = shown + " is not a whole number of minutes";
        return std::nullopt;
    }
    return static_cast<long>(whole);
}
