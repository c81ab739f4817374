// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/form.h"

#include "toolkit/accessible_form.h"
#include "toolkit/check_box.h"
#include "toolkit/label.h"
#include "toolkit/memo.h"
#include "toolkit/message_box.h"
#include "toolkit/picture.h"
#include "toolkit/push_button.h"
#include "toolkit/timer.h"
#include "toolkit/up_down.h"

#include <QDialog>
#include <QGroupBox>
#include <QHelpEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <exception>

namespace tk {

namespace {

// Builds a window from a stored layout and keeps its picture in m_surface, which the canvas,
// labels and pictures draw on and paintEvent copies to the screen. The constructor raises no
// creation event; completeCreation does, and raiseDestroy must come before deletion. Handlers run
// through dispatch, which ends by posting an update for what the canvas drew. Invalidated areas
// collect in m_invalid until runRepaintPass redraws them. Labels and pictures are not widgets, so
// clicks, hints and cursor shapes find them by position.
QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

// The layout is held by reference and must outlive the form; an unknown class name throws from
// findResource. Member order matters: the surface takes its size from the layout, and the canvas
// keeps a reference to the surface.
Form::Form(std::string_view className)
    : m_layout(findResource(formDataKind, className))
    , m_surface(m_layout.clientWidth, m_layout.clientHeight, QImage::Format_RGB32)
    , m_canvas(m_surface)
{
    m_surface.fill(toQColor(clBtnFace));
    build(m_layout);
}

Form::~Form() = default;

void Form::build(const FormDef& layout)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(text(layout.caption));
    setGeometry(layout.left, layout.top, layout.clientWidth, layout.clientHeight);
    setFixedSize(layout.clientWidth, layout.clientHeight);
    // Must come before the controls are built, because fontFor falls back to this font for an
    // entry without a face.
    setFont(fontFor(layout.font));
    if (!layout.icon.empty())
        setWindowIcon(QIcon(text(layout.icon)));
    // paintEvent covers every exposed pixel from the surface, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a button is held, and the cursor shape would not
    // follow the control under the pointer.
    setMouseTracking(true);
    m_onCreate = bound(layout.onCreate);
    m_onActivate = bound(layout.onActivate);
    m_onDestroy = bound(layout.onDestroy);
    m_onPaint = bound(layout.onPaint);
    for (const ControlDef& def : layout.controls)
        buildControl(def);
    // Comes last, since it looks the finished child widgets up by name.
    setUpTabOrder(layout);
}

QFont Form::fontFor(const FontDef& def) const
{
    QFont font = def.face.empty() ? this->font() : QFont(text(def.face));
    // Only the magnitude of the height counts: -13 and 13 both give 13 pixels.
    font.setPixelSize(std::abs(def.height));
    font.setBold(def.bold);
    return font;
}

// No font entry at all means the form's own font, its colour included; an entry that
// names no colour writes in the window-text colour.
Color Form::fontColorFor(const FontDef& def) const
{
    if (def.face.empty() && !def.color)
        return m_layout.font.color.value_or(clWindowText);
    return def.color.value_or(clWindowText);
}

void Form::buildControl(const ControlDef& def)
{
    switch (def.kind) {
    case ControlKind::Label:
    case ControlKind::Picture:
        buildSurfaceControl(def);
        break;
    case ControlKind::Timer: {
        auto timer = std::make_unique<Timer>(*this, def.interval, def.enabled);
        timer->setOnTimer(bound(def.onClick));
        // The map only borrows the pointer, while m_timers owns the timer. With a duplicate name,
        // emplace keeps the first entry.
        m_controls.emplace(def.name, timer.get());
        m_timers.push_back(std::move(timer));
        break;
    }
    default:
        buildChildWidget(def);
    }
}

void Form::buildSurfaceControl(const ControlDef& def)
{
    const QRect geometry(def.left, def.top, def.width, def.height);
    std::unique_ptr<SurfaceControl> control;
    if (def.kind == ControlKind::Label) {
        auto label = std::make_unique<Label>(*this, geometry, def.placement, fontFor(def.font));
        label->setFontColor(fontColorFor(def.font));
        label->setColor(def.background);
        label->setCaption(text(def.caption));
        // The raw pointer is taken before the move below empties label.
        m_controls.emplace(def.name, label.get());
        control = std::move(label);
    } else {
        auto picture = std::make_unique<Picture>(*this, geometry, QImage(text(def.picture)));
        m_controls.emplace(def.name, picture.get());
        control = std::move(picture);
    }
    control->setVisible(def.visible);
    if (m_layout.showHint)
        control->setHint(text(def.hint));
    control->setCursor(def.cursor);
    control->setOnClick(bound(def.onClick));
    control->setAccessibility(surfaceAccessibility(m_layout.className, def));
    // The position in this vector is the stacking order: later controls are painted over earlier
    // ones and are hit first by the mouse.
    m_surfaceControls.push_back(std::move(control));
}

// Each widget gets the form as its parent, which deletes it; m_controls keeps a typed pointer for
// control(). The settings common to all kinds follow the switch.
void Form::buildChildWidget(const ControlDef& def)
{
    const QString caption = text(def.caption);
    QWidget* widget = nullptr;
    switch (def.kind) {
    case ControlKind::GroupBox: {
        auto* box = new QGroupBox(caption, this);
        m_controls.emplace(def.name, box);
        widget = box;
        break;
    }
    case ControlKind::PushButton: {
        auto* button = new PushButton(*this, caption, this);
        if (def.font.color)
            button->setFontColor(*def.font.color);
        button->setOnClick(bound(def.onClick));
        m_controls.emplace(def.name, button);
        widget = button;
        break;
    }
    case ControlKind::UpDown: {
        auto* upDown = new UpDown(*this, this);
        upDown->setOnClick(bound(def.onClick));
        m_controls.emplace(def.name, upDown);
        widget = upDown;
        break;
    }
    case ControlKind::RadioButton: {
        auto* radio = new RadioButton(*this, m_radioGroup, caption, this);
        radio->setChecked(def.checked);
        radio->setOnClick(bound(def.onClick));
        m_controls.emplace(def.name, radio);
        widget = radio;
        break;
    }
    case ControlKind::CheckBox: {
        auto* box = new CheckBox(*this, caption, this);
        // Set before the handler is attached: a checked box emits toggled here, and the click
        // handler would otherwise run in the middle of construction.
        box->setChecked(def.checked);
        box->setOnClick(bound(def.onClick));
        m_controls.emplace(def.name, box);
        widget = box;
        break;
    }
    case ControlKind::Memo: {
        auto* memo = new Memo(*this, this);
        QStringList lines;
        for (std::string_view line : def.lines)
            lines << text(line);
        memo->setLines(lines);
        memo->setReadOnly(def.readOnly);
        if (def.background)
            memo->setBackgroundColor(*def.background);
        memo->viewport()->setCursor(def.cursor);
        memo->setOnClick(bound(def.onClick));
        m_controls.emplace(def.name, memo);
        widget = memo;
        break;
    }
    default:
        throw std::logic_error("Not a child widget: " + std::string(def.name));
    }
    // setUpTabOrder and showEvent find the widget by this name.
    widget->setObjectName(text(def.name));
    widget->setGeometry(def.left, def.top, def.width, def.height);
    widget->setFont(fontFor(def.font));
    // A push button has already received its colour through setFontColor.
    if (def.font.color && def.kind != ControlKind::PushButton) {
        QPalette colours = widget->palette();
        colours.setColor(QPalette::WindowText, toQColor(*def.font.color));
        colours.setColor(QPalette::Text, toQColor(*def.font.color));
        widget->setPalette(colours);
    }
    if (def.kind == ControlKind::GroupBox || def.kind == ControlKind::RadioButton || def.kind == ControlKind::CheckBox)
        paintOwnBackground(*widget);
    widget->setCursor(def.cursor);
    if (m_layout.showHint)
        widget->setToolTip(text(def.hint));
    if (def.tabOrder < 0)
        widget->setFocusPolicy(Qt::NoFocus);
    // The form is still hidden here, so a visible child appears only when the form is shown.
    widget->setVisible(def.visible);
    setUpAccessibility(*this, m_layout.className, *widget, def);
}

// A child window paints its own background, so the scene never shows through it; buttons
// and memos do so by their style already.
void Form::paintOwnBackground(QWidget& widget)
{
    QPalette colours = widget.palette();
    colours.setColor(QPalette::Window, toQColor(clBtnFace));
    widget.setPalette(colours);
    widget.setAutoFillBackground(true);
}

// Links neighbours in ascending order: tab orders 2, 0, 1 sort to 0, 1, 2 and give the links 0 to
// 1 and 1 to 2. Negative orders stay out, as do labels, pictures and timers, which findChild could
// not find as widgets.
void Form::setUpTabOrder(const FormDef& layout)
{
    std::vector<const ControlDef*> ordered;
    for (const ControlDef& def : layout.controls) {
        if (def.tabOrder >= 0 && def.kind != ControlKind::Label && def.kind != ControlKind::Picture
            && def.kind != ControlKind::Timer)
            ordered.push_back(&def);
    }
    std::ranges::sort(ordered, {}, &ControlDef::tabOrder);
    for (std::size_t i = 1; i < ordered.size(); ++i) {
        auto* first = findChild<QWidget*>(text(ordered[i - 1]->name), Qt::FindDirectChildrenOnly);
        auto* second = findChild<QWidget*>(text(ordered[i]->name), Qt::FindDirectChildrenOnly);
        setTabOrder(first, second);
    }
}

void Form::completeCreation()
{
    dispatch(m_onCreate);
}

void Form::raiseDestroy()
{
    dispatch(m_onDestroy);
}

void FormDeleter::operator()(Form* form) const
{
    // The handler may still use the concrete form's members; once delete begins, those are
    // destroyed first.
    form->raiseDestroy();
    delete form;
}

void Form::dispatch(const Handler& handler)
{
    if (!handler)
        return;
    try {
        handler();
    } catch (const std::exception& error) {
        reportError(QString::fromUtf8(error.what()));
    } catch (...) {
        reportError(QStringLiteral("Unknown error"));
    }
    // Reached after an exception too, so whatever was drawn before the throw still gets to the
    // screen.
    flushDrawing();
}

void Form::reportError(const QString& message)
{
    messageBox(*this, message, windowTitle().trimmed(), mbOk);
}

void Form::flushDrawing()
{
    // Taking the area also resets it, so the next handler reports only its own drawing.
    const QRect drawn = m_canvas.takeDrawnArea();
    if (!drawn.isEmpty())
        update(drawn);
}

void Form::invalidate(const QRegion& area)
{
    if (area.isEmpty())
        return;
    // Areas add up, so several changes within one handler cost a single pass.
    m_invalid += area;
    schedulePass();
}

void Form::schedulePass()
{
    if (m_passScheduled)
        return;
    m_passScheduled = true;
    // Queued, so the pass waits until control is back in the event loop. With the form as context,
    // Qt drops the call if the form is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { runRepaintPass(); }, Qt::QueuedConnection);
}

void Form::repaintNow()
{
    // The queued call still arrives later; if nothing was invalidated meanwhile, it finds an empty
    // area and returns.
    if (m_passScheduled)
        runRepaintPass();
}

void Form::runRepaintPass()
{
    // Cleared before the paint handler runs, so that an invalidation made inside it schedules a
    // new pass.
    m_passScheduled = false;
    // Takes the collected area and leaves m_invalid empty for new requests. The part outside the
    // client area is cut off: in a 400 by 300 form, a 20 by 20 square at (390, 290) shrinks to 10
    // by 10.
    const QRegion area = std::exchange(m_invalid, QRegion()) & rect();
    // A hidden form is painted whole when it is shown.
    if (area.isEmpty() || !isVisible())
        return;
    m_canvas.setClip(area);
    dispatch(m_onPaint);
    m_canvas.clearClip();
    // Opened after the paint handler has finished, so that labels and pictures land on top of the
    // fresh scene.
    QPainter painter(&m_surface);
    painter.setClipRegion(area);
    for (const auto& control : m_surfaceControls) {
        if (control->isVisible() && area.intersects(control->geometry()))
            control->paint(painter);
    }
    // Labels and pictures are drawn through the painter, which the canvas does not record, so the
    // flush in dispatch does not cover them.
    update(area);
}

// Copies the exposed rectangles one to one and runs no handler.
void Form::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& rect : event->region())
        painter.drawImage(rect, m_surface, rect);
}

