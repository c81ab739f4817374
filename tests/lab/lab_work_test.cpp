// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/file_ending.h"
#include "lab/lab_window.h"
#include "lab/live_chart.h"
#include "lab/notice.h"
#include "lab/run_panel.h"
#include "lab/worksheets.h"
#include "plot/plot_chart.h"
#include "tests/lab/modal_answers.h"
#include "tests/lab/simulator_runs.h"
#include "tests/support/case_name.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using caseName::PrintTo;

// These tests drive the lab window as a user would, through its actions, buttons and dialogs, and
// check what it says, saves and keeps. Most build a Lab, which pairs a shown window with a
// temporary folder, and advance the simulation by calling the engine directly, so simulated hours
// need no waiting. A modal question or file dialog blocks the call that opens it, so its answer
// must be armed before the action that brings it up. A question that no test has armed an answer
// for would hang the run instead of failing it.
struct Lab {
    // The window is shown and waited for because several tests judge by visibility, focus or the
    // active modal widget, which mean little before it is on the screen.
    Lab()
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Steps the engine synchronously, one simulated minute a call, whether or not the run is
    // started; minutes(90) leaves a fresh run at minute 90.
    void minutes(int count)
    {
        for (int i = 0; i < count; ++i)
            window.engine().stepOnce();
    }
    QAction* fileAction(const char* name) { return window.findChild<QAction*>(QLatin1String(name)); }

    // Declared before the window, so it is destroyed after it: the folder outlives whatever the
    // window still has to do with files in it.
    QTemporaryDir directory;
    LabWindow window{'.'};
};

// Emitting aboutToShow stands in for the user opening the help menu, without a popup that would
// wait for input. It has to come before the worksheet menu is read.
void triggerFirstWorksheet(Lab& lab)
{
    emit lab.window.findChild<QMenu*>(QStringLiteral("helpMenu"))->aboutToShow();
    lab.window.worksheetMenu()->actions().value(0)->trigger();
}

// One way to replace the run. The test calls replace twice on the same window, so it must work
// again after a first attempt was cancelled.
struct ReplaceCase {
    const char* name;
    std::function<void(Lab&)> replace;
};

class ReplacingTheRun : public testing::TestWithParam<ReplaceCase> {};

// Each way the run can be replaced asks first while it has unsaved minutes: Cancel keeps
// it, Discard lets it go, and once saved nothing asks.
TEST_P(ReplacingTheRun, AsksWhileMinutesAreUnsaved)
{
    const ReplaceCase& c = GetParam();
    Lab lab;
    lab.minutes(90);
    ASSERT_TRUE(lab.window.hasUnsavedRun());

    // Armed before the replacing action, since the question blocks inside that call and nothing
    // after it would run until it is answered.
    answerBox(QMessageBox::Cancel);
    c.replace(lab);
    EXPECT_EQ(lab.window.engine().minute(), 90) << "Cancel kept the run";
    EXPECT_TRUE(lab.window.isVisible());

    // An empty string means the save succeeded; otherwise saveRun returns the text of the problem.
    ASSERT_EQ(lab.window.saveRun(lab.directory.filePath(QStringLiteral("run.txt")), OutputFormat::Record), QString());
    EXPECT_FALSE(lab.window.hasUnsavedRun());
    // Thirty more minutes on top of the saved ninety make the run unsaved again, so the second
    // attempt has something to ask about.
    lab.minutes(30);
    answerBox(QMessageBox::Discard);
    c.replace(lab);
    // Two outcomes count as letting go: quitting closes the window and need not touch the minute,
    // while the reset and the worksheet leave the window open with the engine back at 0.
    EXPECT_TRUE(lab.window.engine().minute() == 0 || !lab.window.isVisible()) << "Discard let it go";
}

INSTANTIATE_TEST_SUITE_P(Lab, ReplacingTheRun,
                         testing::Values(ReplaceCase{"Quit", [](Lab& lab) { lab.fileAction("quitAction")->trigger(); }},
                                         ReplaceCase{"ResetAll",
                                                     [](Lab& lab) { lab.window.panel().resetAllButton()->click(); }},
                                         ReplaceCase{"Worksheet", triggerFirstWorksheet}),
                         caseName::FromParam{});

