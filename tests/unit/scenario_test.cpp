// SPDX-License-Identifier: GPL-3.0-or-later
// Scenario files: what each kind of line means, and where a wrong one is pointed at.
#include "core/scenario.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using caseName::PrintTo;

// Feeds short scenario texts to readScenario, which returns either a Scenario or a ScenarioError,
// and checks which of the two came back and what is in it. Two tables drive most of it: accepted
// texts are compared field by field with a wanted Scenario, refused ones by line, column and a
// piece of the message. Two further tests send a full scenario through scenarioText and back, and
// look up titles by language. The comparison helpers here are shared by the accepted texts and the
// round trip.
bool sameSettings(const std::vector<Setting>& a, const std::vector<Setting>& b)
{
    // With both ends given, std::equal also compares the lengths, so a missing or surplus entry
    // counts as a difference. Given only b.begin(), it would read past the end of a shorter b.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Setting& x, const Setting& y) { return x.input == y.input && x.value == y.value; });
}

// Order counts as well as content: two changes at the same minute in swapped order are not the
// same list.
bool sameChanges(const std::vector<Change>& a, const std::vector<Change>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Change& x, const Change& y) {
        return x.minute == y.minute && x.setting.input == y.setting.input && x.setting.value == y.setting.value;
    });
}

struct GoodCase {
    const char* name;
    std::string text;
    // Filled by position in the table below: start, changes, daily, minutes, measure, titles,
    // place. A member added or moved in Scenario shifts what each brace means there.
    Scenario wanted;
};

class ScenarioGoodLines : public testing::TestWithParam<GoodCase> {};

TEST_P(ScenarioGoodLines, ReadAsMeant)
{
    const GoodCase& c = GetParam();
    const auto read = readScenario(c.text);
    // Null when the variant holds a Scenario, so the pointer serves both as the test and as the
    // source of the failure text.
    const auto* error = std::get_if<ScenarioError>(&read);
    // Has to be an ASSERT: std::get on the next line would throw if an error were held. The
    // streamed part is evaluated only on failure, when error is not null.
    ASSERT_EQ(error, nullptr) << error->line << ":" << error->column << ": " << error->message;
    const Scenario& scenario = std::get<Scenario>(read);
    EXPECT_TRUE(sameSettings(scenario.start, c.wanted.start));
    EXPECT_TRUE(sameChanges(scenario.changes, c.wanted.changes));
    EXPECT_TRUE(sameChanges(scenario.daily, c.wanted.daily));
    EXPECT_EQ(scenario.minutes, c.wanted.minutes);
    EXPECT_TRUE(scenario.measure == c.wanted.measure);
    EXPECT_EQ(scenario.titles, c.wanted.titles);
    EXPECT_EQ(scenario.place, c.wanted.place);
}

// Times become minutes, and an "at" time counts on past a day: 26:05 is 26 * 60 + 5 = 1565.
// Settings are stored as whole numbers, the u-value in tenths, so 0,3 with a decimal comma gives
// 3, and off and on give 0 and 1. Two daily lines at 22:00 both stay, in the order written. Times
// from several "measure at" lines collect in one list. Some texts leave out the last newline or
// end lines with CR LF, and neither may change the result.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioGoodLines,
    testing::Values(
        GoodCase{"Empty", "", {}}, GoodCase{"CommentsAndBlankLines", "# a lesson\n\n   \t# indented comment\r\n", {}},
        GoodCase{
            "StartSettings",
            "setpoint=22\noutside=-5  # a cold day\nu-value=0,3\nheating=off\nsun=on\n",
            {{{Input::Setpoint, 22}, {Input::Outside, -5}, {Input::UValue, 3}, {Input::Heating, 0}, {Input::Sun, 1}},
             {},
             {},
             {},
             {},
             {},
             {}}},
        GoodCase{"Hours", "hours 168", {{}, {}, {}, 168 * 60, {}, {}, {}}},
        GoodCase{"FractionOfAnHour", "hours 1.5\r\n", {{}, {}, {}, 90, {}, {}, {}}},
        GoodCase{"ChangesWithCrLf",
                 "at 0:45 setpoint=23\r\nat 26:05\tsun=on\r\n",
                 {{}, {{45, {Input::Setpoint, 23}}, {1565, {Input::Sun, 1}}}, {}, {}, {}, {}, {}}},
        GoodCase{"NightSetback",
                 "daily 22:00 setpoint=16\ndaily 22:00 heating=on\n daily 23:59 sun=off",
                 {{},
                  {},
                  {{1320, {Input::Setpoint, 16}}, {1320, {Input::Heating, 1}}, {1439, {Input::Sun, 0}}},
                  {},
                  {},
                  {},
                  {}}},
        GoodCase{"MeasureEvery",
                 "measure every 4:00\nmeasure columns energy co2",
                 {{}, {}, {}, {}, {240, {}, {Reading::Energy, Reading::Co2}}, {}, {}}},
        GoodCase{"MeasureAtOverTwoLines",
                 "measure at 24:00 48:00\nmeasure at 72:00 # day three\n",
                 {{}, {}, {}, {}, {{}, {1440, 2880, 4320}, {}}, {}, {}}},
        // The text as written, inner spaces and all, up to a comment; a language in brackets.
        GoodCase{
            "Titles",
            "title  Worksheet 1:  a cold day  # for the menu\ntitle[de] Arbeitsblatt 1: ein kalter Tag\n",
            {{}, {}, {}, {}, {}, {{"", "Worksheet 1:  a cold day"}, {"de", "Arbeitsblatt 1: ein kalter Tag"}}, {}}},
        GoodCase{"PlaceAmongTheWorksheets", "worksheet 12 run 2", {{}, {}, {}, {}, {}, {}, SheetPlace{12, 2}}}),
    caseName::FromParam());