void Form::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // The native window is available by the time of the first show, not in the constructor, so the
    // filter for expose events is installed here.
    if (QWindow* window = windowHandle())
        window->installEventFilter(this);
    if (auto* focus = findChild<QWidget*>(text(m_layout.activeControl), Qt::FindDirectChildrenOnly))
        focus->setFocus(Qt::ActiveWindowFocusReason);
    invalidate(rect());
    activateWindow();
    // Raises the activation without waiting for the window system; a later WindowActivate finds
    // m_active set and does nothing.
    activate();
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    // Qt's backing store keeps the picture, so only what the window system reports as
    // uncovered is repainted. Qt widgets ignore that region and merely flush the backing
    // store, so it is taken from the event. The first show's expose is covered by the
    // show's own pass.
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        if (m_exposedBefore) {
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            invalidate(static_cast<QExposeEvent*>(event)->region());
            QT_WARNING_POP
        }
        m_exposedBefore = true;
    }
    return QWidget::eventFilter(watched, event);
}

void Form::activate()
{
    if (m_active)
        return;
    m_active = true;
    dispatch(m_onActivate);
}

int Form::execModal(QDialog& box)
{
    beginModal();
    const int result = box.exec();
    endModal();
    return result;
}

void Form::beginModal()
{
    ++m_modalDepth;
    // Cleared here so that activate() in endModal raises the activation event again.
    m_active = false;
}

