// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/worksheets.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

QString scenarioTitle(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QString first = QString::fromUtf8(file.readLine()).trimmed();
        if (first.startsWith(QLatin1Char('#')))
            return first.mid(1).trimmed();
    }
    return QFileInfo(path).completeBaseName();
}

namespace {

// The page title pandoc writes into the sheet's head.
QString pageTitleOf(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        static const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"));
        const auto match = title.match(QString::fromUtf8(file.read(16 * 1024)));
        if (match.hasMatch())
            return match.captured(1).trimmed();
    }
    return QFileInfo(path).completeBaseName();
}

QList<Worksheet> firstFound(const QStringList& places, const QString& pattern, QString (*title)(const QString&))
{
    for (const QString& place : places) {
        const QDir directory(place);
        QStringList names = directory.entryList({pattern}, QDir::Files | QDir::Readable);
        // Worksheet 10 after 9: by number, then student before teacher.
        QCollator collator;
        collator.setNumericMode(true);
        std::sort(names.begin(), names.end(), collator);
        if (names.isEmpty())
            continue;
        QList<Worksheet> found;
        for (const QString& name : names)
            found.append({title(directory.filePath(name)), directory.filePath(name)});
        return found;
    }
    return {};
}

} // namespace

QList<Worksheet> worksheets()
{
    const QString installed
        = QCoreApplication::applicationDirPath() + QStringLiteral("/../" CALIDO_DATA_DIR "/calidometer/scenarios");
    return firstFound({installed, QStringLiteral(CALIDO_SOURCE_SCENARIOS)}, QStringLiteral("worksheet-*.txt"),
                      scenarioTitle);
}

QList<Worksheet> lessonSheets(const QString& language)
{
    const QString installed = QCoreApplication::applicationDirPath()
        + QStringLiteral("/../" CALIDO_DATA_DIR "/doc/calidometer/lessons/") + language;
    const QString built = QStringLiteral(CALIDO_BUILT_LESSONS "/") + language;
    return firstFound({installed, built}, QStringLiteral("worksheet-*.html"), pageTitleOf);
}

QString worksheetOf(const QString& scenarioPath)
{
    static const QRegularExpression numbered(QStringLiteral("^(worksheet-\\d+)-"));
    const auto match = numbered.match(QFileInfo(scenarioPath).fileName());
    return match.hasMatch() ? match.captured(1) : QString();
}
