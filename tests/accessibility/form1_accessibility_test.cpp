// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a screen reader meets it: the tree under the form, its names, roles and
// values, the events that live readouts send, and the scene unchanged for the eye.
#include "tests/support/window/form1_fixture.h"

#include "tests/support/case_name.h"

#include <QAccessible>
#include <QImage>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <functional>
#include <optional>
#include <vector>

namespace {

using caseName::PrintTo;

// Qt sends accessibility events only while an assistive technology listens.
void setAccessibilityActive(bool active)
{
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(active);
}

struct Sent {
    QAccessible::Event type;
    QAccessibleInterface* target;
    QString inserted; // text updates only
};

std::vector<Sent>& sentEvents()
{
    static std::vector<Sent> events;
    return events;
}

void recordEvent(QAccessibleEvent* event)
{
    QString inserted;
    if (event->type() == QAccessible::TextUpdated)
        inserted = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
    sentEvents().push_back({event->type(), event->accessibleInterface(), inserted});
}

class Form1AccessibilityTest : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        setAccessibilityActive(true);
        QAccessible::installUpdateHandler(recordEvent);
        sentEvents().clear();
    }

    void TearDown() override
    {
        QAccessible::installUpdateHandler(nullptr);
        setAccessibilityActive(false);
        Form1Test::TearDown();
    }

    QAccessibleInterface* window() { return QAccessible::queryAccessibleInterface(&form()); }

    std::vector<QAccessibleInterface*> children()
    {
        std::vector<QAccessibleInterface*> found;
        QAccessibleInterface* root = window();
        for (int i = 0; i < root->childCount(); ++i)
            found.push_back(root->child(i));
        return found;
    }

    QAccessibleInterface* childNamed(const QString& name)
    {
        for (QAccessibleInterface* child : children()) {
            if (child->text(QAccessible::Name) == name)
                return child;
        }
        return nullptr;
    }

    std::vector<Sent> sentTo(const QAccessibleInterface* target, QAccessible::Event type) const
    {
        std::vector<Sent> matching;
        for (const Sent& event : sentEvents()) {
            if (event.target == target && event.type == type)
                matching.push_back(event);
        }
        return matching;
    }

    std::vector<Sent> sentOfType(QAccessible::Event type) const
    {
        std::vector<Sent> matching;
        for (const Sent& event : sentEvents()) {
            if (event.type == type)
                matching.push_back(event);
        }
        return matching;
    }
};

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
    ASSERT_NE(child, nullptr) << "nothing named " << expected.accessibleName << " under the window";
    EXPECT_EQ(child->role(), expected.role);
    if (expected.value) {
        EXPECT_EQ(child->text(QAccessible::Value), QString::fromUtf8(*expected.value));
    }
    if (expected.description) {
        EXPECT_EQ(child->text(QAccessible::Description), QString::fromUtf8(*expected.description));
    }
    EXPECT_EQ(child->parent(), window());
    EXPECT_FALSE(child->state().invisible);
}

