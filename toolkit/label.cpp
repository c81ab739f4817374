// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace tk {

Label::Label(Form& form, const QRect& geometry, TextPlacement placement, const QFont& font)
    : SurfaceControl(form, geometry)
    , m_placement(placement)
    , m_font(font)
{
}

void Label::setCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    invalidate();
    fitToCaption();
    announceTextChange();
    if (m_accessibleBuddy && QAccessible::isActive())
        announceBuddyValue();
}

// The buddy's value is its position; what a screen reader speaks is this caption.
void Label::announceBuddyValue()
{
    QAccessibleInterface* buddy = QAccessible::queryAccessibleInterface(m_accessibleBuddy);
    if (!buddy || !buddy->valueInterface())
        return;
    QAccessibleValueChangeEvent event(buddy, buddy->valueInterface()->currentValue());
    QAccessible::updateAccessibility(&event);
}

void Label::setAccessibleValue(const QString& value)
{
    if (value == m_accessibleValue)
        return;
    m_accessibleValue = value;
    announceTextChange();
}

// Captions pad with spaces for the eye; a screen reader gets the words. Orca speaks a
// label by its name alone, in review too, so a readout's name carries its value.
QString Label::accessibleName() const
{
    const QString& name = accessibility().name;
    if (name.isEmpty())
        return m_caption.trimmed();
    const QString value = accessibleValue();
    return value.isEmpty() ? name : name + QLatin1Char(' ') + value;
}

// An announced label says everything in its name; its caption is no value.
QString Label::accessibleValue() const
{
    if (accessibility().name.isEmpty() || accessibility().notification)
        return {};
    if (!m_accessibleValue.isEmpty())
        return m_accessibleValue;
    const QString shown = m_caption.trimmed();
    const QString& unit = accessibility().unit;
    return unit.isEmpty() || shown.isEmpty() ? shown : shown + QLatin1Char(' ') + unit;
}

void Label::setColor(std::optional<Color> color)
{
    if (color == m_color)
        return;
    m_color = color;
    invalidate();
}

void Label::setFontColor(Color color)
{
    if (color == m_fontColor)
        return;
    m_fontColor = color;
    invalidate();
}

void Label::fitToCaption()
{
    if (m_placement != TextPlacement::AutoSize)
        return;
    const QFontMetrics metrics(m_font);
    setGeometry(QRect(geometry().topLeft(), QSize(metrics.horizontalAdvance(m_caption), metrics.height())));
}

void Label::paint(QPainter& painter) const
{
    if (m_color)
        painter.fillRect(geometry(), toQColor(*m_color));
    if (m_caption.isEmpty())
        return;
    painter.setFont(m_font);
    painter.setPen(toQColor(m_fontColor));
    const int alignment = m_placement == TextPlacement::Centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop;
    painter.drawText(geometry(), alignment | Qt::TextSingleLine, m_caption);
}

} // namespace tk
