// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing on a form's surface, checked pixel by pixel against the rules every caller
// relies on: boxes cover left/top but not right/bottom, one-pixel outlines, lines without
// their end point, copies that survive overlap, and clipping at the surface's edges.
#include "tests/support/toolkit/test_form.h"
#include "tests/support/toolkit/toolkit_pixels.h"

#include "toolkit/canvas.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Draws through the form's canvas and reads the result back from its surface image. The fixture
// first fills that surface with a background that differs from pen and brush, so any pixel of
// another colour counts as painted. Expected results come from a separately computed image, from
// an earlier snapshot, or from properties such as symmetry and pixel counts. Drawing stays on the
// surface from one table case to the next, so a loop has to clear or repaint it wherever a case
// depends on what was there before.
constexpr tk::Color background = 0x00302010;
constexpr tk::Color penColor = tk::clRed;
constexpr tk::Color brushColor = tk::clBlue;

class ToolkitCanvasTest : public testing::Test {
protected:
    void SetUp() override { clear(); }

    tk::Canvas& canvas() { return m_form->canvas(); }
    const QImage& surface() const { return m_form->surface(); }

    // The whole surface in the background colour, pen and brush back to the test colours.
    void clear()
    {
        // The pen needs the background colour too, or the rectangle's outline would leave a frame
        // around the surface.
        canvas().setPenColor(background);
        canvas().setBrushColor(background);
        canvas().rectangle(0, 0, canvas().width(), canvas().height());
        canvas().setPenColor(penColor);
        canvas().setBrushColor(brushColor);
    }

    // Off the surface the answer is false, and the bounds test comes first because QImage::pixel()
    // needs a valid position. The ellipse check depends on this when it asks about neighbours
    // beyond the edge.
    bool painted(int x, int y) const
    {
        return surface().rect().contains(x, y) && surface().pixel(x, y) != tk::toRgb(background);
    }

    // The log has to stay declared before the form: members are initialised in declaration order
    // and the form's initialiser is given the log. Destruction runs in reverse, so the log also
    // outlives the form.
    std::vector<std::string> m_log;
    tk::FormPtr<TestForm> m_form = tk::createForm<TestForm>(m_log);
};

// Two opposite corners in any order; the larger x and the larger y are outside the shape.
struct Corners {
    const char* name;
    int x1;
    int y1;
    int x2;
    int y2;
};

// What a box shape covers, by definition: the smaller coordinates included, the larger
// excluded, a one-pixel outline around the rest.
QImage expectedRectangle(const QImage& before, const Corners& c)
{
    const int left = std::min(c.x1, c.x2);
    const int right = std::max(c.x1, c.x2);
    const int top = std::min(c.y1, c.y2);
    const int bottom = std::max(c.y1, c.y2);
    QImage expected = before;
    // Only the loops are clamped to the image, while the outline test below keeps the true sides.
    // A box from -10 to 5 therefore has its left outline off the surface: column 0 is interior and
    // column 4 is the right outline.
    for (int y = std::max(top, 0); y < std::min(bottom, expected.height()); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, expected.width()); ++x) {
            // For a box from x = 10 to x = 11, left and right - 1 are both 10, so every pixel is
            // outline. With equal corners the loop above has no pixel to visit.
            const bool edge = x == left || x == right - 1 || y == top || y == bottom - 1;
            expected.setPixel(x, y, tk::toRgb(edge ? penColor : brushColor));
        }
    }
    return expected;
}

