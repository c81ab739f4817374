// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/picture.h"

#include <QPainter>

namespace tk {

// Draws an image unscaled on the form's surface.
Picture::Picture(Form& form, const QRect& geometry, const QImage& image)
    : SurfaceControl(form, geometry)
    , m_image(image)
{
}

void Picture::paint(QPainter& painter) const
{
    painter.save();
    // Intersecting keeps whatever clip the painter already has, so drawing stays inside both.
    painter.setClipRect(geometry(), Qt::IntersectClip);
    painter.drawImage(geometry().topLeft(), m_image);
    painter.restore();
}

} // namespace tk
