// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/translation.h"

#include "toolkit/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool installTranslation(const QLocale& locale, QObject* owner)
{
    auto* qt = new QTranslator(owner);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    // The .qm files are built from lab/translations and embedded where the toolkit looks.
    auto lab = tk::installTranslation(QStringLiteral("calidometer-lab"), locale);
    if (!lab)
        return false;
    lab.release()->setParent(owner);
    return true;
}
