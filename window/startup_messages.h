// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Held while the application object is built. Qt answers a display it cannot open with
// several lines of its own and an abort; this turns that into one line naming the display
// and exit code 1. The platform's other start-up messages are held back and passed on
// once the start has succeeded.
class StartupMessages {
public:
    StartupMessages();
    ~StartupMessages() { end(); }
    StartupMessages(const StartupMessages&) = delete;
    StartupMessages& operator=(const StartupMessages&) = delete;

    void end();

private:
    bool m_ended = false;
};
