// SPDX-License-Identifier: GPL-3.0-or-later
// The repaint pass (paint handler, then labels and pictures in creation order, all
// clipped to what was invalidated) and the hit-testing of labels and pictures, which are
// no widgets of their own.
//
// The test form's paint handler fills the whole surface with its scene colour; a test
// changes that colour before a change, so the pixels that took the new colour show where
// the pass painted and the ones that kept the old colour show where it did not.
#include "tests/support/toolkit/test_form.h"
#include "tests/support/toolkit/toolkit_pixels.h"

#include "toolkit/label.h"
#include "toolkit/memo.h"

#include <QCoreApplication>
#include <QCursor>
#include <QExposeEvent>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Has to differ from the initial scene colour and from the label colours, or a repainted pixel
// could not be told from an untouched one.
constexpr tk::Color newSceneColor = 0x00406080;

// Points on the test form's surface, from its layout: Label1 (10,10 60x20, red) lies
// under Label2 (40,20 60x20, blue), which lies under Image1 (90,15 20x20). Image1's
// 24x16 picture is clear in its left 6 columns and cut at the control's right edge.
// Label3 (14,12 12x12, yellow) is hidden and lies over Label1.
const QPoint onLabel1Only(12, 12);
// Label1 spans x 10 to 69 and y 10 to 29, Label2 x 40 to 99 and y 20 to 39; this point is in both.
const QPoint onLabel2OverLabel1(42, 22);
// Inside Label3 (x 14 to 25, y 12 to 23) and Label1, but left of Label2.
const QPoint underLabel3(18, 15);
// Column 2 of the picture, among the clear ones, and at y 25 within Label2.
const QPoint clearPictureOverLabel2(92, 25);
// The same clear column, but y 17 is above Label2's first row at 20, so the scene lies beneath.
const QPoint clearPictureOverScene(92, 17);
// Column 10 of the picture, past the clear ones, and one pixel beyond Label2's right edge.
const QPoint opaquePicture(100, 25);
// Row 18 of Image1: below the 16 rows of the picture, but still within the control's 20.
const QPoint belowPictureOverLabel2(98, 33);
// Would be column 21 of the 24 in the picture, but the control ends at x 109.
const QPoint pastPictureCut(111, 20);
const QPoint bareSurface(150, 100);

class ToolkitRepaintTest : public ShownFormTest {
protected:
    // Reads the form's own surface, so child widgets such as the memo do not appear in it.
    std::string colorAt(QPoint p) const { return colorName(m_form->surface().pixel(p)); }
    // The paint handler logs one entry each time it runs, so the entries count the passes.
    int passes() const { return static_cast<int>(std::ranges::count(m_log, std::string("paint"))); }
    tk::Label& label(const char* name) { return control<tk::Label>(name); }
};

// Toolkit colours are converted to RGB first, so that they compare with the names made from
// surface pixels.
std::string rgbName(tk::Color color)
{
    return colorName(tk::toRgb(color));
}

TEST_F(ToolkitRepaintTest, FirstShowPaintsSceneThenLabelsAndPicturesInCreationOrder)
{
    const std::string scene = rgbName(TestForm::initialSceneColor);
    EXPECT_EQ(colorAt(bareSurface), scene);
    EXPECT_EQ(colorAt(onLabel1Only), rgbName(tk::clRed));
    EXPECT_EQ(colorAt(onLabel2OverLabel1), rgbName(tk::clBlue)) << "the later label covers";
    EXPECT_EQ(colorAt(underLabel3), rgbName(tk::clRed)) << "a hidden label is not drawn";
    EXPECT_EQ(colorAt(opaquePicture), rgbName(TestForm::pictureColor)) << "the later picture covers";
    EXPECT_EQ(colorAt(clearPictureOverLabel2), rgbName(tk::clBlue)) << "composed over what lies beneath";
    EXPECT_EQ(colorAt(clearPictureOverScene), scene);
    EXPECT_EQ(colorAt(belowPictureOverLabel2), rgbName(tk::clBlue)) << "no picture below its last row";
    EXPECT_EQ(colorAt(pastPictureCut), scene) << "cut at the control's edge";
}

// One change to a fresh form, the area it may touch, and a point within that area with the colour
// expected there after the pass.
struct ChangeCase {
    const char* name;
    std::function<void(TestForm&)> act;
    // What the pass may repaint; everything outside keeps its pixels.
    std::function<QRect(TestForm&)> area;
    QPoint probe;
    tk::Color probeColor;
};

