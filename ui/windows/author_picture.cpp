// SPDX-License-Identifier: GPL-3.0-or-later

#include "author_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace cifernok {
namespace {

// Fills the whole picture, which matters because a new QImage holds undefined pixels. The font set
// for the signs stays on the painter, but the later steps draw no text.
void drawBackground(QPainter& p)
{
    // The gradient runs straight down, as both its ends have x = 0: the deeper blue at the top,
    // the pale one at the bottom.
    QLinearGradient sky(0, 0, 0, kAuthorPictureHeight);
    sky.setColorAt(0, QColor(0x9f, 0xd3, 0xf5));
    sky.setColorAt(1, QColor(0xe8, 0xf4, 0xfb));
    p.fillRect(QRect(0, 0, kAuthorPictureWidth, kAuthorPictureHeight), sky);
    // A few figures in the air, for a man who writes arithmetic drills.
    p.setPen(QColor(0x5d, 0x8f, 0xb8));
    QFont font = p.font();
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QPointF(8, 20), QStringLiteral("+"));
    p.drawText(QPointF(100, 26), QStringLiteral("÷"));
    p.drawText(QPointF(12, 74), QStringLiteral("×"));
    p.drawText(QPointF(101, 78), QStringLiteral("−"));
}

void drawShoulders(QPainter& p)
{
    // The figure is built around the line x = 60: the sweater runs from 6 to 114, and its two
    // curves mirror each other. closeSubpath adds the straight lower edge.
    QPainterPath sweater;
    sweater.moveTo(6, 147);
    sweater.cubicTo(8, 118, 30, 110, 60, 110);
    sweater.cubicTo(90, 110, 112, 118, 114, 147);
    sweater.closeSubpath();
    p.setPen(QPen(QColor(0x2b, 0x3f, 0x7a), 1.5));
    p.setBrush(QColor(0x3b, 0x5b, 0xa9));
    p.drawPath(sweater);
    // The shirt's collar.
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0x9a, 0x9a, 0x9a), 1));
    // The two halves of the collar mirror each other and meet at (60, 124).
    p.drawPolygon(QPolygonF({QPointF(48, 111), QPointF(60, 124), QPointF(54, 130)}));
    p.drawPolygon(QPolygonF({QPointF(72, 111), QPointF(60, 124), QPointF(66, 130)}));
    // The neck is painted over the sweater's upper edge. It starts at y = 98, above the chin at
    // 104, so that the head drawn later covers its top and no gap shows.
    p.setBrush(QColor(0xf0, 0xc2, 0x9a));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(51, 98, 18, 14));
}

void drawHead(QPainter& p)
{
    const QColor skin(0xf4, 0xcd, 0xa5);
    const QColor outline(0x8a, 0x5a, 0x3c);
    p.setPen(QPen(outline, 1.5));
    p.setBrush(skin);
    // The ears come before the head, whose ellipse begins at x = 28 and hides the inner part of
    // the left ear, which spans 22 to 34; the right one mirrors it.
    p.drawEllipse(QRectF(22, 52, 12, 20)); // ears
    p.drawEllipse(QRectF(86, 52, 12, 20));
    p.drawEllipse(QRectF(28, 24, 64, 80));

    // Hair, parted and a little unruly.
    QPainterPath hair;
    // The outline goes from the left temple over the crown to the right temple at (92, 58), then
    // back along the fringe to where it began, so the fill covers only the hair.
    hair.moveTo(28, 58);
    hair.cubicTo(24, 26, 48, 14, 64, 18);
    hair.cubicTo(86, 20, 98, 34, 92, 58);
    hair.cubicTo(88, 44, 80, 38, 70, 36);
    hair.cubicTo(60, 42, 44, 40, 36, 38);
    hair.cubicTo(32, 44, 30, 50, 28, 58);
    p.setPen(QPen(QColor(0x3e, 0x27, 0x18), 1));
    p.setBrush(QColor(0x5a, 0x3a, 0x22));
    p.drawPath(hair);
}

void drawFace(QPainter& p)
{
    const QColor dark(0x2a, 0x1c, 0x12);
    // Round glasses.
    p.setBrush(QColor(255, 255, 255, 150));
    // The lenses are filled with a half-transparent white, so the skin shows through. They end at
    // x = 56 and begin again at 64, which the bridge joins.
    p.setPen(QPen(dark, 2));
    p.drawEllipse(QRectF(36, 52, 20, 18));
    p.drawEllipse(QRectF(64, 52, 20, 18));
    p.drawLine(QPointF(56, 60), QPointF(64, 60));
    // The pupils follow the lenses, or the white would pale them. Each is centred across its lens,
    // at x = 46 and x = 74.
    p.setBrush(dark);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(43, 58, 6, 7));
    p.drawEllipse(QRectF(71, 58, 6, 7));
    // Eyebrows.
    p.setPen(QPen(dark, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(38, 48), QPointF(52, 46));
    p.drawLine(QPointF(68, 46), QPointF(82, 48));

    // The nose the tooltip warns the mouse off.
    p.setPen(QPen(QColor(0xb0, 0x6a, 0x4a), 1.2));
    p.setBrush(QColor(0xee, 0xa0, 0x82));
    p.drawEllipse(QRectF(52, 66, 16, 14));

    // A moustache and a smile.
    p.setBrush(QColor(0x5a, 0x3a, 0x22));
    p.setPen(Qt::NoPen);
    QPainterPath moustache;
    // Both halves start from the middle at x = 60 and reach 18 to either side, to 42 and 78.
    moustache.moveTo(60, 82);
    moustache.cubicTo(52, 80, 44, 84, 42, 90);
    moustache.cubicTo(50, 86, 56, 88, 60, 86);
    moustache.cubicTo(64, 88, 70, 86, 78, 90);
    moustache.cubicTo(76, 84, 68, 80, 60, 82);
    p.drawPath(moustache);
    p.setPen(QPen(QColor(0x9b, 0x3b, 0x2e), 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. From 200° over
    // 140° it reaches 340°, passing the lowest point at 270°, which makes the curve a smile.
    p.drawArc(QRectF(48, 82, 24, 14), 200 * 16, 140 * 16);
}

} // namespace

QImage authorPicture()
{
    QImage image(kAuthorPictureWidth, kAuthorPictureHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Painted from back to front, each step over the one before: the head has to cover the top of
    // the neck, and the face has to lie on the head.
    drawBackground(painter);
    drawShoulders(painter);
    drawHead(painter);
    drawFace(painter);
    return image;
}

} // namespace cifernok
