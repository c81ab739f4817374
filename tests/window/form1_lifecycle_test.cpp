// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/window/form1_fixture.h"

#include "tests/support/gui/modal_answerer.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <string>
#include <vector>

namespace {

// Owns its window, so a test can look at it before the first show and destroy it. Nothing
// here writes "tl.txt".
class Form1LifecycleTest : public ::testing::Test {
protected:
    TForm1& form() { return *m_form; }
    // Raises the activation run, as the event loop does when it first shows the window.
    void show() { m_form->show(); }
    // Leaves m_form null, so form() must not be called again until rebuild() has made a new
    // window. The marks stay readable because they live in the fixture.
    void destroy() { m_form.reset(); }
    void sendWindowEvent(QEvent::Type type)
    {
        // sendEvent delivers at once, so the handlers have finished when this returns and the
        // event can live on the stack.
        QEvent event(type);
        QApplication::sendEvent(m_form.get(), &event);
    }
    // A run of FormCreate puts these back; nothing else touches them.
    void markBeforeActivation()
    {
        // All four values differ from what FormCreate sets (0, 0, 10 and 10), so a run shows up in
        // each of them.
        m_form->animation().LossAnimStep = 5;
        m_form->animation().ChimneyAnimStep = 7;
        m_form->UpDown2.setPosition(3);
        m_form->UpDown3.setPosition(4);
    }
    bool formCreateRanSinceMark()
    {
        // All four have to be back: a run that restored the animation steps but left a spinner at
        // 3 counts as no run.
        return m_form->animation().LossAnimStep == 0 && m_form->animation().ChimneyAnimStep == 0
            && m_form->UpDown2.position() == 10 && m_form->UpDown3.position() == 10;
    }
    // Logs each change of a run-mode mark, in order, e.g. "RadioButton2 off".
    void watchRunModeMarks()
    {
        for (tk::RadioButton* button : {&form().RadioButton1, &form().RadioButton2, &form().RadioButton3}) {
            const std::string name = button->objectName().toStdString();
            // The name is captured by value because the connection outlives the loop. Qt emits
            // toggled only when the mark really changes, so setting a mark that is already on logs
            // nothing.
            QObject::connect(button, &QAbstractButton::toggled,
                             [this, name](bool on) { m_marks.push_back(name + (on ? " on" : " off")); });
        }
    }
    const std::vector<std::string>& marks() const { return m_marks; }
    void rebuild()
    {
        // The old window goes first: marks logged while it is being destroyed are then cleared,
        // and two windows never exist at once.
        m_form.reset();
        m_marks.clear();
        m_form = tk::createForm<TForm1>('.');
    }

private:
    // Declared before m_form and so destroyed after it: a button toggled while the window is being
    // destroyed still finds a live vector to log into.
    std::vector<std::string> m_marks;
    tk::FormPtr<TForm1> m_form = tk::createForm<TForm1>('.');
};

struct ActivationCase {
    const char* name;
    // Sent in this order to a window that is already active and freshly marked.
    std::vector<QEvent::Type> events;
    bool formCreateRuns;
};

struct DestructionCase {
    const char* name;
    bool stopChosen;
    // What the log must hold after the window is gone, in the order the marks changed.
    std::vector<std::string> marks;
};

} // namespace

TEST_F(Form1LifecycleTest, CreationSetsAnimationsAndSpinnersWithoutARunModeHandler)
{
    const SceneAnimation& animation = form().animation();
    EXPECT_EQ(animation.LossAnimX, 255);
    EXPECT_EQ(animation.LossAnimY, 240);
    EXPECT_EQ(animation.ChimneyAnimX, 220);
    EXPECT_EQ(animation.ChimneyAnimY, 160);
    EXPECT_EQ(animation.AnimBlockW, 6);
    EXPECT_EQ(animation.AnimBlockH, 6);
    EXPECT_EQ(animation.LossAnimStep, 0);
    EXPECT_EQ(animation.ChimneyAnimStep, 0);
    EXPECT_EQ(form().UpDown2.position(), 10);
    EXPECT_EQ(form().UpDown3.position(), 10);
    // The mark is on while Timer1 is still off, which tells a mark that was merely set from one
    // whose handler ran.
    EXPECT_TRUE(form().RadioButton1.hasCheckMark());
    // START's handler would have enabled it.
    EXPECT_FALSE(form().Timer1.enabled());
    EXPECT_FALSE(form().state().Stopped);
}

