// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/window/form1_fixture.h"

#include "tests/support/gui/modal_answerer.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

namespace {

// The window as its creation leaves it, before the first show and paint, which rewrite
// some captions and switch two timers.
class StoredLayoutTest : public ::testing::Test {
protected:
    TForm1& form() { return *m_form; }

private:
    // The window is created here but not shown, so a test that needs the first paint has to call
    // show and repaintNow itself.
    tk::FormPtr<TForm1> m_form = tk::createForm<TForm1>('.');
};

QString fromUtf8(const char* text)
{
    return QString::fromUtf8(text);
}

QString spaces(int count)
{
    return QString(count, QLatin1Char(' '));
}

// Runs `act` on each box that opens, from inside the box's own event loop.
ModalAnswerer whenBoxOpens(std::function<void(QMessageBox&)> act)
{
    // The action is moved into the lambda and so lives as long as the returned object. Callers
    // keep that object in a local variable until the call that opens the box has returned.
    return ModalAnswerer([act = std::move(act)](QMessageBox& box) {
        act(box);
        return true;
    });
}

// A row that gives only a name still checks something: the defaults stand for an empty hint and
// the ordinary arrow pointer.
struct LabelRow {
    const char* name;
    QString hint = {};
    Qt::CursorShape cursor = Qt::ArrowCursor;
};

struct PictureRow {
    const char* name;
    QRect geometry;
    QSize imageSize;
    QString hint;
};

struct WidgetRow {
    const char* name;
    QRect geometry;
    QString caption;
    std::optional<Qt::CursorShape> cursor; // nullopt: the toolkit's own
    bool visible;
    QString hint;
};

QString captionOf(const QWidget& widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget))
        return box->title();
    // Memos and spinners have no caption and end here. Qt compares this null string equal to the
    // empty one in their rows.
    return {};
}

// Over a memo the pointer is on its viewport.
Qt::CursorShape pointerOver(const QWidget& widget)
{
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(&widget))
        return area->viewport()->cursor().shape();
    return widget.cursor().shape();
}

struct QuitAnswer {
    const char* name;
    std::function<void(QMessageBox&)> answer;
    bool windowStays;
};

// The visible text has 15 characters and 26 blanks follow it, which makes the 41 that the first
// window test counts.
const QString firstTitle = QStringLiteral("CALIDOMETER 3.1") + spaces(26);
const QString secondTitle = QStringLiteral("CALIDOMETER  3.1     GREEN DAWN Edition");
const QPoint quitButton(508, 420);
const QPoint uValueLabel(164, 364);
const QPoint insideTable(200, 100);
// Lies in the click area of the sun and also under the table while that is open, so the same point
// can test which of the two gets the click.
const QPoint sun(80, 50);

} // namespace

TEST_F(Form1Test, WindowHasItsClientSizeAndFirstTitle)
{
    EXPECT_EQ(form().size(), QSize(682, 451));
    EXPECT_EQ(form().caption(), QStringLiteral("CALIDOMETER 3.1                          "));
    // Trailing blanks are hard to count in a failure message, so the length is checked by itself.
    EXPECT_EQ(form().caption().size(), 41);
}

TEST_F(Form1Test, WindowIsFixedAtItsPlaceWithIconAndFocusOnStart)
{
    EXPECT_EQ(form().geometry().topLeft(), QPoint(461, 137));
    // An equal smallest and largest size is what keeps the window from being resized.
    EXPECT_EQ(form().minimumSize(), QSize(682, 451));
    EXPECT_EQ(form().maximumSize(), QSize(682, 451));
    const Qt::WindowFlags flags = form().windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(form().windowIcon().isNull());
    EXPECT_TRUE(form().windowIcon().availableSizes().contains(QSize(32, 32)));
    EXPECT_EQ(form().focusWidget(), &form().RadioButton1);
}

