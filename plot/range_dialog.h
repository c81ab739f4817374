// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <vector>

class PlotChart;
class QCheckBox;
class QLabel;
class QLineEdit;

// View → Axis Ranges: per axis "automatic" or a low and a high end, as --range sets them.
// The fields of an automatic axis show its present span, ready to be fixed.
class RangeDialog : public QDialog {
    Q_OBJECT
public:
    RangeDialog(PlotChart& chart, QWidget* parent = nullptr);

    // Sets the ranges on the chart; with a field that is no number or a low end not below
    // the high end, says so in the dialog and changes nothing.
    bool apply();
    void accept() override;

private:
    struct Row {
        QString axis;
        QCheckBox* automatic;
        QLineEdit* low;
        QLineEdit* high;
    };

    PlotChart& m_chart;
    std::vector<Row> m_rows;
    QLabel* m_problem;
};
