// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/chart_window.h"

#include "plot/chart_export.h"
#include "plot/chart_summary.h"
#include "plot/check_menu.h"
#include "plot/data_table.h"
#include "plot/file_drop.h"
#include "plot/image_size_dialog.h"
#include "plot/plot_chart.h"
#include "plot/plot_view.h"
#include "plot/range_dialog.h"
#include "plot/recent_files.h"
#include "plot/watched_file.h"

#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QClipboard>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

// Functions, not constants: the texts are translated once the translator is loaded.
QString fileFilter()
{
    return QObject::tr("Records and tables (*.txt *.csv);;All files (*)");
}

QString imageFilter()
{
    // Each entry needs its "*.suffix" in translations too: withImageSuffix takes the ending from
    // there when the user types a name without one.
    return QObject::tr("PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)");
}

// One key for the open and the save dialog, so each starts in the folder the other used last.
constexpr const char* LastDirectoryKey = "lastDirectory";

// The menu and its action get separate object names, "fileMenu" and "fileMenuAction", that do not
// change with the translated title.
QMenu* addNamedMenu(QMenuBar* bar, const char* name, const QString& title)
{
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name) + QStringLiteral("Action"));
    return menu;
}

// The object name is what ChartWindow::action() looks the action up by, so it is never translated.
QAction* makeAction(QObject* parent, const char* name, const QString& text, const QKeySequence& keys = {})
{
    auto* action = new QAction(text, parent);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(keys);
    return action;
}

// Above the chart, hidden until a file cannot be drawn; its button closes it.
QWidget* makeProblemBar(QWidget* bar, QLabel* text)
{
    bar->setObjectName(QStringLiteral("problemBar"));
    bar->setAutoFillBackground(true);
    bar->setBackgroundRole(QPalette::ToolTipBase);
    text->setObjectName(QStringLiteral("problemText"));
    text->setForegroundRole(QPalette::ToolTipText);
    // Selectable, so a message can be copied out of the bar.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setWordWrap(true);
    auto* close = new QToolButton(bar);
    close->setObjectName(QStringLiteral("closeProblemsButton"));
    close->setText(QObject::tr("Close"));
    close->setAccessibleName(QObject::tr("Close the list of files that cannot be shown"));
    // Only hidden, not deleted: showProblems fills and shows the same bar again.
    QObject::connect(close, &QToolButton::clicked, bar, &QWidget::hide);
    auto* layout = new QHBoxLayout(bar);
    layout->addWidget(text, 1);
    layout->addWidget(close, 0, Qt::AlignTop);
    bar->hide();
    return bar;
}

QWidget* makeCentral(QWidget* chart, QWidget* problemBar)
{
    // Created without a parent, because setCentralWidget takes ownership; the layout moves the
    // chart and the bar into it.
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(problemBar);
    layout->addWidget(chart, 1);
    return central;
}

} // namespace

// Members are initialised in the order the class declares them, so m_chart has to be declared
// before m_view and m_problemBar before m_problems, which are built from them.
ChartWindow::ChartWindow()
    : m_chart(new PlotChart)
    , m_view(new PlotView(m_chart, this))
    , m_status(new QLabel(this))
    , m_problemBar(new QFrame(this))
    , m_problems(new QLabel(m_problemBar))
{
    installCheckMenuAccessibility();
    m_view->setRenderHint(QPainter::Antialiasing);
    setCentralWidget(makeCentral(m_view, makeProblemBar(m_problemBar, m_problems)));
    m_status->setObjectName(QStringLiteral("statusText"));
    // Permanent, so the owner's passing messages do not hide the files' status.
    statusBar()->addPermanentWidget(m_status, 1);
    m_chart->applyPalette(palette());
    connect(m_chart, &PlotChart::fileRemoved, this, &ChartWindow::fileRemoved);
    // Creates m_recent and m_followAction, which addFiles uses, so it has to run before the first
    // file is added.
    createMenus();
    new FileDrop(this, [this](const QStringList& paths) { addFiles(paths); });
    resize(900, 600);
    updateStatus();
}

QAction* ChartWindow::action(const char* name) const
{
    // Null when no action has that name.
    return findChild<QAction*>(QLatin1String(name));
}