// The screenshots of the window show where each label is and how it looks, but not the hint
// it gives or the pointer over it.
TEST_F(StoredLayoutTest, EveryLabelHasItsStoredHintAndPointer)
{
    const auto hand = Qt::PointingHandCursor;
    const std::vector<LabelRow> rows{
        {"Label18", "heating ON/OFF", hand},
        {"Label1", "Istwert der Raumtemperatur"},
        {"Label3"},
        {"Label4"},
        {"Label5"},
        {"Label6"},
        {"Label7"},
        {"Label8"},
        {"Label9", "setpoint room temperature"},
        {"Label10", "setpoint outside temperature"},
        {"Label11", "thermal insulation", hand},
        {"Label12", "heating ON/OFF"},
        {"Label13"},
        {"Label14"},
        {"Label15"},
        {"Label16"},
        {"Label17"},
        {"Label19"},
        {"Label20"},
        {"Label2"},
        {"Label21"},
        {"Label22", "Sun ON/OFF", hand},
        {"Label25"},
        {"Label26"},
        {"Label27"},
    };
    for (const LabelRow& row : rows) {
        SCOPED_TRACE(row.name);
        const auto& label = form().control<tk::Label>(row.name);
        EXPECT_EQ(label.hint(), row.hint);
        EXPECT_EQ(label.cursor(), row.cursor);
    }
}

// No screenshot shows where these end: the switches over the house and the sun are empty and
// transparent, and the room readout's grey box lies on the grey wall. Clicks, hints and the
// pointer meet them there all the same.
TEST_F(StoredLayoutTest, UnseenLabelAreasAreWhereStored)
{
    // Label1, x 172 to 236 and y 224 to 244, lies completely inside Label18. Which of them is on
    // top therefore decides who gets a click there, and moving either changes where the house
    // reacts.
    EXPECT_EQ(form().Label18.geometry(), QRect(152, 168, 105, 97));
    EXPECT_EQ(form().Label22.geometry(), QRect(59, 32, 46, 49));
    EXPECT_EQ(form().Label1.geometry(), QRect(172, 224, 65, 21));
}

// The first paint writes these readouts anew, so no screenshot shows their stored texts.
TEST_F(StoredLayoutTest, ReadoutsHoldTheirStoredTextsUntilTheFirstPaint)
{
    // The first paint turns this into 20, the setpoint of the model, and writes the energy with
    // two decimals and the separator the form was given.
    EXPECT_EQ(form().Label5.caption(), QStringLiteral("10"));
    EXPECT_EQ(form().Label16.caption(), QStringLiteral("0,0 kWh"));
    EXPECT_EQ(form().Label19.caption(), QStringLiteral("0,0 kW"));
    EXPECT_EQ(form().Label20.caption(), QStringLiteral("0,0 kW"));
}

TEST_F(StoredLayoutTest, FooterIsOneLineOnGreenInTheBottomLeftCorner)
{
    const tk::Label& footer = form().Label23;
    EXPECT_EQ(footer.geometry().topLeft(), QPoint(0, 432));
    // The wording is left open: the footer only has to say something and stay on one line.
    EXPECT_FALSE(footer.caption().isEmpty());
    EXPECT_FALSE(footer.caption().contains(QLatin1Char('\n')));
    EXPECT_EQ(footer.color(), tk::clGreen);
    EXPECT_EQ(footer.fontColor(), tk::clBlack);
}

TEST_F(StoredLayoutTest, EveryPictureHasItsPlaceAndNaturalSize)
{
    const QSize largeBush(106, 54);
    const QSize smallBush(49, 28);
    const QSize arrow(20, 21);
    const QString trend = QStringLiteral("Tendenz der Temperatur");
    // Each row has two sizes because a control and its image differ: Image1 is 105 by 57 and holds
    // an image of 106 by 54. Image8 and Image9 share one place, so their order decides which arrow
    // is seen when both are visible.
    const std::vector<PictureRow> rows{
        {"Image1", {24, 360, 105, 57}, largeBush, ""}, {"Image2", {312, 304, 105, 57}, largeBush, ""},
        {"Image3", {-16, 208, 57, 33}, smallBush, ""}, {"Image4", {288, 176, 57, 33}, smallBush, ""},
        {"Image5", {72, 168, 57, 33}, smallBush, ""},  {"Image6", {576, 256, 57, 33}, smallBush, ""},
        {"Image7", {584, 408, 57, 33}, smallBush, ""}, {"Image8", {158, 224, 25, 25}, arrow, trend},
        {"Image9", {158, 224, 25, 25}, arrow, trend},  {"Image10", {568, 352, 112, 92}, {122, 92}, ""},
    };
    for (const PictureRow& row : rows) {
        SCOPED_TRACE(row.name);
        const auto& picture = form().control<tk::Picture>(row.name);
        EXPECT_EQ(picture.geometry(), row.geometry);
        EXPECT_EQ(picture.image().size(), row.imageSize);
        EXPECT_EQ(picture.hint(), row.hint);
        // True although the window has not been shown yet, so a picture reports its own setting
        // here and not whether it is on the screen, unlike a QWidget.
        EXPECT_TRUE(picture.isVisible());
    }
}

