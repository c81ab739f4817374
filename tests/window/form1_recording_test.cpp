// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/window/form1_fixture.h"

#include "core/number_format.h"
#include "tests/support/case_name.h"
#include "tests/support/files/file_size_limit.h"
#include "tests/support/gui/modal_answerer.h"
#include "tests/support/gui/notice_log.h"
#include "toolkit/notice.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

namespace {

using caseName::PrintTo;

// 27 bytes with the line end. The header has no semicolon after its last field, while the rows do.
const QByteArray Header = "Zeit;Innentemp;Arbeit;CO2\r\n";

// The notices the window shows while it lives, and any box it opens, answered with OK.
class FailureReports {
public:
    // Runs the event loop until the first notice has been shown, then a little longer, so
    // that a second one that should not come would be shown too.
    void settle() { notices.settle(1); }

    // Create the object before the action that may fail, so that the first notice is not missed.
    NoticeLog notices;
    // An unexpected box would otherwise block the test; answered, it can be found in the list of
    // texts.
    ModalAnswerer boxes{ModalAnswerer::clicking(QMessageBox::Ok)};
};

class Form1RecordingTest : public Form1Test {
protected:
    // Calls the timer's handler directly, so simulated minutes pass without real time. A running
    // simulation moves on one minute per call.
    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            form().Timer2Timer();
    }

    // A tick due to write a row: the clock reaches minute 30.
    void tickWithRow()
    {
        // Winding the minute back to 29 makes a row due on the very next tick. Called twice within
        // the same hour, it gives two rows with the same time.
        state().SimMinute = 29;
        tick();
    }

    // Splitting "a\r\nb\r\n" at the line feed gives "a\r", "b\r" and an empty piece. The empty
    // piece is dropped and the carriage returns are cut off, leaving "a" and "b". The file must
    // end with a line end, or its last line is lost here.
    QList<QByteArray> recordLines() const
    {
        QList<QByteArray> lines = recordBytes().split('\n');
        lines.removeLast();
        for (QByteArray& line : lines)
            line.chop(1);
        return lines;
    }

    // Skips the header and keeps what stands before the first semicolon: "0.50;20.00;0.00;0.00;"
    // gives "0.50".
    QList<QByteArray> timeFields() const
    {
        QList<QByteArray> times;
        for (const QByteArray& line : recordLines().mid(1))
            times << line.left(line.indexOf(';'));
        return times;
    }

    // Aims 8 pixels in from the left edge, at half height, to hit the box itself and not its
    // caption or the empty space to the right.
    void clickRecord()
    {
        const QRect box = form().CheckBox1.geometry();
        clickAt(QPoint(box.left() + 8, box.center().y()));
    }
};

// Every value is followed by a semicolon, the last one too, and the line end is left to the
// caller. The separator is the decimal mark, not the mark between fields.
std::string rowOf(const RoomState& s, char separator)
{
    std::string row;
    for (const long double value : {s.ElapsedHours, s.RoomTemp, s.EnergyKWh, s.Co2PerDay})
        row += formatFixed(value, 2, separator) + ';';
    return row;
}

struct SwitchOnCase {
    const char* name;
    char separator;
    bool byClick;
    // The expected row without its line end. With a decimal comma the fields are still parted by
    // semicolons.
    const char* row;
};

class Form1RecordingSwitchOnTest : public Form1RecordingTest, public testing::WithParamInterface<SwitchOnCase> {};

