// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lab/run_engine.h"
#include "sim/run_description.h"

#include <QMainWindow>

class LiveChart;
class PlotChart;
class PlotView;
class QMenu;
class RunPanel;
class WatchedFile;

// The lab: the run panel beside the live chart, scenarios in the File and Help menus, the
// run saved in the simulator's formats, files overlaid as the viewer does.
class LabWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit LabWindow(char decimalSeparator, RunEngine::Clock clock = {});

    RunEngine& engine() { return m_engine; }
    RunPanel& panel() { return *m_panel; }
    PlotChart& chart() { return *m_chart; }
    LiveChart& liveChart() { return *m_live; }
    QMenu* worksheetMenu() const { return m_worksheets; }
    QMenu* lessonSheetMenu() const { return m_lessonSheets; }
    PlotView& chartView() const { return *m_chartView; }

    // Empty when done, otherwise why not; the window shows it too.
    QString openScenario(const QString& path);
    QString saveScenario(const QString& path);
    QString saveRun(const QString& path, OutputFormat format);
    // Record files and tables drawn beside the run, followed as they grow when `follow`.
    void addFiles(const QStringList& paths, bool follow);

private:
    void buildMenus();
    void fillWorksheets();
    void fillLessonSheets();
    void askOpenScenario();
    void askSaveScenario();
    void askSaveRun();
    void askAddFiles();
    void tell(const QString& problem);

    char m_decimalSeparator;
    RunEngine m_engine;
    PlotChart* m_chart;
    RunPanel* m_panel;
    LiveChart* m_live;
    QMenu* m_worksheets = nullptr;
    QMenu* m_lessonSheets = nullptr;
    PlotView* m_chartView = nullptr;
    std::vector<std::pair<WatchedFile*, std::size_t>> m_files;
};

// The run so far as a scenario file would give it: its start inputs, every change made
// since, the daily ones and its length.
Scenario scenarioOfRun(const RunDescription& run);
