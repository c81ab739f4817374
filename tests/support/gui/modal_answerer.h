// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

// Answers the modal message boxes that open while it lives, the way a user would, from a
// short timer that also runs inside a box's own event loop. Its answer gets the box on top
// and returns whether it answered it; a box left unanswered for a few seconds is closed and
// the test fails, so a wrong test ends instead of hanging. Qt fires no timer inside its own
// slot, so a box that an answer opens needs an answerer of its own.
class ModalAnswerer {
public:
    using Answer = std::function<bool(QMessageBox&)>;

    explicit ModalAnswerer(Answer answer);

    // Clicks the given button of every box.
    static Answer clicking(QMessageBox::StandardButton button);
    // Return (the default, OK) for a share of the boxes drawn from a fixed seed, Escape
    // (Cancel, or OK where that is the only button) for the rest.
    static Answer randomly(double returnShare, unsigned seed);

    // The text of every box answered.
    const QStringList& texts() const { return m_texts; }
    // Runs the event loop until `count` boxes in all have been answered, then a little
    // longer, so that one box too many would be answered as well.
    void settle(qsizetype count);

private:
    void poll();

    Answer m_answer;
    QTimer m_poll;
    QPointer<QMessageBox> m_waiting;
    QElapsedTimer m_waitingSince;
    QStringList m_texts;
};
