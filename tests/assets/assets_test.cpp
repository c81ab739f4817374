// SPDX-License-Identifier: GPL-3.0-or-later
// The embedded pictures, read back through the resource system as the window reads them.

#include <QColor>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

QImage loadAsset(const char* name)
{
    return QImage(QStringLiteral(":/assets/") + QString::fromLatin1(name));
}

// "#aarrggbb": readable in a failure message, and alpha is part of the colour, so a
// half-transparent pixel never passes for an opaque one.
std::string hex(QRgb colour)
{
    return QColor::fromRgba(colour).name(QColor::HexArgb).toStdString();
}

std::set<std::string> distinctColours(const QImage& image)
{
    std::set<std::string> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(hex(image.pixel(x, y)));
    return colours;
}

struct SizeCase {
    const char* name;
    QSize size;
};

TEST(AssetsTest, EveryPictureHasItsSize)
{
    const std::vector<SizeCase> cases = {
        {"bush_large.png", {106, 54}}, {"bush_small.png", {49, 28}}, {"trend_down.png", {20, 21}},
        {"trend_up.png", {20, 21}},    {"badge.png", {122, 92}},     {"calidometer.png", {32, 32}},
    };
    for (const SizeCase& c : cases) {
        // A picture missing from the resources loads as a null image of size 0 x 0.
        EXPECT_EQ(loadAsset(c.name).size(), c.size) << c.name;
    }
}

TEST(AssetsTest, BushesAreOpaqueInExactlyTheirTwoGreens)
{
    const std::set<std::string> twoGreens = {"#ff004000", "#ff209800"};
    for (const char* name : {"bush_large.png", "bush_small.png"}) {
        const QImage image = loadAsset(name);
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_FALSE(image.hasAlphaChannel()) << name;
        EXPECT_EQ(distinctColours(image), twoGreens) << name;
    }
}

// An arrow picture is ground, a groove in rows 9..11 and a triangle centred on column 9
// whose row `tipRow` is one pixel wide, each row towards `baseRow` two pixels wider.
struct ArrowCase {
    const char* name;
    QRgb triangle;
    int tipRow;
    int baseRow;
};

QRgb expectedArrowPixel(const ArrowCase& arrow, int row, int column)
{
    switch (row) {
    case 9:
        return qRgb(0x80, 0x80, 0x80);
    case 10:
        return qRgb(0x40, 0x40, 0x40);
    case 11:
        return qRgb(0xFF, 0xFF, 0xFF);
    }
    const bool inTriangleRows
        = std::min(arrow.tipRow, arrow.baseRow) <= row && row <= std::max(arrow.tipRow, arrow.baseRow);
    if (inTriangleRows && std::abs(column - 9) <= std::abs(row - arrow.tipRow))
        return arrow.triangle;
    return qRgb(0xD4, 0xD0, 0xC8);
}

void PrintTo(const ArrowCase& arrow, std::ostream* out)
{
    *out << arrow.name;
}

class ArrowTest : public testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowTest, EveryPixelFollowsTheArrowRules)
{
    const ArrowCase& arrow = GetParam();
    const QImage image = loadAsset(arrow.name);
    ASSERT_EQ(image.size(), QSize(20, 21)) << arrow.name;
    EXPECT_FALSE(image.hasAlphaChannel()) << arrow.name;
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column)
            EXPECT_EQ(hex(image.pixel(column, row)), hex(expectedArrowPixel(arrow, row, column)))
                << arrow.name << " row " << row << " column " << column;
}

INSTANTIATE_TEST_SUITE_P(Arrows, ArrowTest,
                         testing::Values(ArrowCase{"trend_down.png", qRgb(0x00, 0x00, 0xFF), 19, 14},
                                         ArrowCase{"trend_up.png", qRgb(0xFF, 0x00, 0x00), 2, 7}),
                         [](const testing::TestParamInfo<ArrowCase>& info) {
                             return info.param.tipRow > info.param.baseRow ? "Down" : "Up";
                         });

TEST(AssetsTest, BadgeIsARoundShapeOnATransparentField)
{
    const QImage image = loadAsset("badge.png");
    ASSERT_EQ(image.size(), QSize(122, 92));
    ASSERT_TRUE(image.hasAlphaChannel());
    for (const QPoint corner : {QPoint(0, 0), QPoint(121, 0), QPoint(0, 91), QPoint(121, 91)})
        EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << "corner " << corner.x() << "," << corner.y();
    EXPECT_EQ(qAlpha(image.pixel(56, 46)), 255) << "the middle of the badge";
}

// Black, maroon, green, olive, navy, purple, teal, silver, grey, red, lime, yellow,
// blue, fuchsia, aqua, white.
TEST(AssetsTest, IconUsesOnlyTheClassicSixteenColours)
{
    const std::set<std::string> classic = {
        "#ff000000", "#ff800000", "#ff008000", "#ff808000", "#ff000080", "#ff800080", "#ff008080", "#ffc0c0c0",
        "#ff808080", "#ffff0000", "#ff00ff00", "#ffffff00", "#ff0000ff", "#ffff00ff", "#ff00ffff", "#ffffffff",
    };
    const QImage image = loadAsset("calidometer.png");
    ASSERT_EQ(image.size(), QSize(32, 32));
    const std::set<std::string> used = distinctColours(image);
    EXPECT_LE(used.size(), 16u);
    for (const std::string& colour : used)
        EXPECT_TRUE(classic.contains(colour)) << colour << " is not a classic colour";
}

} // namespace
