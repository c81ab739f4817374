// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/range_dialog.h"

#include "plot/axis_ranges.h"
#include "plot/chart_summary.h"
#include "plot/plot_chart.h"
#include "plot/quantities.h"

#include <QCategoryAxis>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QValueAxis>

namespace {

// Lets the user fix the spans of the chart's axes or hand them back to automatic. The constructor
// builds one grid row for each name from rangeAxisNames(), filled with the fixed range or else the
// span the axis has now. OK leads to accept(), which closes the dialog when apply() succeeds;
// apply() reads all the rows before it touches the chart. A name that no quantity owns is treated
// as the time axis.
QString rangeTitle(const QString& axis)
{
    const auto quantity = quantityOfRangeName(axis);
    return quantity ? axisTitle(*quantity) : RangeDialog::tr("Time (h)");
}

// The span the axis has now, fixed or fitted.
PlotChart::Range shownRange(const PlotChart& chart, const QString& axis)
{
    // The fixed range comes first; without one, the limits are read from the chart's own axis
    // objects.
    if (const auto fixed = chart.namedRange(axis))
        return *fixed;
    if (const auto quantity = quantityOfRangeName(axis))
        return {chart.axis(*quantity)->min(), chart.axis(*quantity)->max()};
    return {chart.timeAxis()->min(), chart.timeAxis()->max()};
}

// Without digit grouping, which the range reader would refuse.
QString number(double value)
{
    // QString::number writes a point in any locale, so it is exchanged for the separator in use.
    // Ten significant digits hide binary rounding: 0.30000000000000004 is shown as 0.3.
    return QString::number(value, 'g', 10).replace(QLatin1Char('.'), QLatin1Char(decimalSeparator()));
}

} // namespace

// The chart is held by reference and must outlive the dialog.
RangeDialog::RangeDialog(PlotChart& chart, QWidget* parent)
    : QDialog(parent)
    , m_chart(chart)
    , m_problem(new QLabel(this))
{
    setWindowTitle(tr("Axis Ranges"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Low"), this), 0, 2);
    grid->addWidget(new QLabel(tr("High"), this), 0, 3);
    for (const QString& axis : rangeAxisNames()) {
        const auto [low, high] = shownRange(chart, axis);
        const QString title = rangeTitle(axis);
        Row row{axis, new QCheckBox(tr("automatic"), this), new QLineEdit(number(low), this),
                new QLineEdit(number(high), this)};
        row.automatic->setObjectName(axis + QStringLiteral("Automatic"));
        row.automatic->setAccessibleName(title + tr(": automatic"));
        row.automatic->setChecked(!chart.namedRange(axis));
        row.low->setObjectName(axis + QStringLiteral("Low"));
        row.low->setAccessibleName(title + tr(": low end"));
        row.high->setObjectName(axis + QStringLiteral("High"));
        row.high->setAccessibleName(title + tr(": high end"));
        for (QLineEdit* edit : {row.low, row.high}) {
            // Set by hand once, because the box got its state before the connection below existed
            // and toggled() reports changes only.
            edit->setEnabled(!row.automatic->isChecked());
            connect(row.automatic, &QCheckBox::toggled, edit, &QWidget::setDisabled);
        }
        const int line = static_cast<int>(m_rows.size()) + 1;
        grid->addWidget(new QLabel(title, this), line, 0);
        grid->addWidget(row.automatic, line, 1);
        grid->addWidget(row.low, line, 2);
        grid->addWidget(row.high, line, 3);
        m_rows.push_back(row);
    }
    m_problem->setObjectName(QStringLiteral("rangeProblem"));
    m_problem->setWordWrap(true);
    m_problem->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept() is virtual, so OK reaches the override below and with it the check of the fields.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
}

bool RangeDialog::apply()
{
    // One entry per row in the order of m_rows, an empty one for automatic. They are collected
    // first so that a bad field in a late row leaves the earlier axes unchanged.
    std::vector<std::optional<AxisRange>> spans;
    for (const Row& row : m_rows) {
        if (row.automatic->isChecked()) {
            spans.emplace_back();
            continue;
        }
        const auto span = parseAxisSpan(row.low->text(), row.high->text());
        if (!span) {
            m_problem->setText(tr("%1: the low and the high end must be numbers, the low end below the high end.")
                                   .arg(rangeTitle(row.axis)));
            m_problem->show();
            // The focus goes to the low field even when the high one is at fault, as the pair is
            // judged together.
            row.low->setFocus();
            return false;
        }
        spans.push_back(span);
    }
    // Reached when all rows were read, so both lists have the same length.
    for (std::size_t index = 0; index < m_rows.size(); ++index)
        m_chart.setNamedRange(m_rows[index].axis, spans[index]);
    return true;
}

void RangeDialog::accept()
{
    if (apply())
        QDialog::accept();
}