TEST_P(Form1RecordingSwitchOnTest, CheckingTheBoxWritesHeaderAndFirstRow)
{
    const SwitchOnCase& c = GetParam();
    // Replaces the window, so it has to come before anything is done to RECORD.
    if (c.separator != '.')
        recreate(c.separator);
    if (c.byClick)
        clickRecord();
    else
        form().CheckBox1.setCheckMark(true);

    EXPECT_TRUE(form().recording());
    EXPECT_TRUE(form().CheckBox1.hasCheckMark());
    // The file is still open when its bytes are read below, so header and row must already have
    // left the program's buffers.
    EXPECT_TRUE(recordFileIsOpen());
    EXPECT_EQ(recordBytes(), Header + c.row + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, Form1RecordingSwitchOnTest,
                         testing::Values(SwitchOnCase{"ByCode", '.', false, "0.00;20.00;0.00;0.00;"},
                                         SwitchOnCase{"ByClick", '.', true, "0.00;20.00;0.00;0.00;"},
                                         SwitchOnCase{"WithDecimalComma", ',', false, "0,00;20,00;0,00;0,00;"}),
                         caseName::FromParam());

TEST_F(Form1RecordingTest, RunningHourWritesRowsEveryHalfHour)
{
    form().CheckBox1.setCheckMark(true);
    tick(30);
    // Taken now, because the next 30 ticks change the state the row is made from.
    const std::string halfHour = rowOf(state(), '.');
    // On disk at once, for anyone watching the file while it grows.
    EXPECT_EQ(timeFields(), (QList<QByteArray>{"0.00", "0.50"}));
    tick(30);
    const std::string fullHour = rowOf(state(), '.');
    form().CheckBox1.setCheckMark(false);

    EXPECT_FALSE(recordFileIsOpen());
    // The header loses its two line-end bytes here because recordLines() strips them as well.
    EXPECT_EQ(recordLines(),
              (QList<QByteArray>{Header.chopped(2), "0.00;20.00;0.00;0.00;", QByteArray::fromStdString(halfHour),
                                 QByteArray::fromStdString(fullHour)}));
    EXPECT_EQ(timeFields(), (QList<QByteArray>{"0.00", "0.50", "1.00"}));
}

TEST_F(Form1RecordingTest, ResetKeepsTheFileOpenAndRestartsTheTime)
{
    form().CheckBox1.setCheckMark(true);
    // Writes the row for minute 30 and leaves the clock at 45, between two rows.
    tick(45);
    form().RadioButton3.setCheckMark(true);
    EXPECT_TRUE(form().recording());
    EXPECT_TRUE(form().CheckBox1.hasCheckMark());
    EXPECT_TRUE(recordFileIsOpen());

    tick(30);
    form().CheckBox1.setCheckMark(false);
    // The second "0.50" comes from the 30 ticks after RESET. Had the clock run on from 45, those
    // ticks would have passed minute 60 and written "1.00" instead.
    EXPECT_EQ(timeFields(), (QList<QByteArray>{"0.00", "0.50", "0.50"}));
}

// A record switched on after RESET starts at 0.00 with the clock the window shows and its
// time never runs backwards; the other fields are the model's numbers as they stand. The
// expected rows are made here from the minutes since the reset and the model's state,
// without the program's row writer.
TEST_F(Form1RecordingTest, RecordAfterResetFollowsTheClock)
{
    // 97 minutes is 1:37, off the half-hour grid, so minutes left over by RESET would shift the
    // rows that follow.
    tick(97);
    form().RadioButton3.setCheckMark(true);
    ASSERT_EQ(form().Label15.caption(), QStringLiteral("0:00 h"));
    // Reads the model's state when called, so it must be called right after the tick that wrote
    // the row. The time comes from the test's own count: 90 minutes give "1.50".
    const auto expectedRow = [this](int minutesSinceReset) {
        char row[128];
        // The model's values are long double and need the L in the format; the time is a plain
        // double and must not have it.
        std::snprintf(row, sizeof row, "%.2f;%.2Lf;%.2Lf;%.2Lf;", minutesSinceReset / 60.0, state().RoomTemp,
                      state().EnergyKWh, state().Co2PerDay);
        return QByteArray(row);
    };
    QList<QByteArray> expected{Header.chopped(2)};

    form().CheckBox1.setCheckMark(true);
    expected << expectedRow(0);
    for (int minute = 1; minute <= 90; ++minute) {
        tick();
        // Minutes 30, 60 and 90 add three rows to the one written at switch-on, which makes four.
        if (minute % 30 == 0)
            expected << expectedRow(minute);
    }
    form().CheckBox1.setCheckMark(false);

    EXPECT_EQ(recordLines(), expected);
    EXPECT_EQ(timeFields(), (QList<QByteArray>{"0.00", "0.50", "1.00", "1.50"}));
}

TEST_F(Form1RecordingTest, SwitchingOffAndOnStartsTheFileAnew)
{
    form().CheckBox1.setCheckMark(true);
    tick(30);
    form().CheckBox1.setCheckMark(false);
    ASSERT_EQ(timeFields(), (QList<QByteArray>{"0.00", "0.50"}));

    form().CheckBox1.setCheckMark(true);
    EXPECT_TRUE(form().recording());
    // No tick has passed since switching off, so the state still gives the row the new file must
    // start with. The clock was not reset, hence 0.50 as its first time.
    EXPECT_EQ(recordBytes(), Header + QByteArray::fromStdString(rowOf(state(), '.')) + "\r\n");
    EXPECT_EQ(timeFields(), (QList<QByteArray>{"0.50"}));
}

TEST_F(Form1RecordingTest, ClosingTheWindowKeepsEveryRow)
{
    form().CheckBox1.setCheckMark(true);
    tickWithRow();
    tickWithRow();
    ASSERT_TRUE(form().recording());

    // Destroys the window while it is still recording. The rows are then read without RECORD ever
    // having been switched off.
    recreate('.');
    EXPECT_EQ(timeFields(), (QList<QByteArray>{"0.00", "0.50", "0.50"}));
}

// Pairs recording with the run mode, since the mark has to be corrected by a tick of a stopped
// simulation too.
struct MarkCase {
    const char* name;
    bool recording;
    bool stopped;
};

class Form1RecordingMarkTest : public Form1RecordingTest, public testing::WithParamInterface<MarkCase> {};

TEST_P(Form1RecordingMarkTest, TickBringsTheMarkBackInStepWithRecording)
{
    const MarkCase& c = GetParam();
    if (c.recording)
        form().CheckBox1.setCheckMark(true);
    if (c.stopped)
        form().RadioButton2.setCheckMark(true);
    const QByteArray file = recordBytes();
    {
        // Changes the mark without the handler hearing of it, so mark and recording disagree. The
        // inner scope ends the blocking before the tick, which then works with signals as usual.
        const QSignalBlocker unnoticed(form().CheckBox1);
        form().CheckBox1.setCheckMark(!c.recording);
    }

    tick();
    EXPECT_EQ(form().CheckBox1.hasCheckMark(), c.recording);
    EXPECT_EQ(form().recording(), c.recording);
    EXPECT_EQ(recordFileIsOpen(), c.recording);
    // Without recording, the tick must correct the mark and not take it as a wish to record, which
    // would create the file.
    EXPECT_EQ(QFileInfo::exists(recordPath()), c.recording);
    // The tick is not due to write a row, so a changed file would mean that recording had been
    // started anew.
    EXPECT_EQ(recordBytes(), file);
}

INSTANTIATE_TEST_SUITE_P(Cases, Form1RecordingMarkTest,
                         testing::Values(MarkCase{"RecordingRunning", true, false},
                                         MarkCase{"RecordingStopped", true, true},
                                         MarkCase{"NotRecordingRunning", false, false},
                                         MarkCase{"NotRecordingStopped", false, true}),
                         caseName::FromParam());

struct ObstacleCase {
    const char* name;
    // Puts something other than a regular file in the way of "tl.txt" in the directory.
    void (*plant)(const QDir& directory);
    // Removes the obstacle itself and frees the name; for both kinds of link, "target.txt" stays.
    void (*clear)(const QDir& directory);
    // A piece of the text that the notice must contain, beside the file's path.
    const char* reason;
};

class Form1RecordingObstacleTest : public Form1RecordingTest, public testing::WithParamInterface<ObstacleCase> {};

// The window goes on (a FIFO nobody reads must not freeze it), the user is told once, and
// neither the obstacle nor anything it points to is touched.
TEST_P(Form1RecordingObstacleTest, ReportedOnceNotRetriedAndLeftAlone)
{
    const ObstacleCase& c = GetParam();
    const QDir directory(workDir());
    // Written in every case, though only the two links lead to it. Opening "tl.txt" for writing
    // through either link would empty this file.
    const QByteArray precious = "somebody else's file\n";
    {
        QFile target(directory.filePath(QStringLiteral("target.txt")));
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        target.write(precious);
    }
    // A failed ASSERT inside the lambda returns from the lambda alone; this wrapper ends the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(c.plant(directory));
    FailureReports reports;

    form().CheckBox1.setCheckMark(true);
    EXPECT_FALSE(form().recording());
    EXPECT_FALSE(form().CheckBox1.hasCheckMark());
    // The clock has to move on by one although recording failed, so the failure does not hold up
    // the simulation.
    const long double minute = state().SimMinute;
    tick();
    EXPECT_EQ(state().SimMinute, minute + 1);
    reports.settle();
    ASSERT_EQ(reports.notices.texts().size(), 1);
    EXPECT_TRUE(reports.notices.texts().front().contains(recordPath()))
        << reports.notices.texts().front().toStdString();
    EXPECT_TRUE(reports.notices.texts().front().contains(QString::fromUtf8(c.reason)))
        << reports.notices.texts().front().toStdString();

    QFile target(directory.filePath(QStringLiteral("target.txt")));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), precious);

    // A second attempt would now succeed and leave a file behind.
    c.clear(directory);
    tick(2);
    reports.settle();
    EXPECT_EQ(reports.notices.texts().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(recordPath()));
    EXPECT_FALSE(form().recording());
    EXPECT_FALSE(form().CheckBox1.hasCheckMark());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Form1RecordingObstacleTest,
    testing::Values(
        ObstacleCase{"Directory", [](const QDir& d) { ASSERT_TRUE(d.mkdir(QStringLiteral("tl.txt"))); },
                     [](const QDir& d) { d.rmdir(QStringLiteral("tl.txt")); }, "is not a regular file"},
        ObstacleCase{
            "Fifo",
            [](const QDir& d) {
                // Opening a FIFO for writing normally waits until somebody reads it, and nobody
                // does here.
                ASSERT_EQ(mkfifo(QFile::encodeName(d.filePath(QStringLiteral("tl.txt"))).constData(), 0600), 0);
            },
            [](const QDir& d) { QFile::remove(d.filePath(QStringLiteral("tl.txt"))); }, "is not a regular file"},
        ObstacleCase{"LinkToAFile",
                     [](const QDir& d) {
                         // A relative target is looked up from the link's own directory, so the
                         // link leads to the "target.txt" beside it.
                         ASSERT_TRUE(QFile::link(QStringLiteral("target.txt"), d.filePath(QStringLiteral("tl.txt"))));
                     },
                     [](const QDir& d) { QFile::remove(d.filePath(QStringLiteral("tl.txt"))); }, "is a symbolic link"},
        ObstacleCase{"HardLinkToAFile",
                     [](const QDir& d) {
                         // Gives the same file a second name. "tl.txt" is then a regular file and
                         // no symbolic link, so neither of those checks would catch it.
                         ASSERT_EQ(link(QFile::encodeName(d.filePath(QStringLiteral("target.txt"))).constData(),
                                        QFile::encodeName(d.filePath(QStringLiteral("tl.txt"))).constData()),
                                   0);
                     },
                     [](const QDir& d) { QFile::remove(d.filePath(QStringLiteral("tl.txt"))); }, "has other names"}),
    caseName::FromParam());

