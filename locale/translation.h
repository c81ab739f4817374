// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>
#include <memory>

// Where programs embed their translations: ":/i18n/<base name>_<language>.qm".
inline constexpr const char* translationsFolder = ":/i18n";

// Installs the program's translation for the first of the locale's languages that has one
// (for the user's, LANGUAGE, LC_ALL, LC_MESSAGES and LANG decide). It stays installed while
// the translator lives; none when the texts stay as the sources write them.
std::unique_ptr<QTranslator> installTranslation(const QString& baseName, const QLocale& locale = QLocale());
