// SPDX-License-Identifier: GPL-3.0-or-later
// The modal message box, the form's own activation tracking, and the report of errors
// that escape a handler. Every box here is the real one, answered from inside its own
// event loop the way a user would answer it.
#include "tests/support/toolkit/test_form.h"

#include "tests/support/gui/modal_answerer.h"

#include "toolkit/message_box.h"
#include "toolkit/push_button.h"
#include "toolkit/radio_button.h"
#include "toolkit/timer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// QMessageBox::button gives null for a button the box does not have, so pass only buttons that the
// box under test shows.
void click(QMessageBox& box, QMessageBox::StandardButton which)
{
    QTest::mouseClick(box.button(which), Qt::LeftButton);
}

// Matches whole entries, so "activate" does not count a longer entry that merely contains it.
int count(const Log& log, const std::string& entry)
{
    return static_cast<int>(std::ranges::count(log, entry));
}

class ToolkitMessageBoxTest : public ShownFormTest {};

// A way to dismiss the box, run from inside its event loop, with the value messageBox must then
// return.
struct AnswerCase {
    const char* name;
    std::function<void(QMessageBox&)> answer;
    int result;
};

// The cases share one form, so each also starts from the state that the previous box left behind.
// A box that failed to give back the window or the focus would show up here.
TEST_F(ToolkitMessageBoxTest, OkGivesOneAndEveryOtherDismissalTwo)
{
    const std::vector<AnswerCase> cases = {
        {"OK", [](QMessageBox& box) { click(box, QMessageBox::Ok); }, tk::idOk},
        {"Cancel", [](QMessageBox& box) { click(box, QMessageBox::Cancel); }, tk::idCancel},
        {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, tk::idCancel},
        {"Enter takes the default", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, tk::idOk},
        {"the close box", [](QMessageBox& box) { box.close(); }, tk::idCancel},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_log.clear();
        // Must exist before messageBox is called, since that call returns only once the box is
        // closed. Returning true tells the answerer that the box has been dealt with.
        ModalAnswerer answerer([&](QMessageBox& box) {
            m_log.push_back("answered");
            c.answer(box);
            return true;
        });
        EXPECT_EQ(tk::messageBox(*m_form, "Close the program?", "", tk::mbOkCancel), c.result);
        // Lets the events that follow the closing of the box arrive before the log and the focus
        // are read.
        settle();
        // Comparing the whole log checks the order too: an activation raised before the answer, or
        // a second one after it, would fail.
        EXPECT_EQ(m_log, (Log{"answered", "activate"})) << "the form is active again, once";
        // Nothing else gives the window and the keyboard back where no window manager runs.
        EXPECT_EQ(QApplication::activeWindow(), m_form.get());
        EXPECT_EQ(QApplication::focusWidget(), &control<tk::RadioButton>("RadioButton1"));
    }
}