void ChartWindow::createMenus()
{
    // Ctrl+O and Ctrl+S are left for the document of the window built on this one.
    QMenu* file = addNamedMenu(menuBar(), "fileMenu", tr("&File"));
    m_fileMenu = file;
    auto* open = makeAction(this, "openAction", tr("Open &Files…"), QKeySequence(tr("Ctrl+Shift+O")));
    // The local variable open hides the member function of the same name, hence this->.
    connect(open, &QAction::triggered, this, [this] { this->open(true); });
    auto* add = makeAction(this, "addAction", tr("A&dd Files…"), QKeySequence(tr("Ctrl+D")));
    connect(add, &QAction::triggered, this, [this] { this->open(false); });
    auto* save = makeAction(this, "saveImageAction", tr("&Export Image…"), QKeySequence(tr("Ctrl+E")));
    connect(save, &QAction::triggered, this, &ChartWindow::saveImage);
    auto* quit = makeAction(this, "quitAction", tr("&Quit"), QKeySequence(tr("Ctrl+Q")));
    connect(quit, &QAction::triggered, this, &QWidget::close);
    file->addAction(open);
    m_recent = new RecentFiles(file);
    // Replaces the open files as Open does, with the zoom reset first; reload() leaves the zoom
    // alone.
    connect(m_recent, &RecentFiles::openRequested, this, [this](const QString& path) {
        m_chart->resetZoom();
        addFiles({path}, true);
    });
    auto* reload = makeAction(this, "reloadAction", tr("Re&load Files"), QKeySequence(Qt::Key_F5));
    connect(reload, &QAction::triggered, this, &ChartWindow::reload);
    file->addActions({add, reload});
    file->addSeparator();
    file->addAction(save);
    file->addSeparator();
    file->addAction(quit);

    QMenu* edit = addNamedMenu(menuBar(), "editMenu", tr("&Edit"));
    auto* copy = makeAction(this, "copyImageAction", tr("&Copy Image"), QKeySequence::Copy);
    connect(copy, &QAction::triggered, this, &ChartWindow::copyImage);
    edit->addAction(copy);

    auto* view = new CheckMenu(tr("&View"), this);
    view->setObjectName(QStringLiteral("viewMenu"));
    view->menuAction()->setObjectName(QStringLiteral("viewMenuAction"));
    menuBar()->addMenu(view);
    addQuantityAction(view, tr("Room &temperature"), Quantity::Temperature);
    addQuantityAction(view, tr("&Energy"), Quantity::Energy);
    addQuantityAction(view, tr("Heating &power"), Quantity::HeatingPower);
    addQuantityAction(view, tr("C&O2 rate"), Quantity::Co2);
    addQuantityAction(view, tr("Heat &loss (tables)"), Quantity::HeatLoss);
    addQuantityAction(view, tr("&Sun (tables)"), Quantity::Sun);
    view->addSeparator();
    m_followAction = makeAction(this, "followAction", tr("&Follow Files"), QKeySequence(tr("Ctrl+F")));
    m_followAction->setCheckable(true);
    connect(m_followAction, &QAction::toggled, this, &ChartWindow::setFollowing);
    view->addAction(m_followAction);
    view->addSeparator();
    auto* ranges = makeAction(this, "axisRangesAction", tr("Axis &Ranges…"));
    // exec() blocks until the dialog closes, so the temporary lives exactly as long as it is
    // needed.
    connect(ranges, &QAction::triggered, this, [this] { RangeDialog(*m_chart, this).exec(); });
    auto* table = makeAction(this, "dataTableAction", tr("Data T&able…"), QKeySequence(tr("Ctrl+T")));
    connect(table, &QAction::triggered, this, [this] { DataTableDialog(*m_chart, this).exec(); });
    view->addActions({ranges, table});
}

void ChartWindow::addQuantityAction(QMenu* menu, const QString& text, Quantity quantity)
{
    // Indexed by the value of the quantity, so the names must stand in the order of Quantity. A
    // quantity added without a name here would leave a null pointer at the end of the array.
    static constexpr std::array<const char*, PlotChart::QuantityCount> names{
        "temperatureAction", "energyAction", "heatingPowerAction", "co2Action", "heatLossAction", "sunAction"};
    auto* action = makeAction(this, names[static_cast<std::size_t>(quantity)], text);
    action->setCheckable(true);
    // Set before toggled is connected, so taking over the chart's state does not send it back to
    // the chart.
    action->setChecked(m_chart->quantityShown(quantity));
    connect(action, &QAction::toggled, this,
            [this, quantity](bool shown) { m_chart->setQuantityShown(quantity, shown); });
    // A click on the legend switches the quantity too.
    connect(m_chart, &PlotChart::quantityShownChanged, action, [action, quantity](Quantity changed, bool shown) {
        // The menu and the chart each report to the other. The loop ends because setChecked with
        // the state the action already has emits no toggled signal.
        if (changed == quantity)
            action->setChecked(shown);
    });
    menu->addAction(action);
}

