// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/balance_bars.h"
#include "lab/lab_window.h"
#include "lab/run_panel.h"
#include "tests/support/case_name.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using caseName::PrintTo;

// A lab whose clock the test moves.
struct Lab {
    Lab()
    {
        window.show();
        window.activateWindow();
        // Key presses and focus depend on the window being active, so the constructor waits for
        // that before a test sends input. It uses EXPECT because gtest's fatal assertions return
        // from the function and cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Milliseconds. Declared before window, so it is initialised before the window's clock can
    // read it and outlives the window on destruction.
    qint64 now = 0;
    // The clock holds this and reads now through it, so a Lab has to stay at the address where it
    // was built.
    LabWindow window{'.', [this] { return now; }};

    RunEngine& engine() { return window.engine(); }
    RunPanel& panel() { return window.panel(); }
    // One real second passes and the timer's handler runs.
    void secondPasses()
    {
        // The clock moves before catchUp, which reads it to find how much time has passed; in the
        // other order the second would be counted one call late.
        now += 1000;
        engine().catchUp();
    }
};

// Both events go straight to the window, so losing and regaining activation is played through
// without a window manager. sendEvent delivers at once and takes no ownership, which lets the
// events live on the stack.
void activateAgain(Lab& lab)
{
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&lab.window, &deactivate);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&lab.window, &activate);
    lab.window.activateWindow();
}

void modalDialog(Lab& lab)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quit?"), QStringLiteral("Quit the lab?"),
                    QMessageBox::Ok | QMessageBox::Cancel, &lab.window);
    // Armed before exec, which blocks here in its own event loop until the box closes; the timer
    // fires inside that loop and clicks Cancel. The box is the timer's context, so the call is
    // dropped if the box is gone first.
    QTimer::singleShot(50, &box, [&box] { box.button(QMessageBox::Cancel)->click(); });
    box.exec();
}

// One row of the table: the state to start from, what is done to the lab, and the state expected
// afterwards. A std::function takes the named helpers above and the lambdas alike.
struct RunStateCase {
    const char* name;
    bool runningBefore;
    std::function<void(Lab&)> action;
    bool runningAfter;
};

class RunState : public testing::TestWithParam<RunStateCase> {};

