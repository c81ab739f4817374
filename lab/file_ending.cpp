// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/file_ending.h"

#include <QFileInfo>

QString withEnding(const QString& path, const QString& ending)
{
    const QString name = QFileInfo(path).fileName();
    // ".profile" is a name, not an ending.
    if (name.isEmpty() || name.lastIndexOf(QLatin1Char('.')) > 0)
        return path;
    return path + ending;
}
