// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/accessible_read_only_text.h"

#include <QAccessibleInterface>
#include <QString>

namespace tk {

class SurfaceControl;

// A label or picture in the accessibility tree, as a child of its form: static text
// with its caption as value, a button when it has a click handler, a graphic for a
// picture. It has no QObject, so it tells screen readers itself what changed, and only
// what they could have noticed: nothing while the control is hidden.
class AccessibleSurface : public QAccessibleInterface,
                          public QAccessibleActionInterface,
                          public AccessibleReadOnlyText {
public:
    explicit AccessibleSurface(SurfaceControl& control);

    void announceVisibility();
    void announceTextChange();

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QString readOnlyText() const override;

private:
    bool isClickable() const;

    SurfaceControl& m_control;
    // As screen readers were last told.
    QString m_name;
};

} // namespace tk
