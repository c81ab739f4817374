// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/surface_control.h"

#include <QAccessibleWidget>
#include <string_view>
#include <vector>

namespace tk {

class Form;
struct ControlDef;

// A form in the accessibility tree: its child widgets, then the labels and pictures on
// its surface that are shown and not decorative, in creation order. Its description is
// the widget's own, which the form's code keeps up to date.
class AccessibleForm : public QAccessibleWidget {
public:
    explicit AccessibleForm(Form& form);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    std::vector<SurfaceControl*> shownControls() const;
};

// Qt asks this for the interface of any object; it answers for our forms and spinners.
QAccessibleInterface* accessibleFactory(const QString& className, QObject* object);

// What the stored layout tells screen readers about a control, in the user's language: its
// texts are looked up among the translations in the context of the form's class name.
SurfaceAccessibility surfaceAccessibility(std::string_view formClass, const ControlDef& def);
void setUpAccessibility(Form& form, std::string_view formClass, QWidget& widget, const ControlDef& def);

} // namespace tk
