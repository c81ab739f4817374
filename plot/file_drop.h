// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QMimeData;
class QWidget;

// Files dragged from a file manager onto `target`. Only local files are taken; a drag that
// carries none is refused, so the pointer says so before the drop.
class FileDrop : public QObject {
public:
    FileDrop(QWidget* target, std::function<void(const QStringList&)> open);

    static QStringList localFiles(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QStringList&)> m_open;
};
