// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/measurement_panel.h"

#include "lab/run_engine.h"
#include "lab/save_dialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Keeps a table of readings in step with the engine's run and hands it out as text, CSV, PDF or
// print. A plan says which minutes get a row, and the chosen columns say which readings it holds.
// While the run goes, a measured minute appends one row; when the plan, the columns or the run
// itself change, the rows are instead computed anew from the engine's record of the run. The
// exports read the stored rows and not the table widget, so rows and widget have to be filled
// together.
constexpr long ScenarioTimes = -1;

// The menu, the table header and the exports take their titles from here, so they agree. The
// switch has no default; a value outside the listed readings falls through to an empty title.
QString columnTitle(Reading reading)
{
    switch (reading) {
    case Reading::Room:
        return MeasurementPanel::tr("Room (°C)");
    case Reading::Heating:
        return MeasurementPanel::tr("Heating power (kW)");
    case Reading::Loss:
        return MeasurementPanel::tr("Heat loss (kW)");
    case Reading::Sun:
        return MeasurementPanel::tr("Solar gain (kW)");
    case Reading::Energy:
        return MeasurementPanel::tr("Energy (kWh)");
    case Reading::Co2:
        return MeasurementPanel::tr("CO₂ (kg/day)");
    }
    return {};
}

} // namespace

