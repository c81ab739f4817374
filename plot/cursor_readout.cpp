// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/cursor_readout.h"

#include "core/file_formats.h"
#include "plot/plot_chart.h"
#include "plot/quantities.h"
#include "plot/reader/axis_ticks.h"
#include "plot/reader/curve_lookup.h"

#include <QCategoryAxis>
#include <QFontMetricsF>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>

#include <array>
#include <cmath>

namespace {

// The readout's decimals, in the order of Quantity.
constexpr std::array<int, PlotChart::QuantityCount> Decimals{2, 3, 3, 2, 3, 3};

// Width of the line sample before each curve's text. place() reserves it and paint() draws it, so
// both must use the same value.
constexpr double SampleWidth = 24;
constexpr double Padding = 6;

// Day counts or a clock, following the time axis: 60 hours read "2.50 days" on an axis in days and
// "60:00" style clock text otherwise.
QString timeText(double hours, const QCategoryAxis& axis, const QLocale& locale)
{
    if (ticksInDays(axis.min(), axis.max()))
        return QObject::tr("%1 days").arg(locale.toString(hours / 24, 'f', 2));
    // Rounding to whole minutes comes first, so 1.999 hours (119.94 minutes) become 120 and not 1
    // hour 60. The sign is put back by hand, and -0.001 hours round to 0 and get no minus.
    const long minutes = std::lround(hours * 60);
    const QString clock = QString::fromStdString(clockText(std::labs(minutes)));
    return minutes < 0 ? QLatin1Char('-') + clock : clock;
}

} // namespace

CursorReadout::CursorReadout(PlotChart* chart)
    : QGraphicsItem(chart)
    , m_chart(chart)
{
    setZValue(100);
    // Presses go through to the chart below the cursor.
    setAcceptedMouseButtons(Qt::NoButton);
    hide();
}

// The temperature curve stands for a file's rows. Each shown file offers its nearest row and the
// closest wins: for 2.0 with rows at 1.5 and 2.4, the result is 2.4. On a tie the earlier file
// keeps it.
std::optional<double> CursorReadout::nearestRow(double hours) const
{
    std::optional<double> nearest;
    for (std::size_t file = 0; file < m_chart->fileCount(); ++file) {
        if (!m_chart->fileShown(file))
            continue;
        const auto& rows = m_chart->curve(file, Quantity::Temperature);
        if (const auto index = nearestPoint(rows, hours);
            index && (!nearest || std::abs(rows[*index].x - hours) < std::abs(*nearest - hours)))
            nearest = rows[*index].x;
    }
    return nearest;
}

bool CursorReadout::moveTo(double hours)
{
    const std::optional<double> row = nearestRow(hours);
    if (!row) {
        clear();
        return false;
    }
    // Skips the work while the mouse stays nearest the same row.
    if (row != m_hours || !isVisible()) {
        m_hours = row;
        refresh();
    }
    return true;
}

bool CursorReadout::step(bool forward)
{
    if (!m_hours)
        return false;
    // Steps through the rows of all shown files as one sequence: going forward from 2.0 with next
    // rows at 2.5 and 2.2, it takes 2.2; going back, it takes the latest of the earlier ones.
    std::optional<double> next;
    for (std::size_t file = 0; file < m_chart->fileCount(); ++file) {
        if (!m_chart->fileShown(file))
            continue;
        const auto time = neighbourTime(m_chart->curve(file, Quantity::Temperature), *m_hours, forward);
        if (time && (!next || (forward ? *time < *next : *time > *next)))
            next = time;
    }
    if (!next)
        return false;
    m_hours = next;
    refresh();
    return true;
}

void CursorReadout::clear()
{
    m_hours.reset();
    m_lines.clear();
    hide();
}

QStringList CursorReadout::lines() const
{
    if (!m_hours)
        return {};
    QStringList texts{m_time};
    for (const Line& line : m_lines)
        texts.append(line.text);
    return texts;
}

