// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1_fixture.h"

#include "model/number_format.h"
#include "tests/case_name.h"
#include "tests/support/modal_answerer.h"
#include "tests/support/notice_log.h"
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

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

namespace {

using caseName::PrintTo;

// Tests recording a simulation to tl.txt: switching it on and off at the check box, the rows
// written as the simulated clock runs, and failures to create or write the file. The tests call
// the window's timer handler directly, so simulated minutes pass without waiting. They compare
// views of recording that must agree: the flag in the state, the mark of the box and the
// descriptor this process holds. Contents are read through a separate handle, which shows what has
// reached the file but not rows still buffered. Failure tests set up FailureReports before the
// failing step, so that its notice is caught.
const QByteArray Header = "Zeit;Innentemp;Arbeit;CO2\r\n";

// The notices the window shows while it lives, and any box it opens, answered with OK.
class FailureReports {
public:
    // Runs the event loop until the first notice has been shown, then a little longer, so
    // that a second one that should not come would be shown too.
    void settle() { notices.settle(1); }

    NoticeLog notices;
    // A modal box would hold the test in its own event loop until someone answered it. The texts
    // collected here also let a test check that no box opened.
    ModalAnswerer boxes{ModalAnswerer::clicking(QMessageBox::Ok)};
};

// Lets the files of this process grow no further than they are, so that the next write-out
// fails with EFBIG; SIGXFSZ is ignored meanwhile. Restore before printing anything.
class FileSizeLimit {
public:
    // The limit counts for each file the process writes, not just the record. With 50 bytes, a
    // file already 50 bytes long cannot take one more.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // Ignored before the limit drops, because the default action of SIGXFSZ ends the process.
        // With the signal ignored, the write returns an error instead.
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // Only the soft limit is lowered. The hard limit stays as it was, so restore() can raise
        // the soft one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { restore(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Tests call this early, since their output may itself go to a file under the limit. The
    // destructor calls it again for a scope left sooner, and m_restored makes the second call do
    // nothing. The limit goes back before the signal handler, so the low limit is never in force
    // together with the default action.
    void restore()
    {
        if (m_restored)
            return;
        m_restored = true;
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = SIG_DFL;
    bool m_restored = false;
};

class Form1RecordingTest : public Form1Test {
protected:
    // Each call of the timer handler advances the simulation by one minute if it is running, so
    // tick(30) is half an hour.
    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            form().Timer2Timer();
    }

    // A tick due to write a row: the clock reaches minute 30.
    void tickWithRow()
    {
        // Only the minute is set, not the hour. Repeated calls therefore write rows with the same
        // time, 0.50, instead of moving on through the day.
        state().SimMinute = 29;
        tick();
    }

    // The canonical path has its symbolic links resolved, as have the link targets in
    // /proc/self/fd. Without that, recordFileIsOpen() could miss the file when the temporary
    // directory is reached through a link.
    QString recordPath() const { return QDir(workDir()).canonicalPath() + QStringLiteral("/tl.txt"); }

