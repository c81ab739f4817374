// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

namespace tk {

class UpDown;

// A spinner as a spin box whose value is what the label beside it shows, unit included;
// its name carries the value too ("Room setpoint, 20 °C"), since the spinner has no text
// of its own for a screen reader to read.
class AccessibleUpDown : public QAccessibleWidget {
public:
    explicit AccessibleUpDown(UpDown& upDown);

    QString text(QAccessible::Text kind) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    UpDown& upDown() const;
};

} // namespace tk