struct BadCase {
    const char* name;
    std::string text;
    long line;
    // Counted from 1, leading spaces included. It points at the word at fault, or at the line's
    // first word when something is missing. A bad value is reported where its NAME=VALUE begins:
    // in "at 2:00 outside=40" that is 9, not the place of the 40.
    long column;
    std::string message; // a fragment
};

class ScenarioBadLines : public testing::TestWithParam<BadCase> {};

TEST_P(ScenarioBadLines, NameLineAndColumn)
{
    const BadCase& c = GetParam();
    const auto read = readScenario(c.text);
    const auto* error = std::get_if<ScenarioError>(&read);
    // Stops the test here if the text was accepted, since the lines below dereference error.
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->line, c.line);
    EXPECT_EQ(error->column, c.column);
    // Only the fragment has to occur, so the wording around it can change without touching the
    // table.
    EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
}

// Each text has one mistake, so the expected place is unambiguous. In "setpoint=20 sun=on" the
// second entry starts at column 13. "hours 0.001" is 0.06 minutes and is refused instead of
// rounded. For times out of order the later line is blamed and the message names the earlier time.
// "measure at" also refuses the same time twice, while two daily changes may share a minute, as
// NightSetback shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioBadLines,
    testing::Values(
        BadCase{"UnknownName", "wind=3", 1, 1, "NAME one of setpoint, outside, u-value, heating, sun"},
        BadCase{"ValueOutOfRange", "# start\n  setpoint=26", 2, 3, "'26' is outside the spinner's range: 15 to 25"},
        BadCase{"ValueOffItsSteps", "u-value=1.25", 1, 1, "off the spinner's steps"},
        BadCase{"SwitchWord", "heating=yes", 1, 1, "'yes' is neither on nor off"},
        BadCase{"TwoEntriesOnALine", "setpoint=20 sun=on", 1, 13, "one entry a line"},
        BadCase{"HoursWithoutValue", "hours", 1, 1, "write hours H"},
        BadCase{"HoursZero", "hours 0", 1, 7, "more than 0, at most 1000000"},
        BadCase{"HoursPartOfAMinute", "hours 0.001", 1, 7, "not a whole number of minutes"},
        BadCase{"AtWithoutSetting", "at 2:00", 1, 1, "write at H:MM NAME=VALUE"},
        BadCase{"AtNotATime", "\n\nat 2h sun=on", 3, 4, "'2h' is not a time H:MM"},
        BadCase{"AtBadValue", "at 2:00 outside=40", 1, 9, "'40' is outside the spinner's range"},
        BadCase{"AtOutOfOrder", "at 3:00 sun=on\nat 1:00 sun=off", 2, 4, "comes after at 3:00"},
        BadCase{"DailyPastMidnight", "daily 24:00 setpoint=16", 1, 7, "a daily time is before 24:00"},
        BadCase{"DailyOutOfOrder", "daily 22:00 setpoint=16\ndaily 6:00 setpoint=20", 2, 7, "comes after daily 22:00"},
        BadCase{"MeasureWhat", "measure 4:00", 1, 1, "write measure every H:MM"},
        BadCase{"MeasureEveryZero", "measure every 0:00", 1, 15, "would never move on"},
        BadCase{"MeasureEveryTwice", "measure every 1:00 2:00", 1, 20, "write measure every H:MM"},
        BadCase{"MeasureAtOutOfOrder", "measure at 4:00 2:00", 1, 17, "comes after measure at 4:00"},
        BadCase{"MeasureAtTwiceTheSame", "measure at 4:00\nmeasure at 4:00", 2, 12, "give the times in order"},
        BadCase{"MeasureAtNotATime", "measure at 4h", 1, 12, "'4h' is not a time H:MM"},
        BadCase{"MeasureUnknownColumn", "measure columns room wind", 1, 22, "'wind' is no reading"},
        BadCase{"TitleWithoutText", "title   # later", 1, 1, "write title TEXT"},
        BadCase{"TitleLanguageUnclosed", "title[de Arbeitsblatt", 1, 1, "title[de] TEXT for a language"},
        BadCase{"TitleLanguageEmpty", "title[] Arbeitsblatt", 1, 1, "title[de] TEXT for a language"},
        BadCase{"TitleTwiceInOneLanguage", "title[de] Eins\ntitle[de] Zwei", 2, 1, "a second title[de] line"},
        BadCase{"WorksheetWithoutRun", "worksheet 3", 1, 1, "write worksheet N run M"},
        BadCase{"WorksheetNotANumber", "worksheet three run 1", 1, 11, "'three' is no worksheet number"},
        BadCase{"WorksheetRunZero", "worksheet 3 run 0", 1, 17, "'0' is no run number"}),
    caseName::FromParam());

