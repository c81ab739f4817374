// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/reliability/modal_answerer.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

// Polls for a message box on each pass of the event loop and answers it by key; settle runs that
// loop, since nothing is answered while no events are processed.
ModalAnswerer::ModalAnswerer(double returnShare, unsigned seed)
    : m_random(seed)
    , m_returnChance(returnShare)
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
    m_timer.start(0);
}

void ModalAnswerer::answer()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    m_texts << box->text();
    QTest::keyClick(box, m_returnChance(m_random) ? Qt::Key_Return : Qt::Key_Escape);
}

void ModalAnswerer::settle(qsizetype count)
{
    // The wait gives up after two seconds, so callers must check the number of texts themselves.
    static_cast<void>(QTest::qWaitFor([this, count] { return m_texts.size() >= count; }, 2000));
    QTest::qWait(50);
}
