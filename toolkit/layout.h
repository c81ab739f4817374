// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/color.h"
#include "toolkit/handler.h"
#include "toolkit/label.h"

#include <Qt>
#include <optional>
#include <span>
#include <string_view>

namespace tk {

class Form;

// Binds a handler of the concrete form class to a built form; see ui's bind<>().
using HandlerBinder = Handler (*)(Form&);

enum class ControlKind { Label, Picture, GroupBox, PushButton, UpDown, RadioButton, CheckBox, Memo, Timer };

// Heights follow the classic convention: negative means characters that many pixels high.
// An empty face means the form's own font.
struct FontDef {
    std::string_view face{};
    int height = -13;
    std::optional<Color> color{};
    bool bold = false;
};

// What a screen reader is told about a control beyond its caption and hint. The texts are
// translated in the context of the form's class name (QT_TRANSLATE_NOOP marks them).
struct AccessibleDef {
    std::string_view name{};        // empty: the caption names the control
    std::string_view description{}; // empty: the hint
    std::string_view unit{};        // spoken after the value
    std::string_view valueLabel{};  // spinners: the label that shows their value
    bool decorative = false;        // left out of the accessibility tree
    bool notification = false;      // announced when it appears
};

// One control of a stored layout. Texts are UTF-8.
struct ControlDef {
    ControlKind kind = ControlKind::Label;
    std::string_view name{};
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string_view caption{};
    std::optional<Color> background{};
    FontDef font{};
    TextPlacement placement = TextPlacement::Centred;
    std::string_view picture{}; // resource path
    std::span<const std::string_view> lines{};
    std::string_view hint{};
    Qt::CursorShape cursor = Qt::ArrowCursor;
    int tabOrder = -1; // -1: takes no part in the tab order
    bool visible = true;
    bool checked = false;
    bool readOnly = false;
    bool enabled = true;             // timers
    int interval = 1000;             // timers, in milliseconds
    HandlerBinder onClick = nullptr; // for timers: the tick
    AccessibleDef accessible{};
};

struct FormDef {
    std::string_view className{};
    std::string_view caption{};
    int left = 0; // client area's top-left corner on the screen
    int top = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    FontDef font{};
    std::string_view icon{}; // resource path
    bool showHint = true;
    std::string_view activeControl{};
    HandlerBinder onCreate = nullptr;
    HandlerBinder onActivate = nullptr;
    HandlerBinder onDestroy = nullptr;
    HandlerBinder onPaint = nullptr;
    std::span<const ControlDef> controls{}; // in creation order
};

// Stored layouts are resources of this kind, named after the form class; one must be
// registered before a form of that class is built.
inline constexpr std::string_view formDataKind = "FORMDATA";

void registerResource(std::string_view kind, std::string_view name, const FormDef& layout);
const FormDef& findResource(std::string_view kind, std::string_view name);

} // namespace tk