tk::Label& labelOf(TestForm& form, const char* name)
{
    return form.control<tk::Label>(name);
}

// For each case the surface is saved, the scene colour switched and the change made. One pass must
// follow, the probe must show the expected colour, and pixels outside the area must equal the
// saved ones.
TEST(ToolkitRepaintChangeTest, AChangeRepaintsItsOldAndNewPlaceInOnePass)
{
    const auto label1 = [](TestForm& f) { return labelOf(f, "Label1").geometry(); };
    // The table needs the autosized label's rectangle before its forms exist, so a throwaway form
    // measures it. The rectangle is returned by value and outlives that form.
    const QRect longCaption = [] {
        Log log;
        return labelOf(*tk::createForm<TestForm>(log), "Label4").geometry();
    }();
    // QRect::right() is the last column inside, so this is the last but one, in the second row.
    // The caption "x" leaves it uncovered, and the scene must reappear there.
    const QPoint endOfLongCaption(longCaption.right() - 1, longCaption.top() + 1);
    const std::vector<ChangeCase> cases = {
        {"a shorter autosized caption", [](TestForm& f) { labelOf(f, "Label4").setCaption("x"); },
         [=](TestForm&) { return longCaption; }, endOfLongCaption, newSceneColor},
        // No descenders, so the bottom row is background.
        {"a longer autosized caption",
         [](TestForm& f) { labelOf(f, "Label4").setCaption("a much wider label than the last one"); },
         [](TestForm& f) { return labelOf(f, "Label4").geometry(); },
         QPoint(longCaption.right() + 20, longCaption.bottom()), tk::clGreen},
        {"a background colour", [](TestForm& f) { labelOf(f, "Label1").setColor(tk::clYellow); }, label1, onLabel1Only,
         tk::clYellow},
        {"transparent", [](TestForm& f) { labelOf(f, "Label1").setColor(std::nullopt); }, label1, onLabel1Only,
         newSceneColor},
        {"a font colour", [](TestForm& f) { labelOf(f, "Label1").setFontColor(tk::clWhite); }, label1, onLabel1Only,
         tk::clRed},
        {"hidden", [](TestForm& f) { labelOf(f, "Label1").hide(); }, label1, onLabel1Only, newSceneColor},
        {"shown", [](TestForm& f) { labelOf(f, "Label3").show(); },
         [](TestForm& f) { return labelOf(f, "Label3").geometry(); }, underLabel3, tk::clYellow},
        {"several changes in one handler",
         [](TestForm& f) {
             // One dispatch stands for one handler, so three changes must still give a single
             // pass. Label3 lies wholly inside Label1, so Label1's rectangle covers them all; the
             // probe at x 12 is left of Label3 and shows Label1's new colour.
             f.dispatch([&f] {
                 labelOf(f, "Label1").setCaption("uno");
                 labelOf(f, "Label1").setColor(tk::clAqua);
                 labelOf(f, "Label3").show();
             });
         },
         label1, onLabel1Only, tk::clAqua},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        auto form = tk::createForm<TestForm>(log);
        showAndSettle(*form);
        // A QImage copy keeps its pixels when the surface is painted later, so this stays the
        // state before the change.
        const QImage before = form->surface();
        // Schedules no pass by itself; the new colour appears only where the change below causes
        // painting.
        form->setSceneColor(newSceneColor);
        log.clear();
        c.act(*form);
        settle();
        EXPECT_EQ(std::ranges::count(log, std::string("paint")), 1);
        EXPECT_EQ(colorName(form->surface().pixel(c.probe)), rgbName(c.probeColor));
        // Asked for after the change, because a label that grew has its new rectangle only now.
        const QRect area = c.area(*form);
        for (int y = 0; y < before.height(); ++y) {
            for (int x = 0; x < before.width(); ++x) {
                if (area.contains(x, y))
                    continue;
                // An assertion, so a stray repaint stops at its first pixel instead of reporting
                // thousands.
                ASSERT_EQ(form->surface().pixel(x, y), before.pixel(x, y)) << "at (" << x << ", " << y << ")";
            }
        }
    }
}

