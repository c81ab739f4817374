// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/translation.h"

#include "locale/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool installLabTranslation(const QLocale& locale, QObject* owner)
{
    auto* qt = new QTranslator(owner);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    // The .qm files are built from lab/translations and embedded where installTranslation looks.
    auto lab = installTranslation(QStringLiteral("calidometer-lab"), locale);
    if (!lab)
        return false;
    lab.release()->setParent(owner);
    return true;
}
