// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/startup_messages.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Filters Qt's messages from the constructor until end(). A fatal platform-plugin message ends the
// process with one line, non-fatal qt.qpa messages are queued, and the rest are forwarded at once.
// end() puts the earlier handler back and replays the queue in arrival order, so held messages
// come out after later ones that were forwarded directly.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> held;

[[noreturn]] void reportNoDisplay()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        std::fputs("calidometer: cannot open a display (DISPLAY is not set)\n", stderr);
    else
        std::fprintf(stderr, "calidometer: cannot open the display \"%s\"\n", display.constData());
    // Nothing is built yet that would need tearing down.
    std::_Exit(1);
}

void startupHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin")))
        reportNoDisplay();
    // The category pointer may be null and is only borrowed, so the replay needs this copy.
    const QByteArray category(context.category ? context.category : "");
    if (type != QtFatalMsg && category.startsWith("qt.qpa")) {
        held.push_back({type, category, text});
        return;
    }
    previousHandler(type, context, text);
}

} // namespace

StartupMessages::StartupMessages()
{
    previousHandler = qInstallMessageHandler(startupHandler);
}

void StartupMessages::end()
{
    // The destructor calls this too; after an explicit end() that second call does nothing.
    if (m_ended)
        return;
    m_ended = true;
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        previousHandler(message.type, context, message.text);
    }
    held.clear();
}
