// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// The room's heat balance as three bars with their values: heating in, sun in, loss out,
// on one kW scale in every run.
class BalanceBars : public QWidget {
    Q_OBJECT
public:
    explicit BalanceBars(QWidget* parent = nullptr);

    // In kW; the loss is negative while the outside is warmer than the room.
    void setBalance(double heating, double sun, double loss, char decimalSeparator);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_heating = 0;
    double m_sun = 0;
    double m_loss = 0;
    char m_decimalSeparator = '.';
};