TEST_F(StoredLayoutTest, EveryChildWidgetHasItsStoredProperties)
{
    const auto hand = Qt::PointingHandCursor;
    const std::vector<WidgetRow> rows{
        {"GroupBox1", {464, 256, 89, 97}, "  Simulation ", Qt::ArrowCursor, true, ""},
        {"Button3", {464, 400, 89, 41}, "&QUIT", hand, true, ""},
        {"Button4", {24, 104, 65, 25}, "&Sun", hand, true, ""},
        {"UpDown1", {248, 288, 33, 25}, "", hand, true, ""},
        {"UpDown2", {248, 320, 33, 25}, "", hand, true, ""},
        {"UpDown3", {248, 351, 33, 25}, "", hand, true, ""},
        {"Button5", {248, 384, 33, 25}, "0/I", hand, true, ""},
        {"RadioButton1", {472, 272, 72, 22}, "ST&ART", hand, true, ""},
        {"RadioButton2", {472, 296, 63, 22}, "STO&P", hand, true, ""},
        {"RadioButton3", {472, 320, 72, 22}, "&RESET", hand, true, ""},
        {"Memo1", {376, 24, 264, 153}, "", std::nullopt, true, ""},
        {"Memo2", {59, 0, 297, 209}, "", hand, false, ""},
        {"CheckBox1", {464, 360, 84, 22}, "RE&CORD", hand, true, "Daten werden in \"tl.txt\" gespeichert."},
    };
    for (const WidgetRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Searching only direct children also checks the parentage: the radio buttons belong to
        // the form, although they lie within the rectangle of GroupBox1. Their geometry is
        // therefore given in the form's coordinates and not in those of the box.
        const auto* widget = form().findChild<QWidget*>(QString::fromLatin1(row.name), Qt::FindDirectChildrenOnly);
        // Has to be an assertion that ends the test, because the lines below use the pointer.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), row.geometry);
        EXPECT_EQ(captionOf(*widget), row.caption);
        if (row.cursor) {
            EXPECT_EQ(pointerOver(*widget), *row.cursor);
        }
        // The window is not shown yet, so isVisible would be false for every widget. isVisibleTo
        // asks whether the widget would appear together with the form, which tells the hidden
        // Memo2 from the others.
        EXPECT_EQ(widget->isVisibleTo(&form()), row.visible);
        EXPECT_EQ(widget->toolTip(), row.hint);
    }
}

// The radio buttons are one tab stop, the checked one, so that Tab never changes the run.
TEST_F(StoredLayoutTest, TabMovesThroughTheControlsInTheirStoredOrder)
{
    TForm1& f = form();
    const std::vector<const QWidget*> expected{&f.Button3, &f.Button4,      &f.UpDown1, &f.UpDown2, &f.UpDown3,
                                               &f.Button5, &f.RadioButton1, &f.Memo1,   &f.Memo2,   &f.CheckBox1};
    std::vector<const QWidget*> chain{&f.Button3};
    // Qt's focus chain is a ring, so the walk ends on coming back to Button3. It also ends once
    // ten widgets are collected, which bounds it if the ring never returns there.
    for (QWidget* next = f.Button3.nextInFocusChain(); next != &f.Button3 && chain.size() < expected.size();
         next = next->nextInFocusChain()) {
        // The chain also passes widgets that Tab does not stop at and inner parts of compound
        // controls; only the form's own children with tab focus count. Visibility is not asked
        // for, so the hidden Memo2 has its place in the order.
        if (next->parentWidget() == &f && next->focusPolicy() & Qt::TabFocus)
            chain.push_back(next);
    }
    EXPECT_EQ(chain, expected);
}