TEST_F(ToolkitCanvasTest, RectangleCoversLeftTopNotRightBottomWithOutline)
{
    const int w = canvas().width();
    const int h = canvas().height();
    const std::vector<Corners> cases = {
        {"top-left corner first", 10, 20, 30, 35},
        {"bottom-right corner first", 30, 35, 10, 20},
        {"top-right corner first", 30, 20, 10, 35},
        {"bottom-left corner first", 10, 35, 30, 20},
        {"one pixel wide: all outline", 10, 20, 11, 35},
        {"two pixels high: all outline", 10, 20, 30, 22},
        {"corners on one column: nothing", 10, 20, 10, 35},
        {"over the top-left corner of the surface", -10, -10, 5, 5},
        {"past the right and bottom edges", w - 5, h - 5, w + 10, h + 10},
        {"larger than the surface: all interior", -5, -5, w + 5, h + 5},
    };
    for (const Corners& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        // Has to be computed before the shape is drawn, because surface() refers to the live image
        // and the pixels around the box are taken from it.
        const QImage expected = expectedRectangle(surface(), c);
        canvas().rectangle(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(firstDifference(surface(), expected), "");
    }
}

// Checks an ellipse by the properties any correct one has, rather than pixel lists.
void expectWellFormedEllipse(const QImage& image, const QRect& box, const std::function<bool(int, int)>& painted)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!painted(x, y))
                continue;
            // A failed ASSERT returns from this function only, so one bad pixel ends the check of
            // this ellipse and the caller goes on with its next case.
            ASSERT_TRUE(box.contains(x, y)) << "painted outside its box at (" << x << ", " << y << ")";
            // A painted pixel is interior when its four direct neighbours are painted as well; if
            // one is missing, it belongs to the outline and must have the pen colour. Diagonal
            // neighbours do not count.
            const bool inner = painted(x - 1, y) && painted(x + 1, y) && painted(x, y - 1) && painted(x, y + 1);
            ASSERT_EQ(image.pixel(x, y), tk::toRgb(inner ? brushColor : penColor)) << "at (" << x << ", " << y << ")";
            // QRect's right() and bottom() are the last pixels inside, so the sum of both sides
            // mirrors exactly: in a box with columns 20 to 59, x = 20 maps to 59 and x = 25 to 54.
            const int mirroredX = box.left() + box.right() - x;
            const int mirroredY = box.top() + box.bottom() - y;
            ASSERT_TRUE(painted(mirroredX, y) && painted(x, mirroredY))
                << "not symmetric at (" << x << ", " << y << ")";
        }
    }
    // Inscribed: it reaches all four sides of its box.
    const auto touches = [&](int x0, int y0, int dx, int dy, int count) {
        for (int i = 0; i < count; ++i) {
            if (painted(x0 + i * dx, y0 + i * dy))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(touches(box.left(), box.top(), 1, 0, box.width())) << "top side";
    EXPECT_TRUE(touches(box.left(), box.bottom(), 1, 0, box.width())) << "bottom side";
    EXPECT_TRUE(touches(box.left(), box.top(), 0, 1, box.height())) << "left side";
    EXPECT_TRUE(touches(box.right(), box.top(), 0, 1, box.height())) << "right side";
}

TEST_F(ToolkitCanvasTest, EllipseIsInscribedWithOnePixelOutline)
{
    const std::vector<Corners> cases = {
        {"wide", 20, 30, 60, 50},
        {"tall", 20, 30, 31, 80},
        {"circle", 100, 100, 121, 121},
        {"small", 10, 10, 15, 14},
        {"two by two", 5, 5, 7, 7},
        {"corners reversed", 60, 50, 20, 30},
        {"corners crossed", 60, 30, 20, 50},
    };
    for (const Corners& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        canvas().ellipse(c.x1, c.y1, c.x2, c.y2);
        // QRect takes its second corner as included, whereas the shape leaves it out, hence the -
        // 1: corners 20 and 60 give columns 20 to 59.
        const QRect box(QPoint(std::min(c.x1, c.x2), std::min(c.y1, c.y2)),
                        QPoint(std::max(c.x1, c.x2) - 1, std::max(c.y1, c.y2) - 1));
        expectWellFormedEllipse(surface(), box, [this](int x, int y) { return painted(x, y); });
    }
}

TEST_F(ToolkitCanvasTest, EllipseIsTheSameWhateverOrderTheCornersCome)
{
    canvas().ellipse(20, 30, 61, 47);
    // Held by value, so it keeps the first ellipse while the loop clears and redraws the surface.
    const QImage reference = surface();
    const std::vector<Corners> cases = {
        {"bottom-right first", 61, 47, 20, 30},
        {"top-right first", 61, 30, 20, 47},
        {"bottom-left first", 20, 47, 61, 30},
    };
    for (const Corners& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        canvas().ellipse(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(firstDifference(surface(), reference), "");
    }
}

struct Line {
    const char* name;
    QPoint from;
    QPoint to;
};

TEST_F(ToolkitCanvasTest, LineToLeavesOutItsEndPoint)
{
    const std::vector<Line> cases = {
        {"rightwards", {5, 5}, {15, 5}},         {"leftwards", {15, 5}, {5, 5}},
        {"downwards", {5, 5}, {5, 20}},          {"upwards", {5, 20}, {5, 5}},
        {"diagonal", {5, 5}, {15, 15}},          {"shallow", {5, 5}, {25, 12}},
        {"steep, backwards", {25, 30}, {20, 5}}, {"zero length: nothing", {5, 5}, {5, 5}},
    };
    for (const Line& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        canvas().moveTo(c.from.x(), c.from.y());
        canvas().lineTo(c.to.x(), c.to.y());
        const QPoint delta = c.to - c.from;
        // The longer axis decides the number of pixels: from (5, 5) to (25, 12) it is 20, one for
        // each column from 5 to 24.
        const int steps = std::max(std::abs(delta.x()), std::abs(delta.y()));
        const bool alongX = std::abs(delta.x()) >= std::abs(delta.y());
        // One pixel for each step along the main axis, from the start up to but not
        // including the end, and nothing else.
        int count = 0;
        for (int y = 0; y < surface().height(); ++y) {
            for (int x = 0; x < surface().width(); ++x) {
                if (!painted(x, y))
                    continue;
                ++count;
                EXPECT_EQ(surface().pixel(x, y), tk::toRgb(penColor));
                // The sign makes the distance grow from the start whichever way the line runs. For
                // (25, 30) to (20, 5), y = 30 gives 0 and y = 6 gives 24, the last one allowed;
                // the end point at y = 5 would give 25, which equals steps.
                const int along = alongX ? (x - c.from.x()) * (delta.x() < 0 ? -1 : 1)
                                         : (y - c.from.y()) * (delta.y() < 0 ? -1 : 1);
                EXPECT_TRUE(along >= 0 && along < steps) << "stray pixel at (" << x << ", " << y << ")";
            }
        }
        EXPECT_EQ(count, steps);
        // A line of zero length has no steps, so not even its start may be painted.
        EXPECT_EQ(painted(c.from.x(), c.from.y()), steps > 0);
        EXPECT_FALSE(painted(c.to.x(), c.to.y()));
    }
}

TEST_F(ToolkitCanvasTest, ConsecutiveLinesJoinAtThePointTheFirstLeftOut)
{
    canvas().moveTo(10, 10);
    canvas().lineTo(20, 10);
    EXPECT_FALSE(painted(20, 10));
    // There is no moveTo() in between: the first line leaves the pen position at its end point,
    // and the second starts by painting that pixel.
    canvas().lineTo(20, 20);
    EXPECT_TRUE(painted(20, 10));
    EXPECT_TRUE(painted(20, 19));
    EXPECT_FALSE(painted(20, 20));
}

struct ColorCase {
    const char* name;
    tk::Color color;
    QRgb rgb;
};

TEST_F(ToolkitCanvasTest, ColoursArriveAsBlueGreenRed)
{
    const std::vector<ColorCase> cases = {
        {"red in the low byte", 0x000000FF, qRgb(0xFF, 0, 0)},
        {"green in the middle", 0x0000FF00, qRgb(0, 0xFF, 0)},
        {"blue in the high byte", 0x00FF0000, qRgb(0, 0, 0xFF)},
        {"all three different", 0x00563412, qRgb(0x12, 0x34, 0x56)},
    };
    // No clearing is needed here, because each case overwrites the very pixels it then reads.
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.name);
        canvas().setPixel(5, 5, c.color);
        // Comparing names rather than raw values leaves the alpha byte out and makes a failure
        // readable.
        EXPECT_EQ(colorName(surface().pixel(5, 5)), colorName(c.rgb)) << "single pixel";
        canvas().setPenColor(c.color);
        canvas().moveTo(10, 5);
        canvas().lineTo(12, 5);
        EXPECT_EQ(colorName(surface().pixel(10, 5)), colorName(c.rgb)) << "pen";
        canvas().setBrushColor(c.color);
        // Covers columns and rows 20 to 22, so (21, 21) is the one pixel inside the outline that
        // shows the brush.
        canvas().rectangle(20, 20, 23, 23);
        EXPECT_EQ(colorName(surface().pixel(21, 21)), colorName(c.rgb)) << "brush";
    }
}

