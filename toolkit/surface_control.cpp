// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/surface_control.h"

#include "toolkit/accessible_surface.h"
#include "toolkit/form.h"

namespace tk {

// Keeps the place, visibility and accessibility entry of a control that the form draws. Changes of
// place or visibility reach the form as invalidated rectangles. The accessibility entry is made on
// demand, registered with Qt, and deleted through its id in the destructor.
SurfaceControl::SurfaceControl(Form& form, const QRect& geometry)
    : m_form(form)
    , m_geometry(geometry)
{
}

SurfaceControl::~SurfaceControl()
{
    if (m_accessibleId)
        QAccessible::deleteAccessibleInterface(m_accessibleId);
}

void SurfaceControl::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    invalidate();
    // A control that appears is news even to a screen reader that has not met it yet.
    if ((m_accessible || (visible && QAccessible::isActive())) && accessibleInterface())
        m_accessible->announceVisibility();
}

QAccessibleInterface* SurfaceControl::accessibleInterface()
{
    if (!m_accessible && !m_accessibility.decorative) {
        m_accessible = new AccessibleSurface(*this);
        m_accessibleId = QAccessible::registerAccessibleInterface(m_accessible);
    }
    return m_accessible;
}

void SurfaceControl::announceTextChange()
{
    // Makes no entry just to announce: a control nobody has asked about stays silent.
    if (m_accessible)
        m_accessible->announceTextChange();
}

void SurfaceControl::setGeometry(const QRect& geometry)
{
    if (geometry == m_geometry)
        return;
    // invalidate() reads m_geometry, so it must run once before the assignment and once after it.
    invalidate();
    m_geometry = geometry;
    invalidate();
}

void SurfaceControl::invalidate()
{
    m_form.invalidate(m_geometry);
}

} // namespace tk