TEST_F(StoredLayoutTest, SpinnersAndMarksStartAsStored)
{
    struct SpinnerRow {
        const char* name;
        std::int16_t position;
    };
    // UpDown2 and UpDown3 stand at 10 because the creation run of FormCreate put them there.
    for (const SpinnerRow& row : {SpinnerRow{"UpDown1", 0}, SpinnerRow{"UpDown2", 10}, SpinnerRow{"UpDown3", 10}}) {
        SCOPED_TRACE(row.name);
        const auto& spinner = form().control<tk::UpDown>(row.name);
        EXPECT_EQ(spinner.minimum(), 0);
        EXPECT_EQ(spinner.maximum(), 100);
        // UpDown1 is still at 0 here; the first paint moves it to the setpoint of 20.
        EXPECT_EQ(spinner.position(), row.position);
    }
    EXPECT_TRUE(form().RadioButton1.hasCheckMark());
    EXPECT_FALSE(form().RadioButton2.hasCheckMark());
    EXPECT_FALSE(form().RadioButton3.hasCheckMark());
    EXPECT_FALSE(form().CheckBox1.hasCheckMark());
}

TEST_F(StoredLayoutTest, TimersStartAsStoredUntilTheFirstPaintSwitchesTwo)
{
    struct TimerRow {
        const char* name;
        int interval;
        bool enabledAtCreation;
        bool enabledAfterFirstPaint;
    };
    const std::vector<TimerRow> rows{
        {"Timer1", 100, false, true}, {"Timer2", 1000, true, true}, {"Timer3", 3000, true, false},
        {"Timer4", 100, true, true},  {"Timer5", 3000, true, true},
    };
    for (const TimerRow& row : rows) {
        SCOPED_TRACE(row.name);
        const auto& timer = form().control<tk::Timer>(row.name);
        // The interval and the state at creation have to be read before the window is shown, since
        // the first paint below changes the state of Timer1 and Timer3.
        EXPECT_EQ(timer.interval(), row.interval);
        EXPECT_EQ(timer.enabled(), row.enabledAtCreation);
    }
    form().show();
    // Makes the first paint happen now instead of waiting for the event loop, so the timers can be
    // checked right after it.
    form().repaintNow();
    for (const TimerRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(form().control<tk::Timer>(row.name).enabled(), row.enabledAfterFirstPaint);
    }
}

TEST_F(StoredLayoutTest, MemosHoldTheirLinesByteForByte)
{
    // Blanks at the start and end belong to the lines: the fourth is made of 28 blanks and is not
    // an empty one, and the line about the sun ends with a blank.
    const QStringList notes{
        QStringLiteral("  Place your simulation data here."),
        QString(),
        QStringLiteral("   HOW TO START"),
        spaces(28),
        QStringLiteral("   * Switch on the sun "),
        QStringLiteral("   * Choose a comfortable temperature"),
        QStringLiteral("   * Modify the U-value"),
        QStringLiteral("   * Minimize the CO2 emission"),
        QString(),
    };
    // The blanks put the values into one column that starts after 25 characters: Material has 8
    // letters and 17 blanks, Einfachverglasung 17 and 8. With the 6 letters of U-Wert that makes
    // 31, the length of the dashed line. The tab at the very end is part of the stored text.
    const QStringList uValues{
        fromUtf8("Ein hoher U-Wert bedeutet gro\u00dfe "),
        fromUtf8("W\u00e4rmeverluste."),
        QString(),
        QStringLiteral("Material") + spaces(17) + QStringLiteral("U-Wert"),
        QString(31, QLatin1Char('-')),
        QStringLiteral("Einfachverglasung") + spaces(8) + QStringLiteral("5,8"),
        QStringLiteral("Energiesparverglasung") + spaces(4) + QStringLiteral("1,8"),
        QStringLiteral("Dreischeiben-"),
        fromUtf8("W\u00e4rmeschutzverglasung") + spaces(4) + QStringLiteral("0,9"),
        fromUtf8("Au\u00dfenwand (Altbau)") + spaces(7) + QStringLiteral("0,6"),
        fromUtf8("Au\u00dfenwand mit"),
        fromUtf8("W\u00e4rmed\u00e4mmung") + spaces(13) + QStringLiteral("0,4\t"),
    };
    EXPECT_EQ(form().Memo1.lines(), notes);
    EXPECT_EQ(form().Memo2.lines(), uValues);
}

TEST_F(StoredLayoutTest, NotesAreEditableAndTheUValueTableIsReadOnlyOnAqua)
{
    EXPECT_FALSE(form().Memo1.isReadOnly());
    EXPECT_TRUE(form().Memo2.isReadOnly());
    EXPECT_EQ(form().Memo2.palette().color(QPalette::Base), QColor(0x00, 0xFF, 0xFF));
}

