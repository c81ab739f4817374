// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

// Shapes are rasterised here, not by QPainter: a painter allocates on every begin; ticks must not.
namespace tk {

namespace {

// floor(n / d) and ceil(n / d) for d > 0.
long long floorDiv(long long n, long long d)
{
    return n / d - (n % d < 0 ? 1 : 0);
}

long long ceilDiv(long long n, long long d)
{
    return -floorDiv(-n, d);
}

// The box of a shape given by two corners in any order, the larger edges excluded.
QRect shapeBox(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

} // namespace

Canvas::Crossing::Crossing(QPoint a, QPoint b, int y)
    : numerator(static_cast<long long>(a.x()) * (b.y() - a.y()) + static_cast<long long>(y - a.y()) * (b.x() - a.x()))
    , denominator(b.y() - a.y())
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
}

bool Canvas::Crossing::before(const Crossing& other) const
{
    return numerator * other.denominator < other.numerator * denominator;
}

int Canvas::Crossing::firstRightOf() const
{
    return static_cast<int>(floorDiv(numerator, denominator) + 1);
}

int Canvas::Crossing::lastLeftOf() const
{
    return static_cast<int>(ceilDiv(numerator, denominator) - 1);
}

Canvas::Canvas(QImage& surface)
    : m_surface(surface)
{
}

void Canvas::fillSpan(int y, int left, int right, QRgb rgb)
{
    if (y < 0 || y >= m_surface.height())
        return;
    left = std::max(left, 0);
    right = std::min(right, m_surface.width());
    if (left >= right)
        return;
    if (!m_clipped) {
        fillClippedSpan(y, left, right, rgb);
        return;
    }
    for (const QRect& r : m_clip) {
        if (y >= r.top() && y <= r.bottom())
            fillClippedSpan(y, std::max(left, r.left()), std::min(right, r.right() + 1), rgb);
    }
}

void Canvas::fillClippedSpan(int y, int left, int right, QRgb rgb)
{
    if (left >= right)
        return;
    auto* line = reinterpret_cast<QRgb*>(m_surface.scanLine(y));
    std::fill(line + left, line + right, rgb);
    m_drawn |= QRect(left, y, right - left, 1);
}

void Canvas::rectangle(int x1, int y1, int x2, int y2)
{
    const QRect box = shapeBox(x1, y1, x2, y2);
    if (box.isEmpty())
        return;
    const QRgb pen = toRgb(m_pen);
    const QRgb brush = toRgb(m_brush);
    fillSpan(box.top(), box.left(), box.right() + 1, pen);
    for (int y = box.top() + 1; y < box.bottom(); ++y) {
        fillSpan(y, box.left(), box.left() + 1, pen);
        fillSpan(y, box.left() + 1, box.right(), brush);
        fillSpan(y, box.right(), box.right() + 1, pen);
    }
    if (box.bottom() > box.top())
        fillSpan(box.bottom(), box.left(), box.right() + 1, pen);
}

// The pixels of row y whose centres lie inside the ellipse inscribed in box.
Canvas::Span Canvas::ellipseSpan(int y, const QRect& box)
{
    if (y < box.top() || y > box.bottom())
        return {};
    const double rx = box.width() / 2.0;
    const double ry = box.height() / 2.0;
    const double dy = (y + 0.5 - (box.top() + ry)) / ry;
    if (std::abs(dy) >= 1.0)
        return {};
    const double half = rx * std::sqrt(1.0 - dy * dy);
    const double cx = box.left() + rx;
    return {static_cast<int>(std::ceil(cx - half - 0.5)), static_cast<int>(std::floor(cx + half - 0.5)) + 1};
}

void Canvas::ellipse(int x1, int y1, int x2, int y2)
{
    const QRect box = shapeBox(x1, y1, x2, y2);
    if (box.isEmpty())
        return;
    const QRgb pen = toRgb(m_pen);
    const QRgb brush = toRgb(m_brush);
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const Span row = ellipseSpan(y, box);
        if (row.empty())
            continue;
        const Span above = ellipseSpan(y - 1, box);
        const Span below = ellipseSpan(y + 1, box);
        // A pixel belongs to the outline when a neighbour above or below lies outside.
        int innerLeft = row.right;
        int innerRight = row.right;
        if (!above.empty() && !below.empty()) {
            innerLeft = std::max({row.left + 1, above.left, below.left});
            innerRight = std::min({row.right - 1, above.right, below.right});
        }
        innerRight = std::max(innerLeft, innerRight);
        fillSpan(y, row.left, innerLeft, pen);
        fillSpan(y, innerLeft, innerRight, brush);
        fillSpan(y, innerRight, row.right, pen);
    }
}

