// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

class QWidget;

// A format in a save dialog, with the ending a bare file name gets.
struct SaveChoice {
    QString filter; // "Table for spreadsheets (*.csv)"
    QString suffix; // "csv"
};

// The path to save to, or empty when the user cancelled. A file name typed without an
// ending gets the chosen format's, and whether to replace a file is asked of the name with
// its ending. `chosen` receives the index of the format.
QString askSavePath(QWidget* parent, const QString& title, const std::vector<SaveChoice>& choices,
                    std::size_t* chosen = nullptr);

// What the user just asked for failed: a box says so, without holding up a running lab.
void showFailure(QWidget* parent, const QString& problem);
