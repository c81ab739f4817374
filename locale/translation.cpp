// SPDX-License-Identifier: GPL-3.0-or-later
#include "locale/translation.h"

#include <QCoreApplication>

// Hands the translator over only when both loading and installing succeed; on failure it is
// destroyed on return and the texts stay as written.
std::unique_ptr<QTranslator> installTranslation(const QString& baseName, const QLocale& locale)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, baseName, QStringLiteral("_"), QString::fromLatin1(translationsFolder))
        || !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}