    // A missing file and an empty one both give an empty array, so a test that must tell them
    // apart also asks QFileInfo::exists().
    QByteArray recordBytes() const
    {
        QFile file(recordPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QList<QByteArray> recordLines() const
    {
        // The text after the last line feed becomes the last element: empty for a complete file,
        // or the piece of an unfinished row. Dropping it leaves the finished lines, from which the
        // carriage return is then cut. An empty file gives an empty list.
        QList<QByteArray> lines = recordBytes().split('\n');
        lines.removeLast();
        for (QByteArray& line : lines)
            line.chop(1);
        return lines;
    }

    QList<QByteArray> timeFields() const
    {
        QList<QByteArray> times;
        // Skips the header and keeps what stands before the first semicolon, so
        // "0.50;20.00;0.00;0.00;" gives "0.50".
        for (const QByteArray& line : recordLines().mid(1))
            times << line.left(line.indexOf(';'));
        return times;
    }

    // Whether this process holds a descriptor of the record file.
    bool recordFileIsOpen() const
    {
        const std::filesystem::path file = recordPath().toStdString();
        for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd")) {
            // A descriptor can vanish between listing and reading, such as one the listing itself
            // uses. With an error code the call then returns an empty path, which matches nothing,
            // instead of throwing.
            std::error_code error;
            if (std::filesystem::read_symlink(descriptor.path(), error) == file)
                return true;
        }
        return false;
    }

    void clickRecord()
    {
        const QRect box = form().CheckBox1.geometry();
        // Aims 8 pixels in from the left edge at half height, near the mark, and not at the middle
        // of the widget.
        clickAt(QPoint(box.left() + 8, box.center().y()));
    }
};

// Builds the row expected for a state: four values with two decimals, each followed by a
// semicolon, the last one too. The line end is left to the caller. It must be called right after
// the tick that wrote the row, before the state moves on.
std::string rowOf(const RoomState& s, char separator)
{
    std::string row;
    for (const long double value : {s.ElapsedHours, s.RoomTemp, s.EnergyKWh, s.Co2PerDay})
        row += formatFixed(value, 2, separator) + ';';
    return row;
}

struct SwitchOnCase {
    const char* name;
    // The decimal separator; the fields are parted by semicolons in either case.
    char separator;
    bool byClick;
    const char* row;
};

class Form1RecordingSwitchOnTest : public Form1RecordingTest, public testing::WithParamInterface<SwitchOnCase> {};

TEST_P(Form1RecordingSwitchOnTest, CheckingTheBoxWritesHeaderAndFirstRow)
{
    const SwitchOnCase& c = GetParam();
    // The fixture's window is used as it is for the point; another separator needs a window made
    // anew.
    if (c.separator != '.')
        recreate(c.separator);
    if (c.byClick)
        clickRecord();
    else
        form().CheckBox1.setCheckMark(true);

    EXPECT_TRUE(state().Recording);
    EXPECT_TRUE(form().CheckBox1.hasCheckMark());
    EXPECT_TRUE(recordFileIsOpen());
    // Read while recording is still on, so the header and first row must reach the file at once
    // and not wait for it to be closed.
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
    // Taken at minute 30, before the next ticks change the temperature and energy that the row
    // recorded.
    const std::string halfHour = rowOf(state(), '.');
    tick(30);
    const std::string fullHour = rowOf(state(), '.');
    // Closing the file writes out the buffered rows, so this has to come before the lines are
    // read.
    form().CheckBox1.setCheckMark(false);

    EXPECT_FALSE(recordFileIsOpen());
    EXPECT_EQ(recordLines(),
              (QList<QByteArray>{Header.chopped(2), "0.00;20.00;0.00;0.00;", QByteArray::fromStdString(halfHour),
                                 QByteArray::fromStdString(fullHour)}));
    EXPECT_EQ(timeFields(), (QList<QByteArray>{"0.00", "0.50", "1.00"}));
}

TEST_F(Form1RecordingTest, ResetKeepsTheFileOpenAndRestartsTheTime)
{
    form().CheckBox1.setCheckMark(true);
    tick(45);
    // Resets the simulation at 0:45. Thirty more ticks reach 0:30 of the new time, hence a second
    // 0.50 row; had the clock run on, the row would read 1.00. The reset adds no row of its own.
    form().RadioButton3.setCheckMark(true);
    EXPECT_TRUE(state().Recording);
    EXPECT_TRUE(form().CheckBox1.hasCheckMark());
    EXPECT_TRUE(recordFileIsOpen());

    tick(30);
    form().CheckBox1.setCheckMark(false);
    EXPECT_EQ(timeFields(), (QList<QByteArray>{"0.00", "0.50", "0.50"}));
}

TEST_F(Form1RecordingTest, SwitchingOffAndOnStartsTheFileAnew)
{
    form().CheckBox1.setCheckMark(true);
    tick(30);
    form().CheckBox1.setCheckMark(false);
    ASSERT_EQ(timeFields(), (QList<QByteArray>{"0.00", "0.50"}));

    form().CheckBox1.setCheckMark(true);
    EXPECT_TRUE(state().Recording);
    // The old rows are gone, and the first row carries the present time of 0:30 instead of zero.
    EXPECT_EQ(recordBytes(), Header + QByteArray::fromStdString(rowOf(state(), '.')) + "\r\n");
    EXPECT_EQ(timeFields(), (QList<QByteArray>{"0.50"}));
}

TEST_F(Form1RecordingTest, ClosingTheWindowKeepsEveryRow)
{
    form().CheckBox1.setCheckMark(true);
    tickWithRow();
    tickWithRow();
    ASSERT_TRUE(state().Recording);

    // Replacing the window destroys the old one while it is recording. The rows still buffered
    // must be written out then, and the new window must leave the file alone.
    recreate('.');
    EXPECT_EQ(timeFields(), (QList<QByteArray>{"0.00", "0.50", "0.50"}));
}

struct MarkCase {
    const char* name;
    bool recording;
    bool stopped;
};

// Sets the mark of the box against the true state of recording, with the simulation running or
// stopped, and expects the next tick to correct the mark without opening, closing or writing the
// file.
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
        // With its signals blocked the box changes its mark but tells nobody, so recording itself
        // stays as it was. The block ends before the tick.
        const QSignalBlocker unnoticed(form().CheckBox1);
        form().CheckBox1.setCheckMark(!c.recording);
    }