TEST(LabWork, NothingAsksWhenNothingWouldBeLost)
{
    Lab lab;
    lab.minutes(60);
    lab.window.panel().keepRunButton()->click();
    // Keeping the run on the chart counts as enough: the sixty minutes are no longer unsaved
    // although no file was written by the test.
    EXPECT_FALSE(lab.window.hasUnsavedRun());
    lab.window.panel().resetAllButton()->click(); // a question here would wait for good
    EXPECT_EQ(lab.window.engine().minute(), 0);
    triggerFirstWorksheet(lab);
    EXPECT_TRUE(lab.window.windowTitle().startsWith(QStringLiteral("worksheet-")));
}

// Save in the question saves through the file dialog, and the lab closes only then.
TEST(LabWork, SaveInTheQuestionSavesBeforeQuitting)
{
    Lab lab;
    lab.minutes(45);
    const QString path = lab.directory.filePath(QStringLiteral("lesson"));
    // Both answers are armed up front, because the one trigger below leads first to the question
    // and then, by way of Save, to the file dialog.
    answerBox(QMessageBox::Save);
    answerFileDialog(path);
    lab.fileAction("quitAction")->trigger();
    EXPECT_FALSE(lab.window.isVisible());
    // The name was given bare, so this also checks that the ending was added on the way: "lesson"
    // is saved as "lesson.txt".
    EXPECT_TRUE(QFile::exists(path + QStringLiteral(".txt")));
}

// A path as given, the ending of the chosen format with its dot, and the path that must come out.
struct EndingCase {
    const char* name;
    const char* given;
    const char* ending;
    const char* saved;
};

class Endings : public testing::TestWithParam<EndingCase> {};

TEST_P(Endings, ANameWithoutOneGetsTheFormats)
{
    const EndingCase& c = GetParam();
    EXPECT_EQ(withEnding(QString::fromUtf8(c.given), QString::fromUtf8(c.ending)), QString::fromUtf8(c.saved));
}

// An ending already there wins even if it belongs to another format: "week.txt" stays as it is
// when ".csv" is asked for. Only the file name is looked at, so the dot in "lab.v2" does not
// count, and a leading dot marks a hidden name rather than an ending, so ".lesson" becomes
// ".lesson.csv".
INSTANTIATE_TEST_SUITE_P(
    Lab, Endings,
    testing::Values(EndingCase{"Bare", "/home/ana/lesson", ".csv", "/home/ana/lesson.csv"},
                    EndingCase{"OwnEndingKept", "/home/ana/x.csv", ".csv", "/home/ana/x.csv"},
                    EndingCase{"OtherEndingKept", "/home/ana/week.txt", ".csv", "/home/ana/week.txt"},
                    EndingCase{"DotInTheFolderOnly", "/home/ana/lab.v2/lesson", ".txt", "/home/ana/lab.v2/lesson.txt"},
                    EndingCase{"HiddenName", "/home/ana/.lesson", ".csv", "/home/ana/.lesson.csv"}),
    caseName::FromParam{});

// One trip through the save dialog. The first line tells the formats apart, so a file with the
// right name but the wrong content still fails.
struct DialogEndingCase {
    const char* name;
    // An index into the dialog's name filters: 0 gives the record, 1 the table and 2 the CSV.
    // Reordering the filters in the dialog means changing these numbers too.
    int filter; // as listed in the dialog
    const char* typed;
    const char* saved;
    const char* firstLine;
};

class SaveRunAs : public testing::TestWithParam<DialogEndingCase> {};

