// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/file_name.h"

#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <sys/stat.h>

// Encodes a path for the file system and, where replacement characters hide the real bytes,
// recovers them by comparing decoded directory entries. Any failure falls back to the plain
// encoding.
QByteArray fileSystemName(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info {};
    // A name that really contains U+FFFD exists as encoded and needs no search.
    if (!path.contains(QChar::ReplacementCharacter) || ::lstat(encoded.constData(), &info) == 0)
        return encoded;
    const QFileInfo given(path);
    // Parent folders may have the same problem, so they are resolved first, recursively.
    const QByteArray folder = fileSystemName(given.path());
    DIR* listing = ::opendir(folder.constData());
    if (listing == nullptr)
        return encoded;
    QByteArray found;
    int matches = 0;
    while (const dirent* entry = ::readdir(listing)) {
        if (QFile::decodeName(entry->d_name) == given.fileName()) {
            found = entry->d_name;
            ++matches;
        }
    }
    ::closedir(listing);
    // Two names that differ only in such bytes cannot be told apart: open neither.
    return matches == 1 ? folder + '/' + found : encoded;
}
