// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/color.h"
#include "toolkit/surface_control.h"

#include <QFont>
#include <optional>

namespace tk {

enum class TextPlacement {
    Centred,  // centred both ways in a label of fixed size
    AutoSize, // text from the top-left corner, the label's size follows the caption
};

class Label : public SurfaceControl {
public:
    Label(Form& form, const QRect& geometry, TextPlacement placement, const QFont& font);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    // No colour means transparent: only the text is drawn.
    std::optional<Color> color() const { return m_color; }
    void setColor(std::optional<Color> color);
    Color fontColor() const { return m_fontColor; }
    void setFontColor(Color color);

    void paint(QPainter& painter) const override;

    // A named label is a readout: its caption, with the unit, is its value, and its name
    // ends with that value.
    QString accessibleName() const override;
    QString accessibleValue() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    // What a screen reader reads instead of the caption, such as the words for what a
    // picture beside the label shows.
    void setAccessibleValue(const QString& value);
    // A widget that speaks this label's value as its own (a spinner beside its value).
    void setAccessibleBuddy(QWidget* buddy) { m_accessibleBuddy = buddy; }

private:
    void fitToCaption();
    void announceBuddyValue();

    TextPlacement m_placement;
    QFont m_font;
    QString m_caption;
    std::optional<Color> m_color;
    Color m_fontColor = clWindowText;
    QString m_accessibleValue;
    QWidget* m_accessibleBuddy = nullptr;
};

} // namespace tk
