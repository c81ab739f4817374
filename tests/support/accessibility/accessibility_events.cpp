// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/accessibility/accessibility_events.h"

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <algorithm>
#include <iterator>

namespace {

// Records the accessibility updates Qt sends while a recorder lives. The constructor claims this
// pointer, switches the platform's accessibility on and installs a plain function as handler; that
// function has no object of its own and finds the recorder through the pointer. The destructor
// undoes this, and the sentTo queries return filtered copies of what was stored.
AccessibilityEvents* listening = nullptr;

void setAccessibilityActive(bool active)
{
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(active);
}

template <class Matches>
std::vector<AccessibilityEvents::Event> matching(const std::vector<AccessibilityEvents::Event>& events, Matches matches)
{
    std::vector<AccessibilityEvents::Event> found;
    std::ranges::copy_if(events, std::back_inserter(found), matches);
    return found;
}

} // namespace

AccessibilityEvents::AccessibilityEvents()
{
    if (listening != nullptr)
        qFatal("AccessibilityEvents: another recorder is listening already");
    listening = this;
    setAccessibilityActive(true);
    // Installed after the pointer is set, because record uses it without a null check.
    QAccessible::installUpdateHandler(record);
}

AccessibilityEvents::~AccessibilityEvents()
{
    // The handler goes first, so that no event reaches record once the pointer is null.
    QAccessible::installUpdateHandler(nullptr);
    setAccessibilityActive(false);
    listening = nullptr;
}

std::vector<AccessibilityEvents::Event> AccessibilityEvents::sentTo(const QAccessibleInterface* target,
                                                                    QAccessible::Event type) const
{
    // Compares addresses only, so a target deleted since then is never dereferenced here.
    return matching(m_events, [=](const Event& event) { return event.target == target && event.type == type; });
}

std::vector<AccessibilityEvents::Event> AccessibilityEvents::sentTo(const QObject* object,
                                                                    QAccessible::Event type) const
{
    return matching(m_events, [=](const Event& event) { return event.object == object && event.type == type; });
}

void AccessibilityEvents::record(QAccessibleEvent* event)
{
    Event recorded{event->type(), event->object(), event->accessibleInterface(), {}, {}};
    // The name is read now because it may change again before a test looks; without an interface
    // it stays empty.
    if (event->type() == QAccessible::NameChanged && recorded.target != nullptr)
        recorded.name = recorded.target->text(QAccessible::Name);
    // Qt sends value changes as this subclass, which makes the static cast valid.
    if (event->type() == QAccessible::ValueChanged)
        recorded.value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
    listening->m_events.push_back(recorded);
}
