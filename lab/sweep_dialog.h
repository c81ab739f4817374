// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/run.h"

#include <QDialog>

class QDoubleSpinBox;
class QSpinBox;
class QTableWidget;

// Worksheet 7's heating season from the lab: the loaded scenario's run once for each U-value
// of a range, with the simulator's totals (the same run and cells as calidometer-sim --sweep
// u-value=FROM:TO:STEP --price P), and for the season the saving against the highest U-value,
// the envelope before the insulation, and, once the student types what an insulation costs,
// its payback.
class SweepDialog : public QDialog {
    Q_OBJECT
public:
    SweepDialog(const RoomRun& run, char decimalSeparator, QWidget* parent = nullptr);

    QDoubleSpinBox* from() const { return m_from; }
    QDoubleSpinBox* to() const { return m_to; }
    QDoubleSpinBox* step() const { return m_step; }
    QDoubleSpinBox* price() const { return m_price; }
    QSpinBox* days() const { return m_days; }
    QTableWidget* table() const { return m_table; }

    // Runs the sweep the controls describe and fills the table anew.
    void compute();
    // The header and the rows, cells between tabs: pastes into a spreadsheet as cells.
    QString text() const;

private:
    QWidget* controls();
    void fillRow(int row, const QStringList& cells, double costPerDay);
    void updatePayback(int row);
    QString number(double value, int decimals) const;

    RoomRun m_run;
    char m_decimalSeparator;
    QDoubleSpinBox* m_from;
    QDoubleSpinBox* m_to;
    QDoubleSpinBox* m_step;
    QDoubleSpinBox* m_price;
    QSpinBox* m_days;
    QTableWidget* m_table;
    double m_uninsulatedCostPerDay = 0; // at the highest U-value, what the saving is against
};