// An error reported from a box's own event loop opens a box above it; only closing the
// last one gives the activation back to the form. Where no window manager hands the focus
// back, the keyboard would be left with no window: ask for it, for the window and its
// focus control.
void Form::endModal()
{
    // With an error box above another box the depth is 2: closing the upper one leaves 1 and
    // returns, closing the last reaches 0 and reactivates the form.
    if (--m_modalDepth > 0)
        return;
    activateWindow();
    if (QWidget* focus = focusWidget())
        focus->setFocus(Qt::ActiveWindowFocusReason);
    activate();
}

bool Form::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        // While a modal box is open, the form stays inactive even if the window system activates
        // its window.
        if (m_modalDepth == 0)
            activate();
        break;
    case QEvent::WindowDeactivate:
        m_active = false;
        break;
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        const SurfaceControl* control = surfaceControlAt(help->pos());
        // Passing the control's geometry makes Qt hide the hint once the pointer leaves that
        // control.
        if (control && !control->hint().isEmpty())
            QToolTip::showText(help->globalPos(), control->hint(), this, control->geometry());
        else
            QToolTip::hideText();
        return true;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

// Searches from the last created control backwards, so the one painted on top wins. Hidden
// controls are skipped; null means the bare surface.
SurfaceControl* Form::surfaceControlAt(const QPoint& point) const
{
    const auto topmost = std::find_if(m_surfaceControls.rbegin(), m_surfaceControls.rend(), [&](const auto& control) {
        return control->isVisible() && control->geometry().contains(point);
    });
    return topmost == m_surfaceControls.rend() ? nullptr : topmost->get();
}

// Qt's default double-click handling calls this too, so the second press of a double click also
// counts. A press on the bare surface stores null.
void Form::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = surfaceControlAt(event->position().toPoint());
}

void Form::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    SurfaceControl* released = surfaceControlAt(event->position().toPoint());
    // A click needs press and release on the same control. m_pressed is cleared before the handler
    // runs; a release on the bare surface leaves it set until the next left press overwrites it.
    if (released && released == std::exchange(m_pressed, nullptr))
        dispatch(released->onClick());
}

void Form::mouseMoveEvent(QMouseEvent* event)
{
    const SurfaceControl* control = surfaceControlAt(event->position().toPoint());
    const Qt::CursorShape shape = control ? control->cursor() : Qt::ArrowCursor;
    // Skips the call while the shape stays the same, as it does for most moves within one control.
    if (cursor().shape() != shape)
        setCursor(shape);
}

} // namespace tk