    tick();
    EXPECT_EQ(form().CheckBox1.hasCheckMark(), c.recording);
    EXPECT_EQ(state().Recording, c.recording);
    EXPECT_EQ(recordFileIsOpen(), c.recording);
    EXPECT_EQ(QFileInfo::exists(recordPath()), c.recording);
    // The tick leads to minute 1 or happens while stopped, so no row is due and the contents must
    // be the same.
    EXPECT_EQ(recordBytes(), file);
}

INSTANTIATE_TEST_SUITE_P(Cases, Form1RecordingMarkTest,
                         testing::Values(MarkCase{"RecordingRunning", true, false},
                                         MarkCase{"RecordingStopped", true, true},
                                         MarkCase{"NotRecordingRunning", false, false},
                                         MarkCase{"NotRecordingStopped", false, true}),
                         caseName::FromParam());

TEST_F(Form1RecordingTest, UncreatableFileIsReportedOnceAndNotRetried)
{
    // A directory of the same name makes opening the file for writing fail with EISDIR, whatever
    // rights the user running the test has.
    ASSERT_TRUE(QDir(workDir()).mkdir(QStringLiteral("tl.txt")));
    FailureReports reports;

    form().CheckBox1.setCheckMark(true);
    EXPECT_FALSE(state().Recording);
    EXPECT_FALSE(form().CheckBox1.hasCheckMark());
    reports.settle();
    ASSERT_EQ(reports.notices.texts().size(), 1);
    EXPECT_TRUE(reports.notices.texts().front().contains(recordPath()))
        << reports.notices.texts().front().toStdString();
    EXPECT_TRUE(reports.notices.texts().front().contains(QString::fromLocal8Bit(std::strerror(EISDIR))))
        << reports.notices.texts().front().toStdString();

    // A second attempt would now succeed and leave a file behind.
    ASSERT_TRUE(QDir(workDir()).rmdir(QStringLiteral("tl.txt")));
    tick(2);
    reports.settle();
    EXPECT_EQ(reports.notices.texts().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(recordPath()));
    EXPECT_FALSE(state().Recording);
    EXPECT_FALSE(form().CheckBox1.hasCheckMark());
}

