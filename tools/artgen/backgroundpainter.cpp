/*
 * Renders the launcher panel artwork as a 1536 x 1024 image. The constants and shape builders in
 * the anonymous namespace lay out the frame, picture window, parchment, plates and banner in 960 x
 * 640 window units. render() scales the painter once by 1.6, so every paint method works in those
 * units. render() then calls the paint methods in a fixed back-to-front order, each drawing over
 * what came before, so reordering them changes what covers what. Several methods clip to a shape
 * inside save()/restore(), which keeps their shading inside that shape and hands the next step an
 * unclipped painter.
 */
#include "backgroundpainter.h"

#include "lettering.h"
#include "ornaments.h"
#include "scenerypainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

using Ornaments::rgb;

// Everything is laid out in the units of the 960 x 640 window; the picture
// itself is 1.6 times larger.
namespace {

// The canvas is the window size times canvasScale: 960 * 1.6 = 1536 and 640 * 1.6 = 1024.
const QSize canvasSize(1536, 1024);
const qreal canvasScale = 1.6;

// Centre line of the outer gold frame, with round notches at the corners.
const QRectF frameLine(20, 88, 868, 494);
// Radius of the concave round notches cut at each frame corner. paintBody and paintCornerFlourish
// reuse it plus 12 for the inner hairline.
const qreal cornerNotch = 14;
const qreal frameWidth = 14;

// Title plaque across the top; the light sweep runs along it.
const qreal bannerAxis = 531;

// Where the window's buttons, progress bar and pulsing orb sit.
const QRectF startButton(419, 438, 166, 57);
// Each entry gets one plate in paintActionPlates, grown by 5 on every side.
const QRectF actionButtons[] = {
    {146, 450, 108, 34},
    {274, 450, 108, 34},
    {621, 450, 108, 34},
    {752, 450, 107, 34},
};
// paintProgressGroove cuts its groove 4 units larger than this bar on every side.
const QRectF progressBar(269, 361, 564, 15);
// paintGemSocket places the scrollwork, ring, disc, gem and studs relative to this point.
const QPointF gemSocket(500.625, 530);

QPainterPath notchedRect(const QRectF &rect, qreal notch)
{
    QPainterPath path;
    path.addRect(rect);
    QPainterPath notches;
    for (const QPointF &corner : {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()})
        notches.addEllipse(corner, notch, notch);
    // Subtracting a full circle at each corner removes only the quarter inside the rectangle,
    // which leaves a concave notch of radius notch.
    return path.subtracted(notches);
}

QPainterPath panelShape()
{
    return notchedRect(frameLine, cornerNotch);
}

// Tall on the left, where the rising lights drift, and wide above the status strip.
QPainterPath pictureWindow()
{
    QPainterPath column;
    column.addRoundedRect(QRectF(30, 104, 222, 328), 10, 10);
    QPainterPath wide;
    wide.addRoundedRect(QRectF(30, 146, 478, 166), 10, 10);
    // The column (x 30..252) and the wide part (y 146..312) overlap. simplified() turns their
    // union into one outline with no crossing edges for the rim stroke.
    return column.united(wide).simplified();
}

// The news sheet on the right joined to the status strip below it.
QPainterPath parchmentShape()
{
    QPainterPath news;
    news.addRoundedRect(QRectF(520, 158, 350, 170), 8, 8);
    QPainterPath status;
    status.addRoundedRect(QRectF(262, 322, 608, 98), 8, 8);
    // The news sheet spans y 158..328 and the status strip 322..420, so their six-unit overlap
    // joins them into one sheet with bounds x 262..870, y 158..420.
    return news.united(status).simplified();
}

QPainterPath startPlateShape()
{
    // The button's x 419..585 and y 438..495 grow to 409..595 and 430..503, with centre y 466.5.
    // The side points then reach x 397 and 607.
    const QRectF r = startButton.adjusted(-10, -8, 10, 8);
    const qreal tip = 12;
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right(), r.top());
    path.lineTo(r.right() + tip, r.center().y());
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.lineTo(r.left() - tip, r.center().y());
    path.closeSubpath();
    return path;
}