TEST_F(Form1LifecycleTest, FirstShowRunsFormCreateAgainWithoutARunModeHandler)
{
    // Creation already left the values at 0 and 10, so without other values a second run could not
    // be seen.
    markBeforeActivation();
    watchRunModeMarks();
    show();
    EXPECT_TRUE(form().isActiveForm());
    EXPECT_TRUE(formCreateRanSinceMark());
    EXPECT_TRUE(marks().empty());
    EXPECT_TRUE(form().RadioButton1.hasCheckMark());
    // The first paint is still pending, and START's handler did not run.
    EXPECT_FALSE(form().Timer1.enabled());
}

TEST_F(Form1LifecycleTest, OnlyBecomingActiveRunsFormCreate)
{
    const std::vector<ActivationCase> cases{
        {"ActivateWhileActive", {QEvent::WindowActivate}, false},
        {"Deactivate", {QEvent::WindowDeactivate}, false},
        {"DeactivateThenActivate", {QEvent::WindowDeactivate, QEvent::WindowActivate}, true},
    };
    show();
    for (const ActivationCase& activation : cases) {
        SCOPED_TRACE(activation.name);
        // Brings the window back to active, since the "Deactivate" case leaves it inactive. That
        // may itself run FormCreate, so the mark has to come afterwards.
        sendWindowEvent(QEvent::WindowActivate);
        markBeforeActivation();
        for (QEvent::Type type : activation.events)
            sendWindowEvent(type);
        EXPECT_EQ(formCreateRanSinceMark(), activation.formCreateRuns);
    }
}

TEST_F(Form1LifecycleTest, ActivationReseedsTheRandomGenerator)
{
    show();
    RandomSource reference;
    reference.seed(1);
    // Both generators now hold the same seed and would draw the same eight numbers. They differ
    // only if the activation seeds the window's generator anew.
    form().random().seed(1);
    sendWindowEvent(QEvent::WindowDeactivate);
    sendWindowEvent(QEvent::WindowActivate);
    std::vector<int> expected;
    std::vector<int> drawn;
    for (int i = 0; i < 8; ++i) {
        expected.push_back(reference.next(1000));
        drawn.push_back(form().random().next(1000));
    }
    EXPECT_NE(drawn, expected);
}

TEST_F(Form1LifecycleTest, ActivationAfterStopRunsStopThenStartAndResumes)
{
    show();
    form().RadioButton2.setCheckMark(true);
    ASSERT_TRUE(form().state().Stopped);
    // Left running on purpose: STOP's handler has to run again to stop it.
    form().Timer4.setEnabled(true);
    bool timer4OffWhenStartChecked = false;
    // Sampled at the moment START gets its mark. Timer4 is running again by the end, so a later
    // check could not show that STOP's handler had switched it off in between.
    QObject::connect(&form().RadioButton1, &QAbstractButton::toggled,
                     [&](bool on) { timer4OffWhenStartChecked = on && !form().Timer4.enabled(); });
    watchRunModeMarks();
    sendWindowEvent(QEvent::WindowDeactivate);
    sendWindowEvent(QEvent::WindowActivate);
    EXPECT_EQ(marks(), (std::vector<std::string>{"RadioButton2 off", "RadioButton1 on"}));
    EXPECT_TRUE(timer4OffWhenStartChecked);
    EXPECT_TRUE(form().RadioButton1.hasCheckMark());
    EXPECT_FALSE(form().state().Stopped);
    EXPECT_TRUE(form().Timer1.enabled());
    EXPECT_TRUE(form().Timer4.enabled());
}

