// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/scenario_file.h"

#include <QFile>
#include <QSaveFile>

namespace {

// Scenario files are a few lines; anything this large is not one.
constexpr qint64 MaxScenarioBytes = 1 << 20;

} // namespace

std::variant<Scenario, ScenarioFileError> readScenarioFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ScenarioFileError{path + QStringLiteral(": ") + file.errorString(), true};
    // One byte past the limit is enough to tell a file that is too large from one of exactly
    // 1048576 bytes, without loading the rest.
    const QByteArray content = file.read(MaxScenarioBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return ScenarioFileError{path + QStringLiteral(": ") + file.errorString(), true};
    if (content.size() > MaxScenarioBytes)
        return ScenarioFileError{path + QStringLiteral(": too large for a scenario file"), false};
    // The view points into `content`, which therefore has to outlive the parsing.
    auto read = readScenario(std::string_view(content.constData(), static_cast<std::size_t>(content.size())));
    if (const auto* error = std::get_if<ScenarioError>(&read))
        return ScenarioFileError{QStringLiteral("%1:%2:%3: %4")
                                     .arg(path)
                                     .arg(error->line)
                                     .arg(error->column)
                                     .arg(QString::fromStdString(error->message)),
                                 false};
    return std::get<Scenario>(std::move(read));
}

QString writeScenarioFile(const QString& path, const Scenario& scenario)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // save leaves an earlier scenario as it was. The conditions run in order and stop at the first
    // failure, whose reason errorString() then gives.
    QSaveFile file(path);
    const std::string text = scenarioText(scenario);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0
        || !file.commit())
        return path + QStringLiteral(": ") + file.errorString();
    return {};
}
