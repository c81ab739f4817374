// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool installTranslation(const QLocale& locale, QObject* owner)
{
    auto* qt = new QTranslator(owner);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    auto* lab = new QTranslator(owner);
    // The .qm files are built from lab/translations and embedded under :/i18n.
    if (!lab->load(locale, QStringLiteral("calidometer-lab"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        return false;
    QCoreApplication::installTranslator(lab);
    return true;
}
