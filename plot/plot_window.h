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

// The viewer's window: the chart of every open file, menus, status bar.
class PlotWindow : public QMainWindow {
    Q_OBJECT
public:
    PlotWindow();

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
    // The Open dialog, as File → Open shows it.
    void showOpenDialog() { open(true); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void createMenus();
    void addQuantityAction(QMenu* menu, const QString& text, Quantity quantity);
    void open(bool replace);
    void reload();
    void saveImage();
    void copyImage();
    void showAbout();
    void fileChanged(WatchedFile* file);
    void updateStatus();
    void showProblems(const QStringList& problems);
    QString lastDirectory() const;
    void rememberDirectory(const QString& path);

    PlotChart* m_chart;
    PlotView* m_view;
    QLabel* m_status;
    QWidget* m_problemBar;
    QLabel* m_problems;
    QElapsedTimer m_lastDrawn; // while a file loads, the chart is redrawn now and then
    QAction* m_followAction = nullptr;
    RecentFiles* m_recent = nullptr;
    std::vector<WatchedFile*> m_files;
};