QPainterPath plaqueShape(qreal inset)
{
    // inset shrinks the plaque on every side. At 0 it spans x 336..726 and y 66..134, with points
    // at 318 and 744. At 6 it spans 342..720 and 72..128, with points 15.6 out. mid stays 100, so
    // both outlines share their point height.
    const qreal half = 195 - inset;
    const qreal top = 66 + inset;
    const qreal bottom = 134 - inset;
    const qreal mid = 100;
    const qreal point = 18 - inset * 0.4;
    QPainterPath path;
    path.moveTo(bannerAxis - half, top);
    path.lineTo(bannerAxis + half, top);
    path.lineTo(bannerAxis + half + point, mid);
    path.lineTo(bannerAxis + half, bottom);
    path.lineTo(bannerAxis - half, bottom);
    path.lineTo(bannerAxis - half - point, mid);
    path.closeSubpath();
    return path;
}

// One swallow-tailed ribbon end behind the plaque; side is -1 (left) or 1 (right).
QPainterPath ribbonTail(int side)
{
    // For side -1 the tail runs from x 348 out to 299, with its notch at 312. For side 1 it runs
    // from 714 to 763, notch at 750. The inner end lies under the plaque (x 336..726), which
    // paintBanner draws afterwards.
    const qreal inner = bannerAxis + side * 183;
    const qreal outer = bannerAxis + side * 232;
    QPainterPath path;
    path.moveTo(inner, 76);
    path.lineTo(outer, 76);
    path.lineTo(outer - side * 13, 108);
    path.lineTo(outer, 140);
    path.lineTo(inner, 140);
    path.closeSubpath();
    return path;
}

}

// Only a reference is kept, so lettering must outlive this painter; paintTitle reads it.
BackgroundPainter::BackgroundPainter(const Lettering &lettering)
    : m_lettering(lettering)
{
}

