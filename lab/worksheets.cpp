// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/worksheets.h"

#include "core/scenario.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

namespace {

// Scenario files are a few lines; a title is looked for in the first few kilobytes only.
constexpr qint64 HeadingBytes = 16 * 1024;

struct Heading {
    std::string title; // in the user's language where the file has one
    std::optional<SheetPlace> place;
};

Heading headingOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.read(HeadingBytes);
    const auto read = readScenario(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    const auto* scenario = std::get_if<Scenario>(&read);
    if (scenario && !scenario->titles.empty())
        return {titleIn(*scenario, QLocale::languageToCode(QLocale().language()).toStdString()), scenario->place};
    // A file of its own without title lines: its first comment says what it is.
    const QString first = QString::fromUtf8(text.left(text.indexOf('\n'))).trimmed();
    if (first.startsWith(QLatin1Char('#')))
        return {first.mid(1).trimmed().toStdString(), scenario ? scenario->place : std::nullopt};
    return {{}, scenario ? scenario->place : std::nullopt};
}

} // namespace

QString scenarioTitle(const QString& path)
{
    const std::string title = headingOf(path).title;
    return title.empty() ? QFileInfo(path).completeBaseName() : QString::fromStdString(title);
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
    QList<Worksheet> found = firstFound({installed, QStringLiteral(CALIDO_SOURCE_SCENARIOS)},
                                        QStringLiteral("worksheet-*.txt"), scenarioTitle);
    // The sheets' order, each worksheet's runs as its sheet uses them; files that do not say
    // where they stand follow in name order.
    std::vector<std::optional<SheetPlace>> places;
    for (const Worksheet& sheet : found)
        places.push_back(headingOf(sheet.path).place);
    std::vector<qsizetype> order(static_cast<std::size_t>(found.size()));
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, [&places](qsizetype a, qsizetype b) {
        const auto& first = places[static_cast<std::size_t>(a)];
        const auto& second = places[static_cast<std::size_t>(b)];
        return first && (!second || *first < *second);
    });
    QList<Worksheet> sorted;
    for (const qsizetype index : order)
        sorted.append(found[index]);
    return sorted;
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
