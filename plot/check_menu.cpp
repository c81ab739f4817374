// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/check_menu.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenuBar>
#include <QPointer>

namespace {

// Supplies the accessibility interfaces of a CheckMenu and of the actions it lists, so that a
// checkable action is announced as a check box. Once checkMenuFactory is registered, Qt asks it
// for an interface by class name and object; an action gets one here only when a CheckMenu lists
// it. The menu's interface reaches its items by asking Qt for the interface of their QAction,
// which leads back through the same factory. State is not copied: the answers are read from the
// live action and menu each time.
CheckMenu* menuOf(QAction* action)
{
    for (QObject* object : action->associatedObjects())
        if (auto* menu = qobject_cast<CheckMenu*>(object); menu && menu->actions().contains(action))
            return menu;
    return nullptr;
}

// An item of a CheckMenu: a check box when checkable, else a menu item or a separator.
class CheckMenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CheckMenuItemAccessible(QAction* action, QMenu* menu)
        : m_action(action)
        , m_menu(menu)
    {
    }

    // Both pointers turn null when their object is destroyed, and a screen reader may still hold
    // the interface then. Methods that use both ask this first.
    bool isValid() const override { return m_action && m_menu; }
    QObject* object() const override { return m_action; }
    QWindow* window() const override { return m_menu ? m_menu->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_menu); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override
    {
        // Tested before the checkable state, so a separator is a separator whatever its other
        // properties are.
        if (m_action && m_action->isSeparator())
            return QAccessible::Separator;
        return m_action && m_action->isCheckable() ? QAccessible::CheckBox : QAccessible::MenuItem;
    }

    QString text(QAccessible::Text type) const override
    {
        if (!isValid())
            return {};
        if (type == QAccessible::Name) {
            QString name = m_action->text();
            // Drops the mnemonic marker, so "&Energy" is read as "Energy".
            return name.remove(QLatin1Char('&'));
        }
        if (type == QAccessible::Accelerator)
            return m_action->shortcut().toString(QKeySequence::NativeText);
        return {};
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // actionGeometry is in the menu's coordinates, while accessibility clients expect screen
        // coordinates; the size needs no mapping.
        const QRect geometry = m_menu->actionGeometry(m_action);
        return QRect(m_menu->mapToGlobal(geometry.topLeft()), geometry.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        // Set apart from checked: an unchecked item is checkable but not checked, which a reader
        // can tell from a plain item.
        state.checkable = m_action->isCheckable();
        state.checked = m_action->isChecked();
        state.disabled = !m_action->isEnabled();
        // Items of a closed menu count as invisible too, even when the action itself is visible.
        state.invisible = !m_action->isVisible() || !m_menu->isVisible();
        state.focusable = true;
        // The highlighted item stands for the focused one, but only while the menu is open.
        state.focused = m_menu->isVisible() && m_menu->activeAction() == m_action;
        state.selectable = true;
        state.selected = state.focused;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters because the result is a void pointer: the action interface is the
        // second base, and its address differs from that of the object.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (m_action && m_action->isCheckable())
            return {toggleAction(), pressAction()};
        return {pressAction()};
    }

    void doAction(const QString& name) override
    {
        // Both names end in trigger(), which flips a checkable action and emits its signals as a
        // click would. Validity comes first because the action is dereferenced next.
        if (isValid() && m_action->isEnabled() && (name == toggleAction() || name == pressAction()))
            m_action->trigger();
    }

    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (!isValid() || name != toggleAction() || m_action->shortcut().isEmpty())
            return {};
        return {m_action->shortcut().toString(QKeySequence::NativeText)};
    }

private:
    QPointer<QAction> m_action;
    QPointer<QMenu> m_menu;
};

// The menu itself as Qt's own menus are, with the items above as its children.
class CheckMenuAccessible : public QAccessibleWidget {
public:
    explicit CheckMenuAccessible(CheckMenu* menu)
        : QAccessibleWidget(menu, QAccessible::PopupMenu)
    {
    }

    // Counts separators and hidden actions as well. child() and indexOfChild() index the same
    // actions() list, and the three must stay in step.
    int childCount() const override { return static_cast<int>(menu()->actions().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QAction*> actions = menu()->actions();
        return index >= 0 && index < actions.size() ? QAccessible::queryAccessibleInterface(actions.at(index))
                                                    : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Children are matched by the action behind them, not by interface pointer; a null child,
        // another kind of object or an action of another menu gives -1.
        auto* action = child ? qobject_cast<QAction*>(child->object()) : nullptr;
        return action ? static_cast<int>(menu()->actions().indexOf(action)) : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point arrives in screen coordinates and actionAt wants the menu's own.
        QAction* action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return action ? QAccessible::queryAccessibleInterface(action) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        QAction* active = menu()->activeAction();
        return active ? QAccessible::queryAccessibleInterface(active) : nullptr;
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name)
            return menu()->title().remove(QLatin1Char('&'));
        return QAccessibleWidget::text(type);
    }

    // The menu bar's item that opens it, as for Qt's menus.
    QAccessibleInterface* parent() const override
    {
        // The action that stands for this menu in a menu bar; its position among the bar's actions
        // serves as the child index there.
        QAction* opener = menu()->menuAction();
        for (QObject* object : opener->associatedObjects())
            if (auto* bar = qobject_cast<QMenuBar*>(object)) {
                QAccessibleInterface* barInterface = QAccessible::queryAccessibleInterface(bar);
                const auto index = bar->actions().indexOf(opener);
                if (barInterface && index >= 0)
                    return barInterface->child(static_cast<int>(index));
            }
        // Reached when no menu bar holds the menu, as for a context menu or a submenu.
        return QAccessibleWidget::parent();
    }

private:
    // The cast holds because the constructor accepts nothing but a CheckMenu.
    CheckMenu* menu() const { return static_cast<CheckMenu*>(widget()); }
};

QAccessibleInterface* checkMenuFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("CheckMenu"))
        return new CheckMenuAccessible(static_cast<CheckMenu*>(object));
    // Qt asks again with each base class name, so a subclass of QAction gets here under "QAction".
    // Returning null leaves the object to the other factories.
    auto* action = qobject_cast<QAction*>(object);
    if (className != QLatin1String("QAction") || !action)
        return nullptr;
    CheckMenu* menu = menuOf(action);
    return menu ? new CheckMenuItemAccessible(action, menu) : nullptr;
}

} // namespace

void installCheckMenuAccessibility()
{
    // A static local is initialised once, so repeated calls register the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(checkMenuFactory);
        return true;
    }();
    (void)installed;
}
