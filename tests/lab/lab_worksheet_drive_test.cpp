// SPDX-License-Identifier: GPL-3.0-or-later
// Every worksheet done in the lab as its student sheet says, in each language: the runs
// loaded from Help → Worksheets by their titles, run at the sheet's speed by the lab's own
// timer ticks, and the measurement table read off the screen; each value must be the
// teacher's answer, which calidometer-sim --format measurements prints.
#include "lab/lab_window.h"
#include "lab/measurement_panel.h"
#include "lab/run_panel.h"
#include "lab/translation.h"
#include "tests/lab/modal_answers.h"
#include "tests/lab/simulator_runs.h"
#include "tests/support/case_name.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using caseName::PrintTo;

// One test case, a worksheet done in one language. `worksheet` counts from 1 as the scenario file
// names do, and `language` is the code handed to titleIn and compared in the test to choose locale
// and decimal separator.
struct DriveCase {
    std::string name;
    int worksheet;
    Speed speed; // as the sheet says to choose
    const char* language;
};

// The speed each student sheet gives, worksheet 1 first.
constexpr Speed SheetSpeeds[] = {Speed::Times600, Speed::Times600, Speed::Times600, Speed::Times10,
                                 Speed::Times60,  Speed::Fastest,  Speed::Times600, Speed::Times60};

// Crosses both languages with SheetSpeeds, so a speed added there gives two more cases by itself.
// Worksheet 4 in German becomes "GermanWorksheet4" and takes SheetSpeeds[3], Times10.
std::vector<DriveCase> driveCases()
{
    std::vector<DriveCase> cases;
    for (const char* language : {"en", "de"}) {
        for (int worksheet = 1; worksheet <= std::ssize(SheetSpeeds); ++worksheet)
            cases.push_back({std::string(language == std::string("en") ? "English" : "German") + "Worksheet"
                                 + std::to_string(worksheet),
                             worksheet, SheetSpeeds[worksheet - 1], language});
    }
    return cases;
}

// A run as both sides need it: the simulator is given the path, the lab is driven by the title.
struct SheetRun {
    QString path;
    QString title; // the menu entry the sheet names
};

// The worksheet's runs in the order its sheet uses them, each with its title in `language`.
std::vector<SheetRun> runsOf(int worksheet, const char* language)
{
    const QDir folder(QStringLiteral(CALIDO_SCENARIOS));
    std::vector<std::pair<long, SheetRun>> runs;
    // The hyphen after the number keeps worksheet 1 from also matching files of a worksheet 10.
    for (const QString& name : folder.entryList({QStringLiteral("worksheet-%1-*.txt").arg(worksheet)})) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const auto scenario = std::get<Scenario>(readScenario(file.readAll().toStdString()));
        // A scenario without a place counts as run 0 and so comes ahead of the runs numbered from
        // 1.
        runs.push_back({scenario.place ? scenario.place->run : 0,
                        {file.fileName(), QString::fromStdString(titleIn(scenario, language))}});
    }
    // Sorted by number, since by file name a run 10 would come before a run 2. The projection
    // compares the number alone, so SheetRun needs no ordering; runs with equal numbers may come
    // out either way round.
    std::ranges::sort(runs, {}, &std::pair<long, SheetRun>::first);
    std::vector<SheetRun> ordered;
    for (auto& [place, run] : runs)
        ordered.push_back(std::move(run));
    return ordered;
}

// Matches the whole text of an entry directly in the menu. A missing title is recorded as a
// failure and gives null, which the caller has to check before it triggers the entry.
QAction* menuEntry(LabWindow& window, const QString& title)
{
    for (QAction* action : window.worksheetMenu()->actions()) {
        if (action->text() == title)
            return action;
    }
    ADD_FAILURE() << "Help → Worksheets has no \"" << title.toStdString() << "\"";
    return nullptr;
}

