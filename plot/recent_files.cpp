// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/recent_files.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace {

// Keeps a list of absolute paths in QSettings and shows it as a submenu. The object holds no copy
// of the list: paths() reads the settings each time, and add() and clear() go through store(),
// which writes them and rebuilds the menu with fill(). Choosing an entry only emits
// openRequested(); opening the file is left to the receiver.
constexpr const char* RecentFilesKey = "recentFiles";

} // namespace

RecentFiles::RecentFiles(QMenu* fileMenu)
    : QObject(fileMenu)
    , m_menu(fileMenu->addMenu(tr("Open Re&cent")))
{
    m_menu->setObjectName(QStringLiteral("recentMenu"));
    m_menu->menuAction()->setObjectName(QStringLiteral("recentMenuAction"));
    // Files come and go while the program runs.
    connect(m_menu, &QMenu::aboutToShow, this, &RecentFiles::fill);
    fill();
}

QStringList RecentFiles::paths() const
{
    return QSettings().value(QLatin1String(RecentFilesKey)).toStringList();
}

void RecentFiles::add(const QStringList& paths)
{
    if (paths.isEmpty())
        return; // nothing shown, nothing to remember: the settings file is not written again
    QStringList recent = this->paths();
    // Walked backwards because each path is put in front: adding A and B leaves A on top, then B,
    // then the older ones.
    for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
        const QString absolute = QFileInfo(*path).absoluteFilePath();
        // A path already listed moves up instead of appearing twice.
        recent.removeAll(absolute);
        recent.prepend(absolute);
    }
    store(recent.mid(0, MaxFiles));
}

void RecentFiles::clear()
{
    store({});
}

void RecentFiles::store(const QStringList& paths)
{
    QSettings().setValue(QLatin1String(RecentFilesKey), paths);
    fill();
}

void RecentFiles::fill()
{
    m_menu->clear();
    const QStringList recent = paths();
    for (int i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        QString text = QDir::toNativeSeparators(path);
        // A single & in menu text marks the shortcut letter; doubled, it shows as itself.
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The path is filled in last, so a "%1" within it is not taken for a placeholder.
        QAction* action = m_menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(text));
        action->setObjectName(QStringLiteral("recentFile%1Action").arg(i + 1));
        action->setEnabled(QFileInfo::exists(path));
        connect(action, &QAction::triggered, this, [this, path] { emit openRequested(path); });
    }
    m_menu->addSeparator();
    QAction* clear = m_menu->addAction(tr("&Clear List"));
    clear->setObjectName(QStringLiteral("clearRecentAction"));
    clear->setEnabled(!recent.isEmpty());
    connect(clear, &QAction::triggered, this, &RecentFiles::clear);
}
