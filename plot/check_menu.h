// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>

// A menu whose checkable items reach screen readers as check boxes. Qt reports them as plain
// menu items without the checkable state, so Orca names the state only when an item is
// checked and says nothing when it is not.
class CheckMenu : public QMenu {
    Q_OBJECT
public:
    using QMenu::QMenu;
};

// Call once the application exists, before a CheckMenu is shown.
void installCheckMenuAccessibility();
