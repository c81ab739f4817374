// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a screen reader meets it: the tree under the form, its names, roles and
// values, the events that live readouts send, and the scene unchanged for the eye.
#include "tests/support/window/form1_fixture.h"

#include "tests/support/accessibility/accessibility_events.h"
#include "tests/support/case_name.h"

#include <QAccessible>
#include <QImage>
#include <QKeySequence>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

using caseName::PrintTo;

// Drives the form by calling its timer and click handlers directly, then reads the result through
// Qt's accessibility interfaces. The fixture gives the tests the window's entry, its children and
// a recorder of accessibility events. Many tests tick once to reach a settled state, clear the
// recorder, make one change and count the events that follow. That order matters, because events
// left over from the setup would spoil the counts. Parameterized suites hold the tables of names,
// presses and switches, and the last test compares the painted pixels of two runs.
class Form1AccessibilityTest : public Form1Test {
protected:
    void SetUp() override
    {
        // The base fixture sets up first and the recorder second, so the recorder begins once the
        // base set-up is done.
        Form1Test::SetUp();
        m_events.emplace();
    }

    void TearDown() override
    {
        // Reset here and not left to the member's destructor, which would run only after the base
        // fixture has torn down its part.
        m_events.reset();
        Form1Test::TearDown();
    }

    // Valid only while the optional holds a recorder: after stopListening() there is nothing to
    // refer to, so a test must not call this any more.
    AccessibilityEvents& events() { return *m_events; }
    // As when no assistive technology runs.
    void stopListening() { m_events.reset(); }

    // Asks anew at each call, so after recreate() it answers for the form that is current then.
    QAccessibleInterface* window() { return QAccessible::queryAccessibleInterface(&form()); }

    std::vector<QAccessibleInterface*> children()
    {
        // Collected afresh at each call, because labels join and leave the tree between ticks. The
        // pointers are borrowed; nobody deletes them through this list.
        std::vector<QAccessibleInterface*> found;
        QAccessibleInterface* root = window();
        for (int i = 0; i < root->childCount(); ++i)
            found.push_back(root->child(i));
        return found;
    }

    // A readout's name goes on with its value: "Room temperature 20.0 °C, falling".
    QAccessibleInterface* childNamed(const QString& name)
    {
        for (QAccessibleInterface* child : children()) {
            const QString found = child->text(QAccessible::Name);
            // The second form is built from the child's current value, so "Room temperature" finds
            // the readout whatever it shows at the moment. The first match in child order wins.
            if (found == name || found == name + QLatin1Char(' ') + child->text(QAccessible::Value))
                return child;
        }
        // Null is also a result in its own right: the tests for hidden labels expect it.
        return nullptr;
    }

private:
    std::optional<AccessibilityEvents> m_events;
};

// Value and description are optional so that "not checked" differs from "must be empty": Record
// leaves its value out with nullopt, while FixedText demands an empty string.
struct TreeCase {
    const char* name;
    const char* accessibleName;
    QAccessible::Role role;
    std::optional<const char*> value = std::nullopt;
    std::optional<const char*> description = std::nullopt;
};

class Form1AccessibleTreeTest : public Form1AccessibilityTest, public testing::WithParamInterface<TreeCase> {};