INSTANTIATE_TEST_SUITE_P(
    Window, Form1AccessibleTreeTest,
    testing::Values(
        TreeCase{"RoomTemperature", "Room temperature", QAccessible::StaticText, "20.0 °C, falling"},
        TreeCase{"TrendArrow", "Temperature falling", QAccessible::Graphic, "", "Tendenz der Temperatur"},
        TreeCase{"Co2", "CO2 emission", QAccessible::StaticText, "CO2: 9.7 kg/day"},
        TreeCase{"Clock", "Simulated time", QAccessible::StaticText, "0:01 h"},
        TreeCase{"Energy", "Heating energy", QAccessible::StaticText, "0.00 kWh"},
        TreeCase{"HeatLoss", "Heat loss", QAccessible::StaticText, "1.0 kW"},
        TreeCase{"HeatingPower", "Heating power", QAccessible::StaticText, "0.0 kW"},
        TreeCase{"HeatingState", "Heating", QAccessible::StaticText, "ON"},
        // Its padding spaces are for the eye.
        TreeCase{"FixedText", "loss of heat", QAccessible::StaticText, ""},
        TreeCase{"HouseSwitch", "Heating switch on the house", QAccessible::Button, "", "heating ON/OFF"},
        TreeCase{"SunSwitch", "Sun switch", QAccessible::Button, "", "Sun ON/OFF"},
        TreeCase{"UValueLabel", "U-value", QAccessible::Button, "", "thermal insulation"},
        TreeCase{"SetpointSpinner", "Room setpoint, 20 °C", QAccessible::SpinBox, "20 °C"},
        TreeCase{"OutsideSpinner", "Outside temperature, 10 °C", QAccessible::SpinBox, "10 °C"},
        TreeCase{"UValueSpinner", "U-value of the walls, 1.0 W/(m²·K)", QAccessible::SpinBox, "1.0 W/(m²·K)"},
        TreeCase{"Start", "START", QAccessible::RadioButton}, TreeCase{"Stop", "STOP", QAccessible::RadioButton},
        TreeCase{"Reset", "RESET", QAccessible::RadioButton},
        TreeCase{"Record", "RECORD", QAccessible::CheckBox, std::nullopt, "Daten werden in \"tl.txt\" gespeichert."},
        TreeCase{"Quit", "QUIT", QAccessible::Button}, TreeCase{"SunButton", "Sun ON/OFF", QAccessible::Button},
        TreeCase{"HeatingButton", "Heating ON/OFF", QAccessible::Button},
        TreeCase{"Notes", "Notes", QAccessible::EditableText}, TreeCase{"Group", "Simulation", QAccessible::Grouping}),
    caseName::FromParam());

// Hidden labels, decoration and texts that a neighbour speaks stay out of the tree, and
// every child knows its own place.
TEST_F(Form1AccessibilityTest, TreeHoldsOnlyWhatIsShownAndSpoken)
{
    form().Timer2Timer();
    for (const char* absent : {"Frost warning", "Temperature rising", "°C", "Room setpoint", "Outside temperature"})
        EXPECT_EQ(childNamed(QString::fromUtf8(absent)), nullptr) << absent;

    int graphics = 0;
    const auto all = children();
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
        EXPECT_EQ(window()->indexOfChild(all[i]), i);
        graphics += all[i]->role() == QAccessible::Graphic;
    }
    EXPECT_EQ(graphics, 1) << "only the trend arrow that is shown; the bushes and the badge are decoration";
}

TEST_F(Form1AccessibilityTest, PointsFindTheTopmostControl)
{
    const auto at = [this](QPoint point) {
        const QPoint global = form().mapToGlobal(point);
        QAccessibleInterface* found = window()->childAt(global.x(), global.y());
        return found ? found->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(at({160, 180}), QStringLiteral("Heating switch on the house"));
    EXPECT_EQ(at({200, 234}), QStringLiteral("Room temperature"));
    EXPECT_EQ(at({500, 280}), QStringLiteral("START"));
    // A bush is decoration: nothing there for a screen reader.
    EXPECT_EQ(at({60, 400}), QString());
}

TEST_F(Form1AccessibilityTest, TickSendsOneEventForTheRoomReadoutWhenItsValueChanges)
{
    form().Timer2Timer();
    QAccessibleInterface* room = childNamed(QStringLiteral("Room temperature"));
    ASSERT_NE(room, nullptr);
    state().RoomTemp = 18.0L;
    sentEvents().clear();

    form().Timer2Timer();
    const QString value = room->text(QAccessible::Value);
    EXPECT_TRUE(value.startsWith(QStringLiteral("18.0 °C, "))) << value.toStdString();
    const auto updates = sentTo(room, QAccessible::TextUpdated);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates.front().inserted, value);
    EXPECT_EQ(room->textInterface()->text(0, -1), value);

    // A stopped tick writes the energy, loss and power readouts again with the texts they
    // have: nothing to tell.
    form().RadioButton2.setCheckMark(true);
    sentEvents().clear();
    form().Timer2Timer();
    EXPECT_TRUE(sentOfType(QAccessible::TextUpdated).empty());
}