// Through the dialog a bare name gets the ending of the format chosen, the file is in that
// format, and the lab says where it went.
TEST_P(SaveRunAs, GivesTheFormatsEndingAndSaysWhere)
{
    const DialogEndingCase& c = GetParam();
    Lab lab;
    lab.minutes(10);
    whenModal([&c](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->selectNameFilter(dialog->nameFilters().value(c.filter));
        // Selecting a filter from code does not send the signal that a user's choice would, so it
        // is emitted by hand for whatever listens to it.
        emit dialog->filterSelected(dialog->nameFilters().value(c.filter));
        dialog->selectFile(QString::fromUtf8(c.typed));
        // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    // The typed names are relative, so the current folder is set to the temporary one before the
    // dialog opens, and the file is then looked for there.
    QDir::setCurrent(lab.directory.path());
    lab.fileAction("saveRunAction")->trigger();
    const QString saved = QFileInfo(lab.directory.filePath(QString::fromUtf8(c.saved))).absoluteFilePath();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << saved.toStdString();
    EXPECT_TRUE(file.readLine().startsWith(c.firstLine));
    EXPECT_EQ(lab.window.notice(), QStringLiteral("Run saved to ") + saved);
}

// The format follows the filter and not the ending: "week.dat" with filter 1 keeps its name and
// still starts with "sep=;".
INSTANTIATE_TEST_SUITE_P(Lab, SaveRunAs,
                         testing::Values(DialogEndingCase{"RecordBare", 0, "lesson", "lesson.txt", "Zeit;"},
                                         DialogEndingCase{"TableBare", 1, "lesson", "lesson.csv", "sep=;"},
                                         DialogEndingCase{"CsvBare", 2, "lesson", "lesson.csv", "minute,"},
                                         DialogEndingCase{"CsvNamed", 2, "x.csv", "x.csv", "minute,"},
                                         DialogEndingCase{"TableOtherEnding", 1, "week.dat", "week.dat", "sep=;"}),
                         caseName::FromParam{});

// A place where saving must fail, and the end of the message that says why.
struct FailedSaveCase {
    const char* name;
    // A function rather than a path, since the temporary folder has its name only once the test
    // runs. It may also create the obstacle, as the FIFO case does.
    std::function<QString(const QTemporaryDir&)> target;
    bool exists; // the dialog asks whether to replace it
    const char* reason;
};

class FailedSave : public testing::TestWithParam<FailedSaveCase> {};

// A save that cannot be made says so in a box with the path and the reason, at once: a FIFO
// nobody reads would otherwise hold the lab.
TEST_P(FailedSave, IsToldInTheWindowAtOnce)
{
    const FailedSaveCase& c = GetParam();
    Lab lab;
    lab.minutes(10);
    const QString target = QFileInfo(c.target(lab.directory)).absoluteFilePath();
    answerFileDialog(target, c.exists);
    QElapsedTimer clock;
    clock.start();
    lab.fileAction("saveRunAction")->trigger();
    // The trigger may return with the box still to come, so the event loop is given up to a second
    // to bring it up.
    ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }, 1000));
    EXPECT_LT(clock.elapsed(), 1000);
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The dialog may spell the folder its own way; the name and the reason are what matter.
    const QString named = QFileInfo(target).dir().dirName() + QLatin1Char('/') + QFileInfo(target).fileName();
    // Only the end of the text is compared. For the missing folder it is "gone/lesson.txt: No such
    // file or directory", whatever stands before "gone".
    EXPECT_TRUE(box->text().endsWith(named + QStringLiteral(": ") + QString::fromUtf8(c.reason)))
        << box->text().toStdString();
    // The box is still open here; it is closed before the window it belongs to is destroyed at the
    // end of the test.
    box->close();
}

INSTANTIATE_TEST_SUITE_P(Lab, FailedSave,
                         testing::Values(FailedSaveCase{"MissingFolder",
                                                        [](const QTemporaryDir& d) {
                                                            return d.filePath(QStringLiteral("gone/lesson.txt"));
                                                        },
                                                        false, "No such file or directory"},
                                         FailedSaveCase{"Fifo",
                                                        [](const QTemporaryDir& d) {
                                                            const QString fifo = d.filePath(QStringLiteral("fifo.txt"));
                                                            // Opening a FIFO for writing blocks until somebody
                                                            // opens it for reading, which nobody does here, so a
                                                            // save that simply opened it would never return.
                                                            mkfifo(QFile::encodeName(fifo).constData(), 0600);
                                                            return fifo;
                                                        },
                                                        true, "is not a regular file"}),
                         caseName::FromParam{});

