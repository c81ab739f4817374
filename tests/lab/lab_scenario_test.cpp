// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/lab_window.h"
#include "lab/run_panel.h"
#include "tests/lab/modal_answers.h"
#include "tests/support/case_name.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using caseName::PrintTo;

// The Help menu as it opens, its sheets listed.
void openHelpMenu(const LabWindow& window)
{
    // Emits the signal by hand, so what the window does on opening the menu runs without a popup
    // on the screen. The menu is looked up by its object name, which therefore has to stay
    // helpMenu.
    emit window.findChild<QMenu*>(QStringLiteral("helpMenu"))->aboutToShow();
}

// Uses EXPECT because a fatal assertion cannot leave a function that returns a value. After a
// failed open the failure is recorded and the result is empty.
QByteArray fileText(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// A worksheet's path together with the scenario read from it, so a failure can name the file.
struct WorksheetFile {
    QString path;
    Scenario scenario;
};

// The worksheets as their sheets use them: by worksheet, then each sheet's first run first.
std::vector<WorksheetFile> worksheetFilesInSheetOrder()
{
    const QDir folder(QStringLiteral(CALIDO_SCENARIOS));
    std::vector<WorksheetFile> files;
    for (const QString& name : folder.entryList({QStringLiteral("worksheet-*.txt")}, QDir::Files)) {
        const QString path = folder.filePath(name);
        // std::get throws if readScenario gave anything but a Scenario, so a worksheet that cannot
        // be read ends the test as a failure.
        files.push_back({path, std::get<Scenario>(readScenario(fileText(path).toStdString()))});
        EXPECT_TRUE(files.back().scenario.place.has_value()) << name.toStdString() << " says not where it stands";
    }
    // The folder lists by file name, which is not the sheets' order, so the files are sorted by
    // the place written inside them. A scenario without a place would sort first, as an empty
    // optional is less than one with a value.
    std::ranges::sort(files, {}, [](const WorksheetFile& file) { return file.scenario.place; });
    return files;
}

// The locale to open the menu under, the language code to ask the titles for, and the text
// expected on the first item.
struct MenuLanguage {
    const char* name;
    QLocale locale;
    const char* language;
    const char* firstItem;
};

class LabWorksheets : public testing::TestWithParam<MenuLanguage> {};

TEST_P(LabWorksheets, EveryOneIsInTheHelpMenuInTheSheetsOrderAndLoadsInOneClick)
{
    // A default-constructed QLocale is the current default, so this has to come before setDefault.
    // The default belongs to the whole process and would otherwise leak into later tests.
    const QLocale previous;
    QLocale::setDefault(GetParam().locale);
    LabWindow window('.');
    const std::vector<WorksheetFile> files = worksheetFilesInSheetOrder();
    ASSERT_FALSE(files.empty());
    // Opened twice: listed once.
    openHelpMenu(window);
    openHelpMenu(window);
    // Restored once the window is built and the menu listed; the item texts are already made in
    // the chosen language.
    QLocale::setDefault(previous);
    const QList<QAction*> items = window.worksheetMenu()->actions();
    // Fatal, because the loop below pairs items and files by index.
    ASSERT_EQ(items.size(), std::ssize(files));
    EXPECT_EQ(items.front()->text(), QString::fromUtf8(GetParam().firstItem));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const WorksheetFile& file = files[static_cast<std::size_t>(i)];
        const std::string name = QFileInfo(file.path).fileName().toStdString();
        EXPECT_EQ(items[i]->text().toStdString(), titleIn(file.scenario, GetParam().language)) << name;
        // Puts the run one minute ahead, so that loading has something unsaved to ask about and
        // the later check for minute 0 proves that the run was started afresh.
        window.engine().stepOnce();
        answerBox(QMessageBox::Discard); // the minute stepped is not saved
        // The answer is arranged before the trigger, because the question opens inside this call
        // and would wait there for a user.
        items[i]->trigger();
        // Compared as written text, which covers what a scenario file can hold and shows a
        // readable difference on failure.
        EXPECT_EQ(scenarioText(window.engine().scenario()), scenarioText(file.scenario)) << name;
        EXPECT_EQ(window.engine().minute(), 0) << name;
        EXPECT_FALSE(window.engine().running());
        // The panel shows the worksheet's start.
        for (const Setting& setting : file.scenario.start) {
            // A setting's value is a position for a spinner and zero or not zero for a switch, so
            // the spinner's value is multiplied by positionsPerUnit before comparing.
            const InputRule& rule = ruleOf(setting.input);
            if (rule.isSwitch)
                EXPECT_EQ(window.panel().switchOf(setting.input)->isChecked(), setting.value != 0) << rule.name;
            else
                EXPECT_EQ(window.panel().spinner(setting.input)->value() * rule.positionsPerUnit, setting.value)
                    << rule.name;
        }
    }
}

