// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QTimer>
#include <random>

// Answers every modal message box while it lives, from a zero-interval timer, which also
// runs inside the box's own event loop: with Return (the default, OK) for a given share of
// the boxes, drawn from a fixed seed, and with Escape (Cancel, or OK where that is the only
// button) for the rest. Keeps the text of every box it answered.
class ModalAnswerer {
public:
    ModalAnswerer(double returnShare, unsigned seed);

    const QStringList& texts() const { return m_texts; }
    // Runs the event loop until `count` boxes in all have been answered, then a little
    // longer so that one box too many would be answered as well.
    void settle(qsizetype count);

private:
    void answer();

    QTimer m_timer;
    std::mt19937 m_random;
    std::bernoulli_distribution m_returnChance;
    QStringList m_texts;
};
