// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/canvas.h"
#include "toolkit/handler.h"
#include "toolkit/layout.h"
#include "toolkit/radio_button.h"

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class QDialog;
class QGroupBox;

namespace tk {

class CheckBox;
class Label;
class Memo;
class Picture;
class PushButton;
class SurfaceControl;
class Timer;
class UpDown;

// A window built from a stored layout. Its client area is a persistent image that
// handlers draw on at any time; labels and pictures live on that image, the other
// controls are child widgets above it.
//
// Repaint: invalidated areas (label and picture changes, exposes, a hidden child) are
// collected and, once the running handler has returned, repainted in one pass: the
// canvas is clipped to them, the paint handler runs, then every visible label and
// picture meeting them is drawn in creation order.
//
// Activation is tracked here rather than taken from the window system, which does not
// reliably report it when a modal box closes (and not at all without a window manager).
class Form : public QWidget {
public:
    explicit Form(std::string_view className);
    ~Form() override;

    Canvas& canvas() { return m_canvas; }
    const QImage& surface() const { return m_surface; }
    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    template <class T>
    T& control(std::string_view name) const;

    // Runs a handler with the form's guarantees: no exception escapes (it is reported
    // instead), and what it drew reaches the screen.
    void dispatch(const Handler& handler);
    void invalidate(const QRegion& area);
    // Runs a pending repaint pass at once instead of from the event loop.
    void repaintNow();

    // Labels and pictures, in creation order.
    const std::vector<std::unique_ptr<SurfaceControl>>& surfaceControls() const { return m_surfaceControls; }

    bool isActiveForm() const { return m_active; }
    // Runs a modal box over the form: the form is inactive while it is open, and closing
    // it asks the window system to activate the form again and raises its activation.
    int execModal(QDialog& box);

    // Lifecycle steps the form cannot take from its own constructor and destructor,
    // where the concrete form class does not exist.
    void completeCreation();
    void raiseDestroy();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    using ControlRef
        = std::variant<Label*, Picture*, QGroupBox*, PushButton*, UpDown*, RadioButton*, CheckBox*, Memo*, Timer*>;

    void build(const FormDef& layout);
    void buildControl(const ControlDef& def);
    void buildSurfaceControl(const ControlDef& def);
    void buildChildWidget(const ControlDef& def);
    static void paintOwnBackground(QWidget& widget);
    void setUpTabOrder(const FormDef& layout);
    QFont fontFor(const FontDef& def) const;
    Color fontColorFor(const FontDef& def) const;
    Handler bound(HandlerBinder binder) { return binder ? binder(*this) : Handler(); }
    void schedulePass();
    void runRepaintPass();
    void flushDrawing();
    void activate();
    void beginModal();
    void endModal();
    void reportError(const QString& message);
    SurfaceControl* surfaceControlAt(const QPoint& point) const;

    const FormDef& m_layout;
    QImage m_surface;
    Canvas m_canvas;
    std::vector<std::unique_ptr<SurfaceControl>> m_surfaceControls;
    std::vector<std::unique_ptr<Timer>> m_timers;
    std::map<std::string, ControlRef, std::less<>> m_controls;
    RadioGroup m_radioGroup;
    Handler m_onCreate;
    Handler m_onActivate;
    Handler m_onDestroy;
    Handler m_onPaint;
    QRegion m_invalid;
    bool m_passScheduled = false;
    bool m_active = false;
    int m_modalDepth = 0;
    bool m_shown = false;
    bool m_exposedBefore = false;
    SurfaceControl* m_pressed = nullptr;
};

template <class T>
T& Form::control(std::string_view name) const
{
    const auto found = m_controls.find(name);
    T* const* control = found == m_controls.end() ? nullptr : std::get_if<T*>(&found->second);
    if (!control)
        throw std::logic_error("The stored layout has no control " + std::string(name) + " of this kind");
    return **control;
}

struct FormDeleter {
    void operator()(Form* form) const;
};

template <class F>
using FormPtr = std::unique_ptr<F, FormDeleter>;

// Builds a form, starts its timers and raises its creation event. Releasing the pointer
// raises the destruction event while every control still exists, then frees the form.
template <class F, class... Args>
FormPtr<F> createForm(Args&&... args)
{
    FormPtr<F> form(new F(std::forward<Args>(args)...));
    form->completeCreation();
    return form;
}

} // namespace tk
