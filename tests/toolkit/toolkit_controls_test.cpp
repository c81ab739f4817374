// SPDX-License-Identifier: GPL-3.0-or-later
// The classic event semantics the toolkit adds to Qt's controls: timers that ignore a
// second enabling, a radio group whose loser speaks first, a check box that reports every
// change once, and a 16-bit spinner that moves before its handler runs.
#include "tests/support/toolkit/test_form.h"

#include "toolkit/check_box.h"
#include "toolkit/memo.h"
#include "toolkit/push_button.h"
#include "toolkit/radio_button.h"
#include "toolkit/timer.h"
#include "toolkit/up_down.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Log = std::vector<std::string>;

class ToolkitTimerTest : public ShownFormTest {};

struct EnableCase {
    const char* name;
    bool disableFirst;
    std::string firstToFire;
};

// Timer2 has a 100 ms interval. It is enabled, the thread blocks for a while (so it cannot
// fire) and it is enabled again; a reference timer then falls due halfway between the end
// of the running interval and the end of a restarted one. Which of the two fires first
// tells whether the interval restarted, however long the thread was blocked.
TEST_F(ToolkitTimerTest, EnablingAnEnabledTimerKeepsItsRunningInterval)
{
    const std::vector<EnableCase> cases = {
        {"enabled twice: the first interval runs on", false, "Timer2"},
        {"disabled, then enabled: a full interval from then", true, "reference"},
    };
    auto& timer = control<tk::Timer>("Timer2");
    for (const EnableCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_log.clear();
        QElapsedTimer sinceEnabled;
        sinceEnabled.start();
        timer.setEnabled(true);
        // Real time has to pass for a timer; no event loop runs meanwhile, so none fires.
        std::this_thread::sleep_for(60ms);
        if (c.disableFirst)
            timer.setEnabled(false);
        timer.setEnabled(true);
        const qint64 blocked = sinceEnabled.elapsed();
        QTimer reference;
        reference.setSingleShot(true);
        reference.setTimerType(Qt::PreciseTimer);
        QObject::connect(&reference, &QTimer::timeout, [this] { m_log.push_back("reference"); });
        reference.start(static_cast<int>(std::max<qint64>(0, timer.interval() - blocked / 2)));
        EXPECT_TRUE(QTest::qWaitFor([this] { return std::ranges::count(m_log, "reference") == 1; }, 5000));
        timer.setEnabled(false);
        ASSERT_FALSE(m_log.empty());
        EXPECT_EQ(m_log.front(), c.firstToFire);
    }
}

TEST_F(ToolkitTimerTest, EnabledFlagIsReadable)
{
    auto& running = control<tk::Timer>("Timer1");
    auto& stopped = control<tk::Timer>("Timer2");
    EXPECT_TRUE(running.enabled()) << "enabled by its layout";
    EXPECT_FALSE(stopped.enabled()) << "disabled by its layout";
    running.setEnabled(false);
    stopped.setEnabled(true);
    EXPECT_FALSE(running.enabled());
    EXPECT_TRUE(stopped.enabled());
    stopped.setEnabled(false);
}

TEST_F(ToolkitTimerTest, DisablingStopsATimerThatIsDue)
{
    auto& timer = control<tk::Timer>("Timer2");
    timer.setEnabled(true);
    std::this_thread::sleep_for(150ms); // past its interval, with no event loop to fire it
    timer.setEnabled(false);
    settle();
    EXPECT_EQ(m_log, Log{});
}

TEST_F(ToolkitTimerTest, FireRunsTheTickHandler)
{
    control<tk::Timer>("Timer1").fire();
    EXPECT_EQ(m_log, Log{"Timer1"});
}

class ToolkitRadioButtonTest : public ShownFormTest {
protected:
    std::array<bool, 3> marks()
    {
        return {control<tk::RadioButton>("RadioButton1").hasCheckMark(),
                control<tk::RadioButton>("RadioButton2").hasCheckMark(),
                control<tk::RadioButton>("RadioButton3").hasCheckMark()};
    }
};

// A click on the indicator, where every style takes it.
void clickRadio(tk::Form& form, const char* name)
{
    auto& button = form.control<tk::RadioButton>(name);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(6, button.height() / 2));
}

