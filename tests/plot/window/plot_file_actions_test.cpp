// SPDX-License-Identifier: GPL-3.0-or-later
// Files reaching the chart other than by File → Open: dropped, reloaded, from the recent list.
#include "plot/chart_window.h"
#include "plot/plot_chart.h"
#include "plot/watched_file.h"
#include "tests/support/case_name.h"
#include "tests/support/plot/plot_test_files.h"

#include "plot/plot_view.h"
#include <QAction>

#include <QChartView>
#include <QLineSeries>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <QtGui/qpa/qplatformdrag.h>
#include <QtGui/qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

namespace {

using caseName::PrintTo;

// Runs a ChartWindow inside the test process, gives it files and reads back what it shows: names,
// point counts, status and problem texts, menu entries. Tests write record files into a scratch
// directory, then pass them on through addFiles, a simulated drop or a triggered action. The
// recent list is kept in QSettings, which outlives a window, so the fixture removes it before and
// after each test.
QString qpath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

class PlotFileActionsTest : public testing::Test {
protected:
    // The window member is already constructed when this runs, so the key is removed under a
    // living window; tests read the menu only afterwards.
    void SetUp() override { QSettings().remove(QStringLiteral("recentFiles")); }
    void TearDown() override { QSettings().remove(QStringLiteral("recentFiles")); }

    int points(std::size_t file = 0) const
    {
        return static_cast<int>(m_window.chart().series(file, Quantity::Temperature)->count());
    }

    // A second call with the same name starts the file over: sun.txt goes from 3 rows to 1 in the
    // reload test.
    std::filesystem::path makeRun(const std::string& name, int rows = 2)
    {
        std::string text = recordHeader();
        for (int row = 0; row < rows; ++row)
            text += recordRow(row);
        writeFile(m_directory.file(name), text);
        return m_directory.file(name);
    }

    // The menu's entries as a user sees them, greyed ones marked.
    QStringList recentEntries() const { return recentEntriesOf(m_window); }
    static QStringList recentEntriesOf(const ChartWindow& window)
    {
        QMenu* menu = window.findChild<QMenu*>(QStringLiteral("recentMenu"));
        // The menu is never opened here, so the signal is sent by hand to bring the entries up to
        // date before they are read.
        emit menu->aboutToShow();
        QStringList entries;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator())
                entries.append(action->text() + (action->isEnabled() ? "" : " (greyed)"));
        }
        return entries;
    }

    // A drag from a file manager over the chart, as the window system hands it to the
    // program: entered and moved, then dropped. Whether each was taken.
    std::pair<bool, bool> dropOnWindow(const QList<QUrl>& urls)
    {
        // Must come first: windowHandle() is null until the native window has been created.
        m_window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        QMimeData data;
        data.setUrls(urls);
        const QWidget& chart = m_window.chartView();
        const QPoint over = chart.mapTo(&m_window, chart.rect().center());
        QWindow* window = m_window.windowHandle();
        // The drag has to precede the drop, because Qt chooses the receiving widget while the drag
        // moves and delivers the drop to it. Both calls return only after delivery, so the mime
        // data can live on the stack.
        const bool dragged
            = QWindowSystemInterface::handleDrag(window, &data, over, Qt::CopyAction, Qt::LeftButton, {}).isAccepted();
        const bool dropped
            = QWindowSystemInterface::handleDrop(window, &data, over, Qt::CopyAction, Qt::LeftButton, {}).isAccepted();
        return {dragged, dropped};
    }

    // Declared before the window, so it is destroyed after it and the files outlast the window
    // showing them.
    ScratchDirectory m_directory;
    ChartWindow m_window;
};

