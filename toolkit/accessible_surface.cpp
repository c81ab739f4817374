// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/accessible_surface.h"

#include "toolkit/form.h"
#include "toolkit/surface_control.h"

#include <QWindow>
#include <algorithm>
#include <utility>

namespace tk {

AccessibleSurface::AccessibleSurface(SurfaceControl& control)
    : m_control(control)
    , m_name(control.accessibleName())
    , m_value(control.accessibleValue())
{
}

void AccessibleSurface::announceVisibility()
{
    m_name = m_control.accessibleName();
    m_value = m_control.accessibleValue();
    const bool visible = m_control.isVisible();
    QAccessibleEvent shown(this, visible ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&shown);
    if (visible && m_control.accessibility().alert) {
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void AccessibleSurface::announceTextChange()
{
    const QString oldName = std::exchange(m_name, m_control.accessibleName());
    const QString oldValue = std::exchange(m_value, m_control.accessibleValue());
    if (!m_control.isVisible())
        return;
    if (oldName != m_name) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (oldValue != m_value) {
        QAccessibleTextUpdateEvent event(this, 0, oldValue, m_value);
        QAccessible::updateAccessibility(&event);
    }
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
    if (m_control.accessibility().alert)
        return QAccessible::AlertMessage;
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

void AccessibleSurface::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString AccessibleSurface::text(int startOffset, int endOffset) const
{
    const QString value = m_control.accessibleValue();
    if (endOffset < 0 || endOffset > value.size())
        endOffset = static_cast<int>(value.size());
    startOffset = std::clamp(startOffset, 0, endOffset);
    return value.mid(startOffset, endOffset - startOffset);
}

int AccessibleSurface::characterCount() const
{
    return static_cast<int>(m_control.accessibleValue().size());
}

QString AccessibleSurface::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

} // namespace tk
