// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/sweep_dialog.h"

#include "run/summary.h"
#include "run/sweep.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr double HoursPerDay = 24;
constexpr int UValuePositionsPerUnit = 10;

int uPosition(double value)
{
    return static_cast<int>(std::lround(value * UValuePositionsPerUnit));
}

// The simulator's totals, in its order (summaryFields), as the table heads them.
QStringList totalsHeader()
{
    return {SweepDialog::tr("Hours (h)"),
            SweepDialog::tr("Energy (kWh)"),
            SweepDialog::tr("Mean heating power (kW)"),
            SweepDialog::tr("CO₂ rate at the end (kg/day)"),
            SweepDialog::tr("Lowest room temperature (°C)"),
            SweepDialog::tr("Highest room temperature (°C)"),
            SweepDialog::tr("Hours below the setpoint band (h)"),
            SweepDialog::tr("Hours below 3 °C (h)"),
            SweepDialog::tr("Cost")};
}

// Decimals and range are set before the value, since a spin box rounds and clamps what it is given
// to the settings it has at that moment.
QDoubleSpinBox* uSpinner(double value, const QLocale& locale, QWidget* parent)
{
    const InputRule& rule = ruleOf(Input::UValue);
    auto* spin = new QDoubleSpinBox(parent);
    spin->setLocale(locale);
    spin->setDecimals(1);
    spin->setRange(static_cast<double>(rule.lowest) / UValuePositionsPerUnit,
                   static_cast<double>(rule.highest) / UValuePositionsPerUnit);
    spin->setSingleStep(1.0 / UValuePositionsPerUnit);
    spin->setValue(value);
    return spin;
}

} // namespace

SweepDialog::SweepDialog(const RoomRun& run, char decimalSeparator, QWidget* parent)
    : QDialog(parent)
    , m_run(run)
    , m_decimalSeparator(decimalSeparator)
    , m_table(new QTableWidget(this))
{
    setObjectName(QStringLiteral("sweepDialog"));
    setWindowTitle(tr("Compare U-values"));
    m_table->setObjectName(QStringLiteral("sweepTable"));
    m_table->setAccessibleName(tr("Runs by U-value"));
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("The loaded scenario's run once for each U-value; the saving is against the "
                                    "highest U-value, the envelope before the insulation. Type what each insulation "
                                    "costs to see its payback."),
                                 this));
    layout->addWidget(controls());
    layout->addWidget(m_table, 1);
    layout->addWidget(buttons);
    // Only the insulation cost, second from the right, starts a payback update. Columns are
    // counted from the right here and in updatePayback, so one added after the cost shifts both.
    connect(m_table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == m_table->columnCount() - 2)
            updatePayback(item->row());
    });
    resize(1000, 400);
    // Comes last because it reads the spinners that controls() creates and fills the table with
    // their starting values.
    compute();
}

// Builds the spinners that compute() and fillRow() read later. Changing one, the price and days
// included, leaves the table as it is until Compare is pressed.
QWidget* SweepDialog::controls()
{
    const QLocale locale(m_decimalSeparator == ',' ? QLocale::German : QLocale::C);
    auto* bar = new QWidget(this);
    auto* form = new QFormLayout(bar);
    m_from = uSpinner(0.2, locale, bar);
    m_to = uSpinner(1.0, locale, bar);
    m_step = uSpinner(0.2, locale, bar);
    m_price = new QDoubleSpinBox(bar);
    m_price->setLocale(locale);
    m_price->setRange(0, 10);
    m_price->setSingleStep(0.01);
    m_price->setValue(0.12);
    m_days = new QSpinBox(bar);
    m_days->setRange(1, 365);
    m_days->setValue(200);
    form->addRow(tr("U-value &from"), m_from);
    form->addRow(tr("U-value &to"), m_to);
    form->addRow(tr("in &steps of"), m_step);
    form->addRow(tr("&Price per kWh"), m_price);
    form->addRow(tr("&Days of the heating season"), m_days);
    auto* run = new QPushButton(tr("&Compare"), bar);
    connect(run, &QPushButton::clicked, this, &SweepDialog::compute);
    auto* copy = new QPushButton(tr("C&opy table"), bar);
    copy->setToolTip(tr("Copy the table; it pastes into a spreadsheet as numbers"));
    connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(text()); });
    form->addRow(run, copy);
    return bar;
}

