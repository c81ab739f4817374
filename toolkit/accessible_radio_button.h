// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QRadioButton>

namespace tk {

// Qt calls a radio button without auto-exclusivity a check box; ours keep their group
// themselves, so they are radio buttons all the same.
class AccessibleRadioButton : public QAccessibleWidget {
public:
    explicit AccessibleRadioButton(QRadioButton& button);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QRadioButton& button() const;
};

// A caption without its accelerator marks: "ST&ART" reads "START", "&&" reads "&".
QString withoutAccelerator(const QString& caption);

} // namespace tk