TEST_F(Form1Test, BeforeTheFirstTickTheStoredReadoutsShow)
{
    EXPECT_EQ(form().Label2.caption(), QStringLiteral("Label2"));
    // A stored text and not the time of the model, whose clock starts at zero: the first tick
    // replaces it with 0:01 h.
    EXPECT_EQ(form().Label15.caption(), QStringLiteral("0:21 h"));
    EXPECT_EQ(form().Label1.caption(), QStringLiteral("20.0"));
    EXPECT_EQ(form().Label1.color(), tk::clGray);
    // Between the trend arrows and the unit, above the text.
    EXPECT_EQ(pixel(180, 225), tk::clGray);
}

TEST_F(Form1Test, BothTrendArrowsShowAtStartTheRisingOneOnTop)
{
    EXPECT_TRUE(form().Image8.isVisible());
    EXPECT_TRUE(form().Image9.isVisible());
    // Column 9 of the arrows: the rising arrow's red tip in row 5, plain ground in row 16
    // where the falling arrow would show blue.
    EXPECT_EQ(pixel(158 + 9, 224 + 5), 0x000000FFu);
    // tk::Color has red in the low byte, so this is red D4, green D0 and blue C8, a light grey,
    // while the value 0x000000FF above is pure red.
    EXPECT_EQ(pixel(158 + 9, 224 + 16), 0x00C8D0D4u);
}

TEST_F(Form1Test, QuitAsksWhetherToCloseWithOkAsDefault)
{
    QString text;
    QString title;
    QMessageBox::StandardButtons buttons;
    // Starts with an icon the box must not have, just as okIsDefault starts false and the buttons
    // empty. If no box opened, these values would stay and the checks below would fail.
    QMessageBox::Icon icon = QMessageBox::Warning;
    bool okIsDefault = false;
    const auto answerer = whenBoxOpens([&](QMessageBox& box) {
        text = box.text();
        title = box.windowTitle();
        buttons = box.standardButtons();
        icon = box.icon();
        okIsDefault = box.defaultButton() == box.button(QMessageBox::Ok);
        // Comes last, after everything has been read from the box. Button3Click below waits in the
        // box's own event loop and returns only once the box is answered.
        box.button(QMessageBox::Cancel)->click();
    });
    form().Button3Click();
    EXPECT_EQ(text, QStringLiteral("Close the program?"));
    EXPECT_TRUE(title.isEmpty());
    EXPECT_EQ(buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_TRUE(okIsDefault);
}

TEST_F(Form1Test, OnlyOkToTheQuitQuestionClosesTheWindow)
{
    const std::vector<QuitAnswer> answers{
        {"Ok", [](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); }, false},
        {"Cancel", [](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); }, true},
        {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, true},
        {"CloseBox", [](QMessageBox& box) { box.close(); }, true},
    };
    for (const QuitAnswer& answer : answers) {
        SCOPED_TRACE(answer.name);
        // Each answer needs a fresh window, because the first one closes it.
        recreate('.');
        // Only a run of the activation handler puts it back to 10.
        form().UpDown2.setPosition(3);
        const auto answerer = whenBoxOpens(answer.answer);
        clickAt(quitButton);
        EXPECT_EQ(form().isVisible(), answer.windowStays);
        if (answer.windowStays) {
            EXPECT_TRUE(form().isActiveForm());
            // The spinner was set to 3 above, so reading 10 shows that the window was really
            // activated again after the box had gone.
            EXPECT_EQ(form().UpDown2.position(), 10);
        }
    }
}

TEST_F(Form1Test, QuitAnsweredWithOkEndsTheEventLoop)
{
    bool answered = false;
    // A timer of zero fires only when the event loop is running, so the click and the closing
    // happen inside the exec call below. Closing the window before exec had started would not show
    // whether it ends the loop.
    QTimer::singleShot(0, &form(), [&] {
        const auto answerer = whenBoxOpens([&](QMessageBox& box) {
            answered = true;
            box.button(QMessageBox::Ok)->click();
        });
        clickAt(quitButton);
    });
    // Only reached if closing the window left the loop running.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        ADD_FAILURE() << "the event loop went on after the window closed";
        QApplication::quit();
    });
    // Ten seconds are only the limit for a failure. When the loop ends as it should, exec returns
    // at once and the guard goes out of scope without firing.
    guard.start(10000);
    QApplication::exec();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(form().isVisible());
}