// Works in two passes: all paths are read first, and only then is the chart changed. When
// replacing, one readable file is enough to close the old ones; if none can be read, the old files
// stay open. The problems are returned as well as shown.
QStringList ChartWindow::addFiles(const QStringList& paths, bool replace)
{
    QStringList problems;
    std::vector<WatchedFile*> added;
    for (const QString& path : paths) {
        auto* file = new WatchedFile(path, this);
        file->setFollowing(m_followAction->isChecked());
        // The first read, done here so that problem() can tell whether the file is usable.
        file->refresh();
        if (const QString problem = file->problem(); !problem.isEmpty()) {
            problems.append(problem);
            delete file;
            continue;
        }
        added.push_back(file);
    }
    // Has to come before the loop below: the new files are not in m_files yet, so closeFiles
    // deletes only the old ones.
    if (replace && !added.empty())
        closeFiles();
    QStringList shown;
    for (WatchedFile* file : added) {
        shown.append(file->path());
        const std::size_t index = m_chart->addFile(file->displayName());
        // The chart may already hold curves that are not this window's files, so the index of the
        // first one is kept for closeFiles.
        if (m_files.empty())
            m_firstFile = index;
        // The span refers to rows held by the WatchedFile, so this source is usable only while
        // that file lives.
        m_chart->setRowSource(index, [file] { return std::span<const PlotRow>(file->tail().parser().rows()); });
        // m_files and m_places run in parallel, entry for entry. Both are filled before
        // fileChanged is called, which finds the curve's index through them.
        m_files.push_back(file);
        m_places.push_back(index);
        connect(file, &WatchedFile::changed, this, [this, file] { fileChanged(file); });
        // The read above happened before changed was connected, so the first drawing is asked for
        // here.
        fileChanged(file);
    }
    // Only files that could be read enter the recent list.
    m_recent->add(shown);
    showProblems(problems);
    updateStatus();
    return problems;
}

// Replaces the previous list. An empty one hides the bar, so a successful addFiles clears old
// messages.
void ChartWindow::showProblems(const QStringList& problems)
{
    // Also on the error stream, for a program started from a terminal.
    for (const QString& problem : problems)
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(problem));
    m_problems->setText(problems.join(QLatin1Char('\n')));
    m_problemBar->setVisible(!problems.isEmpty());
}

QString ChartWindow::problemText() const
{
    // isHidden(), not !isVisible(): while the window itself is not shown yet, a bar set to show is
    // still not visible, and its text would be missed.
    return m_problemBar->isHidden() ? QString() : m_problems->text();
}

void ChartWindow::closeFiles()
{
    // With no files open, filesClosed is not emitted.
    if (m_files.empty())
        return;
    // Deleting a file also drops its connections, so no late change reaches fileChanged for a file
    // that is no longer listed.
    for (WatchedFile* file : m_files)
        delete file;
    m_files.clear();
    m_places.clear();
    m_chart->removeFilesFrom(m_firstFile);
    emit filesClosed();
    updateStatus();
}

void ChartWindow::setFollowing(bool following)
{
    // Keeps the menu's check mark and the files in step whichever is changed first. A call from
    // code only sets the mark; the nested call that follows finds it equal and does the work, so
    // the files are refreshed once.
    if (m_followAction->isChecked() != following) {
        m_followAction->setChecked(following); // comes back here through toggled
        return;
    }
    for (WatchedFile* file : m_files) {
        // Every file is refreshed when following is switched off as well as on.
        file->setFollowing(following);
        file->refresh();
    }
}

// A curve added after the files that goes moves none of them; one before them moves all up.
void ChartWindow::fileRemoved(std::size_t removed)
{
    // With files at 1 and 2 and m_firstFile 1, removing curve 0 leaves them at 0 and 1 with
    // m_firstFile 0. Removing curve 3 changes nothing.
    for (std::size_t& place : m_places) {
        if (place > removed)
            --place;
    }
    if (m_firstFile > removed)
        --m_firstFile;
}

