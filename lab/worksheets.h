// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

struct Worksheet {
    QString title; // the file's first comment line, or its name
    QString path;
};

// The worksheet scenarios, installed beside the program or, run from the build tree, those of
// the source tree; in file name order.
QList<Worksheet> worksheets();

// The printable sheets (HTML) of every worksheet in the language of `language` ("de" or
// "en"), the student's and the teacher's, installed with the documentation or, run from the
// build tree, those it built; in worksheet order, each titled by its page title.
QList<Worksheet> lessonSheets(const QString& language);

// A scenario's title: its first comment line, or the file's name.
QString scenarioTitle(const QString& path);

// Which worksheet a scenario belongs to: "worksheet-1" for both of worksheet 1's runs, none
// for a scenario of no worksheet.
QString worksheetOf(const QString& scenarioPath);