// After the first tick, with the first paint's and the first step's values.
TEST_P(Form1AccessibleTreeTest, NamesRolesAndValues)
{
    form().Timer2Timer();
    const TreeCase& expected = GetParam();
    QAccessibleInterface* child = childNamed(QString::fromUtf8(expected.accessibleName));
    // Stops the test here, since each check below dereferences the child.
    ASSERT_NE(child, nullptr) << "nothing named " << expected.accessibleName << " under the window";
    EXPECT_EQ(child->role(), expected.role);
    if (expected.value) {
        const QString value = QString::fromUtf8(*expected.value);
        EXPECT_EQ(child->text(QAccessible::Value), value);
        // Orca speaks a label by its name alone, so a readout's name ends with its value.
        if (expected.role == QAccessible::StaticText && !value.isEmpty()) {
            // childNamed() would accept the bare name too, so the full form is pinned here: "Room
            // temperature" with "20.0 °C, falling" must read "Room temperature 20.0 °C, falling".
            EXPECT_EQ(child->text(QAccessible::Name), QString::fromUtf8(expected.accessibleName) + ' ' + value);
        }
    }
    if (expected.description) {
        EXPECT_EQ(child->text(QAccessible::Description), QString::fromUtf8(*expected.description));
    }
    // The link has to hold upwards as well, so that a reader can get from a control back to its
    // window.
    EXPECT_EQ(child->parent(), window());
    EXPECT_FALSE(child->state().invisible);
}

// The readings are those of a new window one minute into its run. The heating is switched on while
// its power is still 0.0 kW, so its state and its power are separate entries. A change of the
// start values or of the first step's result has to be followed here.
INSTANTIATE_TEST_SUITE_P(
    Window, Form1AccessibleTreeTest,
    testing::Values(
        TreeCase{"RoomTemperature", "Room temperature", QAccessible::StaticText, "20.0 °C, falling",
                 "actual room temperature"},
        TreeCase{"TrendArrow", "Temperature falling", QAccessible::Graphic, "", "temperature trend"},
        TreeCase{"Co2", "CO2 emission", QAccessible::StaticText, "CO2: 9.7 kg/day"},
        TreeCase{"Clock", "Simulated time", QAccessible::StaticText, "0:01 h"},
        TreeCase{"Energy", "Heating energy", QAccessible::StaticText, "0.00 kWh"},
        TreeCase{"HeatLoss", "Heat loss", QAccessible::StaticText, "1.0 kW"},
        TreeCase{"HeatingPower", "Heating power", QAccessible::StaticText, "0.0 kW"},
        TreeCase{"HeatingState", "Heating", QAccessible::StaticText, "ON"},
        // Its padding spaces are for the eye.
        TreeCase{"FixedText", "loss of heat", QAccessible::StaticText, ""},
        TreeCase{"HouseSwitch", "Heating switch on the house", QAccessible::Button, "", "heating ON/OFF"},
        TreeCase{"SunSwitch", "Sun switch", QAccessible::Button, "", "sun ON/OFF"},
        TreeCase{"UValueLabel", "U-value", QAccessible::Button, "",
                 "thermal insulation; Alt+U opens the table of U-values, Escape closes it"},
        TreeCase{"SetpointSpinner", "inside: room setpoint", QAccessible::SpinBox, "20 °C"},
        TreeCase{"OutsideSpinner", "outside: outside temperature", QAccessible::SpinBox, "10 °C"},
        TreeCase{"UValueSpinner", "U-value: U-value of the walls", QAccessible::SpinBox, "1.0 W/(m²·K)"},
        TreeCase{"InsideCaption", "inside", QAccessible::StaticText, "", "setpoint room temperature"},
        TreeCase{"Start", "START", QAccessible::RadioButton}, TreeCase{"Stop", "STOP", QAccessible::RadioButton},
        TreeCase{"Reset", "RESET", QAccessible::RadioButton},
        TreeCase{"Record", "RECORD", QAccessible::CheckBox, std::nullopt, "Data are saved in \"tl.txt\"."},
        TreeCase{"Quit", "QUIT", QAccessible::Button}, TreeCase{"SunButton", "Sun ON/OFF", QAccessible::CheckBox},
        TreeCase{"HeatingButton", "0/I: heating ON/OFF", QAccessible::CheckBox},
        TreeCase{"Notes", "Notes", QAccessible::EditableText}, TreeCase{"Group", "Simulation", QAccessible::Grouping}),
    caseName::FromParam());

