// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/lab_window.h"

#include "core/file_formats.h"
#include "lab/file_ending.h"
#include "lab/kept_runs_menu.h"
#include "lab/live_chart.h"
#include "lab/measurement_panel.h"
#include "lab/notice.h"
#include "lab/run_panel.h"
#include "lab/save_dialog.h"
#include "lab/scenario_file.h"
#include "lab/sweep_dialog.h"
#include "lab/worksheets.h"
#include "plot/plot_chart.h"
#include "run/locked_file.h"
#include "run/run_output.h"

#include <QAbstractAxis>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLegend>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <vector>

// Builds the lab's window around one RunEngine and turns menus, buttons and engine signals into
// actions on the run, telling the outcome in the status line. The ask methods get a path from the
// user and hand it to openScenario, saveScenario or saveRun, which do the work and return an empty
// string on success. These three ask nothing themselves, so whatever would discard a run calls
// mayReplaceRun first. That check compares the engine's minute with m_securedMinute, which rises
// when the run is saved or kept and falls to zero on a restart.
LabWindow::LabWindow(char decimalSeparator, RunEngine::Clock clock)
    : m_decimalSeparator(decimalSeparator)
    , m_engine(nullptr, std::move(clock))
    , m_panel(new RunPanel(m_engine, decimalSeparator))
    , m_live(new LiveChart(chart(), m_engine, decimalSeparator))
    , m_notice(new Notice(this))
    , m_measurements(new MeasurementPanel(m_engine, decimalSeparator))
{
    // LiveChart's constructor takes no parent, so the window adopts it here and deletes it with
    // its other children.
    m_live->setParent(this);
    setWindowTitle(tr("Calidometer Lab"));
    // Beside the chart: the run's setpoint, outside and change marks make the legend too long
    // for one line under it, where Qt would cut its names short.
    chart().legend()->setAlignment(Qt::AlignRight);
    auto* chartAndTable = new QSplitter(Qt::Vertical);
    // takeCentralWidget detaches the base window's widget so that the splitter can own it;
    // setCentralWidget below would delete a central widget that was still in place.
    chartAndTable->addWidget(takeCentralWidget());
    chartAndTable->addWidget(m_measurements);
    chartAndTable->setStretchFactor(0, 3);
    chartAndTable->setStretchFactor(1, 1);
    // The chart first: the table needs a few rows to be read, the chart its height.
    chartAndTable->setSizes({450, 150});
    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_panel);
    splitter->addWidget(chartAndTable);
    // Index 1 is the chart with its table. The panel keeps a stretch of 0, so a wider window gives
    // its extra width to the chart.
    splitter->setStretchFactor(1, 1);
    // A panel dragged to nothing would leave its controls hidden from keys and screen readers.
    splitter->setChildrenCollapsible(false);
    chartAndTable->setChildrenCollapsible(false);
    setCentralWidget(splitter);
    connect(m_panel->keepRunButton(), &QPushButton::clicked, this, [this] {
        m_live->keepRun();
        // A kept run counts as secured: kept at minute 90, it can be replaced without a question
        // until minute 91 is reached.
        m_securedMinute = m_engine.minute();
        updateStatus();
        // keepRun has just appended the run, so the list is not empty and its last index is the
        // new one.
        const std::size_t kept = m_live->keptFiles().size() - 1;
        m_notice->say(tr("Run of %1 h kept as “%2”: it stays on the chart beside the next one.")
                          .arg(QString::fromStdString(clockText(m_engine.minute())), m_live->keptName(kept)));
    });
    connect(m_panel, &RunPanel::resetAllAsked, this, &LabWindow::resetAll);
    connect(m_panel, &RunPanel::startOverAsked, this, &LabWindow::offerStartOver);
    // Without this, a run saved at minute 600 would let the first 600 minutes of the next run be
    // discarded without a question.
    connect(&m_engine, &RunEngine::restarted, this, [this] { m_securedMinute = 0; });
    connect(&m_engine, &RunEngine::runningChanged, this, &LabWindow::sayRunning);
    connect(&m_engine, &RunEngine::stepped, this, &LabWindow::sayStepped);
    connect(this, &ChartWindow::filesClosed, m_live, &LiveChart::filesClosed);
    connect(m_live, &LiveChart::keptRunsChanged, this, &LabWindow::updateStatus);
    // The chart's spoken summary follows the run while it is paused and when it pauses: read
    // out every tick, it would only be noise.
    connect(&m_engine, &RunEngine::stateChanged, this, [this] {
        if (!m_engine.running())
            updateStatus();
    });
    connect(&m_engine, &RunEngine::runningChanged, this, &LabWindow::updateStatus);
    buildMenus();
    buildViewActions();
    updateStatus();
    statusBar()->insertWidget(0, m_notice);
    m_notice->say(tr("Paused. Run with Space, step a minute with the period key."));
    fitScreen();
}