// Files that are no place for a run: refused before a byte is written, whatever their name.
TEST(LabWork, SavingRefusesWhatIsNoRegularFile)
{
    QTemporaryDir directory;
    const QString fifo = directory.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    LabWindow window('.');
    window.engine().stepOnce();
    // Three different obstacles: the FIFO would block, /dev/null would swallow the run while
    // seeming to succeed, and the file under /proc reports itself as a regular one by its mode, so
    // a check of the mode alone would let it pass.
    for (const QString& target : {fifo, QStringLiteral("/dev/null"), QStringLiteral("/proc/self/comm")}) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(window.saveRun(target, OutputFormat::Csv), target + QStringLiteral(": is not a regular file"));
        EXPECT_LT(clock.elapsed(), 1000) << target.toStdString();
    }
    // Writing to this file renames the running thread. The CSV begins with "minute", so finding
    // that here would show that bytes were written before the refusal.
    QFile comm(QStringLiteral("/proc/self/comm"));
    ASSERT_TRUE(comm.open(QIODevice::ReadOnly));
    EXPECT_FALSE(comm.readAll().startsWith("minute"));
}

// Root may write anywhere: the folder closed to the user is tried by a child that is the
// user nobody.
TEST(LabWork, AReadOnlyFolderIsToldWithTheSystemsReason)
{
    QTemporaryDir directory;
    // A temporary folder starts out closed to everyone but its owner. With 0755 the user nobody
    // can enter and list it but not create a file in it, which is the failure wanted here.
    ASSERT_EQ(chmod(QFile::encodeName(directory.path()).constData(), 0755), 0);
    const QString path = directory.filePath(QStringLiteral("lesson.txt"));
    // The block runs in a child process, so giving up root does not affect the other tests. The
    // group is changed before the user, because after setuid the child may no longer change its
    // group. Exit code 2 means the change of user failed, 1 an unexpected message and 0 the
    // expected one. _Exit skips destructors, so the child does not delete the folder that the
    // parent still owns.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                std::_Exit(2);
            LabWindow window('.');
            window.engine().stepOnce();
            const QString problem = window.saveRun(path, OutputFormat::Record);
            std::fprintf(stderr, "problem: %s\n", qPrintable(problem));
            std::_Exit(problem == path + QStringLiteral(": Permission denied") ? 0 : 1);
        },
        testing::ExitedWithCode(0), "problem: ");
}

TEST(LabWork, ARunAtItsEndOffersToStartOver)
{
    Lab lab;
    const QString scenario = lab.directory.filePath(QStringLiteral("short.txt"));
    // One hour is sixty steps, so minutes(60) below lands exactly on the end of the scenario.
    writeText(scenario, "hours 1\n");
    ASSERT_EQ(lab.window.openScenario(scenario), QString());
    lab.minutes(60);
    ASSERT_TRUE(lab.window.engine().finished());
    QString asked;
    whenModal([&asked](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        asked = box->text();
        // The finished run was never saved: starting over asks about it in turn.
        answerBox(QMessageBox::Discard);
        // The button is found by its text, since it is not one of the message box's standard
        // buttons. The answer to the following question is already armed by now, because the click
        // can lead straight to it.
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == QStringLiteral("&Start over"))
                button->click();
        }
    });
    // At the end of the scenario the run button asks instead of running on, and the lambda above
    // handles that box.
    lab.window.panel().runButton()->click();
    EXPECT_EQ(asked, QStringLiteral("The run has reached the end of its scenario at 1:00 h."));
    EXPECT_EQ(lab.window.engine().minute(), 0);
    // Starting over does two things, the reset to minute 0 and the start itself, and the button
    // has to show the latter as checked.
    EXPECT_TRUE(lab.window.engine().running());
    EXPECT_TRUE(lab.window.panel().runButton()->isChecked());
}

