// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/surface_control.h"

#include <QImage>

namespace tk {

// A picture at its natural size from the control's top-left corner, cut at the
// control's edges, alpha composed over what lies beneath.
class Picture : public SurfaceControl {
public:
    Picture(Form& form, const QRect& geometry, const QImage& image);

    const QImage& image() const { return m_image; }
    void paint(QPainter& painter) const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::Graphic; }

private:
    QImage m_image;
};

} // namespace tk