// The scenario is the lab's document: it takes Ctrl+O and Ctrl+S, above the files.
void LabWindow::buildMenus()
{
    QMenu* file = fileMenu();
    // The lab's entries go in before the action that was first, so they appear in the order they
    // are added. In an empty menu value(0) is null and insertAction appends instead.
    QAction* first = file->actions().value(0);
    const auto add = [this, file, first](const char* name, const QString& text, const QKeySequence& keys, auto slot) {
        auto* action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        // The inner lambda drops the checked flag of triggered and the slot's result, so
        // askSaveRun, which returns bool, fits beside the void methods.
        connect(action, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
        file->insertAction(first, action);
    };
    add("openScenarioAction", tr("&Open Scenario…"), QKeySequence::Open, &LabWindow::askOpenScenario);
    add("saveScenarioAction", tr("&Save Scenario…"), QKeySequence::Save, &LabWindow::askSaveScenario);
    add("saveRunAction", tr("Save &Run As…"), QKeySequence(tr("Ctrl+Shift+S")), &LabWindow::askSaveRun);
    file->insertSeparator(first);
    QMenu* analysis = menuBar()->addMenu(tr("Anal&ysis"));
    analysis->setObjectName(QStringLiteral("analysisMenu"));
    QAction* compare = analysis->addAction(tr("&Compare U-values…"), this, [this] {
        // The dialog gets a run built from the scenario as it stands at the click, and exec holds
        // this handler until the dialog closes.
        SweepDialog(runOf(m_engine.scenario()), m_decimalSeparator, this).exec();
    });
    compare->setObjectName(QStringLiteral("compareAction"));
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    m_worksheets = help->addMenu(tr("&Worksheets"));
    m_lessonSheets = help->addMenu(tr("&Lesson sheets"));
    // Listed when Help first opens: reading every sheet's title need not delay the window.
    connect(
        help, &QMenu::aboutToShow, this,
        [this] {
            // Both fill methods append without clearing, so the connection must fire once only; a
            // second call would list every sheet twice.
            fillWorksheets();
            fillLessonSheets();
        },
        Qt::SingleShotConnection);
    help->addSeparator();
    QAction* about = help->addAction(tr("&About Calidometer Lab"), this, &LabWindow::showAbout);
    about->setObjectName(QStringLiteral("aboutAction"));
}

namespace {

constexpr const char* TextScaleKey = "lab/textScale";
// Must stay in ascending order, since one step larger is the next index, and must contain 100, the
// fallback of setTextScale.
constexpr int TextScales[] = {100, 115, 130, 150, 175, 200};

} // namespace

// Larger text for a projector or for eyes that need it, kept for the next start, and the
// whole screen for the chart and the table.
void LabWindow::buildViewActions()
{
    QMenu* view = findChild<QMenu*>(QStringLiteral("viewMenu"));
    view->addSeparator();
    const auto step = [this](int direction) {
        const auto* at = std::ranges::find(TextScales, m_textScale);
        // The clamp makes a step past either end repeat the end: at 200 the index 5 + 1 becomes 5
        // again. The search finds its value because setTextScale lets only sizes from the table
        // into m_textScale.
        const auto index
            = std::clamp<std::ptrdiff_t>(at - std::begin(TextScales) + direction, 0, std::ssize(TextScales) - 1);
        setTextScale(TextScales[index]);
    };
    QAction* larger = view->addAction(tr("Lar&ger Text"), this, [step] { step(1); });
    larger->setObjectName(QStringLiteral("largerTextAction"));
    larger->setShortcuts({QKeySequence::ZoomIn, QKeySequence(tr("Ctrl+="))});
    QAction* smaller = view->addAction(tr("Smaller Te&xt"), this, [step] { step(-1); });
    smaller->setObjectName(QStringLiteral("smallerTextAction"));
    smaller->setShortcut(QKeySequence::ZoomOut);
    QAction* full = view->addAction(tr("F&ull Screen"), this, [this](bool on) {
        // Only the full-screen flag changes, so a maximized window is still maximized after
        // leaving full screen.
        setWindowState(on ? windowState() | Qt::WindowFullScreen : windowState() & ~Qt::WindowFullScreen);
    });
    full->setObjectName(QStringLiteral("fullScreenAction"));
    full->setCheckable(true);
    full->setShortcut(QKeySequence::FullScreen);
    view->addMenu(new KeptRunsMenu(*m_live, view));
    // Must be taken before the first setTextScale, which changes the window's font; later sizes
    // are all reckoned from this one.
    m_baseFont = font();
    setTextScale(QSettings().value(QLatin1String(TextScaleKey), 100).toInt());
}

void LabWindow::setTextScale(int percent)
{
    // Catches a stored setting that is not in the table, including the 0 that toInt gives for text
    // that is no number.
    if (std::ranges::find(TextScales, percent) == std::end(TextScales))
        percent = 100;
    m_textScale = percent;
    QSettings().setValue(QLatin1String(TextScaleKey), percent);
    QFont scaled = m_baseFont;
    // Scaled from the base font, not the current one, so steps do not multiply: 10 pt at 130 gives
    // 13 pt, and back at 100 it is 10 pt again.
    scaled.setPointSizeF(m_baseFont.pointSizeF() * percent / 100.0);
    setFont(scaled);
    // The chart draws its own texts: its axes and legend follow the window's.
    for (QAbstractAxis* axis : chart().axes()) {
        axis->setLabelsFont(scaled);
        QFont title = scaled;
        title.setBold(true);
        axis->setTitleFont(title);
    }
    chart().legend()->setFont(scaled);
    m_live->styleCurves();
}

// Most of the screen, the chart taking the room the panel leaves: a projector's 1920 × 1080
// gives the chart most of the width, and a 1024 × 768 screen still holds the whole window.
void LabWindow::fitScreen()
{
    const QScreen* shown = screen();
    if (!shown)
        return resize(1100, 640);
    const QRect available = shown->availableGeometry();
    // Multiplied before dividing, because 9 / 10 alone is 0 in integers: 1920 × 1080 available
    // gives 1728 × 972.
    resize(available.width() * 9 / 10, available.height() * 9 / 10);
    // Uses the size set just above, so it has to follow the resize; at 1728 of 1920 pixels about
    // 96 stay free on each side.
    move(available.center() - rect().center());
}

void LabWindow::changeEvent(QEvent* event)
{
    ChartWindow::changeEvent(event);
    // styleCurves takes the change marks' colours from the chart's legend and background, so they
    // have to be set again when the palette changes.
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
    // Any language other than German gets the English sheets.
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
        m_worksheets->addAction(sheet.title, this, [this, path = sheet.path] {
            // Another worksheet's kept runs would be compared with runs they have nothing to do with.
            const QString worksheet = worksheetOf(path);
            // Asked before anything is touched, so Cancel leaves the current run and the kept ones
            // as they were.
            if (!mayReplaceRun(false, m_live->keepsRunsOfOtherWorksheets(worksheet)))
                return;
            m_live->removeRunsOfOtherWorksheets(worksheet);
            openScenario(path);
        });
    m_worksheets->setEnabled(!found.isEmpty());
}

// Replaces the run without asking. A file that cannot be read returns before the engine is
// touched, so the current run goes on.
QString LabWindow::openScenario(const QString& path)
{
    auto read = readScenarioFile(path);
    if (const auto* error = std::get_if<ScenarioFileError>(&read)) {
        tell(error->message);
        return error->message;
    }
    m_engine.loadScenario(std::get<Scenario>(read));
    // Runs kept from now on carry this worksheet's name; those kept earlier hold on to their own,
    // which is how they are told apart later.
    m_live->setWorksheet(worksheetOf(path));
    m_measurements->setTitle(scenarioTitle(path));
    setWindowTitle(tr("%1 – Calidometer Lab").arg(QFileInfo(path).fileName()));
    m_notice->say(tr("Scenario %1 loaded; paused at 0:00 h.").arg(QFileInfo(path).fileName()));
    return {};
}

// Leaves m_securedMinute alone: a scenario file does not hold the run's minutes, so replacing the
// run still asks.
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
    const auto failure = writeLockedFile(
        QFile::encodeName(path).toStdString(),
        [&](Output& output) { writeRun(run, format, 1, m_decimalSeparator, output); }, WriteTarget::RegularFileOnly);
    if (!failure) {
        // Takes the minutes of the run that was written, not the engine's, so the mark covers
        // exactly what is in the file. After a failure it stays unchanged and the run still counts
        // as unsaved.
        m_securedMinute = run.minutes;
        m_notice->say(tr("Run saved to %1").arg(QFileInfo(path).absoluteFilePath()));
        return {};
    }
    const QString problem = path + QStringLiteral(": ") + QString::fromLocal8Bit(failure->reason);
    tell(problem);
    return problem;
}

