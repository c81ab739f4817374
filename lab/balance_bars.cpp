// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/balance_bars.h"

#include "core/model_step.h"
#include "core/number_format.h"
#include "core/units.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Shows the heat balance as labelled, coloured bars, each with its figure in kW behind it.
// setBalance stores new figures, renews the description that screen readers get and asks for a
// repaint; paintEvent later draws from those stored fields alone. The text helper here serves the
// painted figures, the accessible description and the measuring of the figures' column, so the
// three agree in format.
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
    m_decimalSeparator = decimalSeparator;
    setAccessibleDescription(tr("Heating in %1, sun in %2, loss out %3")
                                 .arg(kilowatts(heating, decimalSeparator), kilowatts(sun, decimalSeparator),
                                      kilowatts(loss, decimalSeparator)));
    update();
}

QSize BalanceBars::sizeHint() const
{
    // Three rows of one and a half text lines, multiplied before the halving so that little is
    // lost: a font 17 pixels high gives 3 * 17 * 3 / 2 = 76.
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
    // One scale in every run, the heater's greatest output, so bars compare across runs.
    const double scale = static_cast<double>(GreatestHeatingPower / 1000.0L);
    const int rowHeight = height() / 3;
    const int labelWidth = fontMetrics().horizontalAdvance(tr("Heating in")) + 8;
    // Measured on a wide sample rather than the current figures, so the bars' space stays put
    // while the values change.
    const int valueWidth = fontMetrics().horizontalAdvance(kilowatts(-88.8, m_decimalSeparator)) + 8;
    // At least 1, as a very narrow widget would otherwise give the bars a negative width.
    const int barSpace = std::max(1, width() - labelWidth - valueWidth);
    painter.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < 3; ++i) {
        const QRect row(0, i * rowHeight, width(), rowHeight);
        painter.drawText(QRect(0, row.top(), labelWidth, rowHeight), Qt::AlignVCenter | Qt::AlignLeft, bars[i].name);
        // The magnitude sets the length, so a negative loss also grows to the right and shows its
        // sign in the figure alone. Half the scale over 100 pixels gives 50; anything beyond the
        // scale stops at barSpace.
        const int length = std::min(barSpace, static_cast<int>(std::abs(bars[i].value) / scale * barSpace));
        painter.fillRect(QRect(labelWidth, row.top() + 3, length, rowHeight - 6), bars[i].colour);
        painter.drawText(QRect(labelWidth + length + 4, row.top(), valueWidth, rowHeight),
                         Qt::AlignVCenter | Qt::AlignLeft, kilowatts(bars[i].value, m_decimalSeparator));
    }
}