TEST_F(ToolkitCanvasTest, SetPixelOffTheSurfaceChangesNothing)
{
    const QImage before = surface();
    // The nearest positions outside each of the four sides: -1 before the first pixel, and width()
    // or height() just after the last.
    for (const QPoint p : {QPoint(-1, 0), QPoint(0, -1), QPoint(canvas().width(), 0), QPoint(0, canvas().height())})
        canvas().setPixel(p.x(), p.y(), tk::clWhite);
    EXPECT_EQ(firstDifference(surface(), before), "");
}

// A shape drawn partly off the surface shows the same pixels as the same shape drawn
// wholly inside it, shifted back.
struct EdgeCase {
    const char* name;
    std::function<void(tk::Canvas&, QPoint)> draw; // at the given offset
    QPoint offEdge;
};

TEST_F(ToolkitCanvasTest, ShapesCrossingTheSurfaceEdgesDrawTheirVisiblePart)
{
    const int w = canvas().width();
    const int h = canvas().height();
    // Every shape drawn from here has to fit on the surface, or the reference would be clipped as
    // well; the line reaches furthest right, to x = 159.
    const QPoint inside(100, 100);
    const std::vector<EdgeCase> cases = {
        {"ellipse over the left and top edges",
         [](tk::Canvas& c, QPoint o) { c.ellipse(o.x(), o.y(), o.x() + 40, o.y() + 30); },
         {-15, -10}},
        {"ellipse past the right and bottom edges",
         [](tk::Canvas& c, QPoint o) { c.ellipse(o.x(), o.y(), o.x() + 40, o.y() + 30); },
         {w - 25, h - 12}},
        {"rectangle over the top-left corner",
         [](tk::Canvas& c, QPoint o) { c.rectangle(o.x(), o.y(), o.x() + 30, o.y() + 30); },
         {-20, -20}},
        {"line from far outside through the surface",
         [](tk::Canvas& c, QPoint o) {
             c.moveTo(o.x(), o.y());
             c.lineTo(o.x() + 60, o.y() + 45);
         },
         {-30, -20}},
        {"polygon over the right edge",
         [](tk::Canvas& c, QPoint o) {
             const std::array corners{o, o + QPoint(40, 0), o + QPoint(20, 30)};
             c.polygon(corners);
         },
         {w - 15, 50}},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        c.draw(canvas(), c.offEdge);
        // A copy, taken before the surface is cleared for the reference drawing.
        const QImage atEdge = surface();
        clear();
        c.draw(canvas(), inside);
        // Leads from a pixel of the edge drawing to its counterpart in the reference: for an
        // offset of (-15, -10) the shift is (115, 110), so (0, 0) is compared with (115, 110).
        const QPoint shift = inside - c.offEdge;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const QPoint moved = QPoint(x, y) + shift;
                // Such a pixel has no counterpart on the surface to compare with.
                if (!surface().rect().contains(moved))
                    continue;
                ASSERT_EQ(colorName(atEdge.pixel(x, y)), colorName(surface().pixel(moved)))
                    << "at (" << x << ", " << y << ")";
            }
        }
    }
}

