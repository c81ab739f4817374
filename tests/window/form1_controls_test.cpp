// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/case_name.h"
#include "tests/support/window/form1_fixture.h"

#include <QAbstractButton>
#include <ostream>
#include <string>
#include <vector>

namespace {

using caseName::PrintTo;

// Calls the Timer2 handler directly, without waiting for the timer. While the simulation runs,
// each call advances the model and its readouts by one minute, so `tick(2)` brings the clock from
// 0:00 to 0:02.
class Form1ControlsTest : public Form1Test {
protected:
    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            form().Timer2Timer();
    }
};

TEST_F(Form1ControlsTest, FirstSetpointClickStartsFromTheRepaintedPosition)
{
    // Before any click the button still has its wide range with a maximum of 100; the first click
    // narrows it to 15 to 25.
    ASSERT_EQ(form().UpDown1.position(), 20);
    ASSERT_EQ(form().UpDown1.maximum(), 100);

    form().UpDown1.click(tk::UpDownButton::Up);
    EXPECT_EQ(form().UpDown1.position(), 21);
    EXPECT_EQ(form().UpDown1.minimum(), 15);
    EXPECT_EQ(form().UpDown1.maximum(), 25);
    // One click has to reach three places: the button's position, the model's setpoint and the
    // label.
    EXPECT_EQ(state().SetpointTemp, 21);
    EXPECT_EQ(form().Label5.caption(), QStringLiteral("21"));
}

// One of the three spinners with the label and the model value it sets.
struct Spinner {
    // Functions and a member pointer are used instead of references because the test parameters
    // are made before the fixture has a form or a state to refer to.
    tk::UpDown& (*upDown)(TForm1&);
    tk::Label& (*label)(TForm1&);
    long double RoomState::*value;
};

// Lambdas without captures convert to the plain function pointers that the struct holds.
const Spinner setpoint{[](TForm1& f) -> tk::UpDown& { return f.UpDown1; },
                       [](TForm1& f) -> tk::Label& { return f.Label5; }, &RoomState::SetpointTemp};
const Spinner outside{[](TForm1& f) -> tk::UpDown& { return f.UpDown2; },
                      [](TForm1& f) -> tk::Label& { return f.Label6; }, &RoomState::OutsideTemp};
// The position counts tenths here, so position 10 stands for the value 1.0.
const Spinner uValue{[](TForm1& f) -> tk::UpDown& { return f.UpDown3; },
                     [](TForm1& f) -> tk::Label& { return f.Label7; }, &RoomState::UValue};

// `position` is what the button holds and `value` what the model gets. They differ for the
// U-value, where position 60 is the value 6.
struct ClampCase {
    const char* name;
    Spinner spinner;
    tk::UpDownButton button;
    int clicks; // one or more beyond the end of the range
    int position;
    const char* text;
    long double value;
};

class Form1ControlsClampTest : public Form1ControlsTest, public testing::WithParamInterface<ClampCase> {};

TEST_P(Form1ControlsClampTest, SpinnerStopsAtTheEndOfItsRange)
{
    const ClampCase& c = GetParam();
    tk::UpDown& upDown = c.spinner.upDown(form());
    // Every click goes through the handler, also those past the end, so the test shows that
    // further clicks leave position, label and model at the limit.
    for (int i = 0; i < c.clicks; ++i)
        upDown.click(c.button);
    EXPECT_EQ(upDown.position(), c.position);
    EXPECT_EQ(c.spinner.label(form()).caption(), QString::fromLatin1(c.text));
    EXPECT_EQ(state().*c.spinner.value, c.value);
}

// Each count goes two clicks past the limit. The setpoint starts at 20 and needs 5 of its 7 clicks
// to reach 25; the outside temperature starts at 10 and needs 26 of 28 to reach 36; the U-value
// needs 9 of 11 to go from position 10 to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Form1ControlsClampTest,
    testing::Values(ClampCase{"SetpointAtTwentyFive", setpoint, tk::UpDownButton::Up, 7, 25, "25", 25},
                    ClampCase{"SetpointAtFifteen", setpoint, tk::UpDownButton::Down, 7, 15, "15", 15},
                    ClampCase{"OutsideAtThirtySix", outside, tk::UpDownButton::Up, 28, 36, "36", 36},
                    ClampCase{"OutsideAtMinusTwenty", outside, tk::UpDownButton::Down, 32, -20, "-20", -20},
                    ClampCase{"UValueAtSix", uValue, tk::UpDownButton::Up, 52, 60, "6.0", 6},
                    ClampCase{"UValueAtOneTenth", uValue, tk::UpDownButton::Down, 11, 1, "0.1", 0.1L}),
    caseName::FromParam());