// The failure is told beside RECORD without a box: no activation follows, so a stopped
// simulation stays stopped and the spinners keep their positions.
TEST_F(Form1RecordingTest, FailureNoticeLeavesTheRunStateAndTheSpinnersAlone)
{
    ASSERT_TRUE(QDir(workDir()).mkdir(QStringLiteral("tl.txt")));
    // Kept from before the failure, because the failure text is added to this hint.
    const QString storedHint = form().CheckBox1.toolTip();
    form().RadioButton2.setCheckMark(true);
    // Moves the spinners to 11 and 9. An activation would put both back to 10, so these positions
    // show whether one took place.
    form().UpDown2.click(tk::UpDownButton::Up);
    form().UpDown3.click(tk::UpDownButton::Down);
    ASSERT_EQ(form().UpDown2.position(), 11);
    ASSERT_EQ(form().UpDown3.position(), 9);
    FailureReports reports;

    form().CheckBox1.setCheckMark(true);
    reports.settle();

    // A box would activate the window on closing, and that would choose START and reset the
    // spinners.
    EXPECT_TRUE(reports.boxes.texts().isEmpty()) << reports.boxes.texts().join(u'\n').toStdString();
    EXPECT_TRUE(form().RadioButton2.hasCheckMark());
    EXPECT_TRUE(state().Stopped);
    EXPECT_FALSE(form().Timer4.enabled());
    EXPECT_EQ(form().UpDown2.position(), 11);
    EXPECT_EQ(form().UpDown3.position(), 9);

    ASSERT_EQ(reports.notices.texts().size(), 1);
    const QString told = reports.notices.texts().front();
    EXPECT_TRUE(told.contains(recordPath())) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("is not a regular file"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Recording is off"))) << told.toStdString();
    const tk::Notice* notice = reports.notices.shown();
    ASSERT_NE(notice, nullptr);
    // The notice is a tool tip window and not a dialog.
    EXPECT_EQ(notice->windowType(), Qt::ToolTip);
    EXPECT_TRUE(form().CheckBox1.toolTip().startsWith(storedHint));
    // The hint keeps its own text at the front and carries the failure at the end, so it can still
    // be read once the notice is gone.
    EXPECT_TRUE(form().CheckBox1.toolTip().endsWith(told)) << form().CheckBox1.toolTip().toStdString();
}

struct WriteFailureCase {
    const char* name;
    qint64 room; // bytes of the row that still fit on the disk
};

class Form1RecordingWriteFailureTest : public Form1RecordingTest,
                                       public testing::WithParamInterface<WriteFailureCase> {};

TEST_P(Form1RecordingWriteFailureTest, FullDiskIsReportedOnceAndLeavesWholeRows)
{
    const WriteFailureCase& c = GetParam();
    form().CheckBox1.setCheckMark(true);
    tickWithRow();
    const QByteArray onDisk = recordBytes();
    // 27 bytes of header and two rows of 23 bytes each. The limits below are reckoned from this
    // size.
    ASSERT_EQ(onDisk.size(), 73);
    FailureReports reports;

    // The results are gathered in locals and checked after the limit is lifted, as a failure
    // message written to a file could run into the limit too. The flags start at their failing
    // values.
    bool markCleared = false;
    bool recordingAfterRow = true;
    QString clockAfterFailure;
    {
        // With 73 bytes on disk the limit is 73 or 83, while a further row would need 96. So
        // either nothing of the row fits or just its first ten bytes.
        FileSizeLimit limit(static_cast<rlim_t>(onDisk.size() + c.room));
        tickWithRow();
        recordingAfterRow = form().recording();
        markCleared = !form().CheckBox1.hasCheckMark();
        clockAfterFailure = form().Label15.caption();
        limit.restore();
    }

    EXPECT_FALSE(recordingAfterRow);
    EXPECT_TRUE(markCleared);
    EXPECT_FALSE(recordFileIsOpen());
    // The tick that could not write its row still finished and brought the clock label up to date.
    EXPECT_EQ(clockAfterFailure, QStringLiteral("0:30 h"));
    // In the case with room for ten bytes, that piece of a row must have been taken off again.
    EXPECT_EQ(recordBytes(), onDisk);
    reports.settle();
    ASSERT_EQ(reports.notices.texts().size(), 1);
    EXPECT_TRUE(reports.notices.texts().front().contains(recordPath()))
        << reports.notices.texts().front().toStdString();
    // Going over a file size limit gives EFBIG, and the notice must pass on the system's own words
    // for it.
    EXPECT_TRUE(reports.notices.texts().front().contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << reports.notices.texts().front().toStdString();

    const long double minute = state().SimMinute;
    tick();
    EXPECT_EQ(state().SimMinute, minute + 1);
    // A row would be due and there is room again, so a retry would succeed and make the file
    // longer than 73 bytes.
    tickWithRow();
    reports.settle();
    EXPECT_EQ(reports.notices.texts().size(), 1);
    EXPECT_FALSE(form().recording());
    EXPECT_FALSE(form().CheckBox1.hasCheckMark());
    EXPECT_EQ(recordBytes(), onDisk);
}

INSTANTIATE_TEST_SUITE_P(Cases, Form1RecordingWriteFailureTest,
                         testing::Values(WriteFailureCase{"NoRoomForARow", 0}, WriteFailureCase{"PartOfARowFits", 10}),
                         caseName::FromParam());

} // namespace
