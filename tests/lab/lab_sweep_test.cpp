// SPDX-License-Identifier: GPL-3.0-or-later
// Worksheet 7's heating season in the lab: the Compare U-values dialog against the
// simulator's sweep of the same scenario, cell by cell, and the paybacks of the teacher's
// answers.
#include "lab/lab_window.h"
#include "lab/sweep_dialog.h"
#include "tests/lab/modal_answers.h"
#include "tests/lab/simulator_runs.h"
#include "tests/support/case_name.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using caseName::PrintTo;

const QString Worksheet7 = QStringLiteral(CALIDO_SCENARIOS "/worksheet-7-u-1.0.txt");

struct SweepCase {
    const char* name;
    char separator;
    // The teacher sheet's insulation costs and the paybacks it answers, by U-value.
    std::vector<std::pair<double, const char*>> costs;
    std::vector<const char*> paybacks;
};

class LabSweep : public testing::TestWithParam<SweepCase> {};

// The table the dialog shows as it opens from the menu, cell by cell.
std::vector<QStringList> shownTable(LabWindow& window, int& columns)
{
    std::vector<QStringList> rows;
    whenModal([&rows, &columns](QWidget* modal) {
        auto* dialog = qobject_cast<SweepDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << "a " << modal->metaObject()->className() << " instead of the sweep";
        const QTableWidget* table = dialog->table();
        columns = table->columnCount();
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < columns; ++column)
                cells.append(table->item(row, column)->text());
            rows.push_back(cells);
        }
        dialog->reject();
    });
    window.findChild<QAction*>(QStringLiteral("compareAction"))->trigger();
    return rows;
}

// The sheet's values are the dialog's defaults: U 0.2 to 1.0 in steps of 0.2 at 0.12 per kWh.
TEST_P(LabSweep, ShowsTheSimulatorsSweepCellByCell)
{
    LabWindow window(GetParam().separator);
    ASSERT_EQ(window.openScenario(Worksheet7), QString());
    const QList<QByteArray> lines
        = simulatorOutput({QStringLiteral("--scenario"), Worksheet7, QStringLiteral("--sweep"),
                           QStringLiteral("u-value=0.2:1.0:0.2"), QStringLiteral("--price"), QStringLiteral("0.12"),
                           QStringLiteral("--decimal-separator"), QString(QLatin1Char(GetParam().separator))})
              .trimmed()
              .split('\n');
    ASSERT_EQ(lines.size(), 6);
    int columns = 0;
    const std::vector<QStringList> shown = shownTable(window, columns);
    ASSERT_EQ(shown.size(), 5u);
    const qsizetype simulated = lines[0].split(';').size();
    // The season's saving, the insulation's cost and its payback follow the simulator's columns.
    EXPECT_EQ(columns, simulated + 3);
    for (std::size_t row = 0; row < shown.size(); ++row) {
        const QList<QByteArray> cells = lines[static_cast<qsizetype>(row) + 1].trimmed().split(';');
        for (qsizetype column = 0; column < simulated; ++column)
            EXPECT_EQ(shown[row].value(column).toStdString(), cells.value(column).toStdString())
                << "row " << row << ", column " << column;
    }
}

TEST_P(LabSweep, PaysBackAsTheTeacherSheetAnswers)
{
    LabWindow window(GetParam().separator);
    ASSERT_EQ(window.openScenario(Worksheet7), QString());
    SweepDialog dialog(runOf(window.engine().scenario()), GetParam().separator, &window);
    QTableWidget* table = dialog.table();
    const int costColumn = table->columnCount() - 2;
    ASSERT_EQ(table->rowCount(), 5);
    // The old envelope saves nothing against itself: no payback however much it costs.
    table->item(4, costColumn)->setText(QStringLiteral("1000"));
    EXPECT_EQ(table->item(4, costColumn + 1)->text(), QString());
    for (std::size_t i = 0; i < GetParam().costs.size(); ++i) {
        const auto [uValue, cost] = GetParam().costs[i];
        const int row = static_cast<int>(std::lround(uValue / 0.2)) - 1;
        table->item(row, costColumn)->setText(QString::fromUtf8(cost));
        EXPECT_EQ(table->item(row, costColumn + 1)->text().toStdString(), GetParam().paybacks[i]) << uValue;
    }
    const QStringList lines = dialog.text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[3].split(QLatin1Char('\t')).value(costColumn + 1).toStdString(), GetParam().paybacks[1]);
    // Another season and price give another table.
    dialog.days()->setValue(100);
    dialog.compute();
    table->item(1, costColumn)->setText(QStringLiteral("7000"));
    EXPECT_EQ(table->item(1, costColumn + 1)->text().toStdString(), GetParam().separator == ',' ? "27,2" : "27.2");
}

INSTANTIATE_TEST_SUITE_P(Languages, LabSweep,
                         testing::Values(SweepCase{"English",
                                                   '.',
                                                   {{0.8, "3000"}, {0.6, "5000"}, {0.4, "7000"}, {0.2, "13000"}},
                                                   {"17.5", "14.3", "13.6", "18.7"}},
                                         SweepCase{"German",
                                                   ',',
                                                   {{0.8, "3000"}, {0.6, "5000"}, {0.4, "7000"}, {0.2, "13000"}},
                                                   {"17,5", "14,3", "13,6", "18,7"}}),
                         caseName::FromParam{});

} // namespace