// The order matters: controls() fills the interval box and the column menu, and only then can an
// interval be selected and the columns be ticked. The closing setColumns() also does the first
// rebuild, so the plan has to be set before it.
MeasurementPanel::MeasurementPanel(RunEngine& engine, char decimalSeparator, QWidget* parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_decimalSeparator(decimalSeparator)
    , m_interval(new QComboBox(this))
    , m_columnsButton(new QToolButton(this))
    , m_columnsMenu(new QMenu(this))
    , m_student(new QLineEdit(this))
    , m_table(new QTableWidget(this))
{
    m_table->setObjectName(QStringLiteral("measurementTable"));
    m_table->setAccessibleName(tr("Measurements"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(controls());
    layout->addWidget(m_table, 1);
    connect(&m_engine, &RunEngine::minuteStepped, this, &MeasurementPanel::take);
    // A restart may come with another scenario, so its plan is taken over first and the rows are
    // then built by it.
    connect(&m_engine, &RunEngine::restarted, this, [this] {
        followScenario();
        rebuild();
    });
    {
        // Index 1 is "every hour". Its signal is held back because the handler would rebuild
        // before the column menu is ticked; the plan is set by hand below instead.
        const QSignalBlocker quiet(m_interval);
        m_interval->setCurrentIndex(1);
    }
    m_plan = plan();
    setColumns(m_columns);
}

QWidget* MeasurementPanel::controls()
{
    auto* bar = new QWidget(this);
    auto* row = new QVBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto* measure = new QLabel(tr("&Measure"), bar);
    measure->setBuddy(m_interval);
    const std::pair<QString, long> intervals[] = {{tr("every 15 min"), 15},
                                                  {tr("every hour"), 60},
                                                  {tr("every 4 hours"), 240},
                                                  {tr("every day"), 1440},
                                                  {tr("at the scenario's times"), ScenarioTimes}};
    // The box is filled before its signal is connected: the first item added to an empty box
    // becomes current, which would already call for a rebuild.
    for (const auto& [text, minutes] : intervals)
        m_interval->addItem(text, QVariant::fromValue(minutes));
    connect(m_interval, &QComboBox::currentIndexChanged, this, [this] {
        m_plan = plan();
        rebuild();
    });
    m_columnsButton->setText(tr("Columns"));
    m_columnsButton->setPopupMode(QToolButton::InstantPopup);
    m_columnsButton->setMenu(m_columnsMenu);
    for (const Reading reading : AllReadings) {
        QAction* action = m_columnsMenu->addAction(columnTitle(reading));
        action->setCheckable(true);
        // The reading travels with its action, so the handler below and setColumns() can both tell
        // which column an action stands for.
        action->setData(static_cast<int>(reading));
        // The whole list is read again from the menu at each toggle, so columns chosen here stand
        // in menu order, whatever order they were ticked in. With nothing ticked, only the time
        // column remains.
        connect(action, &QAction::toggled, this, [this] {
            std::vector<Reading> chosen;
            for (const QAction* item : m_columnsMenu->actions()) {
                if (item->isChecked())
                    chosen.push_back(static_cast<Reading>(item->data().toInt()));
            }
            m_columns = std::move(chosen);
            rebuild();
        });
    }
    auto* student = new QLabel(tr("Name"), bar);
    student->setBuddy(m_student);
    m_student->setPlaceholderText(tr("for the printout"));
    auto* copyButton = new QPushButton(tr("Copy table"), bar);
    copyButton->setToolTip(tr("Copy the table; it pastes into a spreadsheet as numbers"));
    connect(copyButton, &QPushButton::clicked, this, &MeasurementPanel::copy);
    auto* csvButton = new QPushButton(tr("Save CSV…"), bar);
    connect(csvButton, &QPushButton::clicked, this, &MeasurementPanel::askSaveCsv);
    auto* pdfButton = new QPushButton(tr("Save PDF…"), bar);
    connect(pdfButton, &QPushButton::clicked, this, &MeasurementPanel::askSavePdf);
    auto* printButton = new QPushButton(tr("Print…"), bar);
    connect(printButton, &QPushButton::clicked, this, &MeasurementPanel::print);
    // Two rows, so the table's side of the window stays narrow enough for the run's panel.
    auto* setUp = new QHBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{measure, m_interval, m_columnsButton, student, m_student})
        setUp->addWidget(widget);
    auto* handIn = new QHBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{copyButton, csvButton, pdfButton, printButton})
        handIn->addWidget(widget);
    handIn->addStretch();
    row->addLayout(setUp);
    row->addLayout(handIn);
    return bar;
}

// The columns keep the order given, unlike those picked in the menu.
void MeasurementPanel::setColumns(std::vector<Reading> columns)
{
    m_columns = std::move(columns);
    for (QAction* action : m_columnsMenu->actions()) {
        // Without the blocker, the first action to change would run the toggle handler, which
        // would overwrite m_columns from a menu that is only partly updated.
        const QSignalBlocker quiet(action);
        action->setChecked(std::ranges::find(m_columns, static_cast<Reading>(action->data().toInt()))
                           != m_columns.end());
    }
    rebuild();
}

// The minutes must be one of the intervals on offer, such as 240; for another number findData()
// gives -1 and the box is left without a selection. A changed selection sets the plan and rebuilds
// through the box's own signal.
void MeasurementPanel::setInterval(std::optional<long> minutes)
{
    m_interval->setCurrentIndex(m_interval->findData(QVariant::fromValue(minutes.value_or(ScenarioTimes))));
}

// "Every day" gives 1440 and no single times; the scenario's entry, stored as -1, gives what the
// scenario named. The plan's columns stay empty here because the panel keeps them in m_columns.
MeasurePlan MeasurementPanel::plan() const
{
    const long minutes = m_interval->currentData().value<long>();
    if (minutes == ScenarioTimes)
        return MeasurePlan{m_scenarioPlan.every, m_scenarioPlan.at, {}};
    return MeasurePlan{minutes, {}, {}};
}

// A loaded scenario that names its times or columns sets the table up as its sheet asks.
void MeasurementPanel::followScenario()
{
    const MeasurePlan& named = m_engine.scenario().measure;
    // Resets announce a restart too. With the same plan named as before, the interval and columns
    // the user has picked since then stay.
    if (named == m_scenarioPlan)
        return;
    m_scenarioPlan = named;
    const bool hasTimes = named.every || !named.at.empty();
    auto* model = qobject_cast<QStandardItemModel*>(m_interval->model());
    // The scenario's entry can be picked only when the scenario names times.
    if (QStandardItem* item = model ? model->item(m_interval->findData(QVariant::fromValue(ScenarioTimes))) : nullptr)
        item->setEnabled(hasTimes);
    // The caller rebuilds once this is done, so the box stays quiet and m_plan is set directly.
    const QSignalBlocker quiet(m_interval);
    // A scenario that names columns but no times goes back to "every hour".
    m_interval->setCurrentIndex(hasTimes ? m_interval->findData(QVariant::fromValue(ScenarioTimes)) : 1);
    m_plan = plan();
    if (!named.columns.empty())
        setColumns(named.columns);
}

// The rows of the run so far, simulated again: the run is what the engine did, so they are
// the rows the table would have taken.
void MeasurementPanel::rebuild()
{
    // Past minutes are covered as well: going from every hour to every 15 minutes after two hours
    // fills in the quarter hours already gone by.
    m_rows = measureRun(m_engine.run(), m_plan, m_columns, m_decimalSeparator);
    // clear() drops the cells and headers but keeps the table's size, so the counts are set
    // afterwards. The labels come last, as they are applied only to columns that exist.
    m_table->clear();
    m_table->setRowCount(0);
    m_table->setColumnCount(static_cast<int>(m_columns.size()) + 1);
    m_table->setHorizontalHeaderLabels(header());
    for (const MeasuredRow& row : m_rows)
        addTableRow(row);
}

// Uses the same plan, columns and decimal separator as rebuild(), so rows added live match those
// computed again.
void MeasurementPanel::take(const RoomState& state, long minute)
{
    if (!measuredAt(m_plan, minute))
        return;
    m_rows.push_back(measuredRow(state, minute, m_columns, m_decimalSeparator));
    addTableRow(m_rows.back());
}

void MeasurementPanel::addTableRow(const MeasuredRow& row)
{
    const int at = m_table->rowCount();
    m_table->insertRow(at);
    m_table->setItem(at, 0, new QTableWidgetItem(QString::fromStdString(row.clock)));
    for (std::size_t column = 0; column < row.cells.size(); ++column) {
        auto* item = new QTableWidgetItem(QString::fromStdString(row.cells[column]));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Column 0 holds the clock, so the first reading goes to column 1. The table owns the
        // items it is given.
        m_table->setItem(at, static_cast<int>(column) + 1, item);
    }
}

QStringList MeasurementPanel::header() const
{
    QStringList titles{tr("Time (h:mm)")};
    for (const Reading reading : m_columns)
        titles.append(columnTitle(reading));
    return titles;
}

// Cells come from m_rows as already formatted, with the decimal separator the panel was made with;
// `separator` only stands between cells.
QString MeasurementPanel::text(char separator) const
{
    std::vector<std::string> titles;
    for (const QString& title : header())
        titles.push_back(title.toStdString());
    return QString::fromStdString(measurementsText(titles, m_rows, separator));
}

void MeasurementPanel::copy() const
{
    QApplication::clipboard()->setText(text('\t'));
}

QString MeasurementPanel::saveCsv(const QString& path) const
{
    QSaveFile file(path);
    // The byte-order mark tells spreadsheets the file is UTF-8, so "°C" survives.
    const QByteArray bytes = "\xEF\xBB\xBF" + text(';').toUtf8();
    // The steps run in order and stop at the first that fails, whose error is reported. QSaveFile
    // puts the file in place only at commit(), so a failed save leaves an earlier file at that
    // path as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return path + QStringLiteral(": ") + file.errorString();
    return {};
}

// A page to hand in: the worksheet's title, a line for the name, the table.
QString MeasurementPanel::documentHtml() const
{
    // The title and the name are free text, so they are escaped: a "<" in them would otherwise be
    // read as markup.
    QString html
        = QStringLiteral("<h2>%1</h2>").arg((m_title.isEmpty() ? tr("Measurements") : m_title).toHtmlEscaped());
    const QString name = m_student->text().trimmed();
    // Both values go into one arg() call, so a "%2" inside the first is not mistaken for a place
    // to fill. A name of blanks alone counts as none and leaves a line to write on.
    html += QStringLiteral("<p>%1 %2</p>")
                .arg(tr("Name:").toHtmlEscaped(),
                     name.isEmpty() ? QStringLiteral("_______________________________") : name.toHtmlEscaped());
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr>");
    for (const QString& title : header())
        html += QStringLiteral("<th>%1</th>").arg(title.toHtmlEscaped());
    html += QStringLiteral("</tr>");
    for (const MeasuredRow& row : m_rows) {
        html += QStringLiteral("<tr><td>%1</td>").arg(QString::fromStdString(row.clock));
        for (const std::string& cell : row.cells)
            html += QStringLiteral("<td align=\"right\">%1</td>").arg(QString::fromStdString(cell));
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

QString MeasurementPanel::savePdf(const QString& path) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QTextDocument document;
    // The same page as print() uses, built from the rows at this moment.
    document.setHtml(documentHtml());
    document.print(&printer);
    // QPrinter does not say when its file could not be made.
    QFile written(path);
    if (!written.exists() || written.size() == 0)
        return path + QStringLiteral(": ") + tr("the PDF could not be written there");
    return {};
}

void MeasurementPanel::askSaveCsv()
{
    const QString path
        = askSavePath(this, tr("Save measurements"), {{tr("Table for spreadsheets (*.csv)"), QStringLiteral("csv")}});
    if (path.isEmpty())
        return;
    // An empty string means the file was saved; anything else is the message to show.
    if (const QString problem = saveCsv(path); !problem.isEmpty())
        showFailure(this, problem);
}

void MeasurementPanel::askSavePdf()
{
    const QString path
        = askSavePath(this, tr("Save measurements as PDF"), {{tr("PDF (*.pdf)"), QStringLiteral("pdf")}});
    if (path.isEmpty())
        return;
    if (const QString problem = savePdf(path); !problem.isEmpty())
        showFailure(this, problem);
}

void MeasurementPanel::print()
{
    // The dialog puts the user's choices into this printer, so the document is printed on it only
    // after the dialog is accepted.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QTextDocument document;
    document.setHtml(documentHtml());
    document.print(&printer);
}
