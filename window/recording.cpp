// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/form1.h"

#include <QCoreApplication>
#include <QMetaObject>

// The mark and Recording disagree only right after the user clicked the box. When they
// agree, the tick or a failed file operation has just brought the mark in line, and
// switching again would repeat the failure or undo the user's choice.
void TForm1::CheckBox1Click()
{
    if (recordBox.hasCheckMark() == m_recordFile.recording())
        return;
    const auto failure = m_recordFile.recording() ? m_recordFile.switchOff() : m_recordFile.switchOn();
    if (failure)
        reportRecordFailure(*failure);
}

void TForm1::writeRecordRow()
{
    if (const auto failure = m_recordFile.WriteRecordRow())
        reportRecordFailure(*failure);
}

// Recording is off by now; the mark follows at once. The user is told once, after the
// running handler has finished, beside the check box and without a box: closing a box
// would activate the window again, and its activation handler would restart a stopped
// simulation. The check box's hint and its description for screen readers keep the last
// failure.
void TForm1::reportRecordFailure(const RecordFailure& failure)
{
    recordBox.setCheckMark(false);
    const QString path = QString::fromStdString(failure.path);
    const QString reason = QString::fromStdString(failure.reason);
    const QString text = QStringLiteral("Could not write \"%1\": %2. Recording is off.").arg(path, reason);
    recordBox.setToolTip(m_recordHint + QStringLiteral("\n\n") + text);
    const QString told = QCoreApplication::translate("TForm1", "Could not write \"%1\": %2. Recording is off.");
    recordBox.setAccessibleDescription(m_recordDescription + QStringLiteral("\n\n") + told.arg(path, reason));
    QMetaObject::invokeMethod(
        this, [this, text] { m_recordNotice.showText(text); }, Qt::QueuedConnection);
}