QImage BackgroundPainter::render() const
{
    QImage image(canvasSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // This single scale maps all the window-unit geometry below onto the larger canvas.
    p.scale(canvasScale, canvasScale);

    // The banner comes last, so the plaque, ribbons and crest lie over the frame's top line at y
    // 88.
    paintBody(p);
    SceneryPainter(pictureWindow()).paint(p);
    Ornaments::strokeGoldRim(p, pictureWindow(), 3.2);
    paintLowerMist(p);
    paintParchment(p);
    paintActionPlates(p);
    paintGemSocket(p);
    paintStartPlate(p);
    paintCaptionPlate(p);
    paintFrame(p);
    paintCornerBosses(p);
    paintBanner(p);
    p.end();
    // Converting out of premultiplied alpha makes the returned image store straight colour values.
    return image.convertToFormat(QImage::Format_ARGB32);
}

void BackgroundPainter::paintBody(QPainter &p) const
{
    const QPainterPath body = panelShape();
    QLinearGradient jade(0, frameLine.top(), 0, frameLine.bottom());
    jade.setColorAt(0.0, rgb(0x103a35));
    jade.setColorAt(0.5, rgb(0x0c2f2b));
    jade.setColorAt(1.0, rgb(0x071f1d));
    p.setPen(Qt::NoPen);
    p.setBrush(jade);
    p.drawPath(body);

    p.save();
    p.setClipPath(body);
    Ornaments::paintHaze(p, QRectF(260, 150, 620, 420), rgb(0x2a6b5f, 60));

    // A faint diagonal lattice, like tooling on leather.
    p.setPen(QPen(rgb(0xe2c27a, 9), 0.8));
    // d runs 78 times from -700 in steps of 22. Each pair of lines crosses at 45 degrees between y
    // 60 and 620. Starting far left lets the diagonals still reach the left side of the clip near
    // the bottom.
    for (qreal d = -700; d < 1000; d += 22) {
        p.drawLine(QPointF(d, 60), QPointF(d + 560, 620));
        p.drawLine(QPointF(d + 560, 60), QPointF(d, 620));
    }
    p.setBrush(Qt::NoBrush);
    // There are 19 faint strokes, from width 76 down to 4. Clipped to the body, only their inner
    // halves show. A point within 2 units of the edge gets all 19, while one 38 units in gets only
    // the widest, so the body darkens toward the frame.
    for (int width = 76; width > 0; width -= 4) {
        p.setPen(QPen(rgb(0x000806, 6), width));
        p.drawPath(body);
    }
    // A hairline of gold just inside the moulding.
    const QRectF hairline = frameLine.adjusted(12, 12, -12, -12);
    p.setPen(QPen(rgb(0xd6aa55, 150), 1));
    // The notch radius here, 26, is the value paintCornerFlourish uses, so its tendrils and
    // lozenge line up with these notches.
    p.drawPath(notchedRect(hairline, cornerNotch + 12));
    // Only the two bottom corners get flourishes. The signs send each one's tendrils up and inward
    // along the hairline.
    paintCornerFlourish(p, hairline.bottomLeft(), 1, -1);
    paintCornerFlourish(p, hairline.bottomRight(), -1, -1);
    p.restore();
}

void BackgroundPainter::paintLowerMist(QPainter &p) const
{
    p.save();
    // The clip is needed because the first haze rectangle starts at x 10, left of the frame line
    // at 20.
    p.setClipPath(panelShape());
    Ornaments::paintHaze(p, QRectF(10, 430, 270, 90), rgb(0x7fb9ad, 38));
    Ornaments::paintHaze(p, QRectF(30, 500, 250, 80), rgb(0x7fb9ad, 30));
    p.restore();
}

void BackgroundPainter::paintParchment(QPainter &p) const
{
    const QPainterPath sheet = parchmentShape();
    const QRectF box = sheet.boundingRect();
    QLinearGradient paper(box.topLeft(), box.bottomRight());
    paper.setColorAt(0.0, rgb(0xf3e7c9));
    paper.setColorAt(0.5, rgb(0xede0bd));
    paper.setColorAt(1.0, rgb(0xe4d1a6));
    p.setPen(Qt::NoPen);
    p.setBrush(paper);
    p.drawPath(sheet);

    p.save();
    p.setClipPath(sheet);
    p.setBrush(Qt::NoBrush);
    // There are 8 faint strokes, width 16 down to 2. Clipped to the sheet, they stack into shading
    // that deepens toward its edge.
    for (int width = 16; width > 0; width -= 2) {
        p.setPen(QPen(rgb(0x9a7038, 9), width));
        p.drawPath(sheet);
    }
    p.restore();

    paintNewsHeading(p);
    paintProgressGroove(p);
    // The rim is stroked last so it sits over the edge shading.
    Ornaments::strokeGoldRim(p, sheet, 3.6);
}

void BackgroundPainter::paintNewsHeading(QPainter &p) const
{
    // centre 695 is the middle of the news sheet (520 + 350 / 2). The rules at y 171.5 and 176.5
    // stop 22 short of it on each side, leaving x 673..717 for the lozenge and gem.
    const qreal y = 174;
    const qreal centre = 695;
    p.save();
    // The rules fade to transparent at both ends and hold alpha 220 over the middle half.
    QLinearGradient rule(528, 0, 862, 0);
    rule.setColorAt(0.0, rgb(0xb08a48, 0));
    rule.setColorAt(0.25, rgb(0xb08a48, 220));
    rule.setColorAt(0.75, rgb(0xb08a48, 220));
    rule.setColorAt(1.0, rgb(0xb08a48, 0));
    p.setPen(QPen(QBrush(rule), 1.1));
    p.drawLine(QPointF(532, y - 2.5), QPointF(centre - 22, y - 2.5));
    p.drawLine(QPointF(centre + 22, y - 2.5), QPointF(858, y - 2.5));
    p.drawLine(QPointF(532, y + 2.5), QPointF(centre - 22, y + 2.5));
    p.drawLine(QPointF(centre + 22, y + 2.5), QPointF(858, y + 2.5));
    p.restore();
    Ornaments::paintGoldLozenge(p, QPointF(centre, y), 16, 8);
    Ornaments::paintGem(p, QPointF(centre, y), 4.2, rgb(0x7df0cf), rgb(0x0b4a40));
    Ornaments::paintGoldLozenge(p, QPointF(centre - 30, y), 5, 3);
    Ornaments::paintGoldLozenge(p, QPointF(centre + 30, y), 5, 3);
}

void BackgroundPainter::paintProgressGroove(QPainter &p) const
{
    // The groove is (265, 357) at 572 x 23. A radius of 11.5, half the height, makes both ends
    // full semicircles.
    const QRectF groove = progressBar.adjusted(-4, -4, 4, 4);
    QPainterPath path;
    path.addRoundedRect(groove, groove.height() / 2, groove.height() / 2);

    // Light lip below, shadowed lip above: the groove reads as cut into the paper.
    p.save();
    p.setPen(QPen(rgb(0xfffaea), 2.2));
    p.setBrush(Qt::NoBrush);
    // This lighter outline goes first, 1.2 lower. The well drawn next covers all of it except the
    // strip below the groove.
    p.drawPath(path.translated(0, 1.2));
    QLinearGradient well(0, groove.top(), 0, groove.bottom());
    well.setColorAt(0.0, rgb(0x03110f));
    well.setColorAt(0.45, rgb(0x0b2825));
    well.setColorAt(1.0, rgb(0x123833));
    p.setPen(QPen(rgb(0x6e5430), 1.2));
    p.setBrush(well);
    p.drawPath(path);
    // Clipping to the groove keeps the 3-wide dark line along the top inside the well.
    p.setClipPath(path);
    p.setPen(QPen(rgb(0x000000, 90), 3));
    p.drawLine(QPointF(groove.left(), groove.top() + 1), QPointF(groove.right(), groove.top() + 1));
    p.restore();
}

void BackgroundPainter::paintActionPlates(QPainter &p) const
{
    for (const QRectF &button : actionButtons) {
        // Each 108 x 34 button grows to 118 x 44 before it is shaped into an octagon.
        const QPainterPath plate = Ornaments::octagon(button.adjusted(-5, -5, 5, 5), 6);
        const QRectF box = plate.boundingRect();
        QLinearGradient face(0, box.top(), 0, box.bottom());
        face.setColorAt(0.0, rgb(0x1c5047));
        face.setColorAt(0.45, rgb(0x0f322d));
        face.setColorAt(1.0, rgb(0x071c19));
        p.setPen(Qt::NoPen);
        p.setBrush(face);
        p.drawPath(plate);
        p.setPen(QPen(rgb(0xfff0c0, 45), 1));
        p.drawLine(QPointF(box.left() + 7, box.top() + 2), QPointF(box.right() - 7, box.top() + 2));
        Ornaments::strokeGoldRim(p, plate, 2.6);
    }
}

void BackgroundPainter::paintStartPlate(QPainter &p) const
{
    const QPainterPath plate = startPlateShape();
    const QRectF box = plate.boundingRect();
    QLinearGradient face(0, box.top(), 0, box.bottom());
    face.setColorAt(0.0, rgb(0xfff4cf));
    face.setColorAt(0.45, rgb(0xf6df9e));
    face.setColorAt(1.0, rgb(0xe9c77c));
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawPath(plate);

    p.save();
    p.setClipPath(plate);
    p.setBrush(Qt::NoBrush);
    // With the clip, this 6-wide stroke shades only a 3-unit band inside the plate's edge.
    p.setPen(QPen(rgb(0x8a5a12, 40), 6));
    p.drawPath(plate);
    p.restore();

    Ornaments::strokeGoldRim(p, plate, 4.2);
    // box includes the side points (x 397..607), so the gems sit 1 unit inside each point, at x
    // 398 and 606, y 466.5.
    Ornaments::paintGem(p, QPointF(box.left() + 1, box.center().y()), 4.5, rgb(0x8ff7dc), rgb(0x0a4a40));
    Ornaments::paintGem(p, QPointF(box.right() - 1, box.center().y()), 4.5, rgb(0x8ff7dc), rgb(0x0a4a40));
}

void BackgroundPainter::paintCaptionPlate(QPainter &p) const
{
    // The plate spans x 801..880, y 90..134. Its top is square, and the two quadTo curves round
    // the bottom corners with radius 10, using the rectangle's own corners as control points.
    const QRectF r(801, 90, 79, 44);
    QPainterPath plate;
    plate.moveTo(r.topLeft());
    plate.lineTo(r.topRight());
    plate.lineTo(r.right(), r.bottom() - 10);
    plate.quadTo(r.right(), r.bottom(), r.right() - 10, r.bottom());
    plate.lineTo(r.left() + 10, r.bottom());
    plate.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - 10);
    plate.closeSubpath();

    QLinearGradient face(0, r.top(), 0, r.bottom());
    face.setColorAt(0.0, rgb(0x05171a));
    face.setColorAt(1.0, rgb(0x0d2f2a));
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawPath(plate);
    Ornaments::strokeGoldRim(p, plate, 2.6);
    p.setPen(QPen(rgb(0xc69a4a, 160), 1));
    p.drawLine(QPointF(838.5, 105), QPointF(838.5, 126));
}

