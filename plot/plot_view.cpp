// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/plot_view.h"

#include "plot/cursor_readout.h"
#include "plot/plot_chart.h"

#include <QCategoryAxis>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QValueAxis>
#include <QWheelEvent>

#include <cmath>
#include <utility>

namespace {

// Shorter drags are clicks.
constexpr int MinimumDrag = 5;
// Ten minutes: the time axis still has ticks, and a run's minute rows stay apart.
constexpr double MinimumHours = 1.0 / 6;
// The factor on the width of the shown time range. Zooming out uses its inverse, so a step in and
// a step out cancel: 10 h, 8 h, 10 h.
constexpr double ZoomStep = 0.8; // one wheel notch or one key press
constexpr int WheelNotch = 120;

// The quantities that own a value axis.
constexpr std::array<Quantity, 4> Units{Quantity::Temperature, Quantity::Energy, Quantity::HeatingPower, Quantity::Co2};

} // namespace

// Mouse, wheel and key events become time and value ranges for the chart's zoom or resetZoom. The
// ranges are worked out from the axes as they stand, so the view keeps no zoom of its own, only
// the drag under way.
PlotView::PlotView(PlotChart* chart, QWidget* parent)
    : QChartView(chart, parent)
    , m_plot(chart)
    , m_cursor(new CursorReadout(chart))
    , m_band(new QRubberBand(QRubberBand::Rectangle, viewport()))
{
    setFocusPolicy(Qt::WheelFocus); // Home after zooming by wheel
    // Files dropped on the chart go to the window.
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    // Without tracking, moves arrive only while a button is held, and the readout could not follow
    // a hovering pointer.
    viewport()->setMouseTracking(true);
    // New rows or a resized plot area change what the cursor stands on, even if the pointer rests.
    connect(chart, &PlotChart::curvesChanged, this, [this] { m_cursor->refresh(); });
    connect(chart, &QChart::plotAreaChanged, this, [this] { m_cursor->refresh(); });
}

QString PlotView::readoutText() const
{
    return m_cursor->lines().join(QStringLiteral(", "));
}

// From chart to scene to viewport coordinates, the ones mouse positions come in.
QRectF PlotView::plotAreaInView() const
{
    return mapFromScene(m_plot->mapRectToScene(m_plot->plotArea())).boundingRect();
}

// Linear over the plot area: with its left edge at 50, a width of 400 and an axis from 0 to 24 h,
// x = 150 gives 6 h. An x outside the area gives hours outside the axis.
double PlotView::hoursAt(double x) const
{
    const QRectF area = plotAreaInView();
    const QCategoryAxis& axis = *m_plot->timeAxis();
    return axis.min() + (x - area.left()) / area.width() * (axis.max() - axis.min());
}

void PlotView::zoomTimeAround(double hours, double factor)
{
    const QCategoryAxis& axis = *m_plot->timeAxis();
    const PlotChart::Range full = m_plot->fullTimeRange();
    const PlotChart::Range range{hours + (axis.min() - hours) * factor, hours + (axis.max() - hours) * factor};
    if (range.second - range.first >= full.second - full.first)
        m_plot->resetZoom(); // all again, and following files grows the range again
    else if (range.second - range.first >= MinimumHours)
        m_plot->zoom(range);
}

// A rectangle zooms the time and every shown value axis; a flat one the time only.
void PlotView::zoomInto(const QRect& rectangle)
{
    const QRectF area = plotAreaInView();
    const PlotChart::Range time{hoursAt(rectangle.left()), hoursAt(rectangle.right())};
    if (rectangle.width() < MinimumDrag || time.second - time.first < MinimumHours)
        return;
    PlotChart::ValueRanges values;
    if (rectangle.height() >= MinimumDrag) {
        const auto valueAt = [&](const QValueAxis& axis, double y) {
            // Pixels count downwards and values upwards, so the top edge is the maximum. With the
            // top at 20, a height of 200 and an axis from 0 to 40, y = 70 gives 30. For the same
            // reason the rectangle's bottom supplies the lower end of the range.
            return axis.max() - (y - area.top()) / area.height() * (axis.max() - axis.min());
        };
        for (const Quantity unit : Units) {
            const QValueAxis& axis = *m_plot->axis(unit);
            if (axis.isVisible())
                values[static_cast<std::size_t>(unit)]
                    = PlotChart::Range{valueAt(axis, rectangle.bottom()), valueAt(axis, rectangle.top())};
        }
    }
    m_plot->zoom(time, values);
}

// The data follows the pointer: dragging right brings in earlier times, dragging down higher
// values. On a 400 pixel wide area showing 20 h, 40 pixels to the right shift the range by -2 h.
// All widths stay the same.
void PlotView::panBy(QPoint pixels)
{
    const QRectF area = plotAreaInView();
    const QCategoryAxis& timeAxis = *m_plot->timeAxis();
    const double hours = -pixels.x() / area.width() * (timeAxis.max() - timeAxis.min());
    PlotChart::ValueRanges values;
    for (const Quantity unit : Units) {
        const QValueAxis& axis = *m_plot->axis(unit);
        const double shift = pixels.y() / area.height() * (axis.max() - axis.min());
        if (axis.isVisible())
            values[static_cast<std::size_t>(unit)] = PlotChart::Range{axis.min() + shift, axis.max() + shift};
    }
    m_plot->zoom({timeAxis.min() + hours, timeAxis.max() + hours}, values);
}