// Below 3 °C the warning shows, as a notification a screen reader speaks without the focus
// moving; it goes once the room is warmer.
TEST(LabWork, FrostIsWarnedOfAndTheWarningGoes)
{
    Lab lab;
    RunPanel& panel = lab.window.panel();
    panel.switchOf(Input::Heating)->click();
    // With the heating off, a very cold outside and badly insulating walls, the room cools quickly
    // enough to pass 3 °C within the limit below.
    panel.spinner(Input::Outside)->setValue(-20);
    panel.spinner(Input::UValue)->setValue(6);
    // Noted only after the inputs are set, so that a difference at the end can come only from what
    // happens while the warning appears.
    QWidget* focused = QApplication::focusWidget();
    const Notice* frost = panel.frostWarning();
    int minutes = 0;
    // The limit of 24 simulated hours, 1440 steps, ends the loop if the room never gets that cold;
    // the check after it then fails instead of the test hanging. At exactly 3.0 the warning must
    // still be hidden.
    while (lab.window.engine().state().RoomTemp >= 3.0L && minutes < 24 * 60) {
        EXPECT_TRUE(frost->isHidden()) << "at " << static_cast<double>(lab.window.engine().state().RoomTemp);
        lab.window.engine().stepOnce();
        ++minutes;
    }
    EXPECT_FALSE(frost->isHidden());
    EXPECT_EQ(frost->text(), QStringLiteral("Frost warning: the room is below 3 °C"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(const_cast<Notice*>(frost))->role(), QAccessible::Notification);
    EXPECT_EQ(QApplication::focusWidget(), focused);
    panel.switchOf(Input::Heating)->click();
    panel.spinner(Input::Outside)->setValue(20);
    // The count carries on from the cooling loop, so both together may take at most 48 simulated
    // hours, 2880 steps.
    while (lab.window.engine().state().RoomTemp < 3.0L && minutes < 48 * 60) {
        lab.window.engine().stepOnce();
        ++minutes;
    }
    EXPECT_TRUE(frost->isHidden());
}

// Something done to a fresh lab, and the whole status line expected right after it.
struct NoticeCase {
    const char* name;
    std::function<void(Lab&)> act;
    const char* said;
};

class Notices : public testing::TestWithParam<NoticeCase> {};

// What the run does is said in the status line, which a screen reader speaks.
TEST_P(Notices, SayWhatTheRunDid)
{
    const NoticeCase& c = GetParam();
    Lab lab;
    c.act(lab);
    EXPECT_EQ(lab.window.notice().toStdString(), c.said);
}

// Brings a 24-hour run to its end within this call. catchUp is called in a loop instead of being
// left to the event loop, until the engine stops by itself at the end of the scenario.
void runFastestScenario(Lab& lab)
{
    const QString scenario = lab.directory.filePath(QStringLiteral("day.txt"));
    writeText(scenario, "hours 24\n");
    lab.window.openScenario(scenario);
    lab.window.engine().setSpeed(Speed::Fastest);
    lab.window.panel().runButton()->click();
    while (lab.window.engine().running())
        lab.window.engine().catchUp();
}

// The texts are compared whole, so a change of wording, shortcut or time format in the status line
// has to be made here as well. Times are hours and minutes: 75 steps read 1:15 and 90 read 1:30.
INSTANTIATE_TEST_SUITE_P(
    Lab, Notices,
    testing::Values(NoticeCase{"AtStart", [](Lab&) {}, "Paused. Run with Space, step a minute with the period key."},
                    NoticeCase{"Running", [](Lab& lab) { lab.window.panel().runButton()->click(); },
                               "Running at ×1. Pause with Space."},
                    NoticeCase{"Paused",
                               [](Lab& lab) {
                                   lab.minutes(75);
                                   // The first click starts the run and the second pauses it. No
                                   // simulated minute passes between them, which is why the notice
                                   // still says 1:15.
                                   lab.window.panel().runButton()->click();
                                   lab.window.panel().runButton()->click();
                               },
                               "Paused at 1:15 h. Run with Space, step a minute with the period key."},
                    NoticeCase{"Stepped", [](Lab& lab) { lab.window.panel().stepButton()->click(); },
                               "0:01 h, room 20.0 °C ↓ falling"},
                    NoticeCase{
                        "RunKept",
                        [](Lab& lab) {
                            lab.minutes(90);
                            lab.window.panel().keepRunButton()->click();
                        },
                        "Run of 1:30 h kept as “Kept 1: 10 °C, U 1.0”: it stays on the chart beside the next one."},
                    NoticeCase{"EndOfAFastestRun", runFastestScenario,
                               "The run ended at 24:00 h, the end of its scenario. Save it with Ctrl+Shift+S."}),
    caseName::FromParam{});

// Ctrl++ and Ctrl+- make the text larger and smaller, the chart's too, and the next start
// keeps the size.
TEST(LabWork, TextGrowsAndShrinksAndIsKept)
{
    // The size is kept in the settings, so a value left by an earlier run would shift every number
    // below.
    QSettings().remove(QStringLiteral("lab/textScale"));
    const auto larger
        = [](LabWindow& window) { window.findChild<QAction*>(QStringLiteral("largerTextAction"))->trigger(); };
    qreal desktop = 0;
    {
        LabWindow window('.');
        desktop = window.font().pointSizeF();
        larger(window);
        larger(window);
        // Two steps up from 100 percent make 130. The fonts of the window, the chart's axis and
        // the readout must all follow, each at 1.3 times the size the window started with.
        EXPECT_EQ(window.textScale(), 130);
        EXPECT_NEAR(window.font().pointSizeF(), desktop * 1.3, 0.01);
        EXPECT_NEAR(window.chart().axis(Quantity::Temperature)->labelsFont().pointSizeF(), desktop * 1.3, 0.01);
        EXPECT_NEAR(window.panel().readout(RunPanel::Room)->font().pointSizeF(), desktop * 1.3, 0.01);
    }
    // Created after the first window is gone, so the size can only have come from the settings.
    LabWindow again('.');
    EXPECT_EQ(again.textScale(), 130);
    again.findChild<QAction*>(QStringLiteral("smallerTextAction"))->trigger();
    EXPECT_EQ(again.textScale(), 115);
    // From 115 nine more steps of 15 would reach 250, well beyond the limit, so the size must stop
    // at 200.
    for (int i = 0; i < 9; ++i)
        larger(again);
    EXPECT_EQ(again.textScale(), 200) << "the largest size holds";
    // Removed again so that windows opened by later tests start at the normal size.
    QSettings().remove(QStringLiteral("lab/textScale"));
}

} // namespace