void BackgroundPainter::paintGemSocket(QPainter &p) const
{
    // Gold scrollwork reaching out from the socket on both sides.
    for (int side : {-1, 1}) {
        // For side 1, x0 = 522.625, the leaf reaches 650.625, and the outer lozenge at 656.625
        // sits just beyond its tip.
        const qreal x0 = gemSocket.x() + side * 22;
        QPainterPath sweep;
        sweep.moveTo(x0, gemSocket.y() - 4);
        sweep.cubicTo(x0 + side * 40, gemSocket.y() - 12, x0 + side * 80, gemSocket.y() + 2,
                      x0 + side * 128, gemSocket.y() - 6);
        sweep.cubicTo(x0 + side * 80, gemSocket.y() + 6, x0 + side * 40, gemSocket.y() - 2,
                      x0, gemSocket.y() + 4);
        sweep.closeSubpath();
        QLinearGradient gold(0, gemSocket.y() - 10, 0, gemSocket.y() + 6);
        gold.setColorAt(0.0, rgb(0xfbe39a));
        gold.setColorAt(1.0, rgb(0x9c6b22));
        p.setPen(QPen(rgb(0x1f1406), 0.9));
        p.setBrush(gold);
        p.drawPath(sweep);

        QPainterPath tendril;
        tendril.moveTo(x0 - side * 2, gemSocket.y() + 8);
        tendril.cubicTo(x0 + side * 24, gemSocket.y() + 10, x0 + side * 44, gemSocket.y() + 20,
                        x0 + side * 74, gemSocket.y() + 14);
        tendril.cubicTo(x0 + side * 46, gemSocket.y() + 16, x0 + side * 24, gemSocket.y() + 13,
                        x0 - side * 2, gemSocket.y() + 11);
        tendril.closeSubpath();
        p.setPen(QPen(rgb(0x1f1406), 0.8));
        p.setBrush(gold);
        p.drawPath(tendril);
        Ornaments::paintGoldLozenge(p, QPointF(x0 + side * 80, gemSocket.y() + 14), 4, 2.2);
        Ornaments::paintGoldLozenge(p, QPointF(gemSocket.x() + side * 156, gemSocket.y() - 5), 7, 3.5);
    }

    // These go after the scrollwork, so the haze, ring, disc and gem lie over the roots of the
    // leaves near the socket.
    Ornaments::paintHaze(p, QRectF(gemSocket - QPointF(44, 44), QSizeF(88, 88)), rgb(0x000000, 90));
    Ornaments::paintGoldRing(p, gemSocket, 24, 17);
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(0x020a09));
    // A radius of 17 fills the ring's inner radius before the 15.5 gem goes on.
    p.drawEllipse(gemSocket, 17, 17);
    Ornaments::paintGem(p, gemSocket, 15.5, rgb(0x46c7ad), rgb(0x03211d));
    // Four studs sit at 45, 135, 225 and 315 degrees, at radius 20.5, midway between the ring's
    // radii 17 and 24.
    for (int i = 0; i < 4; ++i) {
        const qreal a = qDegreesToRadians(45.0 + 90.0 * i);
        p.setPen(QPen(rgb(0x1f1406), 0.8));
        p.setBrush(rgb(0xf2cf7a));
        p.drawEllipse(gemSocket + QPointF(qCos(a), qSin(a)) * 20.5, 2.2, 2.2);
    }
}

