// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/surface_control.h"

#include "toolkit/form.h"

namespace tk {

SurfaceControl::SurfaceControl(Form& form, const QRect& geometry)
    : m_form(form)
    , m_geometry(geometry)
{
}

void SurfaceControl::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    invalidate();
}

void SurfaceControl::setGeometry(const QRect& geometry)
{
    if (geometry == m_geometry)
        return;
    invalidate();
    m_geometry = geometry;
    invalidate();
}

void SurfaceControl::invalidate()
{
    m_form.invalidate(m_geometry);
}

} // namespace tk