// Hidden labels, decoration and texts that a neighbour speaks stay out of the tree, and
// every child knows its own place.
TEST_F(Form1AccessibilityTest, TreeHoldsOnlyWhatIsShownAndSpoken)
{
    form().Timer2Timer();
    // The trend is falling after this tick, so the entry for the opposite direction must be
    // missing, and the unit sign must not stand as an entry of its own.
    for (const char* absent : {"Frost warning", "Temperature rising", "°C"})
        EXPECT_EQ(childNamed(QString::fromUtf8(absent)), nullptr) << absent;
    // The spinner speaks the value beside it; the value label itself is left out.
    EXPECT_EQ(std::ranges::count(children(), QStringLiteral("inside: room setpoint"),
                                 [](QAccessibleInterface* child) { return child->text(QAccessible::Name); }),
              1);

    int graphics = 0;
    // One snapshot serves the whole loop, so that each index belongs to the same list the entries
    // were taken from.
    const auto all = children();
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
        // child(i) and indexOfChild() must be inverses of each other, or a reader moving to the
        // next sibling would land in the wrong place.
        EXPECT_EQ(window()->indexOfChild(all[i]), i);
        // The comparison adds 1 for a graphic and 0 for anything else.
        graphics += all[i]->role() == QAccessible::Graphic;
    }
    EXPECT_EQ(graphics, 1) << "only the trend arrow that is shown; the bushes and the badge are decoration";
}

