// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QString>
#include <QVariant>
#include <vector>

// Listens as an assistive technology would while it lives: accessibility switched on (Qt
// sends events only then) and every event Qt sends recorded. Qt takes one plain function as
// its handler, so only one recorder may live at a time.
class AccessibilityEvents {
public:
    struct Event {
        QAccessible::Event type;
        QObject* object;
        QAccessibleInterface* target;
        QString name;   // name changes only: the name as the event was sent
        QVariant value; // value changes only
    };

    AccessibilityEvents();
    ~AccessibilityEvents();
    AccessibilityEvents(const AccessibilityEvents&) = delete;
    AccessibilityEvents& operator=(const AccessibilityEvents&) = delete;

    const std::vector<Event>& all() const { return m_events; }
    std::vector<Event> sentTo(const QAccessibleInterface* target, QAccessible::Event type) const;
    std::vector<Event> sentTo(const QObject* object, QAccessible::Event type) const;
    void clear() { m_events.clear(); }

private:
    static void record(QAccessibleEvent* event);

    std::vector<Event> m_events;
};
