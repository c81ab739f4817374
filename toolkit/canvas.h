// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/color.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <span>
#include <vector>

namespace tk {

// Drawing on a form's persistent surface, from paint handlers and from any other handler.
// Pen and brush keep their values between calls. Shapes take two corner points in any
// order and cover the box from the smaller to the larger coordinate, the larger edge
// excluded, with a one-pixel outline in the pen colour and the interior in the brush
// colour. Pen width applies to lines and to a polygon's outline. Nothing here allocates,
// except polygon() the first time it meets more edges than before.
class Canvas {
public:
    explicit Canvas(QImage& surface);

    void setPenColor(Color color) { m_pen = color; }
    Color penColor() const { return m_pen; }
    void setPenWidth(int width) { m_penWidth = width; }
    int penWidth() const { return m_penWidth; }
    void setBrushColor(Color color) { m_brush = color; }
    Color brushColor() const { return m_brush; }

    void rectangle(int x1, int y1, int x2, int y2);
    void ellipse(int x1, int y1, int x2, int y2);
    // Closed: the outline is the chain of lines lineTo draws from corner to corner and
    // back to the first, every corner included; the interior takes the brush colour.
    // The current position is left where it was.
    void polygon(std::span<const QPoint> corners);
    void moveTo(int x, int y);
    // Draws from the current position up to, but not including, (x, y).
    void lineTo(int x, int y);
    void setPixel(int x, int y, Color color);
    // Correct also when the two areas overlap.
    void copyRect(const QRect& destination, const QRect& source);

    int width() const { return m_surface.width(); }
    int height() const { return m_surface.height(); }

    // While a clip is set, drawing reaches only the pixels inside it.
    void setClip(const QRegion& clip);
    void clearClip();

    // The area drawn since the last call.
    QRect takeDrawnArea();

private:
    struct Span {
        int left = 0;
        int right = 0; // excluded
        bool empty() const { return left >= right; }
    };

    // Where an edge crosses a row, as the exact fraction numerator / denominator.
    struct Crossing {
        Crossing(QPoint a, QPoint b, int y);
        bool before(const Crossing& other) const;
        int firstRightOf() const; // the first pixel strictly right of the crossing
        int lastLeftOf() const;   // the last pixel strictly left of it
        long long numerator;
        long long denominator;
    };

    void fillSpan(int y, int left, int right, QRgb rgb);
    void fillClippedSpan(int y, int left, int right, QRgb rgb);
    void plotPen(int x, int y);
    static Span ellipseSpan(int y, const QRect& box);

    QImage& m_surface;
    Color m_pen = clBlack;
    Color m_brush = clWhite;
    int m_penWidth = 1;
    QPoint m_position;
    QRegion m_clip;
    bool m_clipped = false;
    QRect m_drawn;
    std::vector<Crossing> m_crossings;
};

} // namespace tk