// `lowered` and `raised` are model values, while the clicks act on the position, which for the
// U-value is ten times as large.
struct BaseCase {
    const char* name;
    Spinner spinner;
    int clicksDown; // from 10
    long double lowered;
    long double raised; // after the reset to position 10 and one click up
    const char* text;
};

class Form1ControlsBaseTest : public Form1ControlsTest, public testing::WithParamInterface<BaseCase> {};

TEST_P(Form1ControlsBaseTest, NextClickMovesOnFromTheResetPosition)
{
    const BaseCase& c = GetParam();
    tk::UpDown& upDown = c.spinner.upDown(form());
    for (int i = 0; i < c.clicksDown; ++i)
        upDown.click(tk::UpDownButton::Down);
    // The model has to differ from the value for position 10 first, or the check after the reset
    // could not tell a kept value from a reset one.
    ASSERT_EQ(state().*c.spinner.value, c.lowered);

    // Running the creation handler again puts the button back to 10 but leaves the model's value
    // alone, so the two disagree until the next click.
    form().FormCreate();
    EXPECT_EQ(upDown.position(), 10);
    EXPECT_EQ(state().*c.spinner.value, c.lowered);

    upDown.click(tk::UpDownButton::Up);
    // The click counts from the button and not from the model: the outside temperature goes from 0
    // to 11, not to 1, and the U-value from 0.5 to 1.1, not to 0.6.
    EXPECT_EQ(state().*c.spinner.value, c.raised);
    EXPECT_EQ(c.spinner.label(form()).caption(), QString::fromLatin1(c.text));
}

INSTANTIATE_TEST_SUITE_P(Cases, Form1ControlsBaseTest,
                         testing::Values(BaseCase{"OutsideTemperature", outside, 10, 0, 11, "11"},
                                         BaseCase{"UValue", uValue, 5, 0.5L, 1.1L, "1.1"}),
                         caseName::FromParam());

// What the run-mode handlers have done by the time a radio button's mark changes, which is
// just before that button's own handler runs.
class MarkChanges {
public:
    // Recording begins here, so an object made after the preparations holds only the changes of
    // the click under test. The form must outlive it.
    explicit MarkChanges(TForm1& form)
        : m_form(form)
    {
        watch(form.RadioButton1, "START");
        watch(form.RadioButton2, "STOP");
        watch(form.RadioButton3, "RESET");
    }

    // The connected lambdas hold a pointer to this object. Left connected, they would write into a
    // destroyed vector at the next change of a mark.
    ~MarkChanges()
    {
        for (const QMetaObject::Connection& connection : m_connections)
            QObject::disconnect(connection);
    }
    // A copy would share the connections and cut them off in its destructor, while the lambdas
    // went on recording into the original.
    MarkChanges(const MarkChanges&) = delete;
    MarkChanges& operator=(const MarkChanges&) = delete;

    const std::vector<std::string>& seen() const { return m_seen; }

private:
    void watch(QAbstractButton& button, const char* name)
    {
        // `toggled` is emitted both when a button gains its mark and when it loses it, so one
        // click that moves the mark appears as a sequence of entries.
        m_connections.push_back(QObject::connect(&button, &QAbstractButton::toggled, [this, name](bool checked) {
            const RoomState& s = m_form.state();
            // After a reset the energy is 0.000001, not 0. All four values must match, so a reset
            // that was only half done would still be reported as kept.
            const bool reset = s.EnergyKWh == 0.000001L && s.Co2PerDay == 0 && s.SimMinute == 0 && s.SimHour == 0;
            // The text is compared literally with the expected entries in the case table; a change
            // of wording here has to be made there too.
            m_seen.push_back(std::string(name) + (checked ? " on" : " off") + " | Timer1 "
                             + (m_form.Timer1.enabled() ? "on" : "off") + ", Timer4 "
                             + (m_form.Timer4.enabled() ? "on" : "off") + (s.Stopped ? ", stopped" : ", running")
                             + (reset ? ", counters reset" : ", counters kept"));
        }));
    }

    TForm1& m_form;
    std::vector<QMetaObject::Connection> m_connections;
    std::vector<std::string> m_seen;
};

// `marks` lists the expected entries in the order in which they happen. `running` is the state
// after the click, which is the one before it, since a reset neither starts nor stops the
// simulation.
struct ResetCase {
    const char* name;
    bool stop;
    bool repaintAfterStop;
    std::vector<std::string> marks;
    bool running;
    const char* clockAfterTick;
    const char* energyAfterTick;
};

class Form1ControlsResetTest : public Form1ControlsTest, public testing::WithParamInterface<ResetCase> {};

