// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

struct Worksheet {
    QString title; // in the user's language, or the file's first comment line, or its name
    QString path;
};

// The worksheet scenarios, installed beside the program or, run from the build tree, those of
// the source tree; in the sheets' order, as their worksheet lines give it.
QList<Worksheet> worksheets();

// The printable sheets (HTML) of every worksheet in the language of `language` ("de" or
// "en"), the student's and the teacher's, installed with the documentation or, run from the
// build tree, those it built; in worksheet order, each titled by its page title.
QList<Worksheet> lessonSheets(const QString& language);

// A scenario's title: its title line in the user's language, else its English title line,
// else its first comment line, else the file's name.
QString scenarioTitle(const QString& path);

// Which worksheet a scenario belongs to: "worksheet-1" for both of worksheet 1's runs, none
// for a scenario of no worksheet.
QString worksheetOf(const QString& scenarioPath);