// The failure is told beside RECORD without a box: no activation follows, so a stopped
// simulation stays stopped and the spinners keep their positions.
TEST_F(Form1RecordingTest, FailureNoticeLeavesTheRunStateAndTheSpinnersAlone)
{
    ASSERT_TRUE(QDir(workDir()).mkdir(QStringLiteral("tl.txt")));
    const QString storedHint = form().CheckBox1.toolTip();
    form().RadioButton2.setCheckMark(true);
    form().UpDown2.click(tk::UpDownButton::Up);
    form().UpDown3.click(tk::UpDownButton::Down);
    // Positions away from the middle show whether an activation has put the spinners back.
    ASSERT_EQ(form().UpDown2.position(), 11);
    ASSERT_EQ(form().UpDown3.position(), 9);
    FailureReports reports;

    form().CheckBox1.setCheckMark(true);
    reports.settle();

    EXPECT_TRUE(reports.boxes.texts().isEmpty()) << reports.boxes.texts().join(u'\n').toStdString();
    EXPECT_TRUE(form().RadioButton2.hasCheckMark());
    EXPECT_TRUE(state().Stopped);
    EXPECT_FALSE(form().Timer4.enabled());
    EXPECT_EQ(form().UpDown2.position(), 11);
    EXPECT_EQ(form().UpDown3.position(), 9);

    ASSERT_EQ(reports.notices.texts().size(), 1);
    const QString told = reports.notices.texts().front();
    EXPECT_TRUE(told.contains(recordPath())) << told.toStdString();
    EXPECT_TRUE(told.contains(QString::fromLocal8Bit(std::strerror(EISDIR)))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Recording is off"))) << told.toStdString();
    const tk::Notice* notice = reports.notices.shown();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->windowType(), Qt::ToolTip);
    EXPECT_TRUE(form().CheckBox1.toolTip().startsWith(storedHint));
    // The hint is extended, not replaced: the stored text comes first and the notice last.
    EXPECT_TRUE(form().CheckBox1.toolTip().endsWith(told)) << form().CheckBox1.toolTip().toStdString();
}

struct WriteFailureCase {
    const char* name;
    bool bySwitchingOff; // else by rows that overflow the file's buffer
};

class Form1RecordingWriteFailureTest : public Form1RecordingTest,
                                       public testing::WithParamInterface<WriteFailureCase> {};

TEST_P(Form1RecordingWriteFailureTest, FailedWriteIsReportedOnceAndEndsRecording)
{
    const WriteFailureCase& c = GetParam();
    form().CheckBox1.setCheckMark(true);
    tickWithRow();
    const QByteArray onDisk = recordBytes();
    // The header takes 27 bytes and the first row 23, together 50. The row from the tick above is
    // therefore still in the buffer, waiting to fail.
    ASSERT_EQ(onDisk.size(), 50);
    FailureReports reports;

    // Counts the row already written by the tick before the limit.
    int rows = 1;
    bool markCleared = false;
    QString clockAfterFailure;
    {
        FileSizeLimit limit(static_cast<rlim_t>(onDisk.size()));
        if (c.bySwitchingOff) {
            form().CheckBox1.setCheckMark(false);
        } else {
            // A row is some 23 bytes; stdio's buffer holds a few KiB.
            while (state().Recording && rows < 5000) {
                tickWithRow();
                ++rows;
            }
        }
        // Noted at once, because a later tick would bring the mark into step anyway. The checks
        // wait until the limit is lifted, as a failing one prints.
        markCleared = !form().CheckBox1.hasCheckMark();
        clockAfterFailure = form().Label15.caption();
        limit.restore();
    }

    EXPECT_FALSE(state().Recording) << rows << " rows written";
    EXPECT_TRUE(markCleared);
    EXPECT_FALSE(recordFileIsOpen());
    // The tick whose row failed still finishes its work and shows the new time.
    EXPECT_EQ(clockAfterFailure, QStringLiteral("0:30 h"));
    reports.settle();
    ASSERT_EQ(reports.notices.texts().size(), 1);
    EXPECT_TRUE(reports.notices.texts().front().contains(recordPath()))
        << reports.notices.texts().front().toStdString();
    EXPECT_TRUE(reports.notices.texts().front().contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << reports.notices.texts().front().toStdString();

    const long double minute = state().SimMinute;
    tick();
    EXPECT_EQ(state().SimMinute, minute + 1);
    tickWithRow();
    reports.settle();
    EXPECT_EQ(reports.notices.texts().size(), 1);
    EXPECT_FALSE(state().Recording);
    EXPECT_FALSE(form().CheckBox1.hasCheckMark());
    // The rows that failed are not written later, though the limit is gone: the file keeps its 50
    // bytes.
    EXPECT_EQ(recordBytes(), onDisk);
}

INSTANTIATE_TEST_SUITE_P(Cases, Form1RecordingWriteFailureTest,
                         testing::Values(WriteFailureCase{"RowsOverflowingTheBuffer", false},
                                         WriteFailureCase{"SwitchingOff", true}),
                         caseName::FromParam());

} // namespace