void BackgroundPainter::paintFrame(QPainter &p) const
{
    const QPainterPath outline = panelShape();
    Ornaments::strokeGoldRim(p, outline, frameWidth);
    // The side lozenges sit on the left and right frame lines at y 335. The bottom pair sits at x
    // 454 - 216 = 238 and 670 on y 582.
    const qreal side = frameLine.center().y();
    Ornaments::paintGoldLozenge(p, QPointF(frameLine.left(), side), 9, 20);
    Ornaments::paintGoldLozenge(p, QPointF(frameLine.right(), side), 9, 20);
    const qreal middle = frameLine.center().x();
    Ornaments::paintGoldLozenge(p, QPointF(middle - 216, frameLine.bottom()), 22, 8);
    Ornaments::paintGoldLozenge(p, QPointF(middle + 216, frameLine.bottom()), 22, 8);
}

void BackgroundPainter::paintCornerBosses(QPainter &p) const
{
    // The frame corners are the centres of the circles notchedRect subtracts, so each boss sits in
    // a notch.
    for (const QPointF &corner : {frameLine.topLeft(), frameLine.topRight(), frameLine.bottomLeft(), frameLine.bottomRight()}) {
        Ornaments::paintGoldRing(p, corner, 9.5, 5.5);
        Ornaments::paintGem(p, corner, 5.5, rgb(0x8ff7dc), rgb(0x0a4a40));
    }
}

