// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/gui/modal_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace {

// Polls for an active modal message box and hands it to the answer function. An answered box adds
// its text to the list that settle waits on; a refused one is offered again at each poll until
// patienceMs has passed, then fails the test and is closed.
constexpr int pollMs = 5;
constexpr int patienceMs = 5000;

} // namespace

ModalAnswerer::ModalAnswerer(Answer answer)
    : m_answer(std::move(answer))
{
    QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
    m_poll.start(pollMs);
}

ModalAnswerer::Answer ModalAnswerer::clicking(QMessageBox::StandardButton button)
{
    return [button](QMessageBox& box) {
        QAbstractButton* target = box.button(button);
        // Refusing leaves the box open, so a missing button ends in the timeout failure.
        if (!target)
            return false;
        target->click();
        return true;
    };
}

ModalAnswerer::Answer ModalAnswerer::randomly(double returnShare, unsigned seed)
{
    // Copies of the returned function share this generator, so a copy continues the sequence
    // instead of restarting it.
    auto random = std::make_shared<std::mt19937>(seed);
    return [random, returnChance = std::bernoulli_distribution(returnShare)](QMessageBox& box) mutable {
        QTest::keyClick(&box, returnChance(*random) ? Qt::Key_Return : Qt::Key_Escape);
        return true;
    };
}

void ModalAnswerer::poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    // A different box restarts the clock, so each gets the full patience.
    if (box != m_waiting) {
        m_waiting = box;
        m_waitingSince.start();
    }
    // Read before answering, since the answer may close the box and let its owner delete it.
    const QString text = box->text();
    if (m_answer(*box)) {
        m_texts << text;
        m_waiting = nullptr;
    } else if (m_waitingSince.elapsed() > patienceMs) {
        ADD_FAILURE() << "a box was left open: " << text.toStdString();
        m_waiting = nullptr;
        box->close();
    }
}

void ModalAnswerer::settle(qsizetype count)
{
    // Running out of time is no failure here; the caller has to check the texts.
    static_cast<void>(QTest::qWaitFor([this, count] { return m_texts.size() >= count; }, 2000));
    QTest::qWait(50);
}
