// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/gui/modal_answerer.h"
#include "tests/support/reliability/record_rows.h"
#include "tests/support/reliability/room_invariants.h"
#include "tests/support/window/form1_fixture.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QTest>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int fuzzEvents = 20'000;

struct KeyStroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// The accelerators QUIT, Sun, START, STOP, RESET and RECORD, and the keys that move the
// focus or press what has it.
const std::array keyStrokes{
    KeyStroke{Qt::Key_Q, Qt::AltModifier},     KeyStroke{Qt::Key_S, Qt::AltModifier},
    KeyStroke{Qt::Key_A, Qt::AltModifier},     KeyStroke{Qt::Key_P, Qt::AltModifier},
    KeyStroke{Qt::Key_R, Qt::AltModifier},     KeyStroke{Qt::Key_C, Qt::AltModifier},
    KeyStroke{Qt::Key_Tab, Qt::NoModifier},    KeyStroke{Qt::Key_Up, Qt::NoModifier},
    KeyStroke{Qt::Key_Down, Qt::NoModifier},   KeyStroke{Qt::Key_Left, Qt::NoModifier},
    KeyStroke{Qt::Key_Right, Qt::NoModifier},  KeyStroke{Qt::Key_Space, Qt::NoModifier},
    KeyStroke{Qt::Key_Escape, Qt::NoModifier}, KeyStroke{Qt::Key_Return, Qt::NoModifier},
};

// Where a press at a window point lands: the child widget there, or the form itself.
struct Hit {
    QWidget* receiver;
    QPoint local;
};

class InputFuzzTest : public Form1Test {
protected:
    // Everything with a handler, so that targeted clicks reach them far more often than
    // clicks at random places would; the spinners also for holds.
    struct Targets {
        std::vector<QRect> handlers;
        std::vector<QRect> spinners;
    };

    Targets targets()
    {
        TForm1& f = form();
        const std::vector<QRect> spinners{f.UpDown1.geometry(), f.UpDown2.geometry(), f.UpDown3.geometry()};
        std::vector<QRect> handlers{f.Button3.geometry(),      f.Button4.geometry(),      f.Button5.geometry(),
                                    f.RadioButton1.geometry(), f.RadioButton2.geometry(), f.RadioButton3.geometry(),
                                    f.CheckBox1.geometry(),    f.Memo1.geometry(),        f.Memo2.geometry(),
                                    f.Label18.geometry(),      f.Label22.geometry(),      f.Label11.geometry()};
        handlers.insert(handlers.end(), spinners.begin(), spinners.end());
        return {handlers, spinners};
    }

    int draw(int below) { return std::uniform_int_distribution(0, below - 1)(m_random); }

    template <class T>
    const T& pick(const std::vector<T>& from)
    {
        return from[static_cast<std::size_t>(draw(static_cast<int>(from.size())))];
    }

    QPoint pointIn(const QRect& area) { return {area.left() + draw(area.width()), area.top() + draw(area.height())}; }

    QPoint anyPoint() { return pointIn(form().rect()); }

    Hit hitAt(QPoint point)
    {
        QWidget* child = form().childAt(point);
        QWidget* receiver = child ? child : &form();
        return {receiver, receiver->mapFrom(&form(), point)};
    }

    void click(QPoint point)
    {
        const Hit hit = hitAt(point);
        QTest::mouseClick(hit.receiver, Qt::LeftButton, {}, hit.local);
    }

    // Press, let the event loop run for a while (timers tick, a spinner repeats while the
    // pointer stays on it), release.
    void hold(QPoint point, int milliseconds)
    {
        const QPointer<QWidget> receiver = hitAt(point).receiver;
        const QPoint local = receiver->mapFrom(&form(), point);
        QCursor::setPos(form().mapToGlobal(point));
        QTest::mousePress(receiver, Qt::LeftButton, {}, local);
        QTest::qWait(milliseconds);
        if (receiver)
            QTest::mouseRelease(receiver, Qt::LeftButton, {}, local);
    }

    void keyStroke()
    {
        const KeyStroke& stroke = keyStrokes[static_cast<std::size_t>(draw(static_cast<int>(keyStrokes.size())))];
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &form(), stroke.key, stroke.modifiers);
    }

    // One input event drawn from the seed: mostly clicks and keys, some short holds, and now
    // and then a spinner held past its first repeat.
    void randomEvent(const Targets& targets)
    {
        const int kind = draw(100);
        if (kind < 30) {
            click(anyPoint());
        } else if (kind < 65) {
            click(pointIn(pick(targets.handlers)));
        } else if (kind < 97) {
            keyStroke();
        } else if (draw(60) == 0) {
            const QPoint spinner = pointIn(pick(targets.spinners));
            hold(spinner, 350 + draw(100));
        } else {
            const QPoint point = draw(2) == 0 ? anyPoint() : pointIn(pick(targets.handlers));
            hold(point, 1 + draw(10));
        }
    }

private:
    std::mt19937 m_random{4711};
};

TEST_F(InputFuzzTest, RandomInputKeepsTheWindowSoundAndAnswering)
{
    ModalAnswerer answerer(ModalAnswerer::randomly(0.15, 815));
    const Targets places = targets();
    int reshown = 0;
    for (int event = 1; event <= fuzzEvents; ++event) {
        randomEvent(places);
        QCoreApplication::processEvents();
        if (!form().isVisible()) {
            form().show();
            ++reshown;
        }
        // Offscreen, nothing gives the window the activation back when a box closes or it is
        // shown again; do it as a window manager would, so that keys keep reaching it.
        if (QApplication::activeWindow() != &form())
            form().activateWindow();
        ASSERT_TRUE(roomIsSound(state())) << "after input event " << event;
    }
    // An accelerator clicks its button 100 ms after the key; let the last one land.
    QTest::qWait(200);

    if (form().Memo2.isVisible())
        clickAt(form().Memo2.geometry().center());
    ASSERT_FALSE(form().Memo2.isVisible());
    const bool sunOn = state().SunOn;
    clickAt(form().Label22.geometry().center());
    EXPECT_NE(state().SunOn, sunOn) << "a click on the sun did not switch it";

    // QUIT asked often and was answered with OK now and then; nothing else ever asked.
    EXPECT_GT(reshown, 0);
    for (const QString& text : answerer.texts())
        EXPECT_EQ(text, QStringLiteral("Close the program?"));

    form().CheckBox1.setCheckMark(false);
    const QByteArray file = recordBytes();
    if (!file.isEmpty()) {
        EXPECT_EQ(readRecordRows(file).error, "");
    }
}

} // namespace
