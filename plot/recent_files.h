// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>

class QMenu;

// File → Open Recent: the files last shown, newest first, kept in the settings across runs.
// One that no longer exists stays in the list, greyed, in case its disk comes back.
class RecentFiles : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxFiles = 8;

    // Adds the submenu to `fileMenu`.
    explicit RecentFiles(QMenu* fileMenu);

    void add(const QStringList& paths);
    void clear();
    QStringList paths() const;
    QMenu* menu() const { return m_menu; }

signals:
    void openRequested(const QString& path);

private:
    void fill();
    void store(const QStringList& paths);

    QMenu* m_menu;
};