// The box exists only while messageBox runs, so its properties are copied out in the callback and
// compared afterwards. The icon starts as Critical and the flag as false, so the checks cannot
// pass unless the callback has run.
TEST_F(ToolkitMessageBoxTest, AsksWithOkAndCancelAndNoIcon)
{
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::Critical;
    QString text;
    bool okIsDefault = false;
    ModalAnswerer answerer([&](QMessageBox& box) {
        buttons = box.standardButtons();
        icon = box.icon();
        text = box.text();
        okIsDefault = box.defaultButton() == box.button(QMessageBox::Ok);
        click(box, QMessageBox::Cancel);
        return true;
    });
    tk::messageBox(*m_form, "Close the program?", "", tk::mbOkCancel);
    EXPECT_EQ(buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(text, "Close the program?");
    EXPECT_TRUE(okIsDefault);
}

// The answer is held back until Timer2 has logged two ticks. If the box's event loop held timers
// up, the count would stay below two and the box would not be answered here.
TEST_F(ToolkitMessageBoxTest, TimersGoOnWhileItIsOpen)
{
    auto& timer = control<tk::Timer>("Timer2");
    timer.setEnabled(true);
    ModalAnswerer answerer([this](QMessageBox& box) {
        // Returning false leaves the box open, to be offered to this callback again later.
        if (count(m_log, "Timer2") < 2)
            return false;
        click(box, QMessageBox::Cancel);
        return true;
    });
    EXPECT_EQ(tk::messageBox(*m_form, "Close the program?", "", tk::mbOkCancel), tk::idCancel);
    timer.setEnabled(false);
    EXPECT_GE(count(m_log, "Timer2"), 2);
}

// Builds its own form because the fixture's form is already shown when a test body starts. Only
// the "activate" entries are counted after showing, since the first show also logs a paint.
TEST(ToolkitFirstShowTest, RaisesActivationOnceAfterCreation)
{
    Log log;
    auto form = tk::createForm<TestForm>(log);
    EXPECT_EQ(log, Log{"create"});
    showAndSettle(*form);
    EXPECT_EQ(count(log, "activate"), 1);
}

// The events are sent in order; activations is how many "activate" entries they must add together,
// and active is the state after the last one.
struct ActivationCase {
    const char* name;
    std::vector<QEvent::Type> events;
    int activations;
    bool active;
};

// sendEvent delivers before it returns and does not take ownership, so an event on the stack is
// enough. No window system is involved: the form sees just the sequence a case lists.
void send(tk::Form& form, QEvent::Type type)
{
    QEvent event(type);
    QCoreApplication::sendEvent(&form, &event);
}

class ToolkitActivationTest : public ShownFormTest {};

// Only the step from inactive to active counts. For deactivate, activate, activate, the first
// activation finds the form inactive and logs one entry; the second finds it active and adds none.
TEST_F(ToolkitActivationTest, RaisedOnlyWhenTheFormWasInactive)
{
    using enum QEvent::Type;
    const std::vector<ActivationCase> cases = {
        {"activated while active", {WindowActivate}, 0, true},
        {"deactivated", {WindowDeactivate}, 0, false},
        {"deactivated, then activated", {WindowDeactivate, WindowActivate}, 1, true},
        {"deactivated, then activated twice", {WindowDeactivate, WindowActivate, WindowActivate}, 1, true},
        {"twice round", {WindowDeactivate, WindowActivate, WindowDeactivate, WindowActivate}, 2, true},
    };
    for (const ActivationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings the form back to active, since the "deactivated" case leaves it inactive. That
        // step may itself log an "activate", so the log is cleared after it and not before.
        send(*m_form, WindowActivate);
        m_log.clear();
        for (const QEvent::Type type : c.events)
            send(*m_form, type);
        EXPECT_EQ(count(m_log, "activate"), c.activations);
        EXPECT_EQ(m_form->isActiveForm(), c.active);
    }
}

class ToolkitErrorTest : public ShownFormTest {};

struct ErrorCase {
    const char* name;
    std::function<void(TestForm&)> act;
    QString report;
};

// Each case makes a handler throw, answers the report, and then uses the same form again to show
// that its controls still respond.
TEST_F(ToolkitErrorTest, AnEscapedErrorIsReportedAndTheFormCarriesOn)
{
    const std::vector<ErrorCase> cases = {
        {"a standard exception from a click",
         [](TestForm& f) {
             f.setButtonError("disk full");
             QTest::mouseClick(&f.control<tk::PushButton>("Button1"), Qt::LeftButton);
         },
         "disk full"},
        {"anything else thrown from a handler", [](TestForm& f) { f.dispatch([] { throw 42; }); }, "Unknown error"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_log.clear();
        QString reported;
        ModalAnswerer answerer([&](QMessageBox& box) {
            reported = box.text();
            click(box, QMessageBox::Ok);
            return true;
        });
        // The exception has to be caught inside the form's dispatching: Qt does not support
        // exceptions passing through its event delivery. The thrown 42 carries no message, hence
        // the fixed text for that case.
        EXPECT_NO_THROW(c.act(*m_form));
        EXPECT_EQ(reported, c.report);
        settle();
        EXPECT_EQ(count(m_log, "activate"), 1) << "closing the report hands the activation back";
        EXPECT_TRUE(m_form->isActiveForm());

        // Takes the error set by the first case away again, so that the click below reaches a
        // handler that succeeds.
        m_form->setButtonError({});
        m_log.clear();
        QTest::mouseClick(&control<tk::PushButton>("Button1"), Qt::LeftButton);
        // Fired directly, so the check does not depend on the timer's interval.
        control<tk::Timer>("Timer1").fire();
        EXPECT_EQ(m_log, (Log{"Button1", "Timer1"})) << "still working";
    }
}

// A tick may fail while a box is open; its report opens above that box, and closing the
// report gives the activation back to the box, not to the form.
TEST_F(ToolkitErrorTest, AnErrorReportedOverAMessageBoxActivatesTheFormOnlyWhenBothAreClosed)
{
    const QString question = "Close the program?";
    // The report is a message box too, so this callback may be offered it as well; the text tells
    // the two apart.
    ModalAnswerer questionAnswerer([&](QMessageBox& box) {
        if (box.text() != question)
            return false;
        // Lives only as long as this callback, and is in place before dispatch opens the report
        // from inside the question's own loop.
        ModalAnswerer reportAnswerer([](QMessageBox& report) {
            click(report, QMessageBox::Ok);
            return true;
        });
        m_form->dispatch([] { throw std::runtime_error("tick failed"); });
        // Reached only after dispatch has returned, when the report is closed but the question is
        // still open. An activation raised for the report's closing would add an "activate" of its
        // own to the log checked at the end.
        m_log.push_back("error reported");
        click(box, QMessageBox::Cancel);
        return true;
    });
    EXPECT_EQ(tk::messageBox(*m_form, question, "", tk::mbOkCancel), tk::idCancel);
    settle();
    EXPECT_EQ(m_log, (Log{"error reported", "activate"}));
}

} // namespace
