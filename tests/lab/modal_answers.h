// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// Answers the next modal dialog once it is open, as the user would. Qt fires no timer inside
// the slot that opens a dialog, so each dialog of a sequence needs an answer of its own.
inline void whenModal(std::function<void(QWidget*)> answer)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, answer = std::move(answer)] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            answer(modal);
        }
    });
    poll->start();
}

inline void answerBox(QMessageBox::StandardButton button)
{
    whenModal([button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << "a " << modal->metaObject()->className() << " instead of a question";
        box->button(button)->click();
    });
}

// Picks `path` in a file dialog; a question whether to replace a file there is answered Yes.
inline void answerFileDialog(const QString& path, bool replacing = false)
{
    whenModal([path, replacing](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << "a " << modal->metaObject()->className() << " instead of a file dialog";
        if (replacing)
            answerBox(QMessageBox::Yes);
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    });
}