// The values set here are those the labels already have. The scene colour does change, but the
// bare surface keeps the old one because no pass runs.
TEST_F(ToolkitRepaintTest, AChangeToTheSameValueSchedulesNothing)
{
    m_form->setSceneColor(newSceneColor);
    label("Label1").setCaption("one");
    label("Label1").setColor(tk::clRed);
    label("Label1").show();
    label("Label3").hide();
    settle();
    EXPECT_EQ(passes(), 0);
    EXPECT_EQ(colorAt(bareSurface), rgbName(TestForm::initialSceneColor));
}

// The white rectangle covers Label1, Label2 and the probed part of Image1 without a pass. Changing
// Label1 then repaints only x 10 to 69 and y 10 to 29, together with the part of Label2 that
// reaches into it.
TEST_F(ToolkitRepaintTest, DrawingOutsidePaintCoversLabelsUntilTheirNextRepaint)
{
    m_form->dispatch([this] {
        tk::Canvas& canvas = m_form->canvas();
        canvas.setPenColor(tk::clWhite);
        canvas.setBrushColor(tk::clWhite);
        canvas.rectangle(5, 5, 105, 45);
    });
    settle();
    EXPECT_EQ(passes(), 0);
    EXPECT_EQ(colorAt(onLabel1Only), rgbName(tk::clWhite));
    EXPECT_EQ(colorAt(opaquePicture), rgbName(tk::clWhite));

    label("Label1").setCaption("uno");
    settle();
    EXPECT_EQ(passes(), 1);
    EXPECT_EQ(colorAt(onLabel1Only), rgbName(tk::clRed)) << "repainted";
    EXPECT_EQ(colorAt(onLabel2OverLabel1), rgbName(tk::clBlue)) << "within the repainted area";
    // Inside Label2, but right of and below Label1's rectangle, so the white stays.
    EXPECT_EQ(colorAt(QPoint(95, 38)), rgbName(tk::clWhite)) << "Label2, outside the repainted area";
    EXPECT_EQ(colorAt(opaquePicture), rgbName(tk::clWhite)) << "Image1, outside the repainted area";
}

// The memo's centre takes the new scene colour while the bare surface keeps the old one, so the
// pass covers the uncovered place and not the whole form.
TEST_F(ToolkitRepaintTest, HidingAMemoRepaintsWhatLayBeneathIt)
{
    auto& memo = control<tk::Memo>("Memo1");
    const QRect beneath = memo.geometry();
    m_form->setSceneColor(newSceneColor);
    memo.hide();
    settle();
    EXPECT_EQ(passes(), 1);
    EXPECT_EQ(colorAt(beneath.center()), rgbName(newSceneColor));
    EXPECT_EQ(colorAt(bareSurface), rgbName(TestForm::initialSceneColor));
}

// The window system keeps the rest of the picture in Qt's backing store: an uncovered
// part is repainted alone, paint handler and labels clipped to it.
TEST_F(ToolkitRepaintTest, AnExposeRepaintsOnlyTheUncoveredPart)
{
    // Spans x 30 to 69 and y 15 to 44. The point (32, 40) checked below is under Label1's last row
    // at 29 and left of Label2, so only the scene can show there.
    const QRect uncovered(30, 15, 40, 30); // over Label1, Label2 and the bare surface
    const QImage before = m_form->surface();
    m_form->setSceneColor(newSceneColor);
    // Expose events belong to the native window and not to the widget, so this goes to
    // windowHandle(), which exists because the fixture has shown the form.
    QExposeEvent expose{QRegion(uncovered)};
    QCoreApplication::sendEvent(m_form->windowHandle(), &expose);
    settle();
    EXPECT_EQ(passes(), 1);
    EXPECT_EQ(colorAt(QPoint(32, 40)), rgbName(newSceneColor)) << "the scene, inside";
    EXPECT_EQ(colorAt(onLabel2OverLabel1), rgbName(tk::clBlue)) << "the labels, inside";
    // Something inside must have changed, or the comparison of the outside would also pass with no
    // repaint at all.
    EXPECT_EQ(firstDifference(before.copy(uncovered), m_form->surface().copy(uncovered)).empty(), false);
    QImage outside = m_form->surface();
    QImage expected = before;
    // Blanks the uncovered rectangle in both copies, so that the final comparison sees only what
    // lies outside it. Writing to a QImage copy leaves the form's surface alone.
    for (QImage* image : {&outside, &expected}) {
        // QRect's bottom() and right() are the last row and column inside, hence the inclusive
        // bounds.
        for (int y = uncovered.top(); y <= uncovered.bottom(); ++y) {
            for (int x = uncovered.left(); x <= uncovered.right(); ++x)
                image->setPixel(x, y, 0);
        }
    }
    EXPECT_EQ(firstDifference(outside, expected), "");
}