TEST_F(Form1LifecycleTest, StoppedSimulationResumesAtItsMinuteAfterQuitIsCancelled)
{
    show();
    // Calling the handler directly steps the clock without waiting. This call brings it to minute
    // 1, the one after STOP leaves it there, and the one after the cancelled box brings it to 2.
    form().Timer2Timer();
    form().RadioButton2.setCheckMark(true);
    form().Timer2Timer();
    ASSERT_EQ(form().state().SimMinute, 1);
    // Has to exist before the click, because Button3Click does not return until the modal box is
    // answered.
    const ModalAnswerer answerer(ModalAnswerer::clicking(QMessageBox::Cancel));
    form().Button3Click();
    EXPECT_TRUE(form().RadioButton1.hasCheckMark());
    EXPECT_FALSE(form().state().Stopped);
    EXPECT_TRUE(form().Timer1.enabled());
    EXPECT_TRUE(form().Timer4.enabled());
    form().Timer2Timer();
    EXPECT_EQ(form().state().SimMinute, 2);
}

TEST_F(Form1LifecycleTest, ModalBoxClosingRaisesExactlyOneActivation)
{
    show();
    markBeforeActivation();
    // Both flags start at the failing value, so the test also fails if the callback never runs.
    bool activeWhileOpen = true;
    bool ranWhileOpen = true;
    // Nothing here runs the event loop before Button3Click, so the callback fires inside the box's
    // own loop, while the box is open.
    QTimer::singleShot(0, [&] {
        activeWhileOpen = form().isActiveForm();
        ranWhileOpen = form().UpDown2.position() == 10;
    });
    const ModalAnswerer answerer(ModalAnswerer::clicking(QMessageBox::Cancel));
    form().Button3Click();
    EXPECT_FALSE(activeWhileOpen);
    EXPECT_FALSE(ranWhileOpen);
    EXPECT_TRUE(formCreateRanSinceMark());
    // Whatever the window system reports late about the box closing is no new activation.
    form().UpDown2.setPosition(3);
    QApplication::processEvents();
    // A second run of FormCreate would have put the 3 back to 10.
    EXPECT_EQ(form().UpDown2.position(), 3);
}

TEST_F(Form1LifecycleTest, SpinnerStartsFromTenAfterAnActivation)
{
    show();
    // Fifteen clicks up from 10 give 25.
    for (int click = 0; click < 15; ++click)
        form().UpDown2.click(tk::UpDownButton::Up);
    ASSERT_EQ(form().state().OutsideTemp, 25);
    sendWindowEvent(QEvent::WindowDeactivate);
    sendWindowEvent(QEvent::WindowActivate);
    EXPECT_EQ(form().UpDown2.position(), 10);
    // The activation moves the spinner without its click handler, so temperature and label keep
    // 25. The next click counts from the spinner's 10 and gives 11, not 26.
    EXPECT_EQ(form().state().OutsideTemp, 25);
    EXPECT_EQ(form().Label6.caption(), QStringLiteral("25"));
    form().UpDown2.click(tk::UpDownButton::Up);
    EXPECT_EQ(form().state().OutsideTemp, 11);
    EXPECT_EQ(form().Label6.caption(), QStringLiteral("11"));
}

// The destruction run selects START like any other run, so with STOP chosen it passes
// through both handlers; the controls must all still be there.
TEST_F(Form1LifecycleTest, DestructionRunsFormCreateWhileTheControlsStillExist)
{
    const std::vector<DestructionCase> cases{
        {"StartChosen", false, {}},
        {"StopChosen", true, {"RadioButton2 off", "RadioButton1 on"}},
    };
    for (const DestructionCase& destruction : cases) {
        SCOPED_TRACE(destruction.name);
        rebuild();
        show();
        // Carries out the paint that show() leaves pending, so the window destroyed here has
        // already been painted once.
        form().repaintNow();
        if (destruction.stopChosen)
            form().RadioButton2.setCheckMark(true);
        // Connected after STOP is chosen, so the log holds nothing but the marks changed by the
        // destruction.
        watchRunModeMarks();
        destroy();
        EXPECT_EQ(marks(), destruction.marks);
    }
}
