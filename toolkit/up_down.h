// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/handler.h"

#include <QTimer>
#include <QWidget>
#include <cstdint>

namespace tk {

class Form;
class Label;

enum class UpDownButton { Up, Down };

// A vertical spinner without a buddy: the upper half raises the position by one, the
// lower half lowers it by one, clamped to the range; the click handler runs
// after the move. Holding a half repeats: first after 300 ms, then 25 ms sooner each
// time, down to every 100 ms.
class UpDown : public QWidget {
public:
    UpDown(Form& form, QWidget* parent);

    std::int16_t position() const { return m_position; }
    // Stored as given: no range check, no handler.
    void setPosition(std::int16_t position);
    std::int16_t minimum() const { return m_minimum; }
    void setMinimum(std::int16_t minimum);
    std::int16_t maximum() const { return m_maximum; }
    void setMaximum(std::int16_t maximum);
    void setOnClick(Handler handler) { m_onClick = std::move(handler); }

    // A click on one half, as by the mouse.
    void click(UpDownButton button);

    // The label beside the spinner that shows the value it sets; a screen reader reads
    // that label's value as the spinner's.
    const Label* valueLabel() const { return m_valueLabel; }
    void setValueLabel(const Label* label) { m_valueLabel = label; }

    static constexpr int firstRepeatMs = 300;
    static constexpr int repeatStepMs = 25;
    static constexpr int fastestRepeatMs = 100;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    UpDownButton buttonAt(const QPoint& point) const;
    QRect halfRect(UpDownButton button) const;
    void repeat();

    Form& m_form;
    std::int16_t m_position = 0;
    std::int16_t m_minimum = 0;
    std::int16_t m_maximum = 100;
    Handler m_onClick;
    const Label* m_valueLabel = nullptr;
    QTimer m_repeatTimer;
    bool m_pressed = false;
    UpDownButton m_pressedButton = UpDownButton::Up;
};

} // namespace tk
