// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/reader/series_points.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QStringList>

#include <array>
#include <vector>

class PlotChart;
class QAction;
class PlotView;
class QLabel;
class RecentFiles;
class WatchedFile;

// A window around the chart of record files and tables: opening, overlaying, following,
// reloading and exporting them, the View menu (quantities, axis ranges, the data table), the
// problem bar and the files' status. The lab builds its run on it; curves put on the chart
// before the first file stay when files are closed.
class ChartWindow : public QMainWindow {
    Q_OBJECT
public:
    ChartWindow();

    // Adds every file that can be drawn to the chart (missing files are kept and waited for
    // while following). Returns one "path: reason" line for each of the others, and lists
    // them in the problem bar and on standard error. With `replace`, the files shown so far
    // go only when at least one of the new ones can be drawn.
    QStringList addFiles(const QStringList& paths, bool replace = false);
    void closeFiles();
    void setFollowing(bool following);

    PlotChart& chart() const { return *m_chart; }
    PlotView& chartView() const { return *m_view; }
    const std::vector<WatchedFile*>& files() const { return m_files; }
    QString statusText() const;
    // The problems of the last addFiles, closable; empty when closed or none.
    QString problemText() const;
    QAction* action(const char* name) const;
    // The Open dialog, as File → Open Files shows it.
    void showOpenDialog() { open(true); }

signals:
    // The files were taken off the chart, and with them any curves added after the first.
    void filesClosed();

protected:
    void changeEvent(QEvent* event) override;
    QMenu* fileMenu() const { return m_fileMenu; }
    // The files' status and the chart's accessible summary, again.
    void updateStatus();

private:
    void createMenus();
    void addQuantityAction(QMenu* menu, const QString& text, Quantity quantity);
    void open(bool replace);
    void reload();
    void saveImage();
    void copyImage();
    void fileChanged(WatchedFile* file);
    void fileRemoved(std::size_t removed);
    void showProblems(const QStringList& problems);
    QString lastDirectory() const;
    void rememberDirectory(const QString& path);

    PlotChart* m_chart;
    PlotView* m_view;
    QLabel* m_status;
    QWidget* m_problemBar;
    QLabel* m_problems;
    QMenu* m_fileMenu = nullptr;
    QElapsedTimer m_lastDrawn; // while a file loads, the chart is redrawn now and then
    QAction* m_followAction = nullptr;
    RecentFiles* m_recent = nullptr;
    std::vector<WatchedFile*> m_files;
    std::vector<std::size_t> m_places; // each file's place on the chart
    // Where the first file is on the chart: closing the files takes off every curve from here.
    std::size_t m_firstFile = 0;
};
