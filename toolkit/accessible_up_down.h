// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/accessible_read_only_text.h"

#include <QAccessibleWidget>

namespace tk {

class UpDown;

// A spinner as a spin box: its position through the value interface, and as its text what
// the label beside it shows, unit included ("20 °C"), which is what Orca speaks of a spin
// box after each change of its value.
class AccessibleUpDown : public QAccessibleWidget, public QAccessibleValueInterface, public AccessibleReadOnlyText {
public:
    explicit AccessibleUpDown(UpDown& upDown);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override { return 1; }

    QString readOnlyText() const override;
    // The whole spinner, so that Orca's review reads the value where the spinner is.
    QRect characterRect(int) const override { return rect(); }

private:
    UpDown& upDown() const;
};

} // namespace tk