struct DropCase {
    const char* name;
    std::vector<const char*> urls; // "file:NAME" for a file of the test
    // Expected of the drag and of the drop alike.
    bool accepted;
    QStringList shown;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in testing::Test a second
// time beside the fixture's.
class DroppedFiles : public PlotFileActionsTest, public testing::WithParamInterface<DropCase> {};

TEST_P(DroppedFiles, LocalFilesAreAddedToTheChart)
{
    const DropCase& c = GetParam();
    // Shown beforehand, so that a refused drop can be seen to leave the chart as it was.
    m_window.addFiles({qpath(makeRun("tl.txt"))});
    makeRun("sun.txt");
    QList<QUrl> urls;
    for (const char* url : c.urls) {
        const QString text = QString::fromUtf8(url);
        // The scratch path is known only at run time: "file:sun.txt" loses its 5-character prefix
        // and becomes the URL of sun.txt in that directory.
        urls.append(text.startsWith("file:") ? QUrl::fromLocalFile(qpath(m_directory.file(text.mid(5).toStdString())))
                                             : QUrl(text));
    }
    EXPECT_EQ(dropOnWindow(urls), std::make_pair(c.accepted, c.accepted));
    QStringList shown;
    for (const WatchedFile* file : m_window.files())
        shown.append(file->displayName());
    EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Urls, DroppedFiles,
    testing::Values(
        DropCase{"local_file", {"file:sun.txt"}, true, {"tl.txt", "sun.txt"}},
        DropCase{"remote_left_out", {"https://example.org/run.txt", "file:sun.txt"}, true, {"tl.txt", "sun.txt"}},
        DropCase{"remote_only_refused", {"https://example.org/run.txt"}, false, {"tl.txt"}},
        DropCase{"no_urls_refused", {}, false, {"tl.txt"}}),
    caseName::FromParam());

TEST_F(PlotFileActionsTest, DroppedFileThatCannotBeReadIsListed)
{
    m_window.addFiles({qpath(makeRun("tl.txt"))});
    // The file was never written, so the drop names a path that does not exist; tl.txt must stay
    // the only file.
    dropOnWindow({QUrl::fromLocalFile(qpath(m_directory.file("none.txt")))});
    EXPECT_EQ(m_window.problemText(), qpath(m_directory.file("none.txt")) + ": No such file or directory");
    EXPECT_EQ(m_window.files().size(), 1u);
}

// F5 reads every file again: new rows of a file not followed, a file started over.
TEST_F(PlotFileActionsTest, ReloadReadsEveryFileAgain)
{
    const auto path = makeRun("tl.txt", 2);
    const auto other = makeRun("sun.txt", 3);
    m_window.addFiles({qpath(path), qpath(other)});
    // 2 rows and 2 appended ones give the 4 points expected after the reload.
    appendFile(path, recordRow(2) + recordRow(3));
    makeRun("sun.txt", 1);
    QAction* reload = m_window.action("reloadAction");
    ASSERT_NE(reload, nullptr);
    EXPECT_EQ(reload->shortcut(), QKeySequence(Qt::Key_F5));
    reload->trigger();
    ASSERT_EQ(m_window.files().size(), 2u);
    EXPECT_EQ(m_window.files()[0]->displayName(), "tl.txt");
    EXPECT_EQ(points(0), 4);
    EXPECT_EQ(points(1), 1);
    EXPECT_EQ(m_window.statusText(), "tl.txt: 4 rows · sun.txt: 1 row");
}

TEST_F(PlotFileActionsTest, ReloadOfAVanishedFileKeepsTheChart)
{
    const auto path = makeRun("tl.txt", 2);
    m_window.addFiles({qpath(path)});
    // Deleted after loading: the reload must report a problem yet keep the 2 points already drawn.
    std::filesystem::remove(path);
    m_window.action("reloadAction")->trigger();
    EXPECT_EQ(points(), 2);
    EXPECT_FALSE(m_window.problemText().isEmpty());
}

TEST_F(PlotFileActionsTest, RecentFilesNewestFirstAtMostEightMissingGreyed)
{
    // A start without files leaves the settings file alone.
    m_window.addFiles({});
    EXPECT_FALSE(QSettings().contains(QStringLiteral("recentFiles")));
    EXPECT_EQ(recentEntries(), QStringList{"&Clear List (greyed)"});
    std::vector<std::filesystem::path> runs;
    for (int i = 0; i < 10; ++i)
        runs.push_back(makeRun("run" + std::to_string(i) + ".txt"));
    for (const auto& run : runs)
        m_window.addFiles({qpath(run)}, true);
    // Shown again, a file moves to the top instead of being listed twice.
    m_window.addFiles({qpath(runs[5])}, true);
    // Deleted only once it is listed, so its entry stays in place and turns grey.
    std::filesystem::remove(runs[8]);
    const auto entry = [&](int number, int run) {
        return QStringLiteral("&%1 %2").arg(number).arg(qpath(runs[static_cast<std::size_t>(run)]));
    };
    // Adding 0 to 9 puts 9 on top; showing 5 again gives 5, 9, 8, 7, 6, 4, 3, 2, and the limit of
    // eight drops 1 and 0.
    const QStringList expected{entry(1, 5), entry(2, 9), entry(3, 8) + " (greyed)",
                               entry(4, 7), entry(5, 6), entry(6, 4),
                               entry(7, 3), entry(8, 2), "&Clear List"};
    EXPECT_EQ(recentEntries(), expected);
    // Kept for the next start.
    const ChartWindow next;
    // This window was given no files, so its entries come from the stored settings.
    EXPECT_EQ(recentEntriesOf(next), expected);
}

TEST_F(PlotFileActionsTest, RecentEntryOpensItsFileAndClearEmptiesTheList)
{
    const auto first = makeRun("first.txt", 3);
    const auto second = makeRun("second.txt", 1);
    m_window.addFiles({qpath(first)});
    // With true the new file replaces those shown, leaving first.txt only in the recent list.
    m_window.addFiles({qpath(second)}, true);
    ASSERT_EQ(m_window.files().size(), 1u);
    // Called for its effect, not its result: it refreshes the menu, where first.txt is now entry 2
    // behind second.txt.
    recentEntries();
    m_window.findChild<QAction*>(QStringLiteral("recentFile2Action"))->trigger();
    ASSERT_EQ(m_window.files().size(), 1u);
    EXPECT_EQ(m_window.files()[0]->displayName(), "first.txt");
    EXPECT_EQ(points(), 3);

    m_window.findChild<QAction*>(QStringLiteral("clearRecentAction"))->trigger();
    EXPECT_EQ(recentEntries(), QStringList{"&Clear List (greyed)"});
    // Holds whether the key is gone or stores an empty list, as a missing value also converts to
    // an empty one.
    EXPECT_TRUE(QSettings().value("recentFiles").toStringList().isEmpty());
}

} // namespace