TEST_F(Form1AccessibilityTest, PointsFindTheTopmostControl)
{
    const auto at = [this](QPoint point) {
        // childAt() expects screen coordinates, while the points below are given in the form's
        // own.
        const QPoint global = form().mapToGlobal(point);
        QAccessibleInterface* found = window()->childAt(global.x(), global.y());
        // A point without an entry gives a null pointer, turned into an empty string here so that
        // the checks can compare names alone.
        return found ? found->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(at({160, 180}), QStringLiteral("Heating switch on the house"));
    // No tick has run in this test, so the name still ends after the value; "falling" joins it
    // only with the first step.
    EXPECT_EQ(at({200, 234}), QStringLiteral("Room temperature 20.0 °C"));
    EXPECT_EQ(at({500, 280}), QStringLiteral("START"));
    // A bush is decoration: nothing there for a screen reader.
    EXPECT_EQ(at({60, 400}), QString());
}

TEST_F(Form1AccessibilityTest, TickSendsOneEventForTheRoomReadoutWhenItsValueChanges)
{
    // Brings the readouts to their first values, so that the next tick differs from it mainly by
    // the temperature set below.
    form().Timer2Timer();
    QAccessibleInterface* room = childNamed(QStringLiteral("Room temperature"));
    ASSERT_NE(room, nullptr);
    state().RoomTemp = 18.0L;
    // Drops what the first tick sent; the counts below must see the second tick alone.
    events().clear();

    form().Timer2Timer();
    const QString value = room->text(QAccessible::Value);
    // Only the start is fixed, because the trend word after the comma is not what this test is
    // about.
    EXPECT_TRUE(value.startsWith(QStringLiteral("18.0 °C, "))) << value.toStdString();
    EXPECT_EQ(room->text(QAccessible::Name), QStringLiteral("Room temperature ") + value);
    // The value is part of the name, so the change of name already carries the news. A text event
    // on top of it would tell the same change twice, hence the check that none was sent.
    EXPECT_EQ(events().sentTo(room, QAccessible::NameChanged).size(), 1u);
    EXPECT_TRUE(events().sentTo(room, QAccessible::TextUpdated).empty());
    // From 0 to -1 asks for the whole text, which is the value alone, without the words of the
    // name.
    EXPECT_EQ(room->textInterface()->text(0, -1), value);

    // A stopped tick writes the energy, loss and power readouts again with the texts they
    // have, and the scene is as it was: nothing to tell.
    form().RadioButton2.setCheckMark(true);
    // The first tick after stopping may still have the stop itself to report. Only the second one
    // repeats an unchanged state, so the recorder is cleared between the two.
    form().Timer2Timer();
    events().clear();
    form().Timer2Timer();
    EXPECT_TRUE(events().all().empty());
}

TEST_F(Form1AccessibilityTest, FormDescribesTheSceneOncePerTick)
{
    form().Timer2Timer();
    EXPECT_EQ(window()->text(QAccessible::Description),
              QStringLiteral("Heating on and idle, sun off, room 20.0 °C and falling, simulation running"));

    // Turns the sun on, and the next line stops the simulation, so that two parts of the sentence
    // change at once.
    form().Label22Click();
    form().RadioButton2.setCheckMark(true);
    // Leaves out whatever the two switches sent themselves; the tick alone is counted.
    events().clear();
    form().Timer2Timer();
    EXPECT_EQ(window()->text(QAccessible::Description),
              QStringLiteral("Heating on and idle, sun on, room 20.0 °C and falling, simulation stopped"));
    // Two changed parts still make one event, because the sentence is told as a whole.
    EXPECT_EQ(events().sentTo(window(), QAccessible::DescriptionChanged).size(), 1u);
}

// Orca 43 speaks a notification when it shows; an alert it would count as a dialog.
TEST_F(Form1AccessibilityTest, FrostWarningIsAnnouncedOnceAndLeavesWithTheLabel)
{
    const QString name = QStringLiteral("Frost warning: room below 3 °C, FROSTGEFAHR");
    // A new window must not have the warning yet, or finding it later would prove nothing.
    ASSERT_EQ(childNamed(name), nullptr);
    // Just under the limit of 3 °C; the end of the test uses exactly 3.0 and expects the warning
    // to go, so the limit itself does not count as frost.
    state().RoomTemp = 2.9L;
    // This timer alone brings the warning up; no Timer2Timer tick is needed.
    form().Timer4Timer();
    QAccessibleInterface* warning = childNamed(name);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->role(), QAccessible::Notification);
    EXPECT_EQ(warning->text(QAccessible::Name), name);
    // Showing and creating are separate events, and each must come exactly once: the first makes
    // the notification heard, the second tells that the tree has grown.
    EXPECT_EQ(events().sentTo(warning, QAccessible::ObjectShow).size(), 1u);
    EXPECT_EQ(events().sentTo(warning, QAccessible::ObjectCreated).size(), 1u);
    // The commas on both sides also pin its place inside the sentence.
    EXPECT_TRUE(window()->text(QAccessible::Description).contains(QStringLiteral(", frost warning,")));

    // Still below 3 °C: nothing more to tell.
    events().clear();
    form().Timer4Timer();
    EXPECT_TRUE(events().all().empty());

    state().RoomTemp = 3.0L;
    form().Timer4Timer();
    EXPECT_EQ(childNamed(name), nullptr);
    // The pointer was taken while the warning was shown, as the tree no longer leads to it. Its
    // events can be looked up only through this earlier entry.
    EXPECT_EQ(events().sentTo(warning, QAccessible::ObjectHide).size(), 1u);
    EXPECT_EQ(events().sentTo(warning, QAccessible::ObjectDestroyed).size(), 1u);
    EXPECT_FALSE(window()->text(QAccessible::Description).contains(QStringLiteral("frost")));
}

// A label that comes or goes is a child added to or removed from the window.
TEST_F(Form1AccessibilityTest, SolarGainComesAndGoesAsAChild)
{
    form().Timer2Timer();
    ASSERT_EQ(childNamed(QStringLiteral("Solar gain")), nullptr) << "hidden while the sun is off";
    form().Label22Click();
    // The click's own events are dropped; the label is expected to appear with the tick that
    // follows.
    events().clear();
    form().Timer2Timer();
    QAccessibleInterface* gain = childNamed(QStringLiteral("Solar gain"));
    ASSERT_NE(gain, nullptr);
    const auto added = events().sentTo(gain, QAccessible::ObjectCreated);
    EXPECT_EQ(added.size(), 1u);

    // The same handler toggles, so this second click turns the sun off again.
    form().Label22Click();
    events().clear();
    form().Timer2Timer();
    EXPECT_EQ(childNamed(QStringLiteral("Solar gain")), nullptr);
    EXPECT_EQ(events().sentTo(gain, QAccessible::ObjectDestroyed).size(), 1u);
    // Leaving must not be mixed up with a new arrival: one event for the removal and none for a
    // creation.
    EXPECT_TRUE(events().sentTo(gain, QAccessible::ObjectCreated).empty());
}

