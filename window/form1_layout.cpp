// SPDX-License-Identifier: GPL-3.0-or-later
// The stored layout of the main window: every control, in creation order (which is also
// the stacking order), with its geometry, texts, fonts, colours, state and handler.
#include "window/form1.h"

#include "toolkit/layout.h"

#include <array>
#include <span>
#include <string_view>

namespace {

using tk::ControlDef;
using tk::ControlKind;
using tk::FontDef;
using tk::TextPlacement;

// The method is a template argument, so bind<&TForm1::Timer1Timer> is itself a plain function and
// can stand in a table entry before a form exists. Given a form later, it returns the handler that
// calls the method on that form.
template <auto Method>
tk::Handler bind(tk::Form& form)
{
    // The cast is unchecked, so the form handed in has to be a TForm1. The closure holds only a
    // reference to it and must not run after the form is gone.
    return [&form] { (static_cast<TForm1&>(form).*Method)(); };
}

constexpr std::string_view sansSerif = "MS Sans Serif";
constexpr FontDef standardFont{sansSerif, -13, tk::clBlack};

// Same face and height as standardFont in another colour. The height is written out again here, so
// changing one without the other leaves neighbouring texts in two sizes.
constexpr FontDef standardFace(tk::Color color, bool bold = false)
{
    return {sansSerif, -13, color, bold};
}

// Designated initialisers have to follow the order in which ControlDef declares its members;
// members not named keep their defaults, so a label gets its handler only through withHint.
// Label18 and Label22 pass std::nullopt and an empty caption: they carry no text and serve as
// click areas, 105 by 97 and 46 by 49 pixels.
constexpr ControlDef label(std::string_view name, int left, int top, int width, int height, std::string_view caption,
                           std::optional<tk::Color> background, FontDef font,
                           TextPlacement placement = TextPlacement::Centred)
{
    return {.kind = ControlKind::Label,
            .name = name,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .caption = caption,
            .background = background,
            .font = font,
            .placement = placement};
}

// Like the other wrappers it changes its own copy and returns it, so calls can be nested in one
// table entry. It writes cursor and handler even when they are left out: around a widget it would
// put back the arrow and clear onClick. Use hinted there, as CheckBox1 does.
constexpr ControlDef withHint(ControlDef def, std::string_view hint, Qt::CursorShape cursor = Qt::ArrowCursor,
                              tk::HandlerBinder onClick = nullptr)
{
    def.hint = hint;
    def.cursor = cursor;
    def.onClick = onClick;
    return def;
}

// The size is given for each entry rather than read from the resource: the large bushes are
// entered as 105 by 57, the small ones as 57 by 33.
constexpr ControlDef picture(std::string_view name, int left, int top, int width, int height, std::string_view resource,
                             std::string_view hint = {})
{
    return {.kind = ControlKind::Picture,
            .name = name,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .picture = resource,
            .hint = hint};
}

// Gives the control the hand cursor; withCursor around it replaces that, as for GroupBox1 and
// Memo1. The tab orders in the table run from 0 to 12 with each number used once, so a new widget
// needs a free number or a renumbering. Pass nullptr where a click has nothing to run.
constexpr ControlDef widget(ControlKind kind, std::string_view name, int left, int top, int width, int height,
                            std::string_view caption, FontDef font, int tabOrder, tk::HandlerBinder onClick)
{
    return {.kind = kind,
            .name = name,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .caption = caption,
            .font = font,
            .cursor = Qt::PointingHandCursor,
            .tabOrder = tabOrder,
            .onClick = onClick};
}

// What a screen reader is told of a control beyond its caption and hint.
constexpr ControlDef spoken(ControlDef def, tk::AccessibleDef accessible)
{
    // Replaces the whole accessible part, not single members. With unspoken it therefore has to be
    // the inner call, as for Label5: the other way round, the decorative mark would be
    // overwritten.
    def.accessible = accessible;
    return def;
}

// Decoration, or a text that a neighbour already speaks.
constexpr ControlDef unspoken(ControlDef def)
{
    // Sets this one flag and leaves a name or unit from spoken in place.
    def.accessible.decorative = true;
    return def;
}

// For controls that exist from the start but are not shown yet: Label21 and Memo2.
constexpr ControlDef hidden(ControlDef def)
{
    def.visible = false;
    return def;
}

constexpr ControlDef checked(ControlDef def)
{
    def.checked = true;
    return def;
}

// Sets the hint alone, so the handler and cursor that widget has entered survive.
constexpr ControlDef hinted(ControlDef def, std::string_view hint)
{
    def.hint = hint;
    return def;
}

constexpr ControlDef withCursor(ControlDef def, Qt::CursorShape cursor)
{
    def.cursor = cursor;
    return def;
}

// Only the span is stored, not the strings. The array behind it has to outlive the definition,
// which notesLines and uValueLines do as objects at namespace scope; a temporary array would leave
// the span dangling.
constexpr ControlDef withLines(ControlDef def, std::span<const std::string_view> lines)
{
    def.lines = lines;
    return def;
}

// A table to read, not to edit, on its own background.
constexpr ControlDef readOnlyOn(ControlDef def, tk::Color background)
{
    def.readOnly = true;
    def.background = background;
    return def;
}

// A timer has no geometry, and its handler travels in onClick, the same member that holds a
// button's click handler. The interval is in milliseconds. Timer1 is the one entered as disabled;
// RadioButton1Click switches it on.
constexpr ControlDef timer(std::string_view name, bool enabled, int interval, tk::HandlerBinder onTimer)
{
    return {.kind = ControlKind::Timer, .name = name, .enabled = enabled, .interval = interval, .onClick = onTimer};
}

// The array size is part of the type: a line too many does not compile, while a line too few
// leaves an empty one at the end.
constexpr std::array<std::string_view, 9> notesLines{
    "  Place your simulation data here.",
    "",
    "   HOW TO START",
    "                            ",
    "   * Switch on the sun ",
    "   * Choose a comfortable temperature",
    "   * Modify the U-value",
    "   * Minimize the CO2 emission",
    "",
};

// The columns are lined up with spaces, so they hold only in a fixed-width font, which is why
// Memo2 is given Courier. Values start after 25 characters: "Einfachverglasung" has 17 and is
// followed by 8 spaces. Count characters, not bytes, since an umlaut takes two bytes in UTF-8.
// Long materials run over two lines, with the value on the second.
constexpr std::array<std::string_view, 12> uValueLines{
    "Ein hoher U-Wert bedeutet große ",
    "Wärmeverluste.",
    "",
    "Material                 U-Wert",
    "-------------------------------",
    "Einfachverglasung        5,8",
    "Energiesparverglasung    1,8",
    "Dreischeiben-",
    "Wärmeschutzverglasung    0,9",
    "Außenwand (Altbau)       0,6",
    "Außenwand mit",
    "Wärmedämmung             0,4\t",
};

constexpr auto hand = Qt::PointingHandCursor;
constexpr auto autoSize = TextPlacement::AutoSize;
constexpr std::string_view largeBush = ":/assets/bush_large.png";
constexpr std::string_view smallBush = ":/assets/bush_small.png";
// Shared by Image8 and Image9, which have the same place and size; Image9 comes later in the table
// and so lies on top when both are visible.
constexpr std::string_view trendHint = "Tendenz der Temperatur";

// Moving an entry changes what covers what. GroupBox1 spans 464..553 across and 256..353 down, and
// the radio buttons at 472 lie within it, so they have to come after it; their positions count
// from the form, not from the box. Memo2 comes late enough to cover the labels under its 297 by
// 209 pixels, Label22 among them. QT_TRANSLATE_NOOP only marks a text for the translation tools
// and yields it unchanged; valueLabel refers to another entry by its name, so renaming Label5,
// Label6 or Label7 means changing the spinner's entry too.
const std::array controls{
    spoken(withHint(label("Label18", 152, 168, 105, 97, "", std::nullopt, {}), "heating ON/OFF", hand,
                    bind<&TForm1::Label18Click>),
           {.name = QT_TRANSLATE_NOOP("TForm1", "Heating switch on the house"),
            .description = QT_TRANSLATE_NOOP("TForm1", "heating ON/OFF")}),
    spoken(withHint(label("Label1", 172, 224, 65, 21, "20.0", tk::clGray, standardFont), "Istwert der Raumtemperatur"),
           {.name = QT_TRANSLATE_NOOP("TForm1", "Room temperature"),
            .description = QT_TRANSLATE_NOOP("TForm1", "actual room temperature"),
            .unit = "°C"}),
    spoken(label("Label3", 136, 136, 47, 17, " 0,5 kW ", tk::clBtnFace, standardFace(tk::clRed), autoSize),
           {.name = QT_TRANSLATE_NOOP("TForm1", "Solar gain")}),
    label("Label4", 256, 252, 69, 17, "loss of heat", tk::clBlue, standardFace(tk::clWhite), autoSize),
    // The spinners beside them speak these values.
    unspoken(spoken(label("Label5", 200, 288, 26, 24, "10", tk::clBtnFace, standardFace(tk::clWindowText)),
                    {.name = QT_TRANSLATE_NOOP("TForm1", "Room setpoint"), .unit = "°C"})),
    unspoken(spoken(label("Label6", 200, 320, 26, 24, "10", tk::clBtnFace, standardFace(tk::clWindowText)),
                    {.name = QT_TRANSLATE_NOOP("TForm1", "Outside temperature"), .unit = "°C"})),
    unspoken(spoken(label("Label7", 200, 352, 45, 24, "1.0", tk::clBtnFace, standardFace(tk::clWindowText)),
                    {.name = QT_TRANSLATE_NOOP("TForm1", "U-value of the walls"), .unit = "W/(m²·K)"})),
    spoken(label("Label8", 200, 384, 45, 24, "ON", tk::clBtnFace, standardFace(tk::clRed)),
           {.name = QT_TRANSLATE_NOOP("TForm1", "Heating")}),
    spoken(
        withHint(label("Label9", 132, 288, 65, 24, "inside", tk::clBtnFace, standardFont), "setpoint room temperature"),
        {.description = QT_TRANSLATE_NOOP("TForm1", "setpoint room temperature")}),
    spoken(withHint(label("Label10", 132, 320, 65, 24, "outside", tk::clBtnFace, standardFace(tk::clWindowText)),
                    "setpoint outside temperature"),
           {.description = QT_TRANSLATE_NOOP("TForm1", "setpoint outside temperature")}),
    spoken(withHint(label("Label11", 132, 352, 65, 24, "U-value", tk::clBtnFace, standardFace(tk::clWindowText)),
                    "thermal insulation", hand, bind<&TForm1::Label11Click>),
           {.description
            = QT_TRANSLATE_NOOP("TForm1", "thermal insulation; Alt+U opens the table of U-values, Escape closes it")}),
    spoken(withHint(label("Label12", 132, 384, 65, 24, "heating", tk::clBtnFace, standardFace(tk::clWindowText)),
                    "heating ON/OFF"),
           {.description = QT_TRANSLATE_NOOP("TForm1", "heating ON/OFF")}),
    label("Label13", 416, 192, 105, 25, "time", tk::cl3DLight, standardFont),
    label("Label14", 416, 224, 105, 25, "work", tk::cl3DLight, standardFont),
    spoken(label("Label15", 528, 192, 73, 25, "0:21 h", tk::cl3DLight, standardFont),
           {.name = QT_TRANSLATE_NOOP("TForm1", "Simulated time")}),
    spoken(label("Label16", 528, 224, 73, 25, "0,0 kWh", tk::cl3DLight, standardFont),
           {.name = QT_TRANSLATE_NOOP("TForm1", "Heating energy")}),
    label("Label17", 56, 252, 85, 17, "heating power", tk::clBlue, standardFace(tk::clWhite), autoSize),
    spoken(label("Label19", 80, 216, 57, 17, "0,0 kW", tk::cl3DLight, standardFace(tk::clRed)),
           {.name = QT_TRANSLATE_NOOP("TForm1", "Heating power")}),
    spoken(label("Label20", 264, 216, 57, 17, "0,0 kW", tk::cl3DLight, standardFace(tk::clBlue)),
           {.name = QT_TRANSLATE_NOOP("TForm1", "Heat loss")}),
    unspoken(picture("Image1", 24, 360, 105, 57, largeBush)),
    unspoken(picture("Image2", 312, 304, 105, 57, largeBush)),
    unspoken(picture("Image3", -16, 208, 57, 33, smallBush)),
    unspoken(picture("Image4", 288, 176, 57, 33, smallBush)),
    unspoken(picture("Image5", 72, 168, 57, 33, smallBush)),
    unspoken(picture("Image6", 576, 256, 57, 33, smallBush)),
    spoken(label("Label2", 235, 104, 129, 25, "Label2", tk::clBtnFace, standardFace(tk::clFuchsia, true)),
           {.name = QT_TRANSLATE_NOOP("TForm1", "CO2 emission")}),
    unspoken(picture("Image7", 584, 408, 57, 33, smallBush)),
    spoken(hidden(label("Label21", 120, 416, 169, 25, "  FROSTGEFAHR ! ", tk::clRed, {sansSerif, -20, tk::clBlack},
                        autoSize)),
           {.name = QT_TRANSLATE_NOOP("TForm1", "Frost warning: room below 3 °C, FROSTGEFAHR"), .notification = true}),
    spoken(
        withHint(label("Label22", 59, 32, 46, 49, "", std::nullopt, {}), "Sun ON/OFF", hand,
                 bind<&TForm1::Label22Click>),
        {.name = QT_TRANSLATE_NOOP("TForm1", "Sun switch"), .description = QT_TRANSLATE_NOOP("TForm1", "sun ON/OFF")}),
    label("Label23", 0, 432, 179, 15, "Calidometer - heating a room", tk::clGreen, {"Tahoma", -12, tk::clBlack},
          autoSize),
    // The units are spoken with the values.
    unspoken(label("Label25", 224, 320, 20, 24, "°C", tk::clBtnFace, standardFace(tk::clWindowText))),
    unspoken(label("Label26", 224, 288, 20, 24, "°C", tk::clBtnFace, standardFace(tk::clWindowText))),
    spoken(picture("Image8", 158, 224, 25, 25, ":/assets/trend_down.png", trendHint),
           {.name = QT_TRANSLATE_NOOP("TForm1", "Temperature falling"),
            .description = QT_TRANSLATE_NOOP("TForm1", "temperature trend")}),
    spoken(picture("Image9", 158, 224, 25, 25, ":/assets/trend_up.png", trendHint),
           {.name = QT_TRANSLATE_NOOP("TForm1", "Temperature rising"),
            .description = QT_TRANSLATE_NOOP("TForm1", "temperature trend")}),
    unspoken(label("Label27", 225, 224, 20, 21, "°C", tk::clBtnFace, standardFace(tk::clWindowText))),
    unspoken(picture("Image10", 568, 352, 112, 92, ":/assets/badge.png")),
    spoken(withCursor(widget(ControlKind::GroupBox, "GroupBox1", 464, 256, 89, 97, "  Simulation ", {}, 9, nullptr),
                      Qt::ArrowCursor),
           {.name = QT_TRANSLATE_NOOP("TForm1", "Simulation")}),
    widget(ControlKind::PushButton, "Button3", 464, 400, 89, 41, "&QUIT", standardFont, 0, bind<&TForm1::Button3Click>),
    spoken(widget(ControlKind::PushButton, "Button4", 24, 104, 65, 25, "&Sun", standardFace(tk::clYellow), 1,
                  bind<&TForm1::Button4Click>),
           {.name = QT_TRANSLATE_NOOP("TForm1", "Sun ON/OFF")}),
    spoken(widget(ControlKind::UpDown, "UpDown1", 248, 288, 33, 25, "", {}, 2, bind<&TForm1::UpDown1Click>),
           {.name = QT_TRANSLATE_NOOP("TForm1", "inside: room setpoint"), .valueLabel = "Label5"}),
    spoken(widget(ControlKind::UpDown, "UpDown2", 248, 320, 33, 25, "", {}, 3, bind<&TForm1::UpDown2Click>),
           {.name = QT_TRANSLATE_NOOP("TForm1", "outside: outside temperature"), .valueLabel = "Label6"}),
    spoken(widget(ControlKind::UpDown, "UpDown3", 248, 351, 33, 25, "", {}, 4, bind<&TForm1::UpDown3Click>),
           {.name = QT_TRANSLATE_NOOP("TForm1", "U-value: U-value of the walls"), .valueLabel = "Label7"}),
    spoken(widget(ControlKind::PushButton, "Button5", 248, 384, 33, 25, "0/I", {}, 5, bind<&TForm1::Button5Click>),
           {.name = QT_TRANSLATE_NOOP("TForm1", "0/I: heating ON/OFF")}),
    checked(widget(ControlKind::RadioButton, "RadioButton1", 472, 272, 72, 22, "ST&ART", standardFont, 6,
                   bind<&TForm1::RadioButton1Click>)),
    widget(ControlKind::RadioButton, "RadioButton2", 472, 296, 63, 22, "STO&P", standardFont, 7,
           bind<&TForm1::RadioButton2Click>),
    widget(ControlKind::RadioButton, "RadioButton3", 472, 320, 72, 22, "&RESET", standardFont, 8,
           bind<&TForm1::RadioButton3Click>),
    spoken(withCursor(withLines(widget(ControlKind::Memo, "Memo1", 376, 24, 264, 153, "", standardFace(tk::clBlue), 10,
                                       nullptr),
                                notesLines),
                      Qt::IBeamCursor),
           {.name = QT_TRANSLATE_NOOP("TForm1", "Notes")}),
    spoken(hidden(readOnlyOn(withLines(widget(ControlKind::Memo, "Memo2", 59, 0, 297, 209, "",
                                              {"Courier", -13, tk::clBlack}, 11, bind<&TForm1::Memo2onclick>),
                                       uValueLines),
                             tk::clAqua)),
           {.name = QT_TRANSLATE_NOOP("TForm1", "U-value table"),
            .description = QT_TRANSLATE_NOOP("TForm1", "Click or press Escape to close")}),
    spoken(hinted(widget(ControlKind::CheckBox, "CheckBox1", 464, 360, 84, 22, "RE&CORD", standardFace(tk::clRed), 12,
                         bind<&TForm1::CheckBox1Click>),
                  "Daten werden in \"tl.txt\" gespeichert."),
           {.description = QT_TRANSLATE_NOOP("TForm1", "Data are saved in \"tl.txt\".")}),
    timer("Timer1", false, 100, bind<&TForm1::Timer1Timer>),
    timer("Timer2", true, 1000, bind<&TForm1::Timer2Timer>),
    timer("Timer3", true, 3000, bind<&TForm1::Aufbau>),
    timer("Timer4", true, 100, bind<&TForm1::Timer4Timer>),
    timer("Timer5", true, 3000, bind<&TForm1::Timer5Timer>),
};

// Stands below controls because objects in one source file are initialised from top to bottom, so
// the table is filled before it is used here. The client area of 682 by 451 just holds the
// outermost entries: Image10 ends at 680 across, Label23 at 447 down. activeControl names the same
// radio button that the table marks as checked. Aufbau is bound both here for painting and to
// Timer3, so it also runs every 3 seconds without a paint request.
const tk::FormDef form1Layout{
    .className = "TForm1",
    .caption = "CALIDOMETER 3.1                          ",
    .left = 461,
    .top = 137,
    .clientWidth = 682,
    .clientHeight = 451,
    .font = standardFont,
    .icon = ":/assets/calidometer.png",
    .showHint = true,
    .activeControl = "RadioButton1",
    .onCreate = bind<&TForm1::FormCreate>,
    .onActivate = bind<&TForm1::FormCreate>,
    .onDestroy = bind<&TForm1::FormCreate>,
    .onPaint = bind<&TForm1::Aufbau>,
    .controls = controls,
};

} // namespace

// The one function here visible to other files. main calls it before tk::createForm<TForm1>, and
// even before the application object exists, so nothing in the layout may depend on a running
// QApplication.
void registerForm1Layout()
{
    // The key is the same text as className in form1Layout; keep the two alike.
    tk::registerResource(tk::formDataKind, "TForm1", form1Layout);
}