// Starts the run through the panel's button and then checks the engine and the button, because the
// button's checked state has to follow the engine's running state.
TEST_P(RunState, OnlyTheUsersRunAndPauseChangeIt)
{
    const RunStateCase& c = GetParam();
    Lab lab;
    lab.window.show();
    // Fatal, because the next click toggles: from a lab that opened running it would pause the
    // run, and the case would test the opposite of its name.
    ASSERT_FALSE(lab.engine().running()) << "the lab opens paused";
    if (c.runningBefore)
        lab.panel().runButton()->click();
    c.action(lab);
    EXPECT_EQ(lab.engine().running(), c.runningAfter);
    EXPECT_EQ(lab.panel().runButton()->isChecked(), c.runningAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Lab, RunState,
    testing::Values(
        RunStateCase{"PausedThroughActivation", false, activateAgain, false},
        RunStateCase{"PausedThroughAModalDialog", false, modalDialog, false},
        RunStateCase{"PausedThroughResetCounters", false, [](Lab& lab) { lab.panel().resetCountersButton()->click(); },
                     false},
        RunStateCase{"PausedThroughResetAll", false, [](Lab& lab) { lab.panel().resetAllButton()->click(); }, false},
        RunStateCase{"PausedThroughAStep", false, [](Lab& lab) { lab.panel().stepButton()->click(); }, false},
        RunStateCase{"RunningThroughActivation", true, activateAgain, true},
        RunStateCase{"RunningThroughAModalDialog", true, modalDialog, true},
        RunStateCase{"RunningThroughResetCounters", true, [](Lab& lab) { lab.panel().resetCountersButton()->click(); },
                     true},
        RunStateCase{"RunButtonPauses", true, [](Lab& lab) { lab.panel().runButton()->click(); }, false},
        RunStateCase{"SpaceRuns", false, [](Lab& lab) { QTest::keyClick(&lab.window, Qt::Key_Space); }, true},
        RunStateCase{"SpacePauses", true, [](Lab& lab) { QTest::keyClick(&lab.window, Qt::Key_Space); }, false},
        // What a screen reader's, switch access's or voice control's Toggle action does.
        RunStateCase{"ToggleActionRuns", false, [](Lab& lab) { lab.panel().runButton()->toggle(); }, true},
        RunStateCase{"ToggleActionPauses", true, [](Lab& lab) { lab.panel().runButton()->toggle(); }, false},
        RunStateCase{"SpaceOnASpinnerRuns", false,
                     [](Lab& lab) {
                         // The key goes to the spinner while it has the focus. The run must start
                         // and the text must stay as it was, so the space may not be typed into
                         // the field.
                         QDoubleSpinBox* outside = lab.panel().spinner(Input::Outside);
                         outside->setFocus();
                         QTest::keyClick(outside, Qt::Key_Space);
                         EXPECT_EQ(outside->text(), QStringLiteral("10 °C"));
                     },
                     true}),
    caseName::FromParam{});

// Space on a focused switch is the switch's, not the run's.
TEST(LabRun, SpaceOnAFocusedSwitchTogglesTheSwitch)
{
    Lab lab;
    QCheckBox* sun = lab.panel().switchOf(Input::Sun);
    // With the focus on the switch, the key must reach the checkbox and, through it, the engine's
    // state, while the run stays paused.
    sun->setFocus();
    QTest::keyClick(sun, Qt::Key_Space);
    EXPECT_TRUE(sun->isChecked());
    EXPECT_TRUE(lab.engine().state().SunOn);
    EXPECT_FALSE(lab.engine().running());
}

// The speeds are radio buttons: arrows choose, and Space there is the run's.
TEST(LabRun, ArrowsChooseTheSpeedAndSpaceThenRuns)
{
    Lab lab;
    lab.window.show();
    // QApplication::focusWidget is null while no window of the application is active, and the keys
    // below are sent to that widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lab.window));
    QAbstractButton* times1 = lab.panel().speedButton(Speed::Times1);
    times1->setFocus();
    // An arrow key moves the focus along with the choice, so the next key goes to whichever button
    // has the focus now and not to times1 again. Three moves lead from ×1 over ×10 and ×60 to
    // ×600.
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(lab.engine().speed(), Speed::Times600);
    EXPECT_TRUE(lab.panel().speedButton(Speed::Times600)->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(lab.engine().running());
}

// Button and key must have the same effect: one minute more on the engine, the readout following
// at once, and the run still paused.
TEST(LabRun, AStepIsOneMinuteByButtonAndByThePeriodKey)
{
    Lab lab;
    lab.window.show();
    lab.panel().stepButton()->click();
    EXPECT_EQ(lab.engine().minute(), 1);
    EXPECT_EQ(lab.panel().readout(RunPanel::Time)->text(), QStringLiteral("0:01 h"));
    QTest::keyClick(&lab.window, Qt::Key_Period);
    EXPECT_EQ(lab.engine().minute(), 2);
    EXPECT_EQ(lab.panel().readout(RunPanel::Time)->text(), QStringLiteral("0:02 h"));
    EXPECT_FALSE(lab.engine().running());
}

// A speed and the simulated minutes it must step in one real second.
struct SpeedCase {
    const char* name;
    Speed speed;
    long minutesPerSecond;
};

class Speeds : public testing::TestWithParam<SpeedCase> {};

// Compares the total after each of three seconds, so a speed that loses or gains minutes between
// ticks shows up: ×60 must stand at 60, 120 and 180.
TEST_P(Speeds, StepTheirMinutesInEachSecond)
{
    const SpeedCase& c = GetParam();
    Lab lab;
    lab.panel().speedButton(c.speed)->click();
    lab.panel().runButton()->click();
    for (long second = 1; second <= 3; ++second) {
        lab.secondPasses();
        EXPECT_EQ(lab.engine().minute(), second * c.minutesPerSecond) << "after " << second << " s";
    }
}

// The timer may fire a little early; the minute it is there for is still stepped, once.
TEST(LabRun, AnEarlyTickAtTimesOneStillStepsItsMinute)
{
    Lab lab;
    lab.panel().runButton()->click();
    // The ticks come 10, 10 and 5 ms before their full seconds. Counting whole elapsed seconds
    // alone would give 0, 1 and 2 minutes here, one short at the end.
    for (const qint64 tick : {990, 1990, 2995}) {
        lab.now = tick;
        lab.engine().catchUp();
    }
    EXPECT_EQ(lab.engine().minute(), 3);
}

// Speed::Fastest has no fixed number of minutes per second and so no row here; its own test counts
// turns instead.
INSTANTIATE_TEST_SUITE_P(Lab, Speeds,
                         testing::Values(SpeedCase{"Times1", Speed::Times1, 1},
                                         SpeedCase{"Times10", Speed::Times10, 10},
                                         SpeedCase{"Times60", Speed::Times60, 60},
                                         SpeedCase{"Times600", Speed::Times600, 600}),
                         caseName::FromParam{});

TEST(LabRun, AChangeOfSpeedCountsFromThen)
{
    Lab lab;
    lab.panel().runButton()->click();
    lab.now += 3000; // three seconds at ×1, not yet stepped
    lab.engine().catchUp();
    // The three seconds already stepped at ×1 keep their 3 minutes, and the next second adds 600,
    // which makes 603. Counting all four seconds at the new speed would give 2400.
    lab.engine().setSpeed(Speed::Times600);
    lab.secondPasses();
    EXPECT_EQ(lab.engine().minute(), 3 + 600);
}

TEST(LabRun, AsFastAsPossibleStepsADayPerTurnWhateverTheClock)
{
    Lab lab;
    lab.engine().setSpeed(Speed::Fastest);
    lab.panel().runButton()->click();
    // The clock stays at 0 through both calls, so the two days come from the number of turns and
    // not from elapsed time.
    lab.engine().catchUp();
    lab.engine().catchUp();
    EXPECT_EQ(lab.engine().minute(), 2 * MinutesPerDay);
}

// The real timer: it runs only while the run does.
TEST(LabRun, PausedNoTimerRunsAndNothingMoves)
{
    // Built without a test clock, so the window's default clock and its timer do the work and the
    // test has to wait in real time.
    LabWindow window('.');
    RunEngine& engine = window.engine();
    engine.setSpeed(Speed::Times600);
    window.panel().runButton()->click();
    // Returns as soon as a first minute is stepped; the 2000 ms are just the limit for a slow
    // machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return engine.minute() > 0; }, 2000));
    window.panel().runButton()->click();
    // Read after the pause, so minutes stepped up to the click are included. If the run went on at
    // ×600, the 300 ms of waiting would add about 180 minutes.
    const long paused = engine.minute();
    QTest::qWait(300);
    EXPECT_EQ(engine.minute(), paused);
    EXPECT_FALSE(engine.running());
}

TEST(LabRun, ResetCountersKeepsTheRoomAndResetAllStartsAfresh)
{
    Lab lab;
    lab.panel().spinner(Input::Outside)->setValue(-10);
    lab.panel().switchOf(Input::Heating)->setChecked(false);
    for (int minute = 0; minute < 90; ++minute)
        lab.engine().stepOnce();
    // Kept as a value before the reset, to compare the room exactly afterwards.
    const long double room = lab.engine().state().RoomTemp;
    // Makes sure the room has moved well away from the fresh 20 °C; otherwise keeping the
    // temperature and resetting it would look the same below.
    ASSERT_LT(room, 19.0L);

    lab.panel().resetCountersButton()->click();
    const RoomState& counted = lab.engine().state();
    EXPECT_EQ(counted.RoomTemp, room);
    // The energy counter goes back to CounterStart, while its readout must show 0.00 kWh.
    EXPECT_EQ(counted.EnergyKWh, RoomState::CounterStart);
    EXPECT_EQ(counted.Co2PerDay, 0.0L);
    EXPECT_EQ(counted.clockHours(), 0.0L);
    EXPECT_EQ(counted.OutsideTemp, -10.0L);
    EXPECT_EQ(lab.panel().readout(RunPanel::Time)->text(), QStringLiteral("0:00 h"));
    EXPECT_EQ(lab.panel().readout(RunPanel::Energy)->text(), QStringLiteral("0.00 kWh"));

    // From the same cold room, a full reset must also bring back the inputs, in the engine's state
    // and in the panel's spinner and switch.
    lab.panel().resetAllButton()->click();
    const RoomState& fresh = lab.engine().state();
    EXPECT_EQ(fresh.RoomTemp, 20.0L);
    EXPECT_EQ(fresh.OutsideTemp, 10.0L);
    EXPECT_TRUE(fresh.HeatingOn);
    EXPECT_EQ(lab.panel().spinner(Input::Outside)->value(), 10.0);
    EXPECT_TRUE(lab.panel().switchOf(Input::Heating)->isChecked());
    EXPECT_EQ(lab.engine().minute(), 0);
}

// A number of minutes to step from a fresh lab, then the readout to look at and its exact text in
// UTF-8.
struct ReadoutCase {
    const char* name;
    int steps;
    RunPanel::Readout readout;
    const char* text;
};

class Readouts : public testing::TestWithParam<ReadoutCase> {};

// The window's formats, and the first minutes the window shows.
TEST_P(Readouts, ShowTheWindowsNumbers)
{
    const ReadoutCase& c = GetParam();
    Lab lab;
    for (int i = 0; i < c.steps; ++i)
        lab.engine().stepOnce();
    QLabel* label = lab.panel().readout(c.readout);
    // toStdString gives UTF-8, so the degree sign and the arrow compare byte for byte with the
    // table. The accessible name must end in the same text, so that a screen reader gets what the
    // eye sees.
    EXPECT_EQ(label->text().toStdString(), c.text);
    EXPECT_TRUE(label->accessibleName().endsWith(QString::fromUtf8(c.text))) << label->accessibleName().toStdString();
}

// The first room reading has no arrow because no earlier minute exists to compare with. The hours
// do not wrap at a day: 24 * 60 + 1 steps read 24:01 h.
INSTANTIATE_TEST_SUITE_P(Lab, Readouts,
                         testing::Values(ReadoutCase{"RoomBeforeTheFirstMinute", 0, RunPanel::Room, "20.0 °C"},
                                         ReadoutCase{"RoomAfterTheFirstMinute", 1, RunPanel::Room, "20.0 °C ↓ falling"},
                                         ReadoutCase{"Co2AfterTheFirstMinute", 1, RunPanel::Co2, "9.7 kg/day"},
                                         ReadoutCase{"Co2AfterTheSecondMinute", 2, RunPanel::Co2, "0.0 kg/day"},
                                         ReadoutCase{"ClockPastTheHour", 61, RunPanel::Time, "1:01 h"},
                                         ReadoutCase{"ClockPastADay", 24 * 60 + 1, RunPanel::Time, "24:01 h"},
                                         ReadoutCase{"SunOff", 5, RunPanel::Sun, "0.0 kW"},
                                         ReadoutCase{"HeatLossAtTheStart", 1, RunPanel::Loss, "1.0 kW"}),
                         caseName::FromParam{});

// The sun's gain counts only while it shines: switched off between two minutes, the
// readout says so at once.
TEST(LabPanel, TheSunReadoutFollowsItsSwitchAtOnce)
{
    Lab lab;
    QLabel* sun = lab.panel().readout(RunPanel::Sun);
    EXPECT_EQ(sun->text(), QStringLiteral("0.0 kW")) << "off at the start";
    lab.panel().switchOf(Input::Sun)->click();
    lab.engine().stepOnce();
    EXPECT_EQ(sun->text(), QStringLiteral("0.5 kW"));
    // No minute is stepped between this click and the check, so the readout must be refreshed by
    // the switch itself.
    lab.panel().switchOf(Input::Sun)->click();
    EXPECT_EQ(sun->text(), QStringLiteral("0.0 kW")) << "switched off while paused";
}

// Reset counters keeps the room and so its trend; Reset all starts a run with no minute to
// compare with.
TEST(LabPanel, TheTrendGoesWithTheRoomThroughTheResets)
{
    Lab lab;
    // With the heating off and 10 °C outside, the room can just cool, which gives a steady falling
    // trend to carry through the resets.
    lab.panel().switchOf(Input::Heating)->click();
    lab.engine().stepOnce();
    lab.engine().stepOnce();
    QLabel* room = lab.panel().readout(RunPanel::Room);
    EXPECT_TRUE(room->text().endsWith(QStringLiteral("↓ falling"))) << room->text().toStdString();
    lab.panel().resetCountersButton()->click();
    EXPECT_TRUE(room->text().endsWith(QStringLiteral("↓ falling"))) << room->text().toStdString();
    lab.panel().resetAllButton()->click();
    EXPECT_EQ(room->text(), QStringLiteral("20.0 °C"));
}

TEST(LabPanel, TheHeatBalanceBarsSayTheirValues)
{
    Lab lab;
    lab.panel().switchOf(Input::Sun)->click();
    lab.engine().stepOnce();
    const auto* bars = lab.panel().findChild<BalanceBars*>();
    // Fatal, since bars is dereferenced from here on.
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->accessibleDescription(), QStringLiteral("Heating in 0.0 kW, sun in 0.5 kW, loss out 1.0 kW"));
    // The loss follows the difference between room and outside: 20 against 10 °C gave 1.0 kW, and
    // 20 against -20 °C is four times the difference, hence 4.0 kW. The room hardly changes in one
    // minute.
    lab.panel().spinner(Input::Outside)->setValue(-20);
    lab.engine().stepOnce();
    EXPECT_TRUE(bars->accessibleDescription().endsWith(QStringLiteral("loss out 4.0 kW")))
        << bars->accessibleDescription().toStdString();
}

// The loss bar's length in pixels: its colour along the middle of the third row.
int lossBarLength(BalanceBars& bars)
{
    const QImage image = bars.grab().toImage();
    // The middle of the lowest of three equal rows: at a height of 60 the row spans 40 to 60 and y
    // is 50. Sizes come from the image and not the widget, as a grab may have more pixels than the
    // widget has units.
    const int y = image.height() * 5 / 6;
    int length = 0;
    // Counts exact matches of the bar's colour, so a blended pixel at its end is left out. A
    // change of that colour in the widget has to be made here too, or the length becomes 0.
    for (int x = 0; x < image.width(); ++x)
        length += image.pixelColor(x, y) == QColor(0x00, 0x72, 0xb2) ? 1 : 0;
    return length;
}

// One scale in every run: the same loss is as long a bar after a cloudy day as after a
// sunny one with the heater at full power, and twice the loss twice as long.
TEST(LabPanel, TheBalanceBarsKeepOneScale)
{
    // The bars stand alone here, at a fixed size, so lengths from different balances can be
    // compared pixel by pixel. The values are heating, sun and loss in kW.
    BalanceBars bars;
    bars.resize(320, 60);
    bars.setBalance(0.8, 0.0, 2.0, '.');
    const int cloudy = lossBarLength(bars);
    // If the bars were scaled to the largest value, the loss of 2.0 would fill its row in the
    // first balance and shrink to an eighth beside the 16.0 here.
    bars.setBalance(16.0, 0.5, 2.0, '.');
    EXPECT_EQ(lossBarLength(bars), cloudy);
    bars.setBalance(16.0, 0.5, 4.0, '.');
    // One pixel of tolerance, because both lengths are rounded to whole pixels.
    EXPECT_NEAR(lossBarLength(bars), 2 * cloudy, 1);
    // Without this, a loss bar that is not found would pass the checks above with lengths of 0.
    EXPECT_GT(cloudy, 0);
}

TEST(LabPanel, SpinnersHaveTheWindowsRangesAndSteps)
{
    Lab lab;
    // A rule counts in whole positions and a spinner in units, so multiplying by positionsPerUnit
    // turns the spinner's limits into the rule's, and one step into one position.
    for (const InputRule& rule : inputRules()) {
        if (rule.isSwitch)
            continue;
        const QDoubleSpinBox* spin = lab.panel().spinner(rule.input);
        EXPECT_DOUBLE_EQ(spin->minimum() * rule.positionsPerUnit, rule.lowest) << rule.name;
        EXPECT_DOUBLE_EQ(spin->maximum() * rule.positionsPerUnit, rule.highest) << rule.name;
        EXPECT_DOUBLE_EQ(spin->singleStep() * rule.positionsPerUnit, 1.0) << rule.name;
    }
    QDoubleSpinBox* uValue = lab.panel().spinner(Input::UValue);
    // 0.1 is position 2, as one step is one position: down gives position 1, up gives 2 again. The
    // engine's value must equal inputValue exactly, so no rounding remainder from the spinner's
    // decimals may get through.
    uValue->setValue(0.1);
    uValue->stepDown();
    EXPECT_EQ(lab.engine().state().UValue, inputValue(Input::UValue, 1));
    uValue->stepUp();
    EXPECT_EQ(lab.engine().state().UValue, inputValue(Input::UValue, 2));
}

} // namespace
