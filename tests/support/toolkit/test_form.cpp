// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/toolkit/test_form.h"

#include "toolkit/check_box.h"
#include "toolkit/label.h"
#include "toolkit/layout.h"
#include "toolkit/radio_button.h"
#include "toolkit/up_down.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <stdexcept>

namespace {

using tk::ControlDef;
using tk::ControlKind;

// Defines a form's stored layout together with the handlers the layout names. registerTestForm
// builds the control table once and registers it under the class name; the handlers then append to
// a log that the caller owns. The helpers show a form and drain the event queue, and the fixture
// uses them to start each test with an empty log. The cast made here is unchecked, so these
// handlers may be bound only to a TestForm.
template <auto Method>
tk::Handler bind(tk::Form& form)
{
    // The lambda holds a reference to the form, so it must not be called once the form is gone.
    return [&form] { (static_cast<TestForm&>(form).*Method)(); };
}

// The leading space lets the result be joined straight to a control name, as in "RadioButton1 1".
std::string mark(bool checked)
{
    return checked ? " 1" : " 0";
}

// Layouts name their pictures by path; this one is drawn at start into a directory that
// lives as long as the program.
std::string writePicture()
{
    static QTemporaryDir directory;
    QImage picture(TestForm::pictureSize, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the columns the loop skips need this fill to be
    // transparent.
    picture.fill(Qt::transparent);
    for (int y = 0; y < picture.height(); ++y) {
        // Starts at column 6 of 24, which leaves 0 to 5 clear and paints 18 columns.
        for (int x = TestForm::pictureClearColumns; x < picture.width(); ++x)
            picture.setPixel(x, y, tk::toRgb(TestForm::pictureColor));
    }
    const QString path = directory.filePath(QStringLiteral("picture.png"));
    // Fails loudly here, rather than letting the layout name a picture that does not exist.
    if (!directory.isValid() || !picture.save(path))
        throw std::runtime_error("Cannot write the test form's picture");
    return path.toStdString();
}

constexpr std::array<std::string_view, 2> memoLines{"first line", "second line"};

} // namespace

// The log must outlive the form, because formDestroy still writes to it. The fixture ensures this
// by declaring its log before its form.
TestForm::TestForm(std::vector<std::string>& log)
    : tk::Form(className)
    , m_log(log)
{
}

void registerTestForm()
{
    // Static like the tables below, so anything the layout refers to lasts until the program ends.
    // It comes before the controls because Image1 uses the path.
    static const std::string picturePath = writePicture();
    constexpr tk::FontDef plain{};
    // The positions overlap on purpose-built areas: Label1 covers x 10 to 69 and y 10 to 29,
    // Label2 x 40 to 99 and y 20 to 39, so they share x 40 to 69, y 20 to 29. Image1 starts at x
    // 90 and overlaps Label2's right end. Label3 lies wholly inside Label1 but starts hidden.
    // Moving or reordering controls can change what tests of stacking and clicks see.
    static const std::array controls{
        ControlDef{.kind = ControlKind::Label,
                   .name = "Label1",
                   .left = 10,
                   .top = 10,
                   .width = 60,
                   .height = 20,
                   .caption = "one",
                   .background = tk::clRed,
                   .font = {"Tahoma", -13, tk::clBlack},
                   .hint = "first",
                   .cursor = Qt::PointingHandCursor,
                   .onClick = bind<&TestForm::label1Click>},
        ControlDef{.kind = ControlKind::Label,
                   .name = "Label2",
                   .left = 40,
                   .top = 20,
                   .width = 60,
                   .height = 20,
                   .caption = "two",
                   .background = tk::clBlue,
                   .font = plain,
                   .cursor = Qt::CrossCursor},
        ControlDef{.kind = ControlKind::Picture,
                   .name = "Image1",
                   .left = 90,
                   .top = 15,
                   .width = 20,
                   .height = 20,
                   .picture = picturePath,
                   .onClick = bind<&TestForm::image1Click>},
        ControlDef{.kind = ControlKind::Label,
                   .name = "Label3",
                   .left = 14,
                   .top = 12,
                   .width = 12,
                   .height = 12,
                   .background = tk::clYellow,
                   .visible = false,
                   .onClick = bind<&TestForm::label3Click>},
        ControlDef{.kind = ControlKind::Label,
                   .name = "Label4",
                   .left = 10,
                   .top = 60,
                   .width = 100,
                   .height = 17,
                   .caption = "a long autosized caption",
                   .background = tk::clGreen,
                   .font = {"", -13, tk::clWhite},
                   .placement = tk::TextPlacement::AutoSize},
        ControlDef{.kind = ControlKind::PushButton,
                   .name = "Button1",
                   .left = 200,
                   .top = 10,
                   .width = 90,
                   .height = 25,
                   .caption = "&Go",
                   .tabOrder = 0,
                   .onClick = bind<&TestForm::button1Click>},
        ControlDef{.kind = ControlKind::UpDown,
                   .name = "UpDown1",
                   .left = 200,
                   .top = 40,
                   .width = 30,
                   .height = 30,
                   .tabOrder = 1,
                   .onClick = bind<&TestForm::upDown1Click>},
        ControlDef{.kind = ControlKind::RadioButton,
                   .name = "RadioButton1",
                   .left = 200,
                   .top = 75,
                   .width = 100,
                   .height = 20,
                   .caption = "ST&ART",
                   .tabOrder = 2,
                   .checked = true,
                   .onClick = bind<&TestForm::radioButton1Click>},
        ControlDef{.kind = ControlKind::RadioButton,
                   .name = "RadioButton2",
                   .left = 200,
                   .top = 95,
                   .width = 100,
                   .height = 20,
                   .caption = "STO&P",
                   .tabOrder = 3,
                   .onClick = bind<&TestForm::radioButton2Click>},
        ControlDef{.kind = ControlKind::RadioButton,
                   .name = "RadioButton3",
                   .left = 200,
                   .top = 115,
                   .width = 100,
                   .height = 20,
                   .caption = "&RESET",
                   .tabOrder = 4,
                   .onClick = bind<&TestForm::radioButton3Click>},
        ControlDef{.kind = ControlKind::CheckBox,
                   .name = "CheckBox1",
                   .left = 200,
                   .top = 140,
                   .width = 100,
                   .height = 20,
                   .caption = "RE&CORD",
                   .tabOrder = 5,
                   .onClick = bind<&TestForm::checkBox1Click>},
        ControlDef{.kind = ControlKind::Memo,
                   .name = "Memo1",
                   .left = 10,
                   .top = 150,
                   .width = 150,
                   .height = 60,
                   .lines = memoLines,
                   .tabOrder = 6,
                   .onClick = bind<&TestForm::memo1Click>},
        ControlDef{.kind = ControlKind::Timer,
                   .name = "Timer1",
                   .enabled = true,
                   .interval = 60000,
                   .onClick = bind<&TestForm::timer1Timer>},
        ControlDef{.kind = ControlKind::Timer,
                   .name = "Timer2",
                   .enabled = false,
                   .interval = 100,
                   .onClick = bind<&TestForm::timer2Timer>},
    };
    // The client area holds every control: the rightmost end at x 300 and the lowest at y 210. The
    // active control is RadioButton1, although Button1 has the lowest tab order, so the two
    // settings can be told apart.
    static const tk::FormDef layout{
        .className = TestForm::className,
        .caption = "Test form",
        .left = 100,
        .top = 100,
        .clientWidth = 320,
        .clientHeight = 240,
        .activeControl = "RadioButton1",
        .onCreate = bind<&TestForm::formCreate>,
        .onActivate = bind<&TestForm::formActivate>,
        .onDestroy = bind<&TestForm::formDestroy>,
        .onPaint = bind<&TestForm::paint>,
        .controls = controls,
    };
    // The key is the same className that the constructor hands to tk::Form, so the two must stay
    // in step.
    tk::registerResource(tk::formDataKind, TestForm::className, layout);
}

void showAndSettle(tk::Form& form)
{
    form.show();
    // On a timeout this assertion leaves only this function: settle is skipped, but the caller
    // runs on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    settle();
}

// Settling comes before the clearing, or late paint and activate entries would land in the test's
// own log.
void ShownFormTest::SetUp()
{
    showAndSettle(*m_form);
    m_log.clear();
}

// The first pass handles waiting events, which may post new ones; those are then delivered, and
// the last pass runs what they caused in turn.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void TestForm::formCreate()
{
    m_log.push_back("create");
}

void TestForm::formActivate()
{
    m_log.push_back("activate");
}

// Reads a control, so a test sees that the controls still exist at this point.
void TestForm::formDestroy()
{
    // With Label1's stored caption unchanged, the entry reads "destroy one".
    m_log.push_back("destroy " + control<tk::Label>("Label1").caption().toStdString());
}

void TestForm::paint()
{
    // Pen and brush get the same colour, so the rectangle's outline cannot differ from its inside.
    canvas().setPenColor(m_sceneColor);
    canvas().setBrushColor(m_sceneColor);
    canvas().rectangle(0, 0, canvas().width(), canvas().height());
    m_log.push_back("paint");
}

void TestForm::label1Click()
{
    m_log.push_back("Label1");
}

void TestForm::label3Click()
{
    m_log.push_back("Label3");
}

void TestForm::image1Click()
{
    m_log.push_back("Image1");
}

void TestForm::button1Click()
{
    // Logged before the throw, so a test can see that the handler ran even when it fails.
    m_log.push_back("Button1");
    if (!m_buttonError.empty())
        throw std::runtime_error(m_buttonError);
}

void TestForm::upDown1Click()
{
    // The position is read inside the handler, so the entry shows what the handler saw and not a
    // later value.
    m_log.push_back("UpDown1 " + std::to_string(control<tk::UpDown>("UpDown1").position()));
}

void TestForm::radioButton1Click()
{
    // The mark is read as the handler runs, which shows whether it was already updated by then.
    m_log.push_back("RadioButton1" + mark(control<tk::RadioButton>("RadioButton1").hasCheckMark()));
}

void TestForm::radioButton2Click()
{
    m_log.push_back("RadioButton2" + mark(control<tk::RadioButton>("RadioButton2").hasCheckMark()));
}

// Behaves like a reset button: it hands its own mark on to RadioButton1. Clearing its own
// mark runs this handler again, nested.
void TestForm::radioButton3Click()
{
    // Logged before the mark is cleared, so a run that starts with the mark set writes
    // "RadioButton3 1" ahead of the nested run's "RadioButton3 0". The nesting ends only if
    // clearing a mark that is already clear runs no handler.
    auto& self = control<tk::RadioButton>("RadioButton3");
    m_log.push_back("RadioButton3" + mark(self.hasCheckMark()));
    self.setCheckMark(false);
    control<tk::RadioButton>("RadioButton1").setCheckMark(true);
    // Closes the entry made at the start, so the log shows nested runs like brackets: the inner
    // one is done first.
    m_log.push_back("RadioButton3 done");
}

void TestForm::checkBox1Click()
{
    m_log.push_back("CheckBox1" + mark(control<tk::CheckBox>("CheckBox1").hasCheckMark()));
}

void TestForm::memo1Click()
{
    m_log.push_back("Memo1");
}

// Enabled from the start, but with an interval 600 times that of Timer2, so its entries seldom mix
// with others.
void TestForm::timer1Timer()
{
    m_log.push_back("Timer1");
}

// The layout leaves this timer disabled, so it does not fire until something enables it.
void TestForm::timer2Timer()
{
    m_log.push_back("Timer2");
}