void PlotView::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const bool pan = event->button() == Qt::MiddleButton
        || (event->button() == Qt::LeftButton && event->modifiers().testFlag(Qt::ShiftModifier));
    // Presses outside the plot area go to the base class, so that the legend still gets its
    // clicks.
    if (!plotAreaInView().contains(at) || (!pan && event->button() != Qt::LeftButton)) {
        QChartView::mousePressEvent(event);
        return;
    }
    m_drag = pan ? Drag::Pan : Drag::Zoom;
    m_pressed = m_last = at;
    if (!pan) {
        // Starts the band empty, so a release without a move does not find the rectangle of an
        // earlier drag; zoomInto drops it as too narrow.
        m_band->setGeometry(QRect(at, QSize()));
        m_band->show();
    }
    event->accept();
}

void PlotView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    switch (m_drag) {
    case Drag::Pan:
        // Only the distance since the last move, because the axes already include the earlier
        // ones.
        panBy(at - m_last);
        m_last = at;
        break;
    case Drag::Zoom:
        // Normalized for drags to the left or upwards, and clipped so that the zoom stays within
        // the ranges shown.
        m_band->setGeometry(QRect(m_pressed, at).normalized().intersected(plotAreaInView().toAlignedRect()));
        break;
    case Drag::None:
        if (plotAreaInView().contains(at))
            m_cursor->moveTo(hoursAt(at.x()));
        // The base class gets hover moves too, so the chart's own items keep receiving them.
        QChartView::mouseMoveEvent(event);
        return;
    }
    event->accept();
}

void PlotView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_drag == Drag::None) {
        QChartView::mouseReleaseEvent(event);
        return;
    }
    if (m_drag == Drag::Zoom) {
        m_band->hide();
        zoomInto(m_band->geometry());
    }
    m_drag = Drag::None;
    event->accept();
}

void PlotView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!plotAreaInView().contains(event->position())) {
        QChartView::mouseDoubleClickEvent(event);
        return;
    }
    m_plot->resetZoom();
    event->accept();
}

void PlotView::wheelEvent(QWheelEvent* event)
{
    const QPointF at = event->position();
    // Purely horizontal scrolling has no y part and is left to the base class.
    if (!plotAreaInView().contains(at) || event->angleDelta().y() == 0) {
        QChartView::wheelEvent(event);
        return;
    }
    const double notches = static_cast<double>(event->angleDelta().y()) / WheelNotch;
    // Two notches up give 0.64 of the range, one down 1.25 times it; a device that sends parts of
    // a notch zooms by correspondingly less.
    zoomTimeAround(hoursAt(at.x()), std::pow(ZoomStep, notches));
    event->accept();
}

void PlotView::keyPressEvent(QKeyEvent* event)
{
    const QCategoryAxis& axis = *m_plot->timeAxis();
    const double middle = (axis.min() + axis.max()) / 2;
    // Keys zoom around the cursor only while it is in the shown range; otherwise the middle stays
    // in place.
    const auto cursorOrMiddle = [&] {
        const auto hours = m_cursor->hours();
        return hours && *hours >= axis.min() && *hours <= axis.max() ? *hours : middle;
    };
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        // The first arrow key puts a cursor in the middle, later ones step it. keepCursorShown
        // reads the cursor's hours unchecked, so it runs only if the move succeeded.
        if (m_cursor->hours() ? m_cursor->step(event->key() == Qt::Key_Right) : m_cursor->moveTo(middle)) {
            keepCursorShown();
            speakCursor();
        }
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomTimeAround(cursorOrMiddle(), ZoomStep);
        break;
    case Qt::Key_Minus:
        zoomTimeAround(cursorOrMiddle(), 1 / ZoomStep);
        break;
    case Qt::Key_Home:
        m_plot->resetZoom();
        break;
    case Qt::Key_Escape:
        m_cursor->clear();
        speakCursor();
        break;
    default:
        QChartView::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PlotView::leaveEvent(QEvent* event)
{
    // A drag may leave the widget and come back, so the cursor is kept until it ends.
    if (m_drag == Drag::None) {
        m_cursor->clear();
        speakCursor();
    }
    QChartView::leaveEvent(event);
}

// A cursor stepped out of a zoomed range takes the range along.
void PlotView::keepCursorShown()
{
    const QCategoryAxis& axis = *m_plot->timeAxis();
    const double hours = *m_cursor->hours();
    if (!m_plot->zoomed() || (hours >= axis.min() && hours <= axis.max()))
        return;
    // The smallest shift that shows the cursor, leaving it on the edge: with 2 to 6 h shown and
    // the cursor at 6.5 h, the range becomes 2.5 to 6.5 h.
    const double shift = hours > axis.max() ? hours - axis.max() : hours - axis.min();
    m_plot->zoom({axis.min() + shift, axis.max() + shift});
}

// Orca speaks the focused widget's name when it changes.
void PlotView::speakCursor()
{
    // An empty readout gives the widget its chart name back, which is how clearing the cursor ends
    // the spoken values.
    const QString text = readoutText();
    m_speakingCursor = !text.isEmpty();
    const QString& name = m_speakingCursor ? text : m_chartName;
    if (accessibleName() != name)
        setAccessibleName(name);
}

void PlotView::setChartName(const QString& name)
{
    // Stored even while the readout is the accessible name; speakCursor puts it in place once the
    // readout is empty.
    m_chartName = name;
    if (!m_speakingCursor && accessibleName() != name)
        setAccessibleName(name);
}