// Gold tendrils running out along both edges from the notch of an inner corner.
void BackgroundPainter::paintCornerFlourish(QPainter &p, const QPointF &corner, int towardsX, int towardsY) const
{
    p.save();
    // After the translate and a scale by plus or minus 1, local +x and +y point along the two
    // edges away from the corner, so one tendril shape serves every corner.
    p.translate(corner);
    p.scale(towardsX, towardsY);
    const qreal notch = cornerNotch + 12;
    QPainterPath tendril;
    // The tendril starts at 28, 2 past the notch radius of 26, and narrows to its tip at 130.
    tendril.moveTo(notch + 2, 3);
    tendril.cubicTo(notch + 30, 11, notch + 60, 3, notch + 104, 4);
    tendril.cubicTo(notch + 60, 6, notch + 30, 15, notch + 2, 8);
    tendril.closeSubpath();
    QLinearGradient gold(0, 0, notch + 104, 0);
    gold.setColorAt(0.0, rgb(0xf2cf7a, 210));
    gold.setColorAt(1.0, rgb(0xa8762a, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawPath(tendril);
    // Swapping x and y mirrors the tendril onto the corner's other edge.
    p.drawPath(QTransform(0, 1, 1, 0, 0, 0).map(tendril));
    p.restore();

    // This lies outside the mirrored transform, so it is computed in panel units. 26 / sqrt 2
    // along each axis puts it on the notch arc at 45 degrees; for bottom-left (32, 570) that is
    // about (50.4, 551.6).
    const QPointF onArc = corner + QPointF(towardsX, towardsY) * (cornerNotch + 12) / M_SQRT2;
    Ornaments::paintGoldLozenge(p, onArc, 6, 6);
}

void BackgroundPainter::paintBanner(QPainter &p) const
{
    for (int side : {-1, 1}) {
        const QPainterPath tail = ribbonTail(side);
        QLinearGradient cloth(0, 76, 0, 140);
        cloth.setColorAt(0.0, rgb(0x2a7566));
        cloth.setColorAt(0.5, rgb(0x17493f));
        cloth.setColorAt(1.0, rgb(0x0b2b25));
        p.setPen(Qt::NoPen);
        p.setBrush(cloth);
        p.drawPath(tail);
        // The ribbon folds away behind the plaque.
        const qreal fold = bannerAxis + side * 196;
        // The shadow is darkest at fold and fades over 20 units toward the banner axis. qMin gives
        // the rectangle's left edge for either side: 335..355 on the left (fold 335), 707..727 on
        // the right (fold 727).
        QLinearGradient shadow(fold, 0, fold - side * 20, 0);
        shadow.setColorAt(0.0, rgb(0x000000, 150));
        shadow.setColorAt(1.0, rgb(0x000000, 0));
        p.save();
        p.setClipPath(tail);
        p.fillRect(QRectF(qMin(fold, fold - side * 20), 70, 20, 80), shadow);
        p.restore();
        Ornaments::strokeGoldRim(p, tail, 2.4);
    }

    const QPainterPath plaque = plaqueShape(0);
    QLinearGradient enamel(0, 66, 0, 134);
    enamel.setColorAt(0.0, rgb(0x22685b));
    enamel.setColorAt(0.5, rgb(0x0f3f37));
    enamel.setColorAt(1.0, rgb(0x0a2c27));
    p.setPen(Qt::NoPen);
    p.setBrush(enamel);
    p.drawPath(plaque);
    Ornaments::paintHaze(p, QRectF(bannerAxis - 170, 72, 340, 56), rgb(0x49a48f, 60));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rgb(0xd6aa55, 170), 1));
    p.drawPath(plaqueShape(6));
    Ornaments::strokeGoldRim(p, plaque, 5);

    // The title and crest follow the plaque so they lie on it. The crest, from y 44 to 80,
    // overlaps the plaque's top at 66.
    paintTitle(p);

    // Crest on top of the plaque.
    QPainterPath crest;
    crest.moveTo(bannerAxis, 44);
    crest.cubicTo(bannerAxis + 8, 54, bannerAxis + 20, 60, bannerAxis + 28, 66);
    crest.lineTo(bannerAxis, 80);
    crest.lineTo(bannerAxis - 28, 66);
    crest.cubicTo(bannerAxis - 20, 60, bannerAxis - 8, 54, bannerAxis, 44);
    QLinearGradient gold(0, 44, 0, 80);
    gold.setColorAt(0.0, rgb(0xfff0b8));
    gold.setColorAt(0.5, rgb(0xd9a948));
    gold.setColorAt(1.0, rgb(0x8a5c1c));
    p.setPen(QPen(rgb(0x1f1406), 1.4));
    p.setBrush(gold);
    p.drawPath(crest);
    Ornaments::paintGem(p, QPointF(bannerAxis, 64), 7.5, rgb(0x8ff7dc), rgb(0x06352e));
}