struct RadioCase {
    const char* name;
    std::function<void(tk::Form&)> act; // RadioButton1 holds the mark before
    Log log;
    std::array<bool, 3> marks;
};

TEST_F(ToolkitRadioButtonTest, MarkChangesRunTheLoserFirstThenTheWinner)
{
    const auto radio
        = [](tk::Form& form, const char* name) -> tk::RadioButton& { return form.control<tk::RadioButton>(name); };
    const std::vector<RadioCase> cases = {
        {"a click",
         [](tk::Form& f) { clickRadio(f, "RadioButton2"); },
         {"RadioButton1 0", "RadioButton2 1"},
         {false, true, false}},
        {"checked by code",
         [&](tk::Form& f) { radio(f, "RadioButton2").setCheckMark(true); },
         {"RadioButton1 0", "RadioButton2 1"},
         {false, true, false}},
        {"a click on the checked button", [](tk::Form& f) { clickRadio(f, "RadioButton1"); }, {}, {true, false, false}},
        {"checked by code when checked",
         [&](tk::Form& f) { radio(f, "RadioButton1").setCheckMark(true); },
         {},
         {true, false, false}},
        {"unchecked by code when unchecked",
         [&](tk::Form& f) { radio(f, "RadioButton2").setCheckMark(false); },
         {},
         {true, false, false}},
        {"unchecked by code",
         [&](tk::Form& f) { radio(f, "RadioButton1").setCheckMark(false); },
         {"RadioButton1 0"},
         {false, false, false}},
        // RadioButton3's handler clears its own mark, which runs it again nested, and
        // hands the mark back to RadioButton1.
        {"a click on a button that passes its mark on",
         [](tk::Form& f) { clickRadio(f, "RadioButton3"); },
         {"RadioButton1 0", "RadioButton3 1", "RadioButton3 0", "RadioButton1 1", "RadioButton3 done",
          "RadioButton3 done"},
         {true, false, false}},
    };
    for (const RadioCase& c : cases) {
        SCOPED_TRACE(c.name);
        radio(*m_form, "RadioButton1").setCheckMark(true);
        m_log.clear();
        c.act(*m_form);
        EXPECT_EQ(m_log, c.log);
        EXPECT_EQ(marks(), c.marks);
    }
}

struct FocusCase {
    const char* name;
    const char* checked; // before
    const char* focused; // before
    Qt::Key key;
    const char* focusedAfter;
    Log log;
    const char* checkedAfter;
};

// The group is one tab stop, its checked button: Tab and Shift+Tab pass the group without
// touching a mark, while the arrow keys move within it and check the button they reach.
TEST_F(ToolkitRadioButtonTest, TheGroupIsOneTabStopAndTheArrowsMoveTheMark)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    const std::vector<FocusCase> cases = {
        {"Tab leaves the group", "RadioButton1", "RadioButton1", Qt::Key_Tab, "CheckBox1", {}, "RadioButton1"},
        {"Backtab leaves the group", "RadioButton2", "RadioButton2", Qt::Key_Backtab, "UpDown1", {}, "RadioButton2"},
        {"Tab onto the checked button", "RadioButton2", "UpDown1", Qt::Key_Tab, "RadioButton2", {}, "RadioButton2"},
        {"Backtab onto the checked button",
         "RadioButton2",
         "CheckBox1",
         Qt::Key_Backtab,
         "RadioButton2",
         {},
         "RadioButton2"},
        {"Down checks the next button",
         "RadioButton1",
         "RadioButton1",
         Qt::Key_Down,
         "RadioButton2",
         {"RadioButton1 0", "RadioButton2 1"},
         "RadioButton2"},
        {"Up checks the previous button",
         "RadioButton2",
         "RadioButton2",
         Qt::Key_Up,
         "RadioButton1",
         {"RadioButton2 0", "RadioButton1 1"},
         "RadioButton1"},
    };
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(c.name);
        control<tk::RadioButton>(c.checked).setCheckMark(true);
        QWidget* focused = m_form->findChild<QWidget*>(c.focused);
        focused->setFocus();
        settle();
        m_log.clear();
        QTest::keyClick(focused, c.key);
        EXPECT_TRUE(m_form->findChild<QWidget*>(c.focusedAfter)->hasFocus());
        EXPECT_EQ(m_log, c.log);
        EXPECT_TRUE(control<tk::RadioButton>(c.checkedAfter).hasCheckMark());
    }
}