// Needs m_hours to be set, which refresh() sees to.
void CursorReadout::readValues()
{
    const QLocale locale = m_chart->locale();
    m_time = timeText(*m_hours, *m_chart->timeAxis(), locale);
    m_lines.clear();
    for (std::size_t file = 0; file < m_chart->fileCount(); ++file) {
        if (!m_chart->fileShown(file))
            continue;
        const QString name = m_chart->fileKey(file)->name();
        for (std::size_t q = 0; q < PlotChart::QuantityCount; ++q) {
            const auto quantity = static_cast<Quantity>(q);
            const auto& points = m_chart->curve(file, quantity);
            // This test has to stay ahead of the lookup below, whose result is dereferenced
            // unchecked.
            if (!m_chart->quantityShown(quantity) || !withinCurve(points, *m_hours))
                continue;
            const double value = points[*nearestPoint(points, *m_hours)].y;
            // All four texts go into one arg() call, so a file name containing "%2" is not itself
            // filled in.
            m_lines.push_back(
                {QStringLiteral("%1: %2 %3 %4")
                     .arg(name, quantityName(quantity), locale.toString(value, 'f', Decimals[q]), unitText(quantity)),
                 m_chart->series(file, quantity)->pen()});
        }
    }
}

void CursorReadout::refresh()
{
    if (!m_hours)
        return;
    // The rows may have started over since.
    m_hours = nearestRow(*m_hours);
    if (!m_hours) {
        clear();
        return;
    }
    // The texts come first because place() measures them for the box.
    readValues();
    place();
    show();
    update();
}

// The line on the row's time; the box to its right, or its left where the right has no room.
void CursorReadout::place()
{
    // Qt must be told before the members behind boundingRect() change, or the old area may not be
    // repainted.
    prepareGeometryChange();
    m_area = m_chart->plotArea();
    const QCategoryAxis& axis = *m_chart->timeAxis();
    // With an axis from 0 to 24 and an area 400 wide starting at 50, hour 6 lands on 150. The
    // result may fall outside the area after zooming.
    m_x = m_area.left() + (*m_hours - axis.min()) / (axis.max() - axis.min()) * m_area.width();
    const QFontMetricsF metrics(m_chart->legend()->font());
    double width = metrics.horizontalAdvance(m_time);
    for (const Line& line : m_lines)
        width = std::max(width, SampleWidth + Padding + metrics.horizontalAdvance(line.text));
    const QSizeF size(width + 2 * Padding,
                      metrics.lineSpacing() * static_cast<double>(m_lines.size() + 1) + 2 * Padding);
    // With the area ending at 450 and a box 120 wide, a line at 300 puts the box at 306; at 400 it
    // would end at 526, so it goes left to 274.
    const double left = m_x + Padding + size.width() <= m_area.right() ? m_x + Padding : m_x - Padding - size.width();
    // Keeps the box inside the area; if it is wider than the area, the left edge wins.
    m_box = QRectF(
        QPointF(std::max(m_area.left(), std::min(left, m_area.right() - size.width())), m_area.top() + Padding), size);
}

QRectF CursorReadout::boundingRect() const
{
    // One pixel to spare around the line and the box leaves room for their outlines.
    return QRectF(m_x - 1, m_area.top(), 2, m_area.height()).united(m_box.adjusted(-1, -1, 1, 1));
}

void CursorReadout::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget* widget)
{
    // A saved or copied image is rendered without a widget: the cursor is not part of it.
    if (!widget)
        return;
    // Outside the plot area (zoomed away from the row) only the box shows.
    const QColor text = m_chart->legend()->labelColor();
    if (m_x >= m_area.left() && m_x <= m_area.right()) {
        painter->setPen(QPen(text, 1));
        painter->drawLine(QPointF(m_x, m_area.top()), QPointF(m_x, m_area.bottom()));
    }
    QColor background = m_chart->backgroundBrush().color();
    background.setAlpha(230);
    painter->setBrush(background);
    painter->drawRect(m_box);
    // The font that place() measured with; another one would not fit the box.
    painter->setFont(m_chart->legend()->font());
    const QFontMetricsF metrics(painter->font());
    // drawText places text by its baseline, hence the ascent.
    QPointF at = m_box.topLeft() + QPointF(Padding, Padding + metrics.ascent());
    painter->drawText(at, m_time);
    for (const Line& line : m_lines) {
        at.ry() += metrics.lineSpacing();
        // Halfway up the text: with an ascent of 12 and a descent of 4, the sample lies 4 above
        // the baseline.
        const double middle = at.y() - metrics.ascent() / 2 + metrics.descent() / 2;
        painter->setPen(line.pen);
        painter->drawLine(QPointF(at.x(), middle), QPointF(at.x() + SampleWidth, middle));
        painter->setPen(line.pen.color());
        painter->drawText(at + QPointF(SampleWidth + Padding, 0), line.text);
    }
}
