// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/lab_window.h"

#include "lab/live_chart.h"
#include "lab/run_panel.h"
#include "lab/scenario_file.h"
#include "lab/worksheets.h"
#include "plot/plot_chart.h"
#include "run/locked_file.h"
#include "run/run_output.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLegend>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QUrl>

#include <cstdio>

LabWindow::LabWindow(char decimalSeparator, RunEngine::Clock clock)
    : m_decimalSeparator(decimalSeparator)
    , m_engine(nullptr, std::move(clock))
    , m_panel(new RunPanel(m_engine, decimalSeparator))
    , m_live(new LiveChart(chart(), m_engine))
{
    m_live->setParent(this);
    setWindowTitle(tr("Calidometer Lab"));
    // Beside the chart: the run's setpoint, outside and change marks make the legend too long
    // for one line under it, where Qt would cut its names short.
    chart().legend()->setAlignment(Qt::AlignRight);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_panel);
    splitter->addWidget(takeCentralWidget());
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
    connect(m_panel->keepRunButton(), &QPushButton::clicked, this, [this] {
        m_live->keepRun();
        updateStatus();
    });
    connect(this, &ChartWindow::filesClosed, m_live, &LiveChart::filesClosed);
    // The chart's spoken summary follows the run while it is paused and when it pauses: read
    // out every tick, it would only be noise.
    connect(&m_engine, &RunEngine::stateChanged, this, [this] {
        if (!m_engine.running())
            updateStatus();
    });
    connect(&m_engine, &RunEngine::runningChanged, this, &LabWindow::updateStatus);
    buildMenus();
    updateStatus();
    statusBar()->showMessage(tr("Paused. Run with Space, step a minute with the period key."));
    resize(1100, 640);
}

// The scenario is the lab's document: it takes Ctrl+O and Ctrl+S, above the files.
void LabWindow::buildMenus()
{
    QMenu* file = fileMenu();
    QAction* first = file->actions().value(0);
    const auto add = [this, file, first](const char* name, const QString& text, const QKeySequence& keys,
                                         void (LabWindow::*slot)()) {
        auto* action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, slot);
        file->insertAction(first, action);
    };
    add("openScenarioAction", tr("&Open Scenario…"), QKeySequence::Open, &LabWindow::askOpenScenario);
    add("saveScenarioAction", tr("&Save Scenario…"), QKeySequence::Save, &LabWindow::askSaveScenario);
    add("saveRunAction", tr("Save &Run As…"), QKeySequence(tr("Ctrl+Shift+S")), &LabWindow::askSaveRun);
    file->insertSeparator(first);
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    m_worksheets = help->addMenu(tr("&Worksheets"));
    m_lessonSheets = help->addMenu(tr("&Lesson sheets"));
    // Listed when Help first opens: reading every sheet's title need not delay the window.
    connect(
        help, &QMenu::aboutToShow, this,
        [this] {
            fillWorksheets();
            fillLessonSheets();
        },
        Qt::SingleShotConnection);
    help->addSeparator();
    QAction* about = help->addAction(tr("&About Calidometer Lab"), this, &LabWindow::showAbout);
    about->setObjectName(QStringLiteral("aboutAction"));
}

void LabWindow::changeEvent(QEvent* event)
{
    ChartWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        m_live->styleCurves();
}

void LabWindow::showAbout()
{
    QMessageBox::about(this, tr("About Calidometer Lab"),
                       tr("Calidometer Lab %1\nThe room of Calidometer run live, with charts of its runs, "
                          "record files and tables.\nGPL-3.0-or-later")
                           .arg(QApplication::applicationVersion()));
}

// The sheets open in the desktop's browser, which prints them too.
void LabWindow::fillLessonSheets()
{
    const bool german = QLocale().language() == QLocale::German;
    const QList<Worksheet> found = lessonSheets(german ? QStringLiteral("de") : QStringLiteral("en"));
    for (const Worksheet& sheet : found) {
        const QString title = sheet.path.endsWith(QStringLiteral("-teacher.html")) ? tr("%1 – teacher sheet")
                                                                                   : tr("%1 – student sheet");
        QAction* item = m_lessonSheets->addAction(title.arg(sheet.title), this, [path = sheet.path] {
            QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        });
        item->setData(sheet.path);
    }
    m_lessonSheets->setEnabled(!found.isEmpty());
}

void LabWindow::fillWorksheets()
{
    const QList<Worksheet> found = worksheets();
    for (const Worksheet& sheet : found)
        m_worksheets->addAction(sheet.title, this, [this, path = sheet.path] { openScenario(path); });
    m_worksheets->setEnabled(!found.isEmpty());
}

QString LabWindow::openScenario(const QString& path)
{
    auto read = readScenarioFile(path);
    if (const auto* error = std::get_if<ScenarioFileError>(&read)) {
        tell(error->message);
        return error->message;
    }
    m_engine.loadScenario(std::get<Scenario>(read));
    setWindowTitle(tr("%1 – Calidometer Lab").arg(QFileInfo(path).fileName()));
    statusBar()->showMessage(tr("Scenario %1 loaded; paused.").arg(QFileInfo(path).fileName()));
    return {};
}

QString LabWindow::saveScenario(const QString& path)
{
    const QString problem = writeScenarioFile(path, scenarioOf(m_engine.run()));
    if (!problem.isEmpty())
        tell(problem);
    return problem;
}

QString LabWindow::saveRun(const QString& path, OutputFormat format)
{
    const RoomRun run = m_engine.run();
    const auto failure = writeLockedFile(QFile::encodeName(path).toStdString(),
                                         [&](Output& output) { writeRun(run, format, 1, m_decimalSeparator, output); });
    if (!failure)
        return {};
    const QString problem = path + QStringLiteral(": ") + QString::fromLocal8Bit(failure->reason);
    tell(problem);
    return problem;
}

void LabWindow::askOpenScenario()
{
    const QString path
        = QFileDialog::getOpenFileName(this, tr("Open scenario"), {}, tr("Scenario files (*.txt);;All files (*)"));
    if (!path.isEmpty())
        openScenario(path);
}

void LabWindow::askSaveScenario()
{
    const QString path
        = QFileDialog::getSaveFileName(this, tr("Save scenario"), {}, tr("Scenario files (*.txt);;All files (*)"));
    if (!path.isEmpty())
        saveScenario(path);
}

void LabWindow::askSaveRun()
{
    const QString record = tr("Record file, as the window writes it (*.txt)");
    const QString table = tr("Table for spreadsheets (*.csv)");
    const QString csv = tr("CSV for scripts (*.csv)");
    QString chosen;
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Save run"), {}, QStringList{record, table, csv}.join(QStringLiteral(";;")), &chosen);
    if (path.isEmpty())
        return;
    const OutputFormat format = chosen == table ? OutputFormat::Table
        : chosen == csv                         ? OutputFormat::Csv
                                                : OutputFormat::Record;
    saveRun(path, format);
}

// The status bar says it and standard error keeps it; no dialog, which would stand in the
// way of a running lesson.
void LabWindow::tell(const QString& problem)
{
    std::fprintf(stderr, "calidometer-lab: %s\n", qPrintable(problem));
    statusBar()->showMessage(problem);
}