// What --print-scenario writes reads back as the same scenario.
TEST(Scenario, TextReadsBackTheSame)
{
    // Every field is filled, so one that is lost in writing or reading shows up. The start
    // settings leave out outside and heating, and the text below has no line for them: only what
    // is set is written.
    const Scenario scenario{{{Input::Setpoint, 21}, {Input::UValue, 3}, {Input::Sun, 1}},
                            {{125, {Input::Outside, -20}}},
                            {{360, {Input::Setpoint, 20}}, {1320, {Input::Setpoint, 16}}},
                            90,
                            {30, {60, 75}, {Reading::Room, Reading::Sun}},
                            {{"", "Worksheet 9: a mild day"}, {"de", "Arbeitsblatt 9: ein milder Tag"}},
                            SheetPlace{9, 2}};
    const std::string text = scenarioText(scenario);
    // Pins the exact text, including the order of the lines, which differs from the order of the
    // members: titles and worksheet come before the settings. Minutes turn back into the written
    // forms, 90 into "hours 1.5", 125 into 2:05, and the u-value 3 into 0.3.
    EXPECT_EQ(text,
              "title Worksheet 9: a mild day\ntitle[de] Arbeitsblatt 9: ein milder Tag\nworksheet 9 run 2\n"
              "setpoint=21\nu-value=0.3\nsun=on\nhours 1.5\nat 2:05 outside=-20\n"
              "daily 6:00 setpoint=20\ndaily 22:00 setpoint=16\n"
              "measure every 0:30\nmeasure at 1:00 1:15\nmeasure columns room sun\n");
    const auto read = readScenario(text);
    // An ASSERT because std::get would throw on an error.
    ASSERT_TRUE(std::holds_alternative<Scenario>(read));
    const Scenario& back = std::get<Scenario>(read);
    EXPECT_TRUE(sameSettings(back.start, scenario.start));
    EXPECT_TRUE(sameChanges(back.changes, scenario.changes));
    EXPECT_TRUE(sameChanges(back.daily, scenario.daily));
    EXPECT_EQ(back.minutes, scenario.minutes);
    // The three measure lines in the text have to come together again in one measure.
    EXPECT_TRUE(back.measure == scenario.measure);
    EXPECT_EQ(back.titles, scenario.titles);
    EXPECT_EQ(back.place, scenario.place);
}

// The lab's menu takes the user's language where the file has it, English otherwise.
TEST(Scenario, TitleInALanguageFallsBackToEnglish)
{
    Scenario scenario;
    // With no titles at all there is nothing to fall back to, and the result is empty.
    EXPECT_EQ(titleIn(scenario, "de"), "");
    // The title without a language has "" as its language. It stands in the middle on purpose of
    // the checks below: a lookup that took the first entry as the fallback would answer "fi" in
    // German, and one that stopped at "" would miss "fr".
    scenario.titles = {{"de", "Arbeitsblatt 2"}, {"", "Worksheet 2"}, {"fr", "Fiche 2"}};
    EXPECT_EQ(titleIn(scenario, "de"), "Arbeitsblatt 2");
    EXPECT_EQ(titleIn(scenario, "fr"), "Fiche 2");
    EXPECT_EQ(titleIn(scenario, "fi"), "Worksheet 2");
    // Asking for "" finds the unmarked title directly.
    EXPECT_EQ(titleIn(scenario, ""), "Worksheet 2");
}

} // namespace
