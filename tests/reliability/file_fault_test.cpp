// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/case_name.h"
#include "tests/support/files/file_size_limit.h"
#include "tests/support/gui/modal_answerer.h"
#include "tests/support/gui/notice_log.h"
#include "tests/support/reliability/record_rows.h"
#include "tests/support/window/form1_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

namespace {

using caseName::PrintTo;

constexpr int rowsBeforeFault = 250;
constexpr int rowsAfterFault = 40;

class FileFaultTest : public Form1Test {
protected:
    // Running minutes up to the next row, `rows` times; stops early once recording is off.
    void runRows(int rows)
    {
        for (int row = 0; row < rows && form().recording(); ++row) {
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

    void expectOneReport(const FailureReports& reports, const QString& reason)
    {
        EXPECT_TRUE(reports.boxes.texts().isEmpty()) << reports.boxes.texts().join(u'\n').toStdString();
        ASSERT_EQ(reports.texts().size(), 1) << reports.texts().join(u'\n').toStdString();
        const QString& text = reports.texts().front();
        EXPECT_TRUE(text.contains(recordPath())) << text.toStdString();
        EXPECT_TRUE(text.contains(reason)) << text.toStdString();
    }
};

// Faults done to the file by someone else while the program holds it open for appending.
struct PathFault {
    const char* name;
    void (*apply)(const QString& path);
    // What the next row meets; empty when the rows go on as before.
    const char* reason;
    // What switching recording on again then meets; empty when it succeeds.
    QString (*reopenReason)();
};

// Root writes to a read-only file all the same.
QString readOnlyReopenReason()
{
    return geteuid() == 0 ? QString() : QString::fromLocal8Bit(std::strerror(EACCES));
}

QString none()
{
    return {};
}

constexpr const char* gone = "was deleted or replaced";

const PathFault pathFaults[]{
    {"Deleted", [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }, gone, none},
    {"ReplacedByRename",
     [](const QString& path) {
         const QString other = QFileInfo(path).dir().filePath(QStringLiteral("other.txt"));
         QFile file(other);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.close();
         ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
     },
     gone, none},
    {"ReadOnly",
     [](const QString& path) {
         ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0444), 0);
         struct stat status {};
         ASSERT_EQ(stat(QFile::encodeName(path).constData(), &status), 0);
         ASSERT_EQ(status.st_mode & 0777, 0444U);
     },
     "", readOnlyReopenReason},
    {"SymlinkToDevFull",
     [](const QString& path) {
         ASSERT_TRUE(QFile::remove(path));
         ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), path));
     },
     gone, [] { return QStringLiteral("is a symbolic link"); }},
    // `: > tl.txt`: a row at the old end would leave a hole of NUL bytes before it.
    {"EmptiedInPlace", [](const QString& path) { ASSERT_EQ(truncate(QFile::encodeName(path).constData(), 0), 0); },
     "was emptied by another program", none},
    // The rows may go on, but a file with another name is not emptied again.
    {"HardLinkMade",
     [](const QString& path) {
         const QString other = QFileInfo(path).dir().filePath(QStringLiteral("other.txt"));
         ASSERT_EQ(link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
     },
     "", [] { return QStringLiteral("has other names"); }},
};

class FileFaultPathTest : public FileFaultTest, public testing::WithParamInterface<PathFault> {};

// The open handle outlives any change to the name, so the rows would go on into a file
// nobody can find: the next row notices, says so once and ends recording. A fault that
// leaves the name leading to the file changes nothing. Switching on again then meets
// whatever the name leads to.
TEST_P(FileFaultPathTest, NextRowNoticesAChangedNameOnce)
{
    const PathFault& fault = GetParam();
    FailureReports reports;
    form().CheckBox1.setCheckMark(true);
    runRows(rowsBeforeFault);
    ASSERT_NO_FATAL_FAILURE(fault.apply(recordPath()));

    runRows(rowsAfterFault);
    const bool noticed = *fault.reason != '\0';
    EXPECT_EQ(form().recording(), !noticed);
    EXPECT_EQ(form().CheckBox1.hasCheckMark(), !noticed);
    if (noticed) {
        reports.settle(1);
        expectOneReport(reports, QString::fromUtf8(fault.reason));
    } else {
        form().CheckBox1.setCheckMark(false);
        reports.settle(0);
        EXPECT_TRUE(reports.texts().isEmpty()) << reports.texts().join(u'\n').toStdString();
        const RecordRows rows = readRecordRows(recordBytes());
        EXPECT_EQ(rows.error, "");
        EXPECT_EQ(rows.times.size(), 1U + rowsBeforeFault + rowsAfterFault);
    }
    expectTheClockRuns();

    const qsizetype reportsBefore = reports.texts().size();
    const QString reopenReason = fault.reopenReason();
    const qsizetype reportsAfter = reportsBefore + (reopenReason.isEmpty() ? 0 : 1);
    form().CheckBox1.setCheckMark(true);
    EXPECT_EQ(form().recording(), reopenReason.isEmpty());
    EXPECT_EQ(form().CheckBox1.hasCheckMark(), reopenReason.isEmpty());
    reports.settle(reportsAfter);
    ASSERT_EQ(reports.texts().size(), reportsAfter) << reports.texts().join(u'\n').toStdString();
    if (!reopenReason.isEmpty()) {
        EXPECT_TRUE(reports.texts().back().contains(reopenReason)) << reports.texts().back().toStdString();
    }
    expectTheClockRuns();
    runMinutes(60);
    reports.settle(reportsAfter);
    EXPECT_EQ(reports.texts().size(), reportsAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileFaultPathTest, testing::ValuesIn(pathFaults), caseName::FromParam());

// The disk fills under the open file with part of the next row still fitting: the file
// keeps every whole row written before, and nothing of the torn one.
TEST_F(FileFaultTest, FullDiskEndsRecordingOnceAndKeepsTheWholeRows)
{
    FailureReports reports;
    form().CheckBox1.setCheckMark(true);
    runRows(rowsBeforeFault);
    const QByteArray onDisk = recordBytes();
    const RecordRows rowsOnDisk = readRecordRows(onDisk);
    ASSERT_EQ(rowsOnDisk.error, "");
    ASSERT_EQ(rowsOnDisk.times.size(), 1U + rowsBeforeFault);

    {
        FileSizeLimit limit(static_cast<rlim_t>(onDisk.size()) + 7);
        runRows(rowsAfterFault);
    }
    EXPECT_FALSE(form().recording());
    EXPECT_FALSE(form().CheckBox1.hasCheckMark());
    reports.settle(1);
    expectOneReport(reports, QString::fromLocal8Bit(std::strerror(EFBIG)));

    expectTheClockRuns();
    runMinutes(60);
    reports.settle(1);
    EXPECT_EQ(reports.texts().size(), 1);
    EXPECT_FALSE(form().CheckBox1.hasCheckMark());
    EXPECT_EQ(recordBytes(), onDisk);
}

} // namespace
