// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The bytes to open for a path given as text (command line, Open dialog). A name that is not
// valid in the locale's encoding, such as Latin-1 bytes under UTF-8, reaches the program
// with U+FFFD in place of those bytes and cannot be encoded back; such a path is found again
// by listing its folder for the one name that decodes to the same text.
QByteArray fileSystemName(const QString& path);
