// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/lab_window.h"
#include "lab/run_panel.h"
#include "lab/translation.h"

#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Message {
    QString source;
    QString translation;
    bool unfinished;
};

std::vector<Message> messagesOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<Message> messages;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            messages.push_back({xml.readElementText(), {}, false});
        } else if (xml.name() == QLatin1String("translation") && !messages.empty()) {
            messages.back().unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            messages.back().translation = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

QStringList placeholders(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("%[0-9]"));
    QStringList found;
    for (const auto& match : pattern.globalMatch(text))
        found.append(match.captured());
    found.sort();
    return found;
}

// Every text translated, with the same placeholders and a shortcut letter where the
// English has one.
TEST(LabGerman, EveryTextIsTranslatedWithItsPlaceholdersAndShortcutLetter)
{
    const auto messages = messagesOf(QStringLiteral(CALIDO_LAB_TS_DE));
    ASSERT_GT(messages.size(), 50u);
    for (const Message& message : messages) {
        const std::string source = message.source.toStdString();
        EXPECT_FALSE(message.unfinished) << source;
        EXPECT_FALSE(message.translation.isEmpty()) << source;
        EXPECT_EQ(placeholders(message.translation), placeholders(message.source)) << source;
        EXPECT_EQ(message.translation.count(QLatin1Char('&')), message.source.count(QLatin1Char('&'))) << source;
    }
}

TEST(LabGerman, AGermanLocaleGivesTheGermanWindow)
{
    auto owner = std::make_unique<QObject>();
    ASSERT_TRUE(installTranslation(QLocale(QLocale::German, QLocale::Germany), owner.get()));
    LabWindow german('.');
    EXPECT_EQ(german.windowTitle(), QStringLiteral("Calidometer Labor"));
    EXPECT_EQ(german.panel().runButton()->text(), QStringLiteral("Star&t"));
    owner.reset();
    LabWindow english('.');
    EXPECT_EQ(english.panel().runButton()->text(), QStringLiteral("&Run"));
}

TEST(LabGerman, AnotherLocaleKeepsEnglish)
{
    auto owner = std::make_unique<QObject>();
    EXPECT_FALSE(installTranslation(QLocale(QLocale::Finnish, QLocale::Finland), owner.get()));
    LabWindow window('.');
    EXPECT_EQ(window.panel().runButton()->text(), QStringLiteral("&Run"));
}

} // namespace
