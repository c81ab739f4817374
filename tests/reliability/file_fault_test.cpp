// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/case_name.h"
#include "tests/gui/form1_fixture.h"
#include "tests/reliability/record_rows.h"
#include "tests/support/modal_answerer.h"
#include "tests/support/notice_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

using caseName::PrintTo;

// Enough rows that stdio has written some of them out (its buffer holds a few KiB, a row
// is some 23 bytes) while the latest ones still wait in the buffer.
constexpr int rowsBeforeFault = 250;
constexpr int rowsAfterFault = 40;

class FileFaultTest : public Form1Test {
protected:
    QString recordPath() const { return QDir(workDir()).canonicalPath() + QStringLiteral("/tl.txt"); }

    QByteArray recordBytes() const
    {
        QFile file(recordPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::vector<int> recordDescriptors() const
    {
        const std::filesystem::path file = recordPath().toStdString();
        std::vector<int> descriptors;
        for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code error;
            if (std::filesystem::read_symlink(descriptor.path(), error) == file)
                descriptors.push_back(std::stoi(descriptor.path().filename().string()));
        }
        return descriptors;
    }

    // Running minutes up to the next row, `rows` times; stops early once recording is off.
    void runRows(int rows)
    {
        for (int row = 0; row < rows && state().Recording; ++row) {
            do
                form().Timer2Timer();
            while (state().SimMinute != 0 && state().SimMinute != 30);
        }
    }

    void runMinutes(int minutes)
    {
        for (int minute = 0; minute < minutes; ++minute)
            form().Timer2Timer();
    }

    long double clockMinutes() { return state().SimHour * 60 + state().SimMinute; }

    // The simulation goes on: a tick still advances the clock by one minute.
    void expectTheClockRuns()
    {
        const long double before = clockMinutes();
        form().Timer2Timer();
        EXPECT_EQ(clockMinutes(), before + 1);
    }

    // Failures are told by a notice; no box may open.
    struct FailureReports {
        void settle(qsizetype count) { notices.settle(count); }
        const QStringList& texts() const { return notices.texts(); }

        NoticeLog notices;
        ModalAnswerer boxes{ModalAnswerer::clicking(QMessageBox::Ok)};
    };

    void expectOneReport(const FailureReports& reports, int error)
    {
        EXPECT_TRUE(reports.boxes.texts().isEmpty()) << reports.boxes.texts().join(u'\n').toStdString();
        ASSERT_EQ(reports.texts().size(), 1) << reports.texts().join(u'\n').toStdString();
        const QString& text = reports.texts().front();
        EXPECT_TRUE(text.contains(recordPath())) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLocal8Bit(std::strerror(error)))) << text.toStdString();
    }
};

// What "tl.txt" leads to once recording is off again.
enum class NameAfter { Nothing, EveryRow, LinkToDevFull };

// Faults done to the file by someone else while the program holds it open for appending.
struct PathFault {
    const char* name;
    void (*apply)(const QString& path);
    NameAfter nameAfter;
    int (*reopenError)(); // what switching recording on again then meets; 0 for nothing
};

// Root writes to a read-only file all the same.
int readOnlyReopenError()
{
    return geteuid() == 0 ? 0 : EACCES;
}

const PathFault pathFaults[]{
    {"Deleted", [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }, NameAfter::Nothing, [] { return 0; }},
    {"ReadOnly",
     [](const QString& path) {
         ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0444), 0);
         struct stat status {};
         ASSERT_EQ(stat(QFile::encodeName(path).constData(), &status), 0);
         ASSERT_EQ(status.st_mode & 0777, 0444U);
     },
     NameAfter::EveryRow, readOnlyReopenError},
    {"SymlinkToDevFull",
     [](const QString& path) {
         ASSERT_TRUE(QFile::remove(path));
         ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), path));
     },
     NameAfter::LinkToDevFull, [] { return ENOSPC; }},
};

class FileFaultPathTest : public FileFaultTest, public testing::WithParamInterface<PathFault> {};

// On Linux the open handle outlives any change to the name: the rows keep going to the file
// the program opened, and nothing is reported. What the fault does shows when the name is
// opened again, by switching recording off and on.
TEST_P(FileFaultPathTest, OpenFileOutlivesTheFaultAndTheNextSwitchOnMeetsIt)
{
    const PathFault& fault = GetParam();
    FailureReports reports;
    form().CheckBox1.setCheckMark(true);
    runRows(rowsBeforeFault);
    ASSERT_NO_FATAL_FAILURE(fault.apply(recordPath()));

    runRows(rowsAfterFault);
    EXPECT_TRUE(state().Recording);
    EXPECT_TRUE(form().CheckBox1.hasCheckMark());
    form().CheckBox1.setCheckMark(false);
    reports.settle(0);
    EXPECT_TRUE(reports.texts().isEmpty()) << reports.texts().join(u'\n').toStdString();

    const QFileInfo name(recordPath());
    EXPECT_EQ(name.exists(), fault.nameAfter != NameAfter::Nothing);
    EXPECT_EQ(name.isSymLink(), fault.nameAfter == NameAfter::LinkToDevFull);
    if (fault.nameAfter == NameAfter::EveryRow) {
        const RecordRows rows = readRecordRows(recordBytes());
        EXPECT_EQ(rows.error, "");
        EXPECT_EQ(rows.times.size(), 1U + rowsBeforeFault + rowsAfterFault);
    }

    const int reopenError = fault.reopenError();
    form().CheckBox1.setCheckMark(true);
    EXPECT_EQ(state().Recording, reopenError == 0);
    EXPECT_EQ(form().CheckBox1.hasCheckMark(), reopenError == 0);
    reports.settle(reopenError == 0 ? 0 : 1);
    if (reopenError == 0)
        EXPECT_TRUE(reports.texts().isEmpty()) << reports.texts().join(u'\n').toStdString();
    else
        expectOneReport(reports, reopenError);
    expectTheClockRuns();
    runMinutes(60);
    reports.settle(reports.texts().size());
    EXPECT_EQ(reports.texts().size(), reopenError == 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileFaultPathTest, testing::ValuesIn(pathFaults), caseName::FromParam());

// The disk fills under the open file: its descriptor is turned onto /dev/full between rows,
// so the next write-out of the buffer fails with ENOSPC.
TEST_F(FileFaultTest, FullDiskEndsRecordingOnceAndKeepsTheRowsOnDisk)
{
    FailureReports reports;
    form().CheckBox1.setCheckMark(true);
    runRows(rowsBeforeFault);
    // stdio writes out whole blocks, so the file may end inside a row.
    const QByteArray onDisk = recordBytes();
    const RecordRows rowsOnDisk = readRecordRows(onDisk.left(onDisk.lastIndexOf("\r\n") + 2));
    ASSERT_EQ(rowsOnDisk.error, "");
    ASSERT_GT(rowsOnDisk.times.size(), 1U);

    const std::vector<int> descriptors = recordDescriptors();
    ASSERT_EQ(descriptors.size(), 1U);
    const int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    ASSERT_EQ(dup2(full, descriptors.front()), descriptors.front());
    close(full);

    runRows(rowsBeforeFault);
    EXPECT_FALSE(state().Recording);
    EXPECT_FALSE(form().CheckBox1.hasCheckMark());
    reports.settle(1);
    expectOneReport(reports, ENOSPC);

    expectTheClockRuns();
    runMinutes(60);
    reports.settle(1);
    EXPECT_EQ(reports.texts().size(), 1);
    EXPECT_FALSE(form().CheckBox1.hasCheckMark());
    EXPECT_EQ(recordBytes(), onDisk);
}

} // namespace
