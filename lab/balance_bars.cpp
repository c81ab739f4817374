// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/balance_bars.h"

#include "core/number_format.h"
#include "core/units.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QString kilowatts(double value, char decimalSeparator)
{
    return QString::fromStdString(formatFixed(value, 1, decimalSeparator) + " " + std::string(unit::Kilowatt));
}

} // namespace

BalanceBars::BalanceBars(QWidget* parent)
    : QWidget(parent)
{
    setAccessibleName(tr("Heat balance"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void BalanceBars::setBalance(double heating, double sun, double loss, char decimalSeparator)
{
    if (heating == m_heating && sun == m_sun && loss == m_loss)
        return;
    m_heating = heating;
    m_sun = sun;
    m_loss = loss;
    setAccessibleDescription(tr("Heating in %1, sun in %2, loss out %3")
                                 .arg(kilowatts(heating, decimalSeparator), kilowatts(sun, decimalSeparator),
                                      kilowatts(loss, decimalSeparator)));
    update();
}

QSize BalanceBars::sizeHint() const
{
    return {220, 3 * fontMetrics().height() * 3 / 2};
}

void BalanceBars::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const struct {
        QString name;
        double value;
        QColor colour;
    } bars[] = {{tr("Heating in"), m_heating, QColor(0xd5, 0x5e, 0x00)},
                {tr("Sun in"), m_sun, QColor(0xe6, 0x9f, 0x00)},
                {tr("Loss out"), m_loss, QColor(0x00, 0x72, 0xb2)}};
    // Whole kW, so a bar moves only when its value does.
    const double scale
        = std::max({1.0, std::ceil(std::abs(m_heating)), std::ceil(std::abs(m_sun)), std::ceil(std::abs(m_loss))});
    const int rowHeight = height() / 3;
    const int labelWidth = fontMetrics().horizontalAdvance(tr("Heating in")) + 8;
    const int barSpace = std::max(1, width() - labelWidth);
    for (int i = 0; i < 3; ++i) {
        const QRect row(0, i * rowHeight, width(), rowHeight);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(row.adjusted(0, 0, -barSpace, 0), Qt::AlignVCenter | Qt::AlignLeft, bars[i].name);
        const int length = static_cast<int>(std::abs(bars[i].value) / scale * barSpace);
        painter.fillRect(QRect(labelWidth, row.top() + 3, length, rowHeight - 6), bars[i].colour);
    }
}
