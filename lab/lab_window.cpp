// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/lab_window.h"

#include "lab/live_chart.h"
#include "lab/run_panel.h"
#include "lab/scenario_file.h"
#include "lab/worksheets.h"
#include "plot/plot_chart.h"
#include "plot/plot_view.h"
#include "plot/watched_file.h"
#include "record/locked_output.h"
#include "sim/output.h"
#include "sim/run_output.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstring>

Scenario scenarioOfRun(const RunDescription& run)
{
    Scenario scenario;
    for (const InputRule& rule : inputRules())
        scenario.start.push_back({rule.input, positionOf(run.start, rule.input)});
    scenario.changes = run.changes;
    scenario.daily = run.daily;
    if (run.minutes > 0)
        scenario.minutes = run.minutes;
    return scenario;
}

LabWindow::LabWindow(char decimalSeparator, RunEngine::Clock clock)
    : m_decimalSeparator(decimalSeparator)
    , m_engine(nullptr, std::move(clock))
    , m_chart(new PlotChart)
    , m_panel(new RunPanel(m_engine, decimalSeparator))
    , m_live(new LiveChart(*m_chart, m_engine))
{
    m_live->setParent(this);
    setWindowTitle(tr("Calidometer Lab"));
    // The viewer's chart view: cursor readout, zoom and pan, by mouse and by keys.
    m_chartView = new PlotView(m_chart);
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setChartName(tr("Chart of the run"));
    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_panel);
    splitter->addWidget(m_chartView);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
    connect(m_panel->keepRunButton(), &QPushButton::clicked, m_live, &LiveChart::keepRun);
    buildMenus();
    statusBar()->showMessage(tr("Paused. Run with Space, step a minute with the period key."));
    resize(1100, 640);
}

void LabWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Open scenario…"), QKeySequence::Open, this, &LabWindow::askOpenScenario);
    file->addAction(tr("&Save scenario…"), QKeySequence::Save, this, &LabWindow::askSaveScenario);
    file->addAction(tr("Save &run as…"), QKeySequence(tr("Ctrl+Shift+S")), this, &LabWindow::askSaveRun);
    file->addAction(tr("&Add record file or table…"), QKeySequence(tr("Ctrl+D")), this, &LabWindow::askAddFiles);
    file->addSeparator();
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    m_worksheets = help->addMenu(tr("&Worksheets"));
    fillWorksheets();
    m_lessonSheets = help->addMenu(tr("&Lesson sheets"));
    fillLessonSheets();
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
    const QString problem = writeScenarioFile(path, scenarioOfRun(m_engine.description()));
    if (!problem.isEmpty())
        tell(problem);
    return problem;
}

QString LabWindow::saveRun(const QString& path, OutputFormat format)
{
    RunDescription run = m_engine.description();
    run.format = format;
    // Locked as the window locks "tl.txt", so saving never overwrites a record being made.
    std::string refused;
    std::FILE* file = openLockedForWriting(QFile::encodeName(path).toStdString(), refused);
    int error = 0;
    if (file) {
        Output output(file);
        writeRun(run, output, m_decimalSeparator);
        output.flush();
        error = output.error();
        if (std::fclose(file) != 0 && error == 0)
            error = errno;
        if (error == 0)
            return {};
    }
    const QString reason = file ? QString::fromLocal8Bit(std::strerror(error)) : QString::fromStdString(refused);
    const QString problem = path + QStringLiteral(": ") + reason;
    tell(problem);
    return problem;
}

void LabWindow::addFiles(const QStringList& paths, bool follow)
{
    QStringList problems;
    for (const QString& path : paths) {
        auto* file = new WatchedFile(path, this);
        file->setFollowing(follow);
        file->refresh();
        if (const QString problem = file->problem(); !problem.isEmpty()) {
            problems.append(problem);
            delete file;
            continue;
        }
        const std::size_t index = m_chart->addFile(file->displayName());
        m_files.emplace_back(file, index);
        connect(file, &WatchedFile::changed, this,
                [this, file, index] { m_chart->setRows(index, file->tail().parser().rows()); });
        m_chart->setRows(index, file->tail().parser().rows());
    }
    if (!problems.isEmpty())
        tell(problems.join(QLatin1Char('\n')));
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

void LabWindow::askAddFiles()
{
    const QStringList paths = QFileDialog::getOpenFileNames(this, tr("Add record file or table"), {},
                                                            tr("Record files and tables (*.txt *.csv);;All files (*)"));
    if (!paths.isEmpty())
        addFiles(paths, false);
}

// The status bar says it and standard error keeps it; no dialog, which would stand in the
// way of a running lesson.
void LabWindow::tell(const QString& problem)
{
    std::fprintf(stderr, "calidometer-lab: %s\n", qPrintable(problem));
    statusBar()->showMessage(problem);
}
