// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/worksheets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

QString titleOf(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QString first = QString::fromUtf8(file.readLine()).trimmed();
        if (first.startsWith(QLatin1Char('#')))
            return first.mid(1).trimmed();
    }
    return QFileInfo(path).completeBaseName();
}

} // namespace

QList<Worksheet> worksheets()
{
    const QString installed
        = QCoreApplication::applicationDirPath() + QStringLiteral("/../" CALIDO_DATA_DIR "/calidometer/scenarios");
    const QStringList places{installed, QStringLiteral(CALIDO_SOURCE_SCENARIOS)};
    for (const QString& place : places) {
        const QDir directory(place);
        const QStringList names
            = directory.entryList({QStringLiteral("worksheet-*.txt")}, QDir::Files | QDir::Readable, QDir::Name);
        if (names.isEmpty())
            continue;
        QList<Worksheet> found;
        for (const QString& name : names)
            found.append({titleOf(directory.filePath(name)), directory.filePath(name)});
        return found;
    }
    return {};
}