TEST_F(ToolkitCanvasTest, PolygonIsClosedOutlinedAndFilled)
{
    // The first corner is not repeated at the end, so the side from (10, 50) back to (10, 10) has
    // to come from polygon() itself.
    const std::array corners{QPoint(10, 10), QPoint(50, 10), QPoint(10, 50)};
    canvas().polygon(corners);
    EXPECT_EQ(colorName(surface().pixel(30, 10)), colorName(tk::toRgb(penColor))) << "first side";
    EXPECT_EQ(colorName(surface().pixel(10, 30)), colorName(tk::toRgb(penColor))) << "closing side";
    EXPECT_EQ(colorName(surface().pixel(20, 20)), colorName(tk::toRgb(brushColor))) << "inside";
    // The slanted side runs along x + y = 60. This point is past it but still within the bounding
    // box, so filling the whole box would fail here.
    EXPECT_FALSE(painted(45, 45)) << "beyond the slanted side";
}

// The destination is the source moved by shift, so both have the same size.
struct Copy {
    const char* name;
    QRect source;
    QPoint shift;
};

TEST_F(ToolkitCanvasTest, CopyRectEqualsACopyFromASnapshot)
{
    const int w = canvas().width();
    const int h = canvas().height();
    // Every pixel different, so a row or column copied twice or in the wrong order shows.
    const auto drawPattern = [&] {
        for (int y = 0; y < h; ++y) {
            // Numbers the pixels row by row, which keeps them distinct as long as w * h fits in
            // the 24 colour bits.
            for (int x = 0; x < w; ++x)
                canvas().setPixel(x, y, static_cast<tk::Color>(x + y * w));
        }
    };
    drawPattern();
    const QImage pattern = surface();
    const std::vector<Copy> cases = {
        {"overlapping, rightwards", {20, 20, 40, 30}, {3, 0}},
        {"overlapping, leftwards", {20, 20, 40, 30}, {-3, 0}},
        {"overlapping, downwards", {20, 20, 40, 30}, {0, 3}},
        {"overlapping, upwards", {20, 20, 40, 30}, {0, -3}},
        {"overlapping, down and right", {20, 20, 40, 30}, {2, 2}},
        {"overlapping, up and left", {20, 20, 40, 30}, {-2, -2}},
        {"apart", {20, 20, 40, 30}, {100, 100}},
        {"source over the left and top edges", {-10, -5, 40, 30}, {15, 12}},
        {"destination past the right and bottom edges", {w - 50, h - 40, 40, 30}, {20, 25}},
        {"destination wholly off the surface", {10, 10, 20, 20}, {-50, 0}},
    };
    for (const Copy& c : cases) {
        SCOPED_TRACE(c.name);
        QImage expected = pattern;
        const QRect destination = c.source.translated(c.shift);
        for (int y = destination.top(); y <= destination.bottom(); ++y) {
            for (int x = destination.left(); x <= destination.right(); ++x) {
                // Reads from the untouched pattern and never from expected, so an overlap cannot
                // feed copied pixels back in. A pixel whose source is off the surface keeps its
                // old colour: with the source at (-10, -5) and a shift of (15, 12), the first
                // pixel to change is (15, 12), taken from (0, 0).
                const QPoint from = QPoint(x, y) - c.shift;
                if (pattern.rect().contains(x, y) && pattern.rect().contains(from))
                    expected.setPixel(x, y, pattern.pixel(from));
            }
        }
        canvas().copyRect(destination, c.source);
        EXPECT_EQ(firstDifference(surface(), expected), "");
        // Sets every pixel again, so the next case starts from the same image as the snapshot.
        drawPattern();
    }
}

TEST_F(ToolkitCanvasTest, PenAndBrushOutliveTheHandlerThatSetThem)
{
    m_form->dispatch([this] {
        canvas().setPenColor(tk::clYellow);
        canvas().setBrushColor(tk::clAqua);
    });
    // Drawing happens in two further handlers, so the colours must survive both the handler that
    // set them and one that used them. Yellow and aqua differ from the fixture's own colours,
    // which would otherwise hide a reset.
    m_form->dispatch([this] { canvas().rectangle(10, 10, 20, 20); });
    m_form->dispatch([this] { canvas().rectangle(30, 10, 40, 20); });
    for (const int left : {10, 30}) {
        EXPECT_EQ(colorName(surface().pixel(left, 10)), colorName(tk::toRgb(tk::clYellow)));
        EXPECT_EQ(colorName(surface().pixel(left + 5, 15)), colorName(tk::toRgb(tk::clAqua)));
    }
}

} // namespace