TEST_F(Form1AccessibilityTest, FormDescribesTheSceneOncePerTick)
{
    form().Timer2Timer();
    EXPECT_EQ(window()->text(QAccessible::Description),
              QStringLiteral("Heating on and idle, sun off, room 20.0 °C and falling, simulation running"));

    form().Label22Click();
    form().RadioButton2.setCheckMark(true);
    sentEvents().clear();
    form().Timer2Timer();
    EXPECT_EQ(window()->text(QAccessible::Description),
              QStringLiteral("Heating on and idle, sun on, room 20.0 °C and falling, simulation stopped"));
    EXPECT_EQ(sentTo(window(), QAccessible::DescriptionChanged).size(), 1u);
}

TEST_F(Form1AccessibilityTest, FrostWarningIsAnnouncedAsAnAlertAndLeavesWithTheLabel)
{
    ASSERT_EQ(childNamed(QStringLiteral("Frost warning")), nullptr);
    state().RoomTemp = 2.9L;
    form().Timer4Timer();
    QAccessibleInterface* warning = childNamed(QStringLiteral("Frost warning"));
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->role(), QAccessible::AlertMessage);
    EXPECT_EQ(warning->text(QAccessible::Value), QStringLiteral("FROSTGEFAHR !"));
    EXPECT_EQ(sentTo(warning, QAccessible::Alert).size(), 1u);

    // Still below 3 °C: no second alert.
    form().Timer4Timer();
    EXPECT_EQ(sentOfType(QAccessible::Alert).size(), 1u);

    state().RoomTemp = 3.0L;
    form().Timer4Timer();
    EXPECT_EQ(childNamed(QStringLiteral("Frost warning")), nullptr);
    EXPECT_EQ(sentTo(warning, QAccessible::ObjectHide).size(), 1u);
}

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
    ASSERT_FALSE(GetParam().done(form()));
    ASSERT_NE(button->actionInterface(), nullptr);
    EXPECT_EQ(button->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(GetParam().done(form()));
}

INSTANTIATE_TEST_SUITE_P(Window, Form1AccessiblePressTest,
                         testing::Values(PressCase{"House", "Heating switch on the house",
                                                   [](TForm1& f) {
                                                       return !f.state().HeatingOn && f.Label8.caption() == "OFF";
                                                   }},
                                         PressCase{"Sun", "Sun switch", [](TForm1& f) { return f.state().SunOn; }},
                                         PressCase{"UValue", "U-value", [](TForm1& f) { return f.Memo2.isVisible(); }}),
                         caseName::FromParam());

TEST_F(Form1AccessibilityTest, SpinnerActionsMoveTheValueAndRenameTheSpinner)
{
    QAccessibleInterface* outside = QAccessible::queryAccessibleInterface(&form().UpDown2);
    ASSERT_EQ(outside->text(QAccessible::Name), QStringLiteral("Outside temperature, 10 °C"));
    outside->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(form().Label6.caption(), QStringLiteral("11"));
    EXPECT_EQ(outside->text(QAccessible::Name), QStringLiteral("Outside temperature, 11 °C"));
    EXPECT_EQ(sentTo(outside, QAccessible::NameChanged).size(), 1u);

    QAccessibleInterface* uValue = QAccessible::queryAccessibleInterface(&form().UpDown3);
    uValue->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(uValue->text(QAccessible::Value), QStringLiteral("0.9 W/(m²·K)"));
}

// The same run, seen by a screen reader or not, paints the same pixels.
TEST_F(Form1AccessibilityTest, ScreenReaderChangesNoPixel)
{
    const auto run = [this](bool walkTree) {
        form().random().seed(7);
        form().Label22Click();
        for (int second = 0; second < 3; ++second) {
            form().Timer2Timer();
            for (int i = 0; i < 10; ++i)
                form().Timer4Timer();
            if (walkTree) {
                for (QAccessibleInterface* child : children())
                    child->text(QAccessible::Value);
            }
            form().repaintNow();
        }
        return form().surface().copy();
    };
    const QImage heard = run(true);
    QAccessible::installUpdateHandler(nullptr);
    setAccessibilityActive(false);
    recreate('.');
    const QImage unheard = run(false);
    EXPECT_TRUE(heard == unheard);
}

} // namespace