void ChartWindow::fileChanged(WatchedFile* file)
{
    // The file must be in m_files; its position there is also its position in m_places.
    const std::size_t index = m_places[static_cast<std::size_t>(std::ranges::find(m_files, file) - m_files.begin())];
    // While a large file loads, drawing now and then is enough.
    constexpr qint64 RedrawMilliseconds = 500;
    // A file that is not loading is drawn at each change. One that is loading is drawn if nothing
    // has been drawn before or the last drawing, of whichever file, is at least 500 ms old. A
    // skipped drawing loses nothing, since the next one passes all the parser's rows.
    if (!file->loading() || !m_lastDrawn.isValid() || m_lastDrawn.elapsed() >= RedrawMilliseconds) {
        const PlotParser& parser = file->tail().parser();
        m_chart->setRows(index, parser.rows(), parser.run());
        m_lastDrawn.start();
    }
    // The status is brought up to date even when the drawing was skipped, so progress shows
    // between drawings.
    updateStatus();
}

QString ChartWindow::statusText() const
{
    QStringList parts;
    for (const WatchedFile* file : m_files)
        parts.append(file->statusText());
    return parts.join(QStringLiteral(" · "));
}

// The status text changes at each call, the spoken description only when no file is loading. With
// no files at all that condition holds too, so an empty chart is described as well.
void ChartWindow::updateStatus()
{
    m_status->setText(statusText());
    // The summary goes through every row: said once the files have loaded, not per piece.
    if (std::none_of(m_files.begin(), m_files.end(), [](const WatchedFile* file) { return file->loading(); }))
        describeChart(*m_view, *m_chart);
}

void ChartWindow::open(bool replace)
{
    const QStringList paths
        = QFileDialog::getOpenFileNames(this, replace ? tr("Open") : tr("Add"), lastDirectory(), fileFilter());
    if (paths.isEmpty())
        return;
    // The dialog picks from one folder, so the first path stands for all.
    rememberDirectory(paths.front());
    // Added files join the present view, so only replacing resets the zoom.
    if (replace)
        m_chart->resetZoom();
    addFiles(paths, replace);
}

// Every file read again from its start, in its place on the chart.
void ChartWindow::reload()
{
    // The paths are copied because addFiles deletes the WatchedFile objects they come from. A file
    // that can no longer be read drops out and is reported, as long as another one can; if none
    // can, the chart keeps the old curves.
    QStringList paths;
    for (const WatchedFile* file : m_files)
        paths.append(file->path());
    if (!paths.isEmpty())
        addFiles(paths, true);
}

void ChartWindow::saveImage()
{
    QString filter;
    const QString path = QFileDialog::getSaveFileName(this, tr("Save Image"), lastDirectory(), imageFilter(), &filter);
    if (path.isEmpty())
        return;
    // Done before the size is asked for, so the folder is remembered even if that dialog is
    // cancelled.
    rememberDirectory(path);
    ImageSizeDialog size(m_view->viewport()->size(), this);
    if (size.exec() != QDialog::Accepted)
        return;
    // saveChartImage chooses the format by the suffix alone, so the type picked in the dialog has
    // to be in the name by now.
    const QString target = withImageSuffix(path, filter);
    if (const QString error = saveChartImage(*m_view, target, size.imageSize(), devicePixelRatioF()); !error.isEmpty())
        QMessageBox::warning(this, tr("Cannot save"), tr("%1: %2").arg(target, error));
}

void ChartWindow::copyImage()
{
    // Takes the size on screen with the window's pixel ratio, so the copy is as sharp as the
    // display.
    QApplication::clipboard()->setImage(chartImage(*m_view, m_view->viewport()->size(), devicePixelRatioF()));
    statusBar()->showMessage(tr("Chart copied"), 3000);
}

void ChartWindow::changeEvent(QEvent* event)
{
    // Comes when the colours change while the window is open, as on a switch between light and
    // dark; the constructor covers the start.
    if (event->type() == QEvent::PaletteChange)
        m_chart->applyPalette(palette());
    QMainWindow::changeEvent(event);
}

QString ChartWindow::lastDirectory() const
{
    // Empty until a first file has been opened or exported through a dialog.
    return QSettings().value(QLatin1String(LastDirectoryKey)).toString();
}

void ChartWindow::rememberDirectory(const QString& path)
{
    // A QSettings made without arguments uses the application's and organisation's names, so they
    // must be set before the window needs it. absolutePath() drops the file name: "/data/run.txt"
    // is stored as "/data".
    QSettings().setValue(QLatin1String(LastDirectoryKey), QFileInfo(path).absolutePath());
}