// Rebuilds the whole table, so insulation costs typed earlier are lost. The runs are collected
// first and shown afterwards, because each row's saving needs the cost of the last one.
void SweepDialog::compute()
{
    // A double, as the simulator reads --price.
    const long double price = m_price->value();
    // The step is held to at least one position, which is 0.1 in U-value.
    const std::vector<Sweep> sweeps{
        {Input::UValue, uPosition(m_from->value()), uPosition(m_to->value()), std::max(1, uPosition(m_step->value()))}};
    // Scales a run's cost to one day, whatever its length: 6 over 48 hours becomes 3 a day. It
    // dereferences the cost, so it counts on the summary having one.
    const auto perDay
        = [](const RunSummary& summary) { return static_cast<double>(*summary.cost / summary.hours * HoursPerDay); };
    // Setting an item emits itemChanged. Without the blocker, placing the insulation cell would
    // call updatePayback before that row's payback cell exists.
    const QSignalBlocker quiet(m_table);
    // clear() also removes the headings but keeps the row and column counts, so the rows are
    // dropped separately and the headings set again.
    m_table->clear();
    m_table->setRowCount(0);
    QStringList header{tr("U-value (W/(m²·K))")};
    header << totalsHeader() << tr("Saving per year") << tr("Insulation cost") << tr("Payback (years)");
    m_table->setColumnCount(static_cast<int>(header.size()));
    m_table->setHorizontalHeaderLabels(header);
    // A range that runs backwards leaves just the headings. Returning here also keeps rows.back()
    // below from being reached without a row.
    if (sweeps.front().from > sweeps.front().to)
        return;
    std::vector<std::pair<QStringList, double>> rows; // cells and cost per day
    sweepRuns(m_run, sweeps, price, [&](const std::vector<int>& positions, const RunSummary& summary) {
        QStringList cells;
        for (const std::string& cell : sweepRowCells(positions, sweeps, summary, false, m_decimalSeparator))
            cells.append(QString::fromStdString(cell));
        rows.emplace_back(cells, perDay(summary));
        return true;
    });
    // The U-values rise down the table: the last row is the envelope before the insulation.
    m_uninsulatedCostPerDay = rows.back().second;
    for (const auto& [cells, costPerDay] : rows)
        fillRow(m_table->rowCount(), cells, costPerDay);
}

// Adds the run's cells, then saving, insulation cost and payback, in the order of the headings. At
// 3.00 a day uninsulated, 2.10 for this row and 200 days, the saving is 180.00; the last row is
// compared with itself and gets 0.
void SweepDialog::fillRow(int row, const QStringList& cells, double costPerDay)
{
    m_table->insertRow(row);
    const auto fixedItem = [](const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return item;
    };
    int column = 0;
    for (const QString& cell : cells)
        m_table->setItem(row, column++, fixedItem(cell));
    auto* saving = fixedItem(number((m_uninsulatedCostPerDay - costPerDay) * m_days->value(), 2));
    // The unrounded saving is kept beside the shown text, so updatePayback neither parses a
    // localized number nor divides by a rounded one.
    saving->setData(Qt::UserRole, (m_uninsulatedCostPerDay - costPerDay) * m_days->value());
    m_table->setItem(row, column++, saving);
    // Keeps the default flags, which leaves it the one cell in the row that can be edited.
    auto* insulation = new QTableWidgetItem;
    insulation->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    insulation->setToolTip(tr("What this insulation costs"));
    m_table->setItem(row, column++, insulation);
    // Empty, but it has to exist: updatePayback and text() use the item without checking for null.
    m_table->setItem(row, column, fixedItem({}));
}

// The years until the insulation's cost is saved; nothing while it saves nothing.
void SweepDialog::updatePayback(int row)
{
    const int columns = m_table->columnCount();
    const double saving = m_table->item(row, columns - 3)->data(Qt::UserRole).toDouble();
    bool typed = false;
    const QLocale locale(m_decimalSeparator == ',' ? QLocale::German : QLocale::C);
    // Empty or unreadable text leaves `typed` false, which blanks the payback instead of showing
    // one for a cost of 0.
    const double cost = locale.toDouble(m_table->item(row, columns - 2)->text().trimmed(), &typed);
    const QSignalBlocker quiet(m_table);
    // A cost of 900 with a saving of 180 a year gives 5.0. Testing the saving first also avoids
    // dividing by zero in the uninsulated row.
    m_table->item(row, columns - 1)->setText(typed && saving > 0 ? number(cost / saving, 1) : QString());
}

QString SweepDialog::number(double value, int decimals) const
{
    // QString::number writes a point and no thousands separators in any locale, so swapping that
    // one character is enough: 1234.5 becomes 1234,5.
    QString text = QString::number(value, 'f', decimals);
    return m_decimalSeparator == ',' ? text.replace(QLatin1Char('.'), QLatin1Char(',')) : text;
}

// Gives the headings and rows as tab-separated lines, each ended by a newline. Empty costs and
// paybacks still take their place between tabs, so the columns stay aligned when pasted.
QString SweepDialog::text() const
{
    QStringList lines;
    QStringList cells;
    for (int column = 0; column < m_table->columnCount(); ++column)
        cells.append(m_table->horizontalHeaderItem(column)->text());
    lines.append(cells.join(QLatin1Char('\t')));
    for (int row = 0; row < m_table->rowCount(); ++row) {
        cells.clear();
        for (int column = 0; column < m_table->columnCount(); ++column)
            cells.append(m_table->item(row, column)->text());
        lines.append(cells.join(QLatin1Char('\t')));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
