// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/message_box.h"
#include "ui/form1.h"

#include <QMetaObject>

// The mark and Recording disagree only right after the user clicked the box. When they
// agree, the tick or a failed file operation has just brought the mark in line, and
// switching again would repeat the failure or undo the user's choice.
void TForm1::CheckBox1Click()
{
    if (CheckBox1.hasCheckMark() == m_state.Recording)
        return;
    const auto failure = m_state.Recording ? m_recordFile.switchOff() : m_recordFile.switchOn();
    if (failure)
        reportRecordFailure(*failure);
}

void TForm1::writeRecordRow()
{
    if (const auto failure = m_recordFile.WriteRecordRow())
        reportRecordFailure(*failure);
}

// Recording is off by now; the mark follows at once and the user is told once, after the
// running handler has finished, so the tick is not held up by the box.
void TForm1::reportRecordFailure(const RecordFailure& failure)
{
    CheckBox1.setCheckMark(false);
    const QString text = QStringLiteral("Recording is off: the file \"%1\" could not be written (%2).")
                             .arg(QString::fromStdString(failure.path), QString::fromStdString(failure.reason));
    QMetaObject::invokeMethod(
        this, [this, text] { tk::messageBox(*this, text, QString(), tk::mbOk); }, Qt::QueuedConnection);
}
