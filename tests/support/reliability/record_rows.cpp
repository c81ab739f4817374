// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/reliability/record_rows.h"

#include <QList>
#include <QRegularExpression>

// Checks the bytes of a record file strictly and collects the first field of each row. It stops at
// the first breach, and rows read before it stay in times, so error must be checked first. An
// empty file already fails the ending check.
RecordRows readRecordRows(const QByteArray& file)
{
    RecordRows result;
    if (!file.endsWith("\r\n")) {
        result.error = "the file does not end in CR LF";
        return result;
    }
    static const QRegularExpression row(QStringLiteral(R"(^(-?\d+\.\d\d;){4}$)"));
    // Without the last LF the split yields no empty final element: "a\r\nb\r\n" becomes "a\r" and
    // "b\r".
    const QList<QByteArray> lines = file.chopped(1).split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const std::string where = "line " + std::to_string(i + 1) + " '" + line.toStdString() + "'";
        if (!line.endsWith('\r')) {
            result.error = where + " does not end in CR LF";
            return result;
        }
        const QByteArray text = line.chopped(1);
        if (i == 0) {
            if (text != "Zeit;Innentemp;Arbeit;CO2") {
                result.error = where + " is not the header";
                return result;
            }
            continue;
        }
        // "0.50;20.00;1.00;1.00;" passes; "0.5;20.00;1.00;1.00;" fails for its single decimal.
        if (!row.match(QString::fromLatin1(text)).hasMatch()) {
            result.error = where + " is not four numbers, each followed by ';'";
            return result;
        }
        result.times.push_back(text.left(text.indexOf(';')).toStdString());
    }
    return result;
}
