// SPDX-License-Identifier: GPL-3.0-or-later
// The notice: a message beside a control that never takes the activation from its window.
#include "tests/support/toolkit/test_form.h"

#include "toolkit/check_box.h"
#include "toolkit/notice.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Adds a settled, active form with an empty log to the base fixture, so that an "activate" entry
// found later comes from what the test itself did.
class ToolkitNoticeTest : public ShownFormTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it provides the form used below.
        ShownFormTest::SetUp();
        m_form->activateWindow();
        settle();
        m_log.clear();
    }

    tk::CheckBox& anchor() { return control<tk::CheckBox>("CheckBox1"); }
};

TEST_F(ToolkitNoticeTest, ShowsBesideItsControlWithoutTakingTheActivation)
{
    // An assertion, because the later checks that nothing was taken away mean little if the form
    // was not active to begin with.
    ASSERT_EQ(QApplication::activeWindow(), m_form.get());
    QWidget* focus = QApplication::focusWidget();
    tk::Notice notice(anchor());
    notice.showText("Could not write \"/tmp/tl.txt\": Is a directory. Recording is off.");
    settle();
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(notice.windowType(), Qt::ToolTip);
    // The notice is a window of its own, so its position is in screen coordinates and the
    // control's corner has to be mapped to match.
    EXPECT_EQ(notice.pos().y(), anchor().mapToGlobal(QPoint(0, 0)).y());
    // Column width - 1 is the control's last one: a control 20 wide at screen x 40 ends at 59, so
    // the notice must start at 60 or beyond.
    EXPECT_GT(notice.pos().x(), anchor().mapToGlobal(QPoint(anchor().width() - 1, 0)).x());
    EXPECT_EQ(QApplication::activeWindow(), m_form.get());
    EXPECT_EQ(QApplication::focusWidget(), focus);
    EXPECT_TRUE(m_form->isActiveForm());
    EXPECT_EQ(std::ranges::count(m_log, std::string("activate")), 0);
}

struct DismissCase {
    const char* name;
    std::function<void(tk::Notice&, TestForm&)> dismiss;
};

// A user who looked away must still find it: no time is up, only the user's click or key
// in the program dismisses it.
TEST_F(ToolkitNoticeTest, StaysUntilAClickOrAKey)
{
    const std::vector<DismissCase> cases{
        {"a click on it", [](tk::Notice& n, TestForm&) { QTest::mouseClick(&n, Qt::LeftButton); }},
        {"a click on its window",
         [](tk::Notice&, TestForm& f) {
             // A point on the bare surface, so the click meets no control.
             QTest::mouseClick(&f, Qt::LeftButton, {}, {150, 100});
         }},
        {"a key in its window", [](tk::Notice&, TestForm& f) { QTest::keyClick(&f, Qt::Key_Tab); }},
    };
    // Each case makes a new notice, since the previous one has been dismissed.
    for (const DismissCase& c : cases) {
        SCOPED_TRACE(c.name);
        tk::Notice notice(anchor());
        notice.showText("first");
        // A second text replaces the first while the notice stays up.
        notice.showText("second");
        settle();
        EXPECT_EQ(notice.text(), "second");
        EXPECT_TRUE(notice.isVisible());
        for (const QTimer* timer : notice.findChildren<QTimer*>())
            EXPECT_FALSE(timer->isActive()) << "a timer would take it away unseen";
        // The same point as the click on the window, so only the button press sets the two apart.
        QTest::mouseMove(m_form.get(), {150, 100});
        settle();
        EXPECT_TRUE(notice.isVisible()) << "a move is no click";
        c.dismiss(notice, *m_form);
        settle();
        EXPECT_FALSE(notice.isVisible());
    }
}

} // namespace
