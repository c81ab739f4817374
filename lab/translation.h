// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>

class QObject;

// Installs the lab's texts, and Qt's own for its dialogs, in the language of `locale` where
// there is a translation; English otherwise. The translations belong to `owner` and go with
// it. Returns whether the lab's were found.
bool installLabTranslation(const QLocale& locale, QObject* owner);