// The bare surface is touched by no control change, so its new colour shows that the pass covers
// the whole form and not only the labels.
TEST_F(ToolkitRepaintTest, ShowingTheFormAgainRepaintsItWholeOnce)
{
    m_form->hide();
    settle();
    m_form->setSceneColor(newSceneColor);
    showAndSettle(*m_form);
    EXPECT_EQ(passes(), 1);
    EXPECT_EQ(colorAt(bareSurface), rgbName(newSceneColor));
    EXPECT_EQ(colorAt(onLabel1Only), rgbName(tk::clRed));
}

// Uses its own form, because the fixture's is already shown. The changes made while hidden log no
// paint, yet the first pass must draw them: Label3 appears in yellow.
TEST(ToolkitHiddenFormTest, RunsNoPassUntilShownThenOneOverEverything)
{
    Log log;
    auto form = tk::createForm<TestForm>(log);
    form->control<tk::Label>("Label1").setCaption("uno");
    form->control<tk::Label>("Label3").show();
    settle();
    EXPECT_EQ(log, Log{"create"});
    showAndSettle(*form);
    EXPECT_EQ(std::ranges::count(log, std::string("paint")), 1);
    EXPECT_EQ(colorName(form->surface().pixel(bareSurface)), rgbName(TestForm::initialSceneColor));
    EXPECT_EQ(colorName(form->surface().pixel(underLabel3)), rgbName(tk::clYellow));
}

class ToolkitHitTest : public ShownFormTest {};

// An empty log means that no handler ran; showLabel3 is left out wherever the label stays hidden.
struct ClickCase {
    const char* name;
    QPoint at;
    Log log;
    bool showLabel3 = false;
};

// The control's rectangle decides and not its pixels: a click on a clear column of the picture, or
// below its last row, still goes to Image1. A label without a handler also stops the click from
// reaching the one beneath.
TEST_F(ToolkitHitTest, AClickGoesToTheTopmostVisibleControlUnderThePointer)
{
    const std::vector<ClickCase> cases = {
        {"a label", onLabel1Only, {"Label1"}},
        {"a later label without a handler swallows it", onLabel2OverLabel1, {}},
        {"a hidden label lets it through", underLabel3, {"Label1"}},
        {"a shown label takes it", underLabel3, {"Label3"}, true},
        {"a picture", opaquePicture, {"Image1"}},
        {"a picture where it is clear", clearPictureOverLabel2, {"Image1"}},
        {"a picture's control below the picture", belowPictureOverLabel2, {"Image1"}},
        {"past the picture's control", pastPictureCut, {}},
        {"the bare surface", bareSurface, {}},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for every case, so the one that shows Label3 does not affect those after it.
        control<tk::Label>("Label3").setVisible(c.showLabel3);
        m_log.clear();
        QTest::mouseClick(m_form.get(), Qt::LeftButton, {}, c.at);
        // Compared without settling first: changing Label3 schedules a repaint, whose "paint"
        // entry would otherwise join the log.
        EXPECT_EQ(m_log, c.log);
    }
}

struct CursorCase {
    const char* name;
    QPoint at;
    Qt::CursorShape shape;
};

// The order of the cases matters, as the pointer moves from one point to the next. The last
// returns to Label1 from the bare surface, so the hand must come back after the arrow.
TEST_F(ToolkitHitTest, TheCursorFollowsTheControlUnderThePointer)
{
    const std::vector<CursorCase> cases = {
        {"a label with a hand", onLabel1Only, Qt::PointingHandCursor},
        {"a later label with a cross", onLabel2OverLabel1, Qt::CrossCursor},
        {"a hidden label: the one beneath", underLabel3, Qt::PointingHandCursor},
        {"the bare surface", bareSurface, Qt::ArrowCursor},
        {"back onto a label", onLabel1Only, Qt::PointingHandCursor},
    };
    for (const CursorCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mouseMove(m_form.get(), c.at);
        settle();
        // Labels are no widgets, so the form's own cursor has to change as the pointer crosses
        // them.
        EXPECT_EQ(m_form->cursor().shape(), c.shape);
    }
}

} // namespace
