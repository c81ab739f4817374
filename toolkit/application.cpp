// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/application.h"

#include "toolkit/accessible_form.h"

#include <QFont>
#include <QStyleFactory>

namespace tk {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // The layouts name classic desktop faces; map them onto free ones of similar metrics.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier"), QStringLiteral("Liberation Mono"));
    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QAccessible::installFactory(accessibleFactory);
}

} // namespace tk