namespace {

// Picks a worksheet by its file name. The menu shows titles, so the title is read from the
// scenario file and matched against the menu's texts. The function returns as soon as one matches,
// and a title that is not in the menu fails the test without loading anything.
void loadWorksheet(Lab& lab, const char* file)
{
    const QString title = scenarioTitle(QStringLiteral(CALIDO_SCENARIOS "/") + QLatin1String(file));
    emit lab.window.findChild<QMenu*>(QStringLiteral("helpMenu"))->aboutToShow();
    for (QAction* action : lab.window.worksheetMenu()->actions()) {
        if (action->text() == title)
            return action->trigger();
    }
    ADD_FAILURE() << "no worksheet " << title.toStdString();
}

// A run kept for one worksheet means nothing beside another's: loading another asks, Cancel
// keeps everything, Discard takes the kept run off. The other run of the same worksheet keeps
// it, without a question.
TEST(LabWork, LoadingAnotherWorksheetAsksBeforeItsKeptRunsGo)
{
    Lab lab;
    loadWorksheet(lab, "worksheet-1-u-1.0.txt");
    lab.minutes(60);
    lab.window.panel().keepRunButton()->click();
    ASSERT_FALSE(lab.window.hasUnsavedRun());
    // This is the other run of worksheet 1, with a different U-value, so the kept run still has
    // something to be compared with and stays on the chart.
    loadWorksheet(lab, "worksheet-1-u-0.3.txt"); // a question here would wait for good
    EXPECT_EQ(lab.window.liveChart().keptFiles().size(), 1u);
    lab.minutes(30);
    lab.window.panel().keepRunButton()->click();

    // The latest thirty minutes were just kept, so the question that comes now is about the two
    // kept runs and not about unsaved minutes.
    answerBox(QMessageBox::Cancel);
    loadWorksheet(lab, "worksheet-2-sun-on.txt");
    EXPECT_EQ(lab.window.liveChart().keptFiles().size(), 2u);
    EXPECT_TRUE(lab.window.windowTitle().startsWith("worksheet-1-u-0.3.txt")) << "Cancel kept the worksheet";

    answerBox(QMessageBox::Discard);
    loadWorksheet(lab, "worksheet-2-sun-on.txt");
    EXPECT_TRUE(lab.window.liveChart().keptFiles().empty());
    // The kept runs must leave the chart as well as the list of kept files, which leaves a single
    // file on it.
    EXPECT_EQ(lab.window.chart().fileCount(), 1u);
    EXPECT_TRUE(lab.window.windowTitle().startsWith("worksheet-2-sun-on.txt"));
}

} // namespace
