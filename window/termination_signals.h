// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <functional>

// Turns SIGTERM, SIGINT and SIGHUP (a logout, a closed terminal, Ctrl+C) into a call of
// `onSignal` from the event loop, so the program can end the way closing its window
// does. The handler only writes a byte to a pipe: nothing else is safe inside it.
class TerminationSignals : public QObject {
public:
    explicit TerminationSignals(std::function<void()> onSignal);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void drain();

    std::function<void()> m_onSignal;
    QSocketNotifier* m_notifier = nullptr;
};
