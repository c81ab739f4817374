// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/accessible_surface.h"

#include "toolkit/form.h"
#include "toolkit/surface_control.h"

#include <QWindow>
#include <utility>

namespace tk {

AccessibleSurface::AccessibleSurface(SurfaceControl& control)
    : m_control(control)
    , m_name(control.accessibleName())
{
}

// The form lists only the controls that are shown, so a screen reader hears of a control
// that comes or goes as of a child added or removed; a notification that appears is
// spoken by Orca on the change of its showing state.
void AccessibleSurface::announceVisibility()
{
    m_name = m_control.accessibleName();
    if (m_control.isVisible()) {
        QAccessibleEvent added(this, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&added);
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    } else {
        QAccessibleEvent hidden(this, QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&hidden);
        QAccessibleEvent removed(this, QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&removed);
    }
}

// A readout's name carries its value, so one name change tells all; Orca drops text
// changes of labels anyway.
void AccessibleSurface::announceTextChange()
{
    const QString oldName = std::exchange(m_name, m_control.accessibleName());
    if (!m_control.isVisible() || oldName == m_name)
        return;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QWindow* AccessibleSurface::window() const
{
    return m_control.form().windowHandle();
}

QAccessibleInterface* AccessibleSurface::parent() const
{
    return QAccessible::queryAccessibleInterface(&m_control.form());
}

QString AccessibleSurface::text(QAccessible::Text kind) const
{
    switch (kind) {
    case QAccessible::Name:
        return m_control.accessibleName();
    case QAccessible::Description: {
        const QString& description = m_control.accessibility().description;
        return description.isEmpty() ? m_control.hint() : description;
    }
    case QAccessible::Value:
        return m_control.accessibleValue();
    default:
        return {};
    }
}

QRect AccessibleSurface::rect() const
{
    const Form& form = m_control.form();
    const QRect shown = m_control.geometry() & form.rect();
    return QRect(form.mapToGlobal(shown.topLeft()), shown.size());
}

bool AccessibleSurface::isClickable() const
{
    return static_cast<bool>(m_control.onClick());
}

QAccessible::Role AccessibleSurface::role() const
{
    // Orca 43 speaks a notification when it appears; an alert it counts as a dialog.
    if (m_control.accessibility().notification)
        return QAccessible::Notification;
    return isClickable() ? QAccessible::Button : m_control.accessibleRole();
}

QAccessible::State AccessibleSurface::state() const
{
    QAccessible::State state;
    state.invisible = !m_control.isVisible();
    state.readOnly = !m_control.accessibleValue().isEmpty();
    return state;
}

void* AccessibleSurface::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface && isClickable())
        return static_cast<QAccessibleActionInterface*>(this);
    if (type == QAccessible::TextInterface && !m_control.accessibleValue().isEmpty())
        return static_cast<QAccessibleTextInterface*>(this);
    return nullptr;
}

QStringList AccessibleSurface::actionNames() const
{
    return isClickable() ? QStringList{pressAction()} : QStringList{};
}

// The same handler a click on the control runs, with the same guarantees.
void AccessibleSurface::doAction(const QString& actionName)
{
    if (actionName == pressAction() && isClickable())
        m_control.form().dispatch(m_control.onClick());
}

QString AccessibleSurface::readOnlyText() const
{
    return m_control.accessibleValue();
}

} // namespace tk
