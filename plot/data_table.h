// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/reader/series_points.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <cstddef>
#include <vector>

class PlotChart;
class QTableView;

// The rows of the chart's shown files within its time range, with a column per shown
// quantity: what the chart draws, as numbers. The rows stay where the chart finds them for a
// zoom; a row a file no longer has (it started over, it was closed) shows empty.
class DataTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataTableModel(const PlotChart& chart, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Span {
        std::size_t file;  // the chart's file
        std::size_t first; // index of the first row in the time range
        std::size_t count;
        std::size_t before; // table rows of the spans before this one
    };
    const PlotRow* rowAt(int row, const Span** span) const;
    QString cell(const Span& span, const PlotRow& row, int column) const;

    const PlotChart& m_chart;
    std::vector<Span> m_spans;
    std::size_t m_rows = 0;
    bool m_fileColumn = false;
    std::vector<Quantity> m_quantities;
};

// The table in a window of its own; Escape closes it.
class DataTableDialog : public QDialog {
    Q_OBJECT
public:
    DataTableDialog(const PlotChart& chart, QWidget* parent);
    QTableView& view() const { return *m_view; }

private:
    QTableView* m_view;
};