TEST_F(Form1Test, SimulationGoesOnWhileTheQuitQuestionIsOpen)
{
    // Both start at -1 so that a box that never opens fails the test: after would be -1, while
    // before + 1 is 0.
    long double before = -1;
    long double after = -1;
    const auto answerer = whenBoxOpens([&](QMessageBox& box) {
        before = state().SimMinute;
        // Fires the timer from within the box's event loop instead of waiting a second for its
        // interval. The minute is read right before and after, so the difference belongs to this
        // one tick.
        form().Timer2.fire();
        after = state().SimMinute;
        box.button(QMessageBox::Cancel)->click();
    });
    form().Button3Click();
    EXPECT_EQ(after, before + 1);
    EXPECT_FALSE(state().Stopped);
}

TEST_F(Form1Test, UValueLabelShowsTheTableAndAClickOnTheTableHidesIt)
{
    // The label appears twice in a row because a second click on it must leave the table open: it
    // shows the table and does not toggle it. Only the click on the table itself hides it.
    const std::vector<std::pair<QPoint, bool>> clicks{
        {uValueLabel, true}, {uValueLabel, true}, {insideTable, false}, {uValueLabel, true}, {insideTable, false},
    };
    int step = 0;
    for (const auto& [point, shown] : clicks) {
        clickAt(point);
        EXPECT_EQ(form().Memo2.isVisible(), shown) << "after click " << ++step;
    }
}

// Alt+U opens the table with the keyboard in it, so that a screen reader reads it; Escape
// closes it as a click on it does and gives the keyboard back. Nothing else changes.
TEST_F(Form1Test, AltUOpensTheTableAndEscapeClosesIt)
{
    // Keyboard focus needs an active window; without it the checks of hasFocus below would fail
    // for a reason outside the form.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    // Gives the focus a known place to return to after Escape. A control other than the one
    // focused at the start is used, so that going back to a fixed default would be noticed.
    form().UpDown2.setFocus();
    // A copy taken before the keys are sent, against which the switches and both temperatures are
    // compared at the end.
    const RoomState before = state();

    QTest::keyClick(&form().UpDown2, Qt::Key_U, Qt::AltModifier);
    EXPECT_TRUE(form().Memo2.isVisible());
    EXPECT_TRUE(form().Memo2.hasFocus());
    QTest::keyClick(&form().Memo2, Qt::Key_Escape);
    EXPECT_FALSE(form().Memo2.isVisible());
    EXPECT_TRUE(form().UpDown2.hasFocus());

    // With the table hidden, Escape is nobody's key.
    QTest::keyClick(&form().UpDown2, Qt::Key_Escape);
    EXPECT_FALSE(form().Memo2.isVisible());
    EXPECT_EQ(state().SetpointTemp, before.SetpointTemp);
    EXPECT_EQ(state().OutsideTemp, before.OutsideTemp);
    EXPECT_EQ(state().SunOn, before.SunOn);
    EXPECT_EQ(state().HeatingOn, before.HeatingOn);
    EXPECT_EQ(state().Stopped, before.Stopped);
}

struct TableClick {
    const char* name;
    QPoint at;
};

// The memo's one-pixel frame is the memo's too: a click there hides it and does not reach
// the sun's click area beneath (x 59 to 104).
TEST_F(Form1Test, AClickAnywhereOnTheTableHidesItAndNothingElse)
{
    // The table starts at (59, 0) and is 297 by 209, so its last column is 59 + 297 - 1 = 355 and
    // its last row 208. The four border points lie exactly on that frame, the left one also inside
    // the sun's click area.
    const std::vector<TableClick> clicks{
        {"inside", insideTable},      {"left border over the sun", {59, 50}}, {"top border", {200, 0}},
        {"right border", {355, 100}}, {"bottom border", {200, 208}},
    };
    for (const TableClick& c : clicks) {
        SCOPED_TRACE(c.name);
        // Opens the table again for each point, since the click of the round before has hidden it.
        form().Label11Click();
        clickAt(c.at);
        EXPECT_FALSE(form().Memo2.isVisible());
        EXPECT_FALSE(state().SunOn);
    }
}