TEST_P(Form1ControlsResetTest, ResetRestartsTheCountersOnce)
{
    const ResetCase& c = GetParam();
    // Two heated minutes: 2 * 1800 W * 1 min = 0.06 kWh. Inside the band the power is kept.
    state().HeatingPower = 1800;
    // Counters that differ from their reset values are needed first, or a reset would leave no
    // trace.
    tick(2);
    ASSERT_EQ(form().Label15.caption(), QStringLiteral("0:02 h"));
    // The repaint the ticks' readouts asked for comes before the user's next click.
    form().repaintNow();
    if (c.stop)
        form().RadioButton2.setCheckMark(true);
    if (c.repaintAfterStop) {
        // Forces a repaint in the stopped state. The assertion confirms that it switched Timer1
        // back on, which is the situation this case is about.
        form().invalidate(form().rect());
        form().repaintNow();
        ASSERT_TRUE(form().Timer1.enabled());
    }
    // Taken after the two ticks, so the later checks show that the reset leaves the room
    // temperature and the elapsed time as they are.
    const long double room = state().RoomTemp;
    const long double elapsed = state().ElapsedHours;
    MarkChanges marks(form());

    const QRect reset = form().RadioButton3.geometry();
    // The click lands 8 pixels in from the button's left edge, halfway down.
    clickAt(QPoint(reset.left() + 8, reset.center().y()));
    EXPECT_EQ(marks.seen(), c.marks);
    EXPECT_EQ(form().Label15.caption(), QStringLiteral("0:00 h"));
    // Right after a reset the energy reads "0 kWh", without decimals; the next tick writes it with
    // two.
    EXPECT_EQ(form().Label16.caption(), QStringLiteral("0 kWh"));
    EXPECT_EQ(form().Label2.caption(), QStringLiteral("CO2: 0.0 kg/day"));
    EXPECT_EQ(state().EnergyKWh, 0.000001L);
    EXPECT_EQ(state().RoomTemp, room);
    EXPECT_EQ(state().HeatingPower, 1800);
    EXPECT_EQ(state().ElapsedHours, elapsed);
    // RESET does not keep the mark. It goes back to START or STOP, whichever had it before the
    // click.
    EXPECT_FALSE(form().RadioButton3.hasCheckMark());
    EXPECT_EQ(form().RadioButton1.hasCheckMark(), c.running);
    EXPECT_EQ(form().RadioButton2.hasCheckMark(), !c.running);
    EXPECT_EQ(state().Stopped, !c.running);
    EXPECT_EQ(form().Timer1.enabled(), c.running);
    EXPECT_EQ(form().Timer4.enabled(), c.running);

    // One more tick shows whether the model really runs. If it does, the clock reads 0:01 and 1800
    // W for one minute adds 0.03 kWh; if it is stopped, both stay at zero and only the energy's
    // text gains its decimals.
    tick();
    EXPECT_EQ(form().Label15.caption(), QString::fromLatin1(c.clockAfterTick));
    EXPECT_EQ(form().Label16.caption(), QString::fromLatin1(c.energyAfterTick));
}

// Each entry shows the state before the named button's own handler has run. "RESET on" therefore
// still has the counters kept, and only "RESET off", when the mark moves on, has them reset. In
// the stopped cases both timers are off by the last entry and stay off.
INSTANTIATE_TEST_SUITE_P(Cases, Form1ControlsResetTest,
                         testing::Values(ResetCase{"WhileRunning",
                                                   false,
                                                   false,
                                                   {"START off | Timer1 on, Timer4 on, running, counters kept",
                                                    "RESET on | Timer1 on, Timer4 on, running, counters kept",
                                                    "RESET off | Timer1 on, Timer4 on, running, counters reset",
                                                    "START on | Timer1 on, Timer4 on, running, counters reset"},
                                                   true,
                                                   "0:01 h",
                                                   "0.03 kWh"},
                                         ResetCase{"WhileStopped",
                                                   true,
                                                   false,
                                                   {"STOP off | Timer1 off, Timer4 off, stopped, counters kept",
                                                    "RESET on | Timer1 off, Timer4 off, stopped, counters kept",
                                                    "RESET off | Timer1 off, Timer4 off, stopped, counters reset",
                                                    "STOP on | Timer1 off, Timer4 off, stopped, counters reset"},
                                                   false,
                                                   "0:00 h",
                                                   "0.00 kWh"},
                                         // The repaint enabled Timer1 again, but STOP's handler runs as STOP loses its
                                         // mark to RESET and disables it before RESET reads it.
                                         ResetCase{"AfterStopAndRepaint",
                                                   true,
                                                   true,
                                                   {"STOP off | Timer1 on, Timer4 off, stopped, counters kept",
                                                    "RESET on | Timer1 off, Timer4 off, stopped, counters kept",
                                                    "RESET off | Timer1 off, Timer4 off, stopped, counters reset",
                                                    "STOP on | Timer1 off, Timer4 off, stopped, counters reset"},
                                                   false,
                                                   "0:00 h",
                                                   "0.00 kWh"}),
                         caseName::FromParam());

} // namespace
