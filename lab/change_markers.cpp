// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/change_markers.h"

#include <QChart>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QPen>
#include <QValueAxis>
#include <QXYSeries>

namespace {

// Above the curves and their marks.
constexpr qreal MarkerZ = 20;
constexpr qreal Padding = 2;

} // namespace

ChangeMarkers::ChangeMarkers(QChart& chart, QXYSeries& place, QObject* parent)
    : QObject(parent)
    , m_chart(chart)
    , m_place(place)
{
    // A mark's place depends on both the plot's rectangle and the time axis's range, so a change
    // in either lays the marks out again.
    connect(&chart, &QChart::plotAreaChanged, this, &ChangeMarkers::layOut);
    for (QAbstractAxis* axis : chart.axes(Qt::Horizontal)) {
        if (auto* time = qobject_cast<QValueAxis*>(axis))
            connect(time, &QValueAxis::rangeChanged, this, &ChangeMarkers::layOut);
    }
}

// Keeps m_drawn parallel to m_markers, one line and label per marker at the same index, which
// layOut relies on. Items already drawn are reused with new text, and only the difference in
// number is created or deleted.
void ChangeMarkers::setMarkers(std::vector<Marker> markers)
{
    const auto same = [](const Marker& a, const Marker& b) { return a.hours == b.hours && a.text == b.text; };
    if (std::equal(markers.begin(), markers.end(), m_markers.begin(), m_markers.end(), same))
        return;
    m_markers = std::move(markers);
    while (m_drawn.size() > m_markers.size()) {
        // Deleting an item also takes it off the chart, and the label takes its text child with
        // it.
        delete m_drawn.back().line;
        delete m_drawn.back().label;
        m_drawn.pop_back();
    }
    for (std::size_t index = 0; index < m_markers.size(); ++index) {
        if (index == m_drawn.size())
            m_drawn.push_back(make(m_markers[index].text));
        else
            static_cast<QGraphicsSimpleTextItem*>(m_drawn[index].label->childItems().front())
                ->setText(m_markers[index].text);
    }
    // New items have no colours or font yet. This gives them the stored ones and ends in layOut,
    // which places the marks for their new hours and text widths.
    setColors(m_line, m_text, m_ground);
}

ChangeMarkers::Drawn ChangeMarkers::make(const QString& text)
{
    auto* line = new QGraphicsLineItem(&m_chart);
    line->setZValue(MarkerZ);
    auto* label = new QGraphicsRectItem(&m_chart);
    label->setZValue(MarkerZ);
    // A child of the label, so it moves, turns and hides with it. It has to stay the first child
    // and of this type, since setMarkers and setColors cast childItems().front() to it.
    auto* words = new QGraphicsSimpleTextItem(text, label);
    words->setPos(Padding, Padding);
    // Upright along the line, so the labels of changes an hour apart do not run into each other.
    label->setRotation(-90);
    return {line, label};
}

void ChangeMarkers::setColors(const QColor& line, const QColor& text, const QColor& ground)
{
    m_line = line;
    m_text = text;
    m_ground = ground;
    QColor behind = ground;
    // 220 of 255, so the curves behind show through faintly.
    behind.setAlpha(220);
    for (const Drawn& drawn : m_drawn) {
        drawn.line->setPen(QPen(line, 1.5, Qt::DashLine));
        drawn.label->setPen(QPen(line, 1));
        drawn.label->setBrush(behind);
        auto* words = static_cast<QGraphicsSimpleTextItem*>(drawn.label->childItems().front());
        words->setBrush(text);
        words->setFont(m_chart.legend()->font());
    }
    // The legend's font may have changed the size of the words, and with it the labels'
    // rectangles.
    layOut();
}

QStringList ChangeMarkers::texts() const
{
    QStringList texts;
    for (const Marker& marker : m_markers)
        texts.append(marker.text);
    return texts;
}

QList<QRectF> ChangeMarkers::labelRects() const
{
    QList<QRectF> rects;
    for (const Drawn& drawn : m_drawn) {
        if (drawn.label->isVisible())
            rects.append(drawn.label->mapRectToParent(drawn.label->rect()));
    }
    return rects;
}

// A label that would run into the one before it is left out: its line still shows the change.
void ChangeMarkers::layOut()
{
    const QRectF plot = m_chart.plotArea();
    // One pixel left of the plot, so that a marker exactly on its left edge still passes the x >
    // taken test.
    qreal taken = plot.left() - 1;
    for (std::size_t index = 0; index < m_drawn.size(); ++index) {
        const Drawn& drawn = m_drawn[index];
        // Only x is used, so the 0 passed as the value does not matter.
        const qreal x = m_chart.mapToPosition(QPointF(m_markers[index].hours, 0), &m_place).x();
        const bool inside = plot.isValid() && x >= plot.left() && x <= plot.right();
        drawn.line->setVisible(inside);
        // Compared with the last label shown, not the last marker, which suits markers in order of
        // time. With labels 20 high, one at x = 100 sets taken to 121; a marker at 110 then gets
        // its line only, and one at 125 gets its label again.
        drawn.label->setVisible(inside && x > taken);
        if (!inside)
            continue;
        drawn.line->setLine(x, plot.top(), x, plot.bottom());
        const QRectF words = drawn.label->childItems().front()->boundingRect();
        // Sized before it is placed, as the position needs the width. Turned by -90 degrees the
        // label extends upward from its origin, so a width of 60 puts the origin 64 below the
        // plot's top and leaves a gap of 4 above.
        drawn.label->setRect(0, 0, words.width() + 2 * Padding, words.height() + 2 * Padding);
        // Turned upright, the label reads from the bottom up, its top edge against the line.
        drawn.label->setPos(x + 1, plot.top() + drawn.label->rect().width() + 4);
        if (drawn.label->isVisible())
            taken = x + 1 + drawn.label->rect().height();
    }
}