class ToolkitCheckBoxTest : public ShownFormTest {};

struct CheckCase {
    const char* name;
    std::function<void(tk::CheckBox&)> act; // unchecked before
    Log log;
    bool checked;
};

TEST_F(ToolkitCheckBoxTest, EveryChangeRunsTheHandlerOnceAfterTheChange)
{
    const auto click
        = [](tk::CheckBox& box) { QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2)); };
    const std::vector<CheckCase> cases = {
        {"a click", click, {"CheckBox1 1"}, true},
        {"two clicks",
         [&](tk::CheckBox& box) {
             click(box);
             click(box);
         },
         {"CheckBox1 1", "CheckBox1 0"},
         false},
        {"checked by code", [](tk::CheckBox& box) { box.setCheckMark(true); }, {"CheckBox1 1"}, true},
        {"checked, then unchecked by code",
         [](tk::CheckBox& box) {
             box.setCheckMark(true);
             box.setCheckMark(false);
         },
         {"CheckBox1 1", "CheckBox1 0"},
         false},
        {"unchecked by code when unchecked", [](tk::CheckBox& box) { box.setCheckMark(false); }, {}, false},
        {"checked by code twice",
         [](tk::CheckBox& box) {
             box.setCheckMark(true);
             box.setCheckMark(true);
         },
         {"CheckBox1 1"},
         true},
    };
    auto& box = control<tk::CheckBox>("CheckBox1");
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        box.setCheckMark(false);
        m_log.clear();
        c.act(box);
        EXPECT_EQ(m_log, c.log);
        EXPECT_EQ(box.hasCheckMark(), c.checked);
    }
}

class ToolkitUpDownTest : public ShownFormTest {};

TEST_F(ToolkitUpDownTest, StartsAtZeroInZeroToHundred)
{
    const auto& upDown = control<tk::UpDown>("UpDown1");
    EXPECT_EQ(upDown.minimum(), 0);
    EXPECT_EQ(upDown.maximum(), 100);
    EXPECT_EQ(upDown.position(), 0);
}

constexpr std::int16_t lowest = std::numeric_limits<std::int16_t>::min();
constexpr std::int16_t highest = std::numeric_limits<std::int16_t>::max();

struct ClickCase {
    const char* name;
    std::int16_t minimum;
    std::int16_t maximum;
    std::int16_t position;
    tk::UpDownButton half;
    std::int16_t moved;
};

TEST_F(ToolkitUpDownTest, APressOnAHalfMovesClampedThenRunsTheHandler)
{
    using enum tk::UpDownButton;
    const std::vector<ClickCase> cases = {
        {"up", 0, 100, 0, Up, 1},
        {"down", 0, 100, 50, Down, 49},
        {"up at the maximum", 0, 100, 100, Up, 100},
        {"down at the minimum: no wrap", 0, 100, 0, Down, 0},
        {"up at the 16-bit top", lowest, highest, highest, Up, highest},
        {"down at the 16-bit bottom", lowest, highest, lowest, Down, lowest},
        {"up from above the range: to the maximum", 0, 100, 150, Up, 100},
        {"down from above the range: one step", 0, 100, 150, Down, 149},
        {"down from below the range: to the minimum", 0, 100, -5, Down, 0},
    };
    auto& upDown = control<tk::UpDown>("UpDown1");
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        upDown.setMinimum(c.minimum);
        upDown.setMaximum(c.maximum);
        upDown.setPosition(c.position);
        m_log.clear();
        const int y = c.half == Up ? upDown.height() / 4 : upDown.height() * 3 / 4;
        QTest::mouseClick(&upDown, Qt::LeftButton, {}, QPoint(upDown.width() / 2, y));
        EXPECT_EQ(upDown.position(), c.moved);
        EXPECT_EQ(m_log, Log{"UpDown1 " + std::to_string(c.moved)}) << "one run, after the move";
    }
}

