// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The path as saved: a file name given without an ending gets `ending` (".csv"), as
// desktop programs do, so the file opens with the right program; a name with an ending of
// its own keeps it.
QString withEnding(const QString& path, const QString& ending);
