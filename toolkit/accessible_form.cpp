// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/accessible_form.h"

#include "toolkit/accessible_push_button.h"
#include "toolkit/accessible_radio_button.h"
#include "toolkit/accessible_up_down.h"
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/layout.h"
#include "toolkit/up_down.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <string>

namespace tk {

namespace {

// In the user's language, from the translations of the form's class; empty stays empty.
QString translated(std::string_view context, std::string_view utf8)
{
    if (utf8.empty())
        return {};
    return QCoreApplication::translate(std::string(context).c_str(), std::string(utf8).c_str());
}

} // namespace

AccessibleForm::AccessibleForm(Form& form)
    : QAccessibleWidget(&form, QAccessible::Window)
{
}

// Qt asks for the children of a widget in its destructor too, when the labels and
// pictures are gone; the form is then no longer valid.
std::vector<SurfaceControl*> AccessibleForm::shownControls() const
{
    std::vector<SurfaceControl*> shown;
    if (!isValid())
        return shown;
    for (const auto& control : static_cast<const Form*>(widget())->surfaceControls()) {
        if (control->isVisible() && !control->accessibility().decorative)
            shown.push_back(control.get());
    }
    return shown;
}

int AccessibleForm::childCount() const
{
    return QAccessibleWidget::childCount() + static_cast<int>(shownControls().size());
}

QAccessibleInterface* AccessibleForm::child(int index) const
{
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets)
        return QAccessibleWidget::child(index);
    const auto shown = shownControls();
    const auto surfaceIndex = static_cast<std::size_t>(index - widgets);
    return surfaceIndex < shown.size() ? shown[surfaceIndex]->accessibleInterface() : nullptr;
}

int AccessibleForm::indexOfChild(const QAccessibleInterface* child) const
{
    if (const int index = QAccessibleWidget::indexOfChild(child); index >= 0)
        return index;
    const auto shown = shownControls();
    const auto found = std::ranges::find_if(
        shown, [child](SurfaceControl* control) { return control->accessibleInterface() == child; });
    if (found == shown.end())
        return -1;
    return QAccessibleWidget::childCount() + static_cast<int>(found - shown.begin());
}

// Child widgets lie above the surface; among widgets, and among labels and pictures, the
// later one is on top.
QAccessibleInterface* AccessibleForm::childAt(int x, int y) const
{
    for (int i = QAccessibleWidget::childCount() - 1; i >= 0; --i) {
        QAccessibleInterface* child = QAccessibleWidget::child(i);
        if (child && !child->state().invisible && child->rect().contains(x, y))
            return child;
    }
    const QPoint point = widget()->mapFromGlobal(QPoint(x, y));
    const auto shown = shownControls();
    const auto topmost = std::find_if(shown.rbegin(), shown.rend(),
                                      [point](SurfaceControl* control) { return control->geometry().contains(point); });
    return topmost == shown.rend() ? nullptr : (*topmost)->accessibleInterface();
}

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object)
{
    // Qt asks while a widget is still being built, before it is one of ours, and keeps the
    // answer: a radio button or a push button is taken as such whoever made it.
    if (className == QLatin1String("QRadioButton"))
        return new AccessibleRadioButton(*static_cast<QRadioButton*>(object));
    if (className == QLatin1String("QPushButton"))
        return new AccessiblePushButton(*static_cast<QPushButton*>(object));
    // Our classes have no meta-objects of their own: Qt offers them as plain widgets.
    if (className != QLatin1String("QWidget"))
        return nullptr;
    if (auto* form = dynamic_cast<Form*>(object))
        return new AccessibleForm(*form);
    if (auto* upDown = dynamic_cast<UpDown*>(object))
        return new AccessibleUpDown(*upDown);
    return nullptr;
}

SurfaceAccessibility surfaceAccessibility(std::string_view formClass, const ControlDef& def)
{
    const AccessibleDef& accessible = def.accessible;
    return {.name = translated(formClass, accessible.name),
            .description = translated(formClass, accessible.description),
            .unit = translated(formClass, accessible.unit),
            .decorative = accessible.decorative,
            .notification = accessible.notification};
}

void setUpAccessibility(Form& form, std::string_view formClass, QWidget& widget, const ControlDef& def)
{
    const AccessibleDef& accessible = def.accessible;
    if (!accessible.name.empty())
        widget.setAccessibleName(translated(formClass, accessible.name));
    if (!accessible.description.empty())
        widget.setAccessibleDescription(translated(formClass, accessible.description));
    auto* upDown = dynamic_cast<UpDown*>(&widget);
    if (upDown && !accessible.valueLabel.empty()) {
        auto& label = form.control<Label>(accessible.valueLabel);
        upDown->setValueLabel(&label);
        label.setAccessibleBuddy(upDown);
    }
}

} // namespace tk