// While a half is held the spinner asks where the pointer is (QCursor::pos()), which
// QTest moves only while no button is down; with one down, the test moves it itself.
TEST_F(ToolkitUpDownTest, HoldingAHalfRepeatsItsClickWhileThePointerStaysOnIt)
{
    auto& upDown = control<tk::UpDown>("UpDown1");
    const QPoint upper(upDown.width() / 2, upDown.height() / 4);
    const QPoint lower(upDown.width() / 2, upDown.height() * 3 / 4);
    QTest::mouseMove(&upDown, upper);
    QElapsedTimer held;
    held.start();
    QTest::mousePress(&upDown, Qt::LeftButton, {}, upper);
    EXPECT_EQ(upDown.position(), 1) << "the press itself";
    ASSERT_TRUE(QTest::qWaitFor([&] { return upDown.position() == 2; }, 2000));
    // 300 ms, less the 5 % a coarse Qt timer may come early and the millisecond both clocks
    // may round away.
    EXPECT_GE(held.elapsed(), 284);
    QCursor::setPos(upDown.mapToGlobal(lower));
    std::this_thread::sleep_for(300ms); // the next repeat is due, with no event loop to run it
    settle();
    EXPECT_EQ(upDown.position(), 2) << "no repeat once the pointer has left the half";
    QCursor::setPos(upDown.mapToGlobal(upper));
    QTest::mouseRelease(&upDown, Qt::LeftButton, {}, upper);
    std::this_thread::sleep_for(300ms);
    settle();
    EXPECT_EQ(upDown.position(), 2) << "no repeat after the release";
    EXPECT_EQ(m_log, (Log{"UpDown1 1", "UpDown1 2"}));
}

struct BoundCase {
    const char* name;
    std::function<void(tk::UpDown&)> act; // range 0..100, position set to 150 first
    std::int16_t position;
};

TEST_F(ToolkitUpDownTest, SettingABoundPullsThePositionInside)
{
    const std::vector<BoundCase> cases = {
        {"maximum lowered below the position", [](tk::UpDown& u) { u.setMaximum(120); }, 120},
        {"maximum set to its own value", [](tk::UpDown& u) { u.setMaximum(100); }, 150},
        {"minimum raised above the position", [](tk::UpDown& u) { u.setMinimum(200); }, 200},
        {"minimum set to its own value", [](tk::UpDown& u) { u.setMinimum(0); }, 150},
        {"minimum lowered", [](tk::UpDown& u) { u.setMinimum(-10); }, 150},
        {"position set below the range", [](tk::UpDown& u) { u.setPosition(-7); }, -7},
    };
    auto& upDown = control<tk::UpDown>("UpDown1");
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        upDown.setMinimum(0);
        upDown.setMaximum(100);
        upDown.setPosition(150);
        c.act(upDown);
        EXPECT_EQ(upDown.position(), c.position);
        EXPECT_EQ(m_log, Log{}) << "no handler";
    }
}

class ToolkitPushButtonTest : public ShownFormTest {};

// A switch's accelerator takes the focus to it, as a check box's does, so that a screen
// reader speaks the state it switches to; a plain button's leaves the focus where it was.
TEST_F(ToolkitPushButtonTest, AcceleratorFocusesASwitchOnly)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    auto& button = control<tk::PushButton>("Button1");
    auto& memo = control<tk::Memo>("Memo1");
    for (const bool isSwitch : {false, true}) {
        SCOPED_TRACE(isSwitch ? "switch" : "plain button");
        if (isSwitch)
            button.setSwitchedOn(false);
        memo.setFocus();
        settle();
        m_log.clear();
        QTest::keyClick(&memo, Qt::Key_G, Qt::AltModifier);
        // The accelerator animates a click: the handler runs a moment later.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !m_log.empty(); }, 1000));
        EXPECT_EQ(m_log, Log{"Button1"});
        EXPECT_EQ(button.hasFocus(), isSwitch);
    }
}

class ToolkitMemoTest : public ShownFormTest {};

TEST_F(ToolkitMemoTest, AClickRunsItsHandlerOnce)
{
    auto& memo = control<tk::Memo>("Memo1");
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(m_log, Log{"Memo1"});
    EXPECT_EQ(memo.lines(), (QStringList{"first line", "second line"}));
}

} // namespace