// A pixel belongs to the interior when its point lies strictly between two crossings of
// its row with the edges (even-odd); the outline is then drawn over it by lineTo, so
// every corner is drawn and mirrored corners give mirrored pixels.
void Canvas::polygon(std::span<const QPoint> corners)
{
    if (corners.empty())
        return;
    const auto [top, bottom] = std::ranges::minmax(corners, {}, &QPoint::y);
    const QRgb brush = toRgb(m_brush);
    for (int y = top.y() + 1; y < bottom.y(); ++y) {
        m_crossings.clear();
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const QPoint a = corners[i];
            const QPoint b = corners[(i + 1) % corners.size()];
            // Half-open in y, so a corner where two edges meet counts once.
            if ((a.y() <= y) != (b.y() <= y))
                m_crossings.push_back(Crossing{a, b, y});
        }
        std::ranges::sort(m_crossings, [](const Crossing& l, const Crossing& r) { return l.before(r); });
        for (std::size_t i = 0; i + 1 < m_crossings.size(); i += 2)
            fillSpan(y, m_crossings[i].firstRightOf(), m_crossings[i + 1].lastLeftOf() + 1, brush);
    }
    const QPoint position = m_position;
    moveTo(corners.front().x(), corners.front().y());
    for (const QPoint& corner : corners.subspan(1))
        lineTo(corner.x(), corner.y());
    lineTo(corners.front().x(), corners.front().y());
    m_position = position;
}

void Canvas::moveTo(int x, int y)
{
    m_position = QPoint(x, y);
}

void Canvas::plotPen(int x, int y)
{
    const int width = std::max(m_penWidth, 1);
    const int first = x - (width - 1) / 2;
    const QRgb rgb = toRgb(m_pen);
    for (int row = y - (width - 1) / 2; row < y - (width - 1) / 2 + width; ++row)
        fillSpan(row, first, first + width, rgb);
}

void Canvas::lineTo(int x, int y)
{
    // Bresenham from the current position; the end point is left out.
    int cx = m_position.x();
    int cy = m_position.y();
    const int dx = std::abs(x - cx);
    const int dy = -std::abs(y - cy);
    const int sx = cx < x ? 1 : -1;
    const int sy = cy < y ? 1 : -1;
    int error = dx + dy;
    while (cx != x || cy != y) {
        plotPen(cx, cy);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            cx += sx;
        }
        if (twice <= dx) {
            error += dx;
            cy += sy;
        }
    }
    m_position = QPoint(x, y);
}

void Canvas::setPixel(int x, int y, Color color)
{
    fillSpan(y, x, x + 1, toRgb(color));
}

void Canvas::copyRect(const QRect& destination, const QRect& source)
{
    // Shrink both areas alike until each lies on the surface.
    const QPoint shift = destination.topLeft() - source.topLeft();
    QRect from = source.intersected(m_surface.rect()).intersected(destination.translated(-shift));
    from &= m_surface.rect().translated(-shift);
    if (from.isEmpty())
        return;
    const QRect to = from.translated(shift);
    const auto bytes = static_cast<std::size_t>(from.width()) * sizeof(QRgb);
    const bool upwards = to.top() > from.top();
    for (int i = 0; i < from.height(); ++i) {
        const int row = upwards ? from.height() - 1 - i : i;
        const auto* src = reinterpret_cast<const QRgb*>(m_surface.constScanLine(from.top() + row)) + from.left();
        auto* dst = reinterpret_cast<QRgb*>(m_surface.scanLine(to.top() + row)) + to.left();
        std::memmove(dst, src, bytes);
    }
    m_drawn |= to;
}

void Canvas::setClip(const QRegion& clip)
{
    m_clip = clip;
    m_clipped = true;
}

void Canvas::clearClip()
{
    m_clip = QRegion();
    m_clipped = false;
}

QRect Canvas::takeDrawnArea()
{
    return std::exchange(m_drawn, QRect());
}

} // namespace tk