// The predicate is asked before and after the press, so it must be false on a new window and turn
// true through the handler alone.
struct PressCase {
    const char* name;
    const char* accessibleName;
    std::function<bool(TForm1&)> done;
};

class Form1AccessiblePressTest : public Form1AccessibilityTest, public testing::WithParamInterface<PressCase> {};

// Pressing a clickable label runs the same handler as a click.
TEST_P(Form1AccessiblePressTest, PressRunsTheClickHandler)
{
    QAccessibleInterface* button = childNamed(QString::fromUtf8(GetParam().accessibleName));
    ASSERT_NE(button, nullptr);
    // Without this check a state that already held would pass as the effect of the press.
    ASSERT_FALSE(GetParam().done(form()));
    ASSERT_NE(button->actionInterface(), nullptr);
    // Press has to be the only action offered, so that a reader does not list others for the
    // label.
    EXPECT_EQ(button->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(GetParam().done(form()));
}

INSTANTIATE_TEST_SUITE_P(Window, Form1AccessiblePressTest,
                         testing::Values(PressCase{"House", "Heating switch on the house",
                                                   [](TForm1& f) {
                                                       // Checks the model and the label together: the
                                                       // caption must say OFF right after the press,
                                                       // without waiting for a tick.
                                                       return !f.state().HeatingOn && f.Label8.caption() == "OFF";
                                                   }},
                                         PressCase{"Sun", "Sun switch", [](TForm1& f) { return f.state().SunOn; }},
                                         PressCase{"UValue", "U-value", [](TForm1& f) { return f.Memo2.isVisible(); }}),
                         caseName::FromParam());

// Orca speaks a spin box's text after each change of its value.
TEST_F(Form1AccessibilityTest, SpinnerActionsMoveTheValueAndTellIt)
{
    // Asked for by widget and not searched by name, so the name can be checked as a result.
    QAccessibleInterface* outside = QAccessible::queryAccessibleInterface(&form().UpDown2);
    ASSERT_EQ(outside->text(QAccessible::Name), QStringLiteral("outside: outside temperature"));
    ASSERT_NE(outside->valueInterface(), nullptr);
    ASSERT_NE(outside->textInterface(), nullptr);
    outside->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    // The label beside the spinner must follow the action, as it would follow a click: one step up
    // from 10 gives 11.
    EXPECT_EQ(form().Label6.caption(), QStringLiteral("11"));
    EXPECT_EQ(outside->textInterface()->text(0, -1), QStringLiteral("11 °C"));
    EXPECT_EQ(outside->valueInterface()->currentValue(), QVariant(11));
    EXPECT_EQ(outside->valueInterface()->minimumValue(), QVariant(-20));
    EXPECT_EQ(outside->valueInterface()->maximumValue(), QVariant(36));
    const auto changes = events().sentTo(outside, QAccessible::ValueChanged);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes.front().value, QVariant(11));
    // The new value is told by its own event; a change of name as well would repeat it.
    EXPECT_TRUE(events().sentTo(outside, QAccessible::NameChanged).empty());
    // The text cannot be typed into, although the increase and decrease actions still change the
    // value.
    EXPECT_TRUE(outside->state().readOnly);

    QAccessibleInterface* uValue = QAccessible::queryAccessibleInterface(&form().UpDown3);
    uValue->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(uValue->text(QAccessible::Value), QStringLiteral("0.9 W/(m²·K)"));
    // The interface gives the spinner's position, which counts tenths: one step down from 10 is 9,
    // spoken as 0.9.
    EXPECT_EQ(uValue->valueInterface()->currentValue(), QVariant(9));
}