void BackgroundPainter::paintTitle(QPainter &p) const
{
    QPainterPath title = m_lettering.outline(QStringLiteral("VESKAR ULVANE"), 31, 3.5);
    const QRectF bounds = title.boundingRect();
    // This centres the outline on (531, 100), the banner axis and the plaque's mid height. placed
    // is read again after the move because the gradient and the lozenges need the final position.
    title.translate(bannerAxis - bounds.center().x(), 100 - bounds.center().y());
    const QRectF placed = title.boundingRect();

    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(0x000000, 110));
    // The order is offset shadow, then a 2.2-wide dark stroke, then the gold fill. The fill covers
    // the stroke's inner half, so only a 1.1-wide outline shows.
    p.drawPath(title.translated(1.2, 2.2));
    p.setPen(QPen(rgb(0x1a0f04), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(title);
    QLinearGradient gold(0, placed.top(), 0, placed.bottom());
    gold.setColorAt(0.0, rgb(0xfff7d6));
    gold.setColorAt(0.45, rgb(0xf5d17a));
    gold.setColorAt(0.55, rgb(0xd9a441));
    gold.setColorAt(1.0, rgb(0xf0c766));
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawPath(title);
    p.restore();

    // The lozenges sit 18 units beyond each end of the placed text, at the same y of 100.
    Ornaments::paintGoldLozenge(p, QPointF(placed.left() - 18, 100), 8, 4.5);
    Ornaments::paintGoldLozenge(p, QPointF(placed.right() + 18, 100), 8, 4.5);
}
