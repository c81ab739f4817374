// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/reader/series_points.h"

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <vector>

class PlotChart;
class QAction;
class QChartView;
class QLabel;
class WatchedFile;

// The viewer's window: the chart of every open file, menus, status bar.
class PlotWindow : public QMainWindow {
    Q_OBJECT
public:
    PlotWindow();

    // Adds files to the chart. Returns one "path: reason" line for each that cannot be read
    // (missing files are kept and waited for while following).
    QStringList addFiles(const QStringList& paths);
    void closeFiles();
    void setFollowing(bool following);

    PlotChart& chart() const { return *m_chart; }
    QChartView& chartView() const { return *m_view; }
    const std::vector<WatchedFile*>& files() const { return m_files; }
    QString statusText() const;
    QAction* action(const char* name) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void createMenus();
    void addQuantityAction(QMenu* menu, const QString& text, Quantity quantity);
    void open(bool replace);

public:
    // The Open dialog, as File → Open shows it.
    void showOpenDialog() { open(true); }

private:
    void saveImage();
    void copyImage();
    void showAbout();
    void fileChanged(WatchedFile* file);
    void updateStatus();
    QString lastDirectory() const;
    void rememberDirectory(const QString& path);

    PlotChart* m_chart;
    QChartView* m_view;
    QLabel* m_status;
    QAction* m_followAction = nullptr;
    std::vector<WatchedFile*> m_files;
};