struct FacePoint {
    const char* name;
    QPoint at;
};

// Points inside the controls where neither frame, mark nor caption is drawn: what shows
// there is the control's own background, whatever the scene behind it.
TEST_F(Form1Test, GroupBoxRadioButtonsAndCheckBoxHideTheSceneBehindThem)
{
    const std::vector<FacePoint> points{
        {"GroupBox1 right of STOP", {540, 300}},
        {"GroupBox1 below RESET", {500, 345}},
        {"RadioButton1 after its caption", {541, 290}},
        {"CheckBox1 after its caption", {545, 378}},
    };
    // grab draws the form together with its child widgets, so these pictures show the faces of the
    // controls and not just the scene behind them.
    const QImage overMeadow = form().grab().toImage();
    form().dispatch([this] {
        form().canvas().setPenColor(tk::clFuchsia);
        form().canvas().setBrushColor(tk::clFuchsia);
        // Covers x 460 to 559 and y 250 to 389 and so everything behind the group box, the radio
        // buttons and the check box. A control that let the scene through would turn fuchsia at
        // its point.
        form().canvas().rectangle(460, 250, 560, 390);
    });
    const QImage overFuchsia = form().grab().toImage();
    for (const FacePoint& p : points) {
        SCOPED_TRACE(p.name);
        // The two checks complement each other: the first rules out that this green of the scene
        // shows through, the second that the face depends in some other way on what is behind it.
        EXPECT_NE(overMeadow.pixelColor(p.at).name(), QColor(36, 153, 0).name());
        EXPECT_EQ(overFuchsia.pixelColor(p.at).name(), overMeadow.pixelColor(p.at).name());
    }
}

TEST_F(Form1Test, SunClickWhileTheTableShowsOnlyHidesTheTable)
{
    form().Label11Click();
    clickAt(sun);
    EXPECT_FALSE(form().Memo2.isVisible());
    EXPECT_FALSE(state().SunOn);
    // The same point is clicked again. With the table gone the click now reaches the sun, which
    // shows that the table alone had kept the first one away.
    clickAt(sun);
    EXPECT_TRUE(state().SunOn);
}

TEST_F(Form1Test, HidingTheTableRepaintsWhatLayBeneath)
{
    const QRect table(59, 0, 297, 209);
    // Taken before the table opens, as the picture that has to be restored.
    const QImage scene = form().surface().copy(table);
    form().Label11Click();
    form().canvas().setPenColor(tk::clFuchsia);
    form().canvas().setBrushColor(tk::clFuchsia);
    // Spoils the surface under the open table, so that the comparison passes only if hiding the
    // table really leads to the scene being painted again. The + 1 includes the last column and
    // row, 355 and 208.
    form().canvas().rectangle(table.left(), table.top(), table.right() + 1, table.bottom() + 1);
    clickAt(insideTable);
    // Carries out the pending repaint at once, so the comparison does not depend on when the event
    // loop gets to it.
    form().repaintNow();
    EXPECT_EQ(form().surface().copy(table), scene);
}

TEST_F(Form1Test, DelayedTitleChangesOnceAndStopsItsTimer)
{
    EXPECT_EQ(form().caption(), firstTitle);
    EXPECT_TRUE(form().Timer5.enabled());
    // The second round fires a timer that the first has already stopped. The title must stay as it
    // is then and the timer must stay off.
    for (int tick = 1; tick <= 2; ++tick) {
        SCOPED_TRACE(tick);
        form().Timer5.fire();
        EXPECT_EQ(form().caption(), secondTitle);
        EXPECT_EQ(form().caption().size(), 39);
        EXPECT_FALSE(form().Timer5.enabled());
    }
}

TEST_F(Form1Test, DelayedTitleChangesAlsoWhileTheQuitQuestionIsOpen)
{
    QString titleInside;
    const auto answerer = whenBoxOpens([&](QMessageBox& box) {
        form().Timer5.fire();
        // Read while the box is still open. A look at the title after the box has gone could not
        // tell whether the change had waited for the answer.
        titleInside = form().caption();
        box.button(QMessageBox::Cancel)->click();
    });
    form().Button3Click();
    EXPECT_EQ(titleInside, secondTitle);
    EXPECT_EQ(form().caption(), secondTitle);
    EXPECT_FALSE(form().Timer5.enabled());
}