// The first run of worksheet 1 is the old envelope, though its file's name comes second.
INSTANTIATE_TEST_SUITE_P(
    Languages, LabWorksheets,
    testing::Values(MenuLanguage{"English", QLocale(QLocale::English, QLocale::UnitedKingdom), "en",
                                 "Worksheet 1: a better envelope on a cold day, the old envelope"},
                    MenuLanguage{"German", QLocale(QLocale::German, QLocale::Germany), "de",
                                 "Arbeitsblatt 1: eine bessere Hülle an einem kalten Tag, die alte Hülle"}),
    caseName::FromParam{});

// A locale, the lessons subfolder that belongs to it, and the text expected on the first item.
struct SheetsCase {
    const char* name;
    QLocale locale;
    const char* folder;
    const char* firstItem;
};

class LabLessonSheets : public testing::TestWithParam<SheetsCase> {};

TEST_P(LabLessonSheets, EverySheetOfTheUsersLanguageIsInTheHelpMenu)
{
    const QLocale previous;
    QLocale::setDefault(GetParam().locale);
    LabWindow window('.');
    openHelpMenu(window);
    QLocale::setDefault(previous);
    // Macro and slash are joined into one literal by the preprocessor's string concatenation, so
    // CALIDO_LESSONS has to be a string literal.
    const QDir folder(QStringLiteral(CALIDO_LESSONS "/") + QLatin1String(GetParam().folder));
    // A worksheet has two files, a student's and a teacher's, so the last worksheet's number is
    // half the count: 14 files would end with worksheet 7.
    const QStringList sheets = folder.entryList({QStringLiteral("worksheet-*.html")}, QDir::Files);
    ASSERT_FALSE(sheets.isEmpty());
    const QList<QAction*> items = window.lessonSheetMenu()->actions();
    ASSERT_EQ(items.size(), sheets.size());
    EXPECT_EQ(items.front()->text(), QString::fromUtf8(GetParam().firstItem));
    for (const QAction* item : items) {
        // An item carries the path of its sheet as data; it must exist and lie in the folder of
        // the chosen language.
        const QFileInfo sheet(item->data().toString());
        EXPECT_TRUE(sheet.exists()) << item->text().toStdString();
        EXPECT_EQ(sheet.absoluteDir(), folder) << item->text().toStdString();
    }
    // Worksheet 10 would follow 9, not 1.
    EXPECT_TRUE(
        items.back()->data().toString().endsWith(QStringLiteral("worksheet-%1-teacher.html").arg(sheets.size() / 2)));
}

// The German item has a German title followed by the English words student sheet.
INSTANTIATE_TEST_SUITE_P(Languages, LabLessonSheets,
                         testing::Values(SheetsCase{"English", QLocale(QLocale::English, QLocale::UnitedKingdom), "en",
                                                    "Worksheet 1: A better envelope on a cold day – student sheet"},
                                         SheetsCase{
                                             "German", QLocale(QLocale::German, QLocale::Germany), "de",
                                             "Arbeitsblatt 1: Eine bessere Hülle an einem kalten Tag – student sheet"}),
                         caseName::FromParam{});

TEST(LabScenario, AFinishedScenarioPausesAtItsLength)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("short.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("hours 0.5\n");
    // Closed before the window opens the path, so the buffered text is on the disk by then.
    file.close();
    // Declared before the window, whose clock refers to it and must not outlive it.
    qint64 now = 0;
    LabWindow window('.', [&now] { return now; });
    // openScenario gives back an error text, and an empty one means that the scenario was loaded.
    ASSERT_EQ(window.openScenario(path), QString());
    window.panel().runButton()->click();
    // A whole hour passes in one jump. Even at one minute per second that is 3600 minutes, so the
    // run must stop itself at the scenario's half hour, 30 minutes.
    now = 3600 * 1000;
    window.engine().catchUp();
    EXPECT_EQ(window.engine().minute(), 30);
    EXPECT_FALSE(window.engine().running());
    EXPECT_FALSE(window.panel().runButton()->isChecked());
    // At the end a step must not add a minute; the check for 30 further down covers this click as
    // well as the declined restart.
    window.panel().stepButton()->click();
    answerBox(QMessageBox::Cancel); // starting over is offered
    window.panel().runButton()->click();
    EXPECT_EQ(window.engine().minute(), 30);
    EXPECT_FALSE(window.engine().running());
    // The click alone would leave a checkable button pressed, so after Cancel it has to be set
    // back to match the paused engine.
    EXPECT_FALSE(window.panel().runButton()->isChecked());
}

