// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/handler.h"

#include <QRect>
#include <QString>
#include <Qt>

class QPainter;

namespace tk {

class Form;

// A control that is no window of its own: the form draws it on its surface after the
// paint handler and routes clicks, hints and cursors to it by hit-testing.
class SurfaceControl {
public:
    SurfaceControl(Form& form, const QRect& geometry);
    virtual ~SurfaceControl() = default;
    SurfaceControl(const SurfaceControl&) = delete;
    SurfaceControl& operator=(const SurfaceControl&) = delete;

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

protected:
    // Marks the old and the new place for the next repaint pass.
    void setGeometry(const QRect& geometry);
    void invalidate();

private:
    Form& m_form;
    QRect m_geometry;
    bool m_visible = true;
    QString m_hint;
    Qt::CursorShape m_cursor = Qt::ArrowCursor;
    Handler m_onClick;
};

} // namespace tk