bool LabWindow::hasUnsavedRun() const
{
    // Strictly greater, so a fresh run at minute 0 has nothing to lose and is replaced without a
    // question.
    return m_engine.minute() > m_securedMinute;
}

QString LabWindow::notice() const
{
    return m_notice->text();
}

void LabWindow::askOpenScenario()
{
    if (!mayReplaceRun())
        return;
    const QString path
        = QFileDialog::getOpenFileName(this, tr("Open scenario"), {}, tr("Scenario files (*.txt);;All files (*)"));
    // openScenario has just put its problem into the notice, so the text there is the one to
    // report.
    if (!path.isEmpty() && !openScenario(path).isEmpty())
        reportFailure(m_notice->text());
}

void LabWindow::askSaveScenario()
{
    const QString path
        = askSavePath(this, tr("Save scenario"), {{tr("Scenario files (*.txt)"), QStringLiteral("txt")}});
    if (path.isEmpty())
        return;
    if (const QString problem = saveScenario(path); !problem.isEmpty())
        reportFailure(problem);
    else
        m_notice->say(tr("Scenario saved to %1").arg(QFileInfo(path).absoluteFilePath()));
}

// Asks before the run's unsaved minutes go: Save (and go on only once saved), Discard or
// Cancel. The kept runs go too when the lab quits, or when `keptGo`.
bool LabWindow::mayReplaceRun(bool quitting, bool keptGo)
{
    // Kept runs survive an ordinary reset, so they matter only when the caller says they go. With
    // one kept run and nothing unsaved, quitting asks but resetting does not.
    const bool kept = (quitting || keptGo) && !m_live->keptFiles().empty();
    if (!hasUnsavedRun() && !kept)
        return true;
    const QString hours = QString::fromStdString(clockText(m_engine.minute()));
    QString lost = hasUnsavedRun() ? tr("The run of %1 h has not been saved.").arg(hours) : QString();
    if (kept)
        lost
            = (lost + QLatin1Char(' ')
               + (quitting ? tr("The kept run will be gone.") : tr("The kept runs of another worksheet will be gone.")))
                  .trimmed();
    QMessageBox box(QMessageBox::Warning, tr("Calidometer Lab"), lost,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setInformativeText(quitting ? tr("Save the run before the lab closes?")
                                    : tr("Save the run before a new one starts?"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        // A cancelled file dialog or a failed write returns false, so the caller does not go on
        // and the run stays. Only the current run is saved, not the kept ones.
        return askSaveRun();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void LabWindow::closeEvent(QCloseEvent* event)
{
    if (mayReplaceRun(true))
        ChartWindow::closeEvent(event);
    else
        event->ignore();
}

void LabWindow::resetAll()
{
    if (mayReplaceRun())
        m_engine.resetAll();
}

void LabWindow::offerStartOver()
{
    const QString end = QString::fromStdString(clockText(m_engine.minute()));
    QMessageBox box(QMessageBox::Information, tr("Calidometer Lab"),
                    tr("The run has reached the end of its scenario at %1 h.").arg(end), QMessageBox::Cancel, this);
    box.setInformativeText(tr("Start it over from 0:00 h?"));
    QAbstractButton* startOver = box.addButton(tr("&Start over"), QMessageBox::AcceptRole);
    box.setDefaultButton(qobject_cast<QPushButton*>(startOver));
    box.exec();
    // Reaching the end saves nothing, so a second question may follow. The clicked button is
    // compared because exec gives no standard value for a button added by hand.
    if (box.clickedButton() == startOver && mayReplaceRun()) {
        // The reset comes first, since the run stands at its end and has to be back at its start
        // before it can run.
        m_engine.resetAll();
        m_engine.setRunning(true);
    }
}

void LabWindow::sayRunning(bool running)
{
    const QString clock = QString::fromStdString(clockText(m_engine.minute()));
    if (running) {
        QString speed = m_panel->speedButton(m_engine.speed())->text();
        // The button's text carries an ampersand for its keyboard mnemonic, which would otherwise
        // be shown and spoken.
        speed.remove(QLatin1Char('&'));
        if (const auto until = m_engine.pauseAt())
            m_notice->say(tr("Running at %1 until %2 h.").arg(speed, QString::fromStdString(clockText(*until))));
        else
            m_notice->say(tr("Running at %1. Pause with Space.").arg(speed));
    } else if (m_engine.finished()) {
        // Tested before the plain pause, because a finished run also arrives here with running
        // false.
        m_notice->say(tr("The run ended at %1 h, the end of its scenario. Save it with Ctrl+Shift+S.").arg(clock));
    } else {
        m_notice->say(tr("Paused at %1 h. Run with Space, step a minute with the period key.").arg(clock));
    }
}

// A blind student steps to read the room: the step says the time and the room at once.
void LabWindow::sayStepped()
{
    const QString clock = QString::fromStdString(clockText(m_engine.minute()));
    m_notice->say(tr("%1 h, room %2").arg(clock, m_panel->readout(RunPanel::Room)->text()));
}

bool LabWindow::askSaveRun()
{
    // The order must match formats below: the index picks the format, as two of the choices share
    // the csv ending.
    const std::vector<SaveChoice> choices{
        {tr("Record file, as the window writes it (*.txt)"), QStringLiteral("txt")},
        {tr("Table for spreadsheets (*.csv)"), QStringLiteral("csv")},
        {tr("CSV for scripts (*.csv)"), QStringLiteral("csv")},
    };
    std::size_t chosen = 0;
    const QString path = askSavePath(this, tr("Save run"), choices, &chosen);
    // False tells mayReplaceRun that nothing was saved, so the run must not be replaced.
    if (path.isEmpty())
        return false;
    constexpr OutputFormat formats[] = {OutputFormat::Record, OutputFormat::Table, OutputFormat::Csv};
    const QString problem = saveRun(path, formats[chosen]);
    if (!problem.isEmpty())
        reportFailure(problem);
    return problem.isEmpty();
}

// The status line says it and standard error keeps it; no dialog, which would stand in the
// way of a running lesson.
void LabWindow::tell(const QString& problem)
{
    std::fprintf(stderr, "calidometer-lab: %s\n", qPrintable(problem));
    m_notice->say(problem);
}

void LabWindow::reportFailure(const QString& problem)
{
    // Reached from the ask methods only, after tell has spoken; a direct call of openScenario,
    // saveScenario or saveRun stops at tell.
    showFailure(this, problem);
}