struct CommandCase {
    const char* name;
    QByteArray scenario; // written to a file, or empty for a missing one
    // FILE inside an argument stands for the path of the temporary scenario.
    QStringList arguments;
    int exitCode;
    const char* errorStart; // after the file's path
};

class CommandLine : public testing::TestWithParam<CommandCase> {};

// Starts the built program as a process of its own, because exit code and error output can be
// judged just from outside and this test program already has its QApplication.
TEST_P(CommandLine, EndsWithoutADisplayWithItsExitCodeAndOneLine)
{
    const CommandCase& c = GetParam();
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("lesson.txt"));
    if (!c.scenario.isEmpty()) {
        // The file object ends with this block, which flushes and closes the file before the
        // program reads it. For an empty scenario nothing is written, so the path leads nowhere.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.scenario);
    }
    QProcess lab;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // This test program may have set the variable to offscreen itself, and a child would inherit
    // it and find a platform after all.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    lab.setProcessEnvironment(environment);
    QStringList arguments = c.arguments;
    arguments.replaceInStrings(QStringLiteral("FILE"), path);
    lab.start(QStringLiteral(CALIDO_LAB_PATH), arguments);
    // Also false when the program could not be started, so a wrong path fails here and not at the
    // exit code.
    ASSERT_TRUE(lab.waitForFinished(20000));
    EXPECT_EQ(lab.exitCode(), c.exitCode);
    const QString error = QString::fromLocal8Bit(lab.readAllStandardError());
    const QString expected = QString::fromUtf8(c.errorStart).replace(QStringLiteral("FILE"), path);
    EXPECT_TRUE(error.startsWith(expected)) << error.toStdString();
    // At most one line break, so an error stays a single line with no usage text or second message
    // after it.
    EXPECT_LE(error.count(QLatin1Char('\n')), 1) << error.toStdString();
}

// Exit code 2 stands for a wrong option or wrong scenario text, 1 for a missing file or display.
// The numbers after FILE are line and column: three spaces before setpoint on the second line make
// it 2:4.
INSTANTIATE_TEST_SUITE_P(
    Lab, CommandLine,
    testing::Values(
        CommandCase{
            "WrongNameInTheScenario", "outside=5\nbogus=3\n", {"--scenario", "FILE"}, 2, "calidometer-lab: FILE:2:1: "},
        CommandCase{
            "ValueOutOfRange", "hours 24\n   setpoint=40\n", {"--scenario", "FILE"}, 2, "calidometer-lab: FILE:2:4: "},
        CommandCase{"MissingScenario", {}, {"--scenario", "FILE"}, 1, "calidometer-lab: FILE: "},
        CommandCase{"UnknownOption", {}, {"--speed=9"}, 2, "calidometer-lab: Unknown option 'speed'"},
        CommandCase{"GoodScenarioButNoDisplay",
                    "sun=on\n",
                    {"--scenario", "FILE"},
                    1,
                    "calidometer-lab: cannot open a display"},
        CommandCase{"NoArgumentNoDisplay", {}, {}, 1, "calidometer-lab: cannot open a display"},
        // An image is drawn of files; a scenario would have to be run first.
        CommandCase{"ScenarioIntoAnImage",
                    "sun=on\n",
                    {"--scenario", "FILE", "--output", "chart.png", "FILE"},
                    2,
                    "calidometer-lab: --output draws files; it does not run a --scenario"}),
    caseName::FromParam{});

TEST(LabCommandLine, HelpAndVersionNeedNoDisplay)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    for (const auto& [argument, start] : {std::pair{"--help", "Usage: "}, std::pair{"--version", "calidometer-lab "}}) {
        QProcess lab;
        lab.setProcessEnvironment(environment);
        lab.start(QStringLiteral(CALIDO_LAB_PATH), {QString::fromLatin1(argument)});
        ASSERT_TRUE(lab.waitForFinished(20000));
        EXPECT_EQ(lab.exitCode(), 0);
        // The text must come on standard output with exit code 0, where the errors of the cases
        // above go to standard error.
        EXPECT_TRUE(lab.readAllStandardOutput().startsWith(start)) << argument;
    }
}

} // namespace