struct SwitchCase {
    const char* name;
    std::function<void(TForm1&)> toggle;
    // Returns a reference, so the lambdas in the table spell out their return type; with a deduced
    // one they would return the button by value.
    std::function<tk::PushButton&(TForm1&)> button;
    bool onBefore;
};

// The way of switching and the button that reports it are separate in each case, so a click on the
// house or the sun must show on the matching button too.
class Form1AccessibleSwitchTest : public Form1AccessibilityTest, public testing::WithParamInterface<SwitchCase> {};

// The switch buttons show no state on their face; a screen reader hears it from them.
TEST_P(Form1AccessibleSwitchTest, ButtonTellsTheStateItSwitchedTo)
{
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(&GetParam().button(form()));
    EXPECT_TRUE(button->state().checkable);
    // Compared before the toggle, so that the opposite value afterwards is a real change.
    EXPECT_EQ(button->state().checked, GetParam().onBefore);
    GetParam().toggle(form());
    EXPECT_EQ(button->state().checked, !GetParam().onBefore);
    EXPECT_EQ(events().sentTo(button, QAccessible::StateChanged).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Window, Form1AccessibleSwitchTest,
                         testing::Values(SwitchCase{"HeatingButton", [](TForm1& f) { f.Button5.click(); },
                                                    [](TForm1& f) -> tk::PushButton& { return f.Button5; }, true},
                                         SwitchCase{"House", [](TForm1& f) { f.Label18Click(); },
                                                    [](TForm1& f) -> tk::PushButton& { return f.Button5; }, true},
                                         SwitchCase{"SunButton", [](TForm1& f) { f.Button4.click(); },
                                                    [](TForm1& f) -> tk::PushButton& { return f.Button4; }, false},
                                         SwitchCase{"Sun", [](TForm1& f) { f.Label22Click(); },
                                                    [](TForm1& f) -> tk::PushButton& { return f.Button4; }, false}),
                         caseName::FromParam());

TEST_F(Form1AccessibilityTest, QuitIsAPlainButtonWithItsAccelerator)
{
    QAccessibleInterface* quit = QAccessible::queryAccessibleInterface(&form().Button3);
    EXPECT_FALSE(quit->state().checkable);
    // The expected text is made by QKeySequence in the platform's own spelling, so the test does
    // not depend on how a system writes Alt.
    EXPECT_EQ(quit->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
              QStringList{QKeySequence(Qt::ALT | Qt::Key_Q).toString(QKeySequence::NativeText)});
}

// The same run, seen by a screen reader or not, paints the same pixels.
TEST_F(Form1AccessibilityTest, ScreenReaderChangesNoPixel)
{
    const auto run = [this](bool walkTree) {
        // A fixed seed gives both runs the same random numbers; otherwise the pictures could
        // differ for reasons unrelated to the screen reader.
        form().random().seed(7);
        form().Label22Click();
        for (int second = 0; second < 3; ++second) {
            form().Timer2Timer();
            for (int i = 0; i < 10; ++i)
                form().Timer4Timer();
            if (walkTree) {
                // Reads each value as a screen reader would; the result is dropped, since only a
                // side effect on the painting would matter.
                for (QAccessibleInterface* child : children())
                    child->text(QAccessible::Value);
            }
            form().repaintNow();
        }
        // A copy keeps the picture independent of the window, which is replaced before the two are
        // compared.
        return form().surface().copy();
    };
    const QImage heard = run(true);
    // The recorder goes before the new window is made, so the second run passes from start to end
    // without a listener.
    stopListening();
    recreate('.');
    const QImage unheard = run(false);
    EXPECT_TRUE(heard == unheard);
}

} // namespace
