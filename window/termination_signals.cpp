// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace {

// Signals reach the event loop through a non-blocking pipe: the handler writes a byte, the
// notifier wakes on the read end, and drain() empties it and runs the callback. The pipe is shared
// by the whole file, so only one instance may exist at a time.
constexpr int handledSignals[]{SIGTERM, SIGINT, SIGHUP};

int pipeEnds[2]{-1, -1};

extern "C" void noteSignal(int number)
{
    // write() may change errno under the code that was interrupted.
    const int savedErrno = errno;
    const char byte = static_cast<char>(number);
    // A full pipe already holds a note that is still to be read.
    static_cast<void>(::write(pipeEnds[1], &byte, 1));
    errno = savedErrno;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : handledSignals)
        sigaction(number, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal)
    : m_onSignal(std::move(onSignal))
{
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot create the signal pipe");
    m_notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { drain(); });
    setHandler(noteSignal);
}

TerminationSignals::~TerminationSignals()
{
    // Handlers go first, so that no signal writes to a closed descriptor.
    setHandler(SIG_DFL);
    delete m_notifier;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void TerminationSignals::drain()
{
    char bytes[16];
    // The emptied pipe returns -1 instead of blocking; signals that piled up share one callback.
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {}
    m_onSignal();
}
