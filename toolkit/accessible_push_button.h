// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QPushButton>
#include <optional>

namespace tk {

// A push button named by its caption. One of our switches is a check box, checked while
// on: Qt 6.4 tells AT-SPI no toggle button, and Orca speaks no state of a push button.
// Qt asks while the button is being built, so which kind it is shows only later.
class AccessiblePushButton : public QAccessibleWidget {
public:
    explicit AccessiblePushButton(QPushButton& button);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QPushButton& button() const;
    std::optional<bool> switchedOn() const;
};

} // namespace tk
