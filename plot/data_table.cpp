// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/data_table.h"

#include "plot/plot_chart.h"
#include "plot/quantities.h"

#include <QCategoryAxis>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLocale>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// "1:05", "26:30", "0:00:30" when the row is not on a whole minute.
QString clockTime(double hours)
{
    // Rounding to whole seconds comes first so that a carry reaches the hours: 1.9999 h is 7199.64
    // s, which rounds to 7200 and reads "2:00".
    const auto seconds = static_cast<long long>(std::llround(hours * 3600));
    const QString minutes = QStringLiteral("%1:%2").arg(seconds / 3600).arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'));
    return seconds % 60 == 0 ? minutes : minutes + QStringLiteral(":%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Two decimals for temperature, energy and CO2, three for the other quantities.
int decimalsOf(Quantity quantity)
{
    return quantity == Quantity::Temperature || quantity == Quantity::Energy || quantity == Quantity::Co2 ? 2 : 3;
}

// A record file has no heating column: the mean over the interval up to the row, as drawn.
double valueOf(std::span<const PlotRow> rows, std::size_t at, Quantity quantity)
{
    const PlotRow& row = rows[at];
    // A mean needs an earlier row and time that has moved on. The first row, or one whose time
    // does not exceed its predecessor's, keeps the column's own value, so the division below never
    // has a zero divisor.
    if (quantity != Quantity::HeatingPower || !std::isnan(row.heating) || at == 0 || row.hours <= rows[at - 1].hours)
        return columnValue(row, quantity);
    // Energy going from 1.0 to 1.5 over a quarter of an hour gives a mean of 2.
    return (row.energy - rows[at - 1].energy) / (row.hours - rows[at - 1].hours);
}

} // namespace

// The files, row ranges and columns are settled here once; a later zoom or a curve being hidden
// does not change them. Cell values are still read through the chart each time, so the chart must
// outlive the model.
DataTableModel::DataTableModel(const PlotChart& chart, QObject* parent)
    : QAbstractTableModel(parent)
    , m_chart(chart)
{
    const double from = chart.timeAxis()->min();
    const double to = chart.timeAxis()->max();
    const auto before = [](const PlotRow& row, double hours) { return row.hours < hours; };
    for (std::size_t index = 0; index < chart.fileCount(); ++index) {
        if (!chart.fileShown(index) || !chart.hasRowSource(index))
            continue;
        const std::span<const PlotRow> rows = chart.rows(index);
        // Both searches rely on rows sorted by time. Rows exactly at either end of the range are
        // included.
        const auto first = std::lower_bound(rows.begin(), rows.end(), from, before);
        const auto last = std::upper_bound(first, rows.end(), to,
                                           [](double hours, const PlotRow& row) { return hours < row.hours; });
        const auto count = static_cast<std::size_t>(last - first);
        // Storing the running total before adding to it gives each span its first table row: spans
        // of 10 and 5 rows start at 0 and 10, and m_rows ends at 15.
        m_spans.push_back({index, static_cast<std::size_t>(first - rows.begin()), count, m_rows});
        m_rows += count;
    }
    // A shown file without rows in the range still has a span, so it counts here too.
    m_fileColumn = m_spans.size() > 1;
    for (const Quantity quantity : AllQuantities)
        if (chart.quantityShown(quantity))
            m_quantities.push_back(quantity);
}

int DataTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows);
}

int DataTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_quantities.size()) + (m_fileColumn ? 2 : 1);
}

const PlotRow* DataTableModel::rowAt(int row, const Span** span) const
{
    // Finds the first span that starts after the wanted row; the one before it holds the row. With
    // starts 0 and 10, row 12 falls in the second span at offset 2. An empty span shares its start
    // with the next one and is passed over.
    const auto at = std::upper_bound(m_spans.begin(), m_spans.end(), static_cast<std::size_t>(row),
                                     [](std::size_t wanted, const Span& s) { return wanted < s.before; });
    if (at == m_spans.begin())
        return nullptr;
    *span = &*(at - 1);
    const std::span<const PlotRow> rows = m_chart.rows((*span)->file);
    const std::size_t index = (*span)->first + (static_cast<std::size_t>(row) - (*span)->before);
    // The file may have fewer rows now than when the spans were made, so the index is checked
    // against the present size.
    return index < rows.size() ? &rows[index] : nullptr;
}

QString DataTableModel::cell(const Span& span, const PlotRow& row, int column) const
{
    if (m_fileColumn && column-- == 0)
        return m_chart.fileName(span.file);
    if (column == 0)
        return clockTime(row.hours);
    const Quantity quantity = m_quantities.at(static_cast<std::size_t>(column - 1));
    const std::span<const PlotRow> rows = m_chart.rows(span.file);
    // The row's index comes from its address, so the row must lie in the same storage that the
    // chart returns for this file.
    const double value = valueOf(rows, static_cast<std::size_t>(&row - rows.data()), quantity);
    return std::isnan(value) ? QString() : QLocale().toString(value, 'f', decimalsOf(quantity));
}

QVariant DataTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::TextAlignmentRole))
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    const Span* span = nullptr;
    const PlotRow* row = rowAt(index.row(), &span);
    return row ? cell(*span, *row, index.column()) : QString();
}

QVariant DataTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    // The same shift as in cell(), which keeps headers and values lined up.
    if (m_fileColumn && section-- == 0)
        return tr("File");
    if (section == 0)
        return tr("Time (h:mm)");
    return legendName(m_quantities.at(static_cast<std::size_t>(section - 1)));
}

DataTableDialog::DataTableDialog(const PlotChart& chart, QWidget* parent)
    : QDialog(parent)
    , m_view(new QTableView(this))
{
    setWindowTitle(tr("Data table"));
    setObjectName(QStringLiteral("dataTableDialog"));
    m_view->setObjectName(QStringLiteral("dataTable"));
    // The dialog is the model's parent and deletes it.
    m_view->setModel(new DataTableModel(chart, this));
    m_view->setAccessibleName(tr("Data table"));
    m_view->setAccessibleDescription(tr("The values of the curves shown, row by row, in the time range shown"));
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab moves on to the Close button instead of stepping through every cell.
    m_view->setTabKeyNavigation(false);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so the button box reports it as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addWidget(buttons);
    resize(640, 480);
    if (m_view->model()->rowCount() > 0)
        m_view->setCurrentIndex(m_view->model()->index(0, 0));
    m_view->setFocus();
}
