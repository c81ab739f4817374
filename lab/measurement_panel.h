// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/readings.h"
#include "core/scenario.h"
#include "run/measurements.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLineEdit;
class QMenu;
class QTableWidget;
class QToolButton;
class RunEngine;

// The table a worksheet asks for, filled as the run goes: a row at every interval the user
// picks or at the times the scenario names, the readings as the readouts show them. The
// engine reports every minute, so the rows come at every speed, as fast as possible too.
// Copied, saved as CSV or as PDF with the student's name, it is what a student hands in.
class MeasurementPanel : public QWidget {
    Q_OBJECT
public:
    MeasurementPanel(RunEngine& engine, char decimalSeparator, QWidget* parent = nullptr);

    const std::vector<MeasuredRow>& rows() const { return m_rows; }
    const std::vector<Reading>& columns() const { return m_columns; }
    void setColumns(std::vector<Reading> columns);
    // Minutes between rows; nothing: the scenario's times.
    void setInterval(std::optional<long> minutes);
    MeasurePlan plan() const;
    QTableWidget* table() const { return m_table; }
    void setTitle(const QString& title) { m_title = title; }

    // The header and the rows, cells between `separator`.
    QString text(char separator) const;
    void copy() const;
    // Empty when done, otherwise why not.
    QString saveCsv(const QString& path) const;
    QString savePdf(const QString& path) const;

private:
    QWidget* controls();
    void rebuild();
    void take(const RoomState& state, long minute);
    void addTableRow(const MeasuredRow& row);
    void followScenario();
    QStringList header() const;
    QString documentHtml() const;
    void askSaveCsv();
    void askSavePdf();
    void print();

    RunEngine& m_engine;
    char m_decimalSeparator;
    QComboBox* m_interval;
    QToolButton* m_columnsButton;
    QMenu* m_columnsMenu;
    QLineEdit* m_student;
    QTableWidget* m_table;
    std::vector<Reading> m_columns{Reading::Room, Reading::Energy, Reading::Co2};
    std::vector<MeasuredRow> m_rows;
    MeasurePlan m_plan;
    MeasurePlan m_scenarioPlan; // as the scenario loaded last named it
    QString m_title;
};
