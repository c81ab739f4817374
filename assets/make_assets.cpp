// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the window's pictures and the program icon and writes them as PNG files into
// the directory given as the only argument. The PNGs are kept beside this file; run the
// `regenerate_assets` target after changing a drawing here.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

namespace {

// The bush is a dome of overlapping leafy clumps on a flat base: clumps sit along a
// half-ellipse, alternating in size so the outline stays irregular, and everything
// below the ground line is cut off. Antialiasing stays off: exactly two colours.
struct Dome {
    QPoint base; // middle of the ground line
    QSize radii; // half the width and the height of the dome
    int clump;   // radius of the larger clumps
    int clumps;  // clumps along the dome, from ground to ground
};

QImage bush(QSize size, const Dome& dome)
{
    QImage image(size, QImage::Format_RGB888);
    image.fill(QColor(0x20, 0x98, 0x00));
    QPainter painter(&image);
    painter.setClipRect(0, 0, size.width(), dome.base.y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x00, 0x40, 0x00));
    // Clump centres lie on the inner ellipse; the core stays inside it so the dips
    // between clumps show.
    const QSize inner = dome.radii - QSize(dome.clump, dome.clump);
    const QSize core = inner - QSize(dome.clump / 2, dome.clump / 2);
    painter.drawEllipse(dome.base, core.width(), core.height());
    for (int i = 0; i < dome.clumps; ++i) {
        const double angle = std::numbers::pi * (i + 0.5) / dome.clumps;
        const QPoint centre
            = dome.base + QPoint(qRound(-inner.width() * std::cos(angle)), qRound(-inner.height() * std::sin(angle)));
        const int radius = i % 2 == 0 ? dome.clump : dome.clump * 4 / 5;
        painter.drawEllipse(centre, radius, radius);
    }
    return image;
}

QImage bushLarge()
{
    return bush({106, 54}, {{53, 50}, {50, 47}, 14, 6});
}

QImage bushSmall()
{
    return bush({49, 28}, {{24, 26}, {23, 24}, 8, 5});
}

// Pixel-exact: a sunken groove across rows 9 to 11 and a triangle whose rows grow by
// two pixels from the tip (column 9) to the six-row base, drawn towards the groove.
QImage trendArrow(const QColor& colour, int tipRow, int baseRow)
{
    QImage image(20, 21, QImage::Format_RGB888);
    image.fill(QColor(0xD4, 0xD0, 0xC8));
    QPainter painter(&image);
    painter.fillRect(0, 9, 20, 1, QColor(0x80, 0x80, 0x80));
    painter.fillRect(0, 10, 20, 1, QColor(0x40, 0x40, 0x40));
    painter.fillRect(0, 11, 20, 1, Qt::white);
    const int step = baseRow > tipRow ? 1 : -1;
    for (int half = 0; half <= (baseRow - tipRow) * step; ++half)
        painter.fillRect(9 - half, tipRow + half * step, 2 * half + 1, 1, colour);
    return image;
}

QImage trendDown()
{
    return trendArrow(QColor(0x00, 0x00, 0xFF), 19, 14);
}

QImage trendUp()
{
    return trendArrow(QColor(0xFF, 0x00, 0x00), 2, 7);
}

// The leaf's outline is two mirrored curves from stem to tip.
void paintLeaf(QPainter& painter, QPointF stem, QPointF tip)
{
    QPainterPath leaf(stem);
    leaf.quadTo(QPointF(stem.x() - 4, tip.y() - 2), tip);
    leaf.quadTo(QPointF(tip.x() + 4, stem.y() + 2), stem);
    painter.setPen(QPen(QColor(0x2E, 0x7D, 0x32), 1.5));
    painter.setBrush(QColor(0x9C, 0xCC, 0x65));
    painter.drawPath(leaf);
    painter.drawLine(stem, tip);
    painter.drawLine(stem, stem + QPointF(-7, 7));
}

void paintSun(QPainter& painter, QPointF centre, qreal radius)
{
    painter.setPen(QPen(QColor(0xFF, 0xD5, 0x4F), 2.5, Qt::SolidLine, Qt::RoundCap));
    for (int ray = 0; ray < 8; ++ray) {
        QLineF line(centre, centre + QPointF(radius * 1.75, 0));
        line.setAngle(ray * 45.0 + 22.5);
        painter.drawLine(QLineF(line.pointAt(0.72), line.p2()));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0xD5, 0x4F));
    painter.drawEllipse(centre, radius, radius);
}

// The window cuts off the right 10 columns, so the disc is centred on the visible 112.
QImage badge()
{
    QImage image(122, 92, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(56, 46);
    painter.setPen(QPen(QColor(0x1B, 0x5E, 0x20), 2));
    painter.setBrush(QColor(0xAE, 0xD5, 0x81));
    painter.drawEllipse(centre, 52, 44);
    painter.setPen(QPen(QColor(0xF1, 0xF8, 0xE9), 1.5));
    painter.setBrush(QColor(0x38, 0x8E, 0x3C));
    painter.drawEllipse(centre, 43, 35);
    paintSun(painter, QPointF(70, 32), 8);
    paintLeaf(painter, QPointF(44, 64), QPointF(70, 38));
    return image;
}

const QList<QRgb> classicPalette = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

// A wooden frame: dark outlines, a lit top and left, a shaded bottom and right.
void paintFrame(QPainter& painter)
{
    painter.fillRect(0, 0, 32, 32, Qt::black);
    painter.fillRect(1, 1, 30, 30, QColor(0x80, 0x80, 0x00));
    painter.fillRect(3, 3, 28, 28, QColor(0x80, 0x00, 0x00));
    painter.fillRect(3, 3, 26, 26, Qt::black);
}

void paintLandscape(QPainter& painter)
{
    painter.fillRect(4, 4, 24, 24, QColor(0x00, 0xFF, 0xFF));
    painter.fillRect(4, 22, 24, 6, QColor(0x00, 0x80, 0x00));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0xFF, 0x00));
    painter.drawEllipse(5, 5, 6, 6);
}

void paintHouse(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygon({QPoint(7, 15), QPoint(14, 8), QPoint(21, 15)}));
    painter.fillRect(9, 15, 11, 9, Qt::black);
    painter.fillRect(10, 15, 9, 8, QColor(0xFF, 0xFF, 0x00));
    painter.fillRect(12, 18, 3, 5, QColor(0x80, 0x00, 0x00));
    painter.fillRect(16, 17, 2, 2, QColor(0x00, 0x00, 0x80));
}

void paintTree(QPainter& painter)
{
    painter.fillRect(23, 17, 2, 7, QColor(0x80, 0x00, 0x00));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x00, 0x80, 0x00));
    painter.drawEllipse(20, 8, 8, 10);
}

// Sixteen colours at most, stored as a palette image.
QImage programIcon()
{
    QImage image(32, 32, QImage::Format_RGB32);
    QPainter painter(&image);
    paintFrame(painter);
    paintLandscape(painter);
    paintHouse(painter);
    paintTree(painter);
    painter.end();
    return image.convertToFormat(QImage::Format_Indexed8, classicPalette, Qt::ThresholdDither);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_assets OUTPUT_DIRECTORY\n");
        return 2;
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    const std::pair<const char*, QImage> pictures[] = {
        {"bush_large.png", bushLarge()}, {"bush_small.png", bushSmall()}, {"trend_down.png", trendDown()},
        {"trend_up.png", trendUp()},     {"badge.png", badge()},          {"calidometer.png", programIcon()},
    };
    for (const auto& [fileName, image] : pictures) {
        const QString path = directory.filePath(QString::fromLatin1(fileName));
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "make_assets: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
