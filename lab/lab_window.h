// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lab/run_engine.h"
#include "plot/chart_window.h"
#include "run/run_output.h"

class LiveChart;
class MeasurementPanel;
class Notice;
class QMenu;
class RunPanel;

// The lab: the run panel beside the live chart, scenarios in the File and Help menus, the
// run saved in the simulator's formats, and the chart window's record files and tables
// overlaid, followed and exported.
class LabWindow : public ChartWindow {
    Q_OBJECT
public:
    explicit LabWindow(char decimalSeparator, RunEngine::Clock clock = {});

    RunEngine& engine() { return m_engine; }
    RunPanel& panel() { return *m_panel; }
    LiveChart& liveChart() { return *m_live; }
    MeasurementPanel& measurements() { return *m_measurements; }
    QMenu* worksheetMenu() const { return m_worksheets; }
    QMenu* lessonSheetMenu() const { return m_lessonSheets; }

    // Empty when done, otherwise why not; the window shows it too.
    QString openScenario(const QString& path);
    QString saveScenario(const QString& path);
    QString saveRun(const QString& path, OutputFormat format);
    // The run has minutes that were neither saved nor kept.
    bool hasUnsavedRun() const;
    // What the lab said last in its status line, which a screen reader speaks.
    QString notice() const;
    int textScale() const { return m_textScale; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildViewActions();
    void fitScreen();
    void setTextScale(int percent);
    void showAbout();
    void fillWorksheets();
    void fillLessonSheets();
    void askOpenScenario();
    void askSaveScenario();
    bool askSaveRun();
    bool mayReplaceRun(bool quitting = false, bool keptGo = false);
    void resetAll();
    void offerStartOver();
    void sayRunning(bool running);
    void sayStepped();
    void tell(const QString& problem);
    void reportFailure(const QString& problem);

    char m_decimalSeparator;
    RunEngine m_engine;
    RunPanel* m_panel;
    LiveChart* m_live;
    Notice* m_notice;
    MeasurementPanel* m_measurements;
    long m_securedMinute = 0; // the run's minutes up to here were saved or kept
    QFont m_baseFont;
    int m_textScale = 100; // per cent of the desktop's text size
    QMenu* m_worksheets = nullptr;
    QMenu* m_lessonSheets = nullptr;
};