// Cells without an item become empty strings, so each row has columnCount() entries and the
// columns stay aligned with the simulator's.
std::vector<QStringList> tableShown(const QTableWidget& table)
{
    std::vector<QStringList> rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.columnCount(); ++column)
            cells.append(table.item(row, column) ? table.item(row, column)->text() : QString());
        rows.push_back(cells);
    }
    return rows;
}

// The outer trim drops the final newline, which would otherwise add an empty row, and mid(1) skips
// the heading line. Fields are split at semicolons, so a decimal comma stays inside its value.
// Empty output gives no rows.
std::vector<QStringList> teachersAnswer(const QString& path, char separator)
{
    const QList<QByteArray> lines
        = simulatorOutput({QStringLiteral("--scenario"), path, QStringLiteral("--format"),
                           QStringLiteral("measurements"), QStringLiteral("--decimal-separator"),
                           QString(QLatin1Char(separator))})
              .trimmed()
              .split('\n');
    std::vector<QStringList> rows;
    for (const QByteArray& line : lines.mid(1))
        rows.push_back(QString::fromUtf8(line.trimmed()).split(QLatin1Char(';')));
    return rows;
}

class WorksheetDrive : public testing::TestWithParam<DriveCase> {
protected:
    // The default locale belongs to the whole process, so a German case would otherwise carry over
    // into the tests after it.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(WorksheetDrive, TheTableReadsAsTheTeachersAnswer)
{
    const DriveCase& sheet = GetParam();
    const bool german = sheet.language == std::string("de");
    const char separator = german ? ',' : '.';
    auto owner = std::make_unique<QObject>();
    const QLocale locale = german ? QLocale(QLocale::German, QLocale::Germany) : QLocale(QLocale::English);
    if (german) {
        ASSERT_TRUE(installLabTranslation(locale, owner.get()));
    }
    // Set before the window is built, because a default-constructed QLocale takes the default in
    // force at that moment.
    QLocale::setDefault(locale);
    // The lab's clock in milliseconds. The window reads it by reference, so it is declared first
    // to outlive the window, and it runs on from one run to the next without being reset.
    qint64 now = 0;
    LabWindow window(separator, [&now] { return now; });
    // Nobody opens the menu here, so the signal Qt sends just before showing it is emitted by
    // hand, ahead of the search for titles.
    emit window.findChild<QMenu*>(QStringLiteral("helpMenu"))->aboutToShow();
    const std::vector<SheetRun> runs = runsOf(sheet.worksheet, sheet.language);
    ASSERT_FALSE(runs.empty());
    for (const SheetRun& run : runs) {
        const std::string where = run.title.toStdString();
        QAction* entry = menuEntry(window, run.title);
        ASSERT_NE(entry, nullptr);
        // "If the lab asks whether to save the first run, click Discard."
        if (window.hasUnsavedRun())
            answerBox(QMessageBox::Discard);
        // The answer must be waiting before this call: a modal question holds trigger() until it
        // is closed, and the polling timer of answerBox fires in the dialog's own event loop.
        entry->trigger();
        // The same window serves all runs of the sheet, so each one has to start again from minute
        // 0.
        ASSERT_EQ(window.engine().minute(), 0) << where;
        window.panel().speedButton(sheet.speed)->click();
        window.panel().runButton()->click();
        // Gives up after 1,000,000 ticks, so a run that never stops ends in the comparison below
        // instead of hanging the test.
        runByTicksUntilItStops(window, now);
        const std::vector<QStringList> answer = teachersAnswer(run.path, separator);
        const std::vector<QStringList> shown = tableShown(*window.measurements().table());
        // Fatal, because the loop below indexes `answer` with the row numbers of `shown`.
        ASSERT_EQ(shown.size(), answer.size()) << where;
        for (std::size_t row = 0; row < shown.size(); ++row)
            EXPECT_EQ(shown[row].join(QStringLiteral(" | ")).toStdString(),
                      answer[row].join(QStringLiteral(" | ")).toStdString())
                << where << ", row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, WorksheetDrive, testing::ValuesIn(driveCases()), caseName::FromParam{});

} // namespace
