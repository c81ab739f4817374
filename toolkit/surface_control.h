// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/handler.h"

#include <QAccessible>
#include <QRect>
#include <QString>
#include <Qt>

class QPainter;

namespace tk {

class AccessibleSurface;
class Form;

// What a screen reader is told about a control that is no widget.
struct SurfaceAccessibility {
    QString name;        // empty: the caption
    QString description; // empty: the hint
    QString unit;        // spoken after a readout's caption
    bool decorative = false;
    bool notification = false; // announced when it appears
};

// A control that is no window of its own: the form draws it on its surface after the
// paint handler and routes clicks, hints and cursors to it by hit-testing.
class SurfaceControl {
public:
    SurfaceControl(Form& form, const QRect& geometry);
    virtual ~SurfaceControl();
    SurfaceControl(const SurfaceControl&) = delete;
    SurfaceControl& operator=(const SurfaceControl&) = delete;

    Form& form() const { return m_form; }
    QRect geometry() const { return m_geometry; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    QString hint() const { return m_hint; }
    void setHint(const QString& hint) { m_hint = hint; }
    Qt::CursorShape cursor() const { return m_cursor; }
    void setCursor(Qt::CursorShape cursor) { m_cursor = cursor; }
    const Handler& onClick() const { return m_onClick; }
    void setOnClick(Handler handler) { m_onClick = std::move(handler); }

    virtual void paint(QPainter& painter) const = 0;

    const SurfaceAccessibility& accessibility() const { return m_accessibility; }
    void setAccessibility(SurfaceAccessibility accessibility) { m_accessibility = std::move(accessibility); }
    // What a screen reader calls the control, what it reads as its value (empty when it
    // has none), and what kind of thing it is, before a click handler makes it a button.
    virtual QString accessibleName() const { return m_accessibility.name; }
    virtual QString accessibleValue() const { return {}; }
    virtual QAccessible::Role accessibleRole() const = 0;
    // The control's entry in the accessibility tree, made when first asked for and owned
    // by Qt's registry until the control goes; none for a decorative control.
    QAccessibleInterface* accessibleInterface();

protected:
    // Marks the old and the new place for the next repaint pass.
    void setGeometry(const QRect& geometry);
    void invalidate();
    // Tells a screen reader that has met the control what changed in its texts.
    void announceTextChange();

private:
    Form& m_form;
    QRect m_geometry;
    bool m_visible = true;
    QString m_hint;
    Qt::CursorShape m_cursor = Qt::ArrowCursor;
    Handler m_onClick;
    SurfaceAccessibility m_accessibility;
    AccessibleSurface* m_accessible = nullptr;
    QAccessible::Id m_accessibleId = 0;
};

} // namespace tk
