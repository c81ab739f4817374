// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "locale/translation.h"
#include "tests/support/window/form1_fixture.h"

#include <QLocale>
#include <QTranslator>
#include <memory>
#include <ostream>
#include <string>

enum class Language { English, German };

inline std::string languageName(Language language)
{
    return language == Language::German ? "German" : "English";
}

inline void PrintTo(Language language, std::ostream* out)
{
    *out << languageName(language);
}

// The window built as the program builds it under a user's locale: that locale the
// default, and the translation the program installs for it.
class Form1LanguageTest : public Form1Test {
protected:
    void buildIn(Language language)
    {
        const QLocale locale = language == Language::German ? QLocale(QLocale::German, QLocale::Germany)
                                                            : QLocale(QLocale::English, QLocale::UnitedStates);
        QLocale::setDefault(locale);
        m_translation = installTranslation(QStringLiteral("calidometer"), locale);
        ASSERT_EQ(m_translation != nullptr, language == Language::German);
        recreate('.');
    }

    void TearDown() override
    {
        Form1Test::TearDown();
        m_translation.reset();
        QLocale::setDefault(m_previousLocale);
    }

private:
    QLocale m_previousLocale;
    std::unique_ptr<QTranslator> m_translation;
};
