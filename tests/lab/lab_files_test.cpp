// SPDX-License-Identifier: GPL-3.0-or-later
// Record files and tables beside the run: the chart window's files, the run's own curves kept.
#include "lab/lab_window.h"
#include "lab/live_chart.h"
#include "lab/run_panel.h"
#include "plot/data_table.h"
#include "plot/plot_chart.h"
#include "plot/plot_view.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QValueAxis>

#include <gtest/gtest.h>

namespace {

class LabFiles : public testing::Test {
protected:
    QString write(const char* name, const QByteArray& rows)
    {
        const QString path = m_directory.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Zeit;Innentemp;Arbeit;CO2\r\n" + rows);
        return path;
    }

    void stepMinutes(int minutes)
    {
        for (int minute = 0; minute < minutes; ++minute)
            m_window.engine().stepOnce();
        m_window.liveChart().redraw();
    }

    QTemporaryDir m_directory;
    LabWindow m_window{'.'};
};

// Opening files in place of those shown takes neither the run nor the kept run off the chart.
TEST_F(LabFiles, OpeningOtherFilesKeepsTheRunAndTheKeptRun)
{
    stepMinutes(30);
    m_window.panel().keepRunButton()->click();
    const QString cold = write("cold.txt", "0.00;18.00;0.00;1.00;\r\n1.00;19.50;1.00;1.00;\r\n");
    const QString warm = write("warm.txt", "0.00;20.00;0.00;1.00;\r\n");
    EXPECT_TRUE(m_window.addFiles({cold, warm}).isEmpty());
    PlotChart& chart = m_window.chart();
    ASSERT_EQ(chart.fileCount(), 4u);
    EXPECT_EQ(chart.fileName(2), "cold.txt");

    EXPECT_TRUE(m_window.addFiles({warm}, true).isEmpty());
    ASSERT_EQ(chart.fileCount(), 3u);
    EXPECT_EQ(chart.fileName(0), "This run");
    EXPECT_EQ(chart.fileName(1), "Kept 1: 10 °C, U 1.0");
    EXPECT_EQ(chart.fileName(2), "warm.txt");
    EXPECT_EQ(chart.rows(1).size(), 31u);
    EXPECT_EQ(m_window.statusText(), "warm.txt: 1 row");

    // The next file's rows go to its own curves, not to the run's.
    stepMinutes(10);
    EXPECT_EQ(chart.rows(0).size(), 41u);
    EXPECT_EQ(chart.rows(2).size(), 1u);
    m_window.closeFiles();
    EXPECT_EQ(chart.fileCount(), 2u);
    EXPECT_EQ(m_window.chartView().accessibleName(), "Chart of 2 runs");
}

// A run kept while files are shown goes after them; opening other files keeps it, and a file
// added later draws its own rows.
TEST_F(LabFiles, ARunKeptAmongTheFilesOutlastsThem)
{
    const QString cold = write("cold.txt", "0.00;18.00;0.00;1.00;\r\n1.00;19.50;1.00;1.00;\r\n");
    EXPECT_TRUE(m_window.addFiles({cold}).isEmpty());
    stepMinutes(20);
    m_window.panel().keepRunButton()->click();
    const QString warm = write("warm.txt", "0.00;20.00;0.00;1.00;\r\n0.50;22.50;0.75;1.00;\r\n");
    EXPECT_TRUE(m_window.addFiles({warm}).isEmpty());
    PlotChart& chart = m_window.chart();
    ASSERT_EQ(chart.fileCount(), 4u);
    EXPECT_EQ(chart.fileName(3), "warm.txt");
    EXPECT_EQ(chart.curve(3, Quantity::Temperature).back().y, 22.5);

    EXPECT_TRUE(m_window.addFiles({warm}, true).isEmpty());
    ASSERT_EQ(chart.fileCount(), 3u);
    ASSERT_EQ(m_window.liveChart().keptFiles().size(), 1u);
    const std::size_t kept = m_window.liveChart().keptFiles().front();
    EXPECT_EQ(chart.fileName(kept), "Kept 1: 10 °C, U 1.0");
    EXPECT_EQ(chart.rows(kept).size(), 21u);
    EXPECT_EQ(chart.fileName(2), "warm.txt");
    EXPECT_EQ(chart.rows(2).size(), 2u);
}

// A kept run before the files goes: the files move up and still draw their own rows.
TEST_F(LabFiles, RemovingAKeptRunBeforeTheFilesKeepsTheirRows)
{
    stepMinutes(20);
    m_window.panel().keepRunButton()->click();
    const QString cold = write("cold.txt", "0.00;18.00;0.00;1.00;\r\n");
    EXPECT_TRUE(m_window.addFiles({cold}).isEmpty());
    PlotChart& chart = m_window.chart();
    ASSERT_EQ(chart.fileCount(), 3u);
    m_window.liveChart().removeKept(0);
    ASSERT_EQ(chart.fileCount(), 2u);
    EXPECT_EQ(chart.fileName(1), "cold.txt");

    QFile file(cold);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("1.00;19.50;1.00;1.00;\r\n");
    file.close();
    m_window.setFollowing(true); // reads what the file gained, into its own place
    EXPECT_EQ(chart.rows(1).size(), 2u);
    EXPECT_EQ(chart.curve(1, Quantity::Temperature).back().y, 19.5);
    EXPECT_EQ(chart.rows(0).size(), 21u);
    m_window.closeFiles();
    EXPECT_EQ(chart.fileCount(), 1u);
}

// The data table holds the run's rows as well as the files', each named.
TEST_F(LabFiles, TheDataTableHoldsTheRunAndTheFiles)
{
    stepMinutes(60);
    m_window.addFiles({write("cold.txt", "0.00;18.00;0.00;1.00;\r\n1.00;19.50;1.00;1.00;\r\n")});
    const DataTableModel table(m_window.chart());
    ASSERT_EQ(table.rowCount(), 61 + 2);
    EXPECT_EQ(table.headerData(0, Qt::Horizontal).toString(), "File");
    EXPECT_EQ(table.data(table.index(0, 0)).toString(), "This run");
    EXPECT_EQ(table.data(table.index(60, 1)).toString(), "1:00");
    EXPECT_EQ(table.data(table.index(61, 0)).toString(), "cold.txt");
    EXPECT_EQ(table.data(table.index(62, 2)).toString(), "19.50");
}

// A temperature range the user fixed stays while the run goes on; automatic again, the run
// fits the axis to itself once more.
TEST_F(LabFiles, AFixedTemperatureRangeOutlastsTheRunsOwn)
{
    PlotChart& chart = m_window.chart();
    chart.setNamedRange(QStringLiteral("temperature"), PlotChart::Range{15, 25});
    stepMinutes(30);
    EXPECT_DOUBLE_EQ(chart.axis(Quantity::Temperature)->min(), 15);
    EXPECT_DOUBLE_EQ(chart.axis(Quantity::Temperature)->max(), 25);
    chart.setNamedRange(QStringLiteral("temperature"), std::nullopt);
    stepMinutes(1);
    // The outside temperature of 10 °C is on the chart as a step line.
    EXPECT_LE(chart.axis(Quantity::Temperature)->min(), 9);
}

} // namespace
