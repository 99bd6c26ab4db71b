/*
 * Paints a night landscape inside a clip path: sky, stars, moon, three ridges, a castle, mist,
 * pines and a dark edge. All coordinates are fixed numbers in the panel's own space, and only the
 * sky, ridges and vignette follow the window's bounding box. Layers are painted back to front, and
 * each one covers the ones before it. Stars and forest use fixed seeds, so every run paints the
 * same picture.
 */
#include "scenerypainter.h"

#include "ornaments.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>

using Ornaments::rgb;

namespace {

const QPointF moonCentre(474, 170);
const qreal moonRadius = 15;

// Returns a sine shifted into the range 0 to 1, repeating every period units of x.
qreal wave(qreal x, qreal period, qreal phase)
{
    return 0.5 + 0.5 * qSin(x / period * 2 * M_PI + phase);
}

// Ridge height is a y value that grows downward, so subtracting waves raises the peaks. The far
// ridge stays between y 191 and 262; raising the broad wave to the power 2.2 sharpens its peaks
// and flattens its valleys.
qreal farRidge(qreal x)
{
    return 262 - 46 * qPow(wave(x, 230, 1.3), 2.2) - 18 * wave(x, 71, 0.4) - 7 * wave(x, 23, 2.0);
}

// The middle ridge ranges from y 241 to 298.
qreal midRidge(qreal x)
{
    return 298 - 40 * qPow(wave(x, 310, 4.1), 1.8) - 12 * wave(x, 97, 1.1) - 5 * wave(x, 31, 0.2);
}

// The near ridge is the gentlest, ranging from y 320 to 352.
qreal nearRidge(qreal x)
{
    return 352 - 24 * wave(x, 260, 2.6) - 8 * wave(x, 61, 5.0);
}

// Draws a tree of five stacked tiers plus a trunk, standing on baseY and reaching height above it.
void paintPine(QPainter &p, qreal x, qreal baseY, qreal height, const QColor &colour)
{
    const int tiers = 5;
    const qreal halfWidth = height * 0.2;
    QPainterPath tree;
    tree.addRect(QRectF(x - height * 0.025, baseY - height * 0.12, height * 0.05, height * 0.14));
    for (int i = 0; i < tiers; ++i) {
        // Each tier's top starts 0.16 × height lower than the last, and its bottom 0.13 × height
        // lower. For height 100, tier 0 spans y offsets −100 to −60, and tier 4 spans −36 to −8.
        const qreal top = baseY - height + i * height * 0.16;
        const qreal bottom = baseY - height * 0.08 - (tiers - 1 - i) * height * 0.13;
        // Tier half-widths grow from 0.56 to 1.0 times halfWidth, so the tree widens toward its
        // base.
        const qreal w = halfWidth * (0.45 + 0.55 * (i + 1) / tiers);
        QPainterPath tier;
        tier.moveTo(x, top);
        tier.quadTo(x + w * 0.35, bottom - (bottom - top) * 0.35, x + w, bottom);
        tier.lineTo(x - w, bottom);
        tier.quadTo(x - w * 0.35, bottom - (bottom - top) * 0.35, x, top);
        tree.addPath(tier);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // QPainterPath fills with the odd-even rule by default, so overlapping tiers would punch
    // holes; simplified() merges them into one outline.
    p.drawPath(tree.simplified());
}

}

SceneryPainter::SceneryPainter(const QPainterPath &window)
    : m_window(window)
    , m_bounds(window.boundingRect())
{
}

// Everything is clipped to the window path, and the order below decides what covers what. The
// castle and the first haze sit between the far and middle ridges, and the vignette comes last so
// it darkens every layer.
void SceneryPainter::paint(QPainter &p) const
{
    p.save();
    p.setClipPath(m_window);
    paintSky(p);
    paintStars(p);
    paintMoon(p);
    paintRange(p, farRidge, rgb(0x1d4b4a));
    paintCastle(p);
    Ornaments::paintHaze(p, QRectF(250, 236, 300, 44), rgb(0xa9dccf, 50));
    paintRange(p, midRidge, rgb(0x113535));
    paintMist(p);
    paintRange(p, nearRidge, rgb(0x0a2727));
    paintForest(p);
    paintVignette(p);
    p.restore();
}

void SceneryPainter::paintSky(QPainter &p) const
{
    QLinearGradient sky(0, m_bounds.top(), 0, m_bounds.bottom());
    sky.setColorAt(0.0, rgb(0x082026));
    sky.setColorAt(0.35, rgb(0x143f42));
    sky.setColorAt(0.55, rgb(0x2a5f5a));
    sky.setColorAt(0.75, rgb(0x163e3b));
    sky.setColorAt(1.0, rgb(0x0a2523));
    p.fillRect(m_bounds, sky);
}

void SceneryPainter::paintStars(QPainter &p) const
{
    // The fixed seed gives the same 70 stars on every run.
    QRandomGenerator random(1531);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        const QPointF at(m_bounds.left() + random.bounded(m_bounds.width()),
                         m_bounds.top() + random.bounded(120.0));
        const qreal r = 0.35 + random.bounded(0.7);
        const int alpha = 70 + random.bounded(150);
        // Stars lie in the top 120 units and dim with depth. For example, alpha 200 at 70 units
        // down becomes 200 × 0.5 = 100.
        p.setBrush(rgb(0xe6fff5, alpha * (1.0 - (at.y() - m_bounds.top()) / 140.0)));
        p.drawEllipse(at, r, r);
    }
}

void SceneryPainter::paintMoon(QPainter &p) const
{
    // The haze is painted first so the moon disc sits on top of its glow.
    Ornaments::paintHaze(p, QRectF(moonCentre - QPointF(110, 90), QSizeF(220, 180)), rgb(0x9fe3d0, 70));
    QRadialGradient disc(moonCentre, moonRadius, moonCentre + QPointF(-5, -5));
    disc.setColorAt(0.0, rgb(0xfbfff0));
    disc.setColorAt(0.8, rgb(0xdcefdc));
    disc.setColorAt(1.0, rgb(0xb9d8c8));
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(moonCentre, moonRadius, moonRadius);
    // Faint seas on the moon's face.
    p.setBrush(rgb(0x9cbfae, 60));
    p.drawEllipse(moonCentre + QPointF(4, -3), 6, 4.5);
    p.drawEllipse(moonCentre + QPointF(-5, 6), 4, 3);
}

void SceneryPainter::paintRange(QPainter &p, const Ridge &ridge, const QColor &colour) const
{
    QPainterPath range;
    // The outline starts and ends 2 units beyond the bounds, so antialiased edges at the sides and
    // bottom never show inside the clip.
    range.moveTo(m_bounds.left() - 2, m_bounds.bottom() + 2);
    // Sampling every 1.5 units keeps the polyline close to the smooth ridge curve.
    for (qreal x = m_bounds.left() - 2; x <= m_bounds.right() + 2; x += 1.5)
        range.lineTo(x, ridge(x));
    range.lineTo(m_bounds.right() + 2, m_bounds.bottom() + 2);
    range.closeSubpath();

    // The gradient starts 100 units below the top, so every ridge is lit at its upper part and
    // darkens toward the bottom.
    QLinearGradient fade(0, m_bounds.top() + 100, 0, m_bounds.bottom());
    fade.setColorAt(0.0, colour.lighter(125));
    fade.setColorAt(0.5, colour);
    fade.setColorAt(1.0, colour.darker(140));
    p.setPen(Qt::NoPen);
    p.setBrush(fade);
    p.drawPath(range);
}

void SceneryPainter::paintCastle(QPainter &p) const
{
    // The ground sits 8 units below the far ridge at x 420, so the castle's base is sunk into the
    // hill.
    const qreal ground = farRidge(420) + 8;
    QPainterPath castle;
    // Each tower is a rectangle from its top down to the ground, capped by a spire that overhangs
    // it by 1.5 units on each side.
    auto tower = [&](qreal x, qreal width, qreal top, qreal roof) {
        castle.addRect(QRectF(x, top, width, ground - top));
        QPainterPath spire;
        spire.moveTo(x - 1.5, top);
        spire.lineTo(x + width / 2, top - roof);
        spire.lineTo(x + width + 1.5, top);
        spire.closeSubpath();
        castle.addPath(spire);
    };
    castle.addRect(QRectF(392, ground - 22, 62, 22));
    // Eight merlons, 4 wide and 8 apart, line the top of the 62-unit wall.
    for (int i = 0; i < 8; ++i)
        castle.addRect(QRectF(392 + i * 8, ground - 25, 4, 4));
    tower(397, 9, ground - 36, 12);
    tower(415, 14, ground - 52, 20);
    tower(437, 10, ground - 40, 14);
    tower(449, 6, ground - 30, 9);

    p.setPen(Qt::NoPen);
    p.setBrush(rgb(0x14393a));
    // simplified() merges the overlapping rectangles and spires, which the odd-even fill would
    // otherwise leave hollow.
    p.drawPath(castle.simplified());
    // The three small warm rectangles are lit windows.
    p.setBrush(rgb(0xffd98a, 210));
    p.drawRect(QRectF(420.5, ground - 40, 2.2, 3.2));
    p.drawRect(QRectF(440.5, ground - 27, 1.8, 2.8));
    p.drawRect(QRectF(401, ground - 18, 1.8, 2.6));
}

void SceneryPainter::paintMist(QPainter &p) const
{
    QLinearGradient band(0, 270, 0, 330);
    band.setColorAt(0.0, rgb(0xb8e6da, 0));
    band.setColorAt(0.55, rgb(0xb8e6da, 70));
    band.setColorAt(1.0, rgb(0xb8e6da, 10));
    // The band lies between y 270 and 330, peaking at 55% of its height, just over the middle
    // ridge.
    p.fillRect(QRectF(m_bounds.left(), 270, m_bounds.width(), 60), band);
    Ornaments::paintHaze(p, QRectF(40, 292, 220, 30), rgb(0xcdeee4, 60));
    Ornaments::paintHaze(p, QRectF(300, 290, 200, 26), rgb(0xcdeee4, 55));
}

void SceneryPainter::paintForest(QPainter &p) const
{
    QRandomGenerator random(2741);
    const QColor near = rgb(0x0a2727);
    // The fixed seed puts the near pines at the same places on every run. Gaps range from 7 to 13
    // units and heights from 26 to 48, all left of x 262.
    for (qreal x = m_bounds.left() - 4; x < 262; x += 7 + random.bounded(6.0))
        paintPine(p, x, nearRidge(x) + 6, 26 + random.bounded(22.0), near);

    Ornaments::paintHaze(p, QRectF(20, 360, 250, 40), rgb(0xb8e6da, 55));
    Ornaments::paintHaze(p, QRectF(60, 395, 200, 44), rgb(0xb8e6da, 40));

    const QColor front = rgb(0x051615);
    // Foreground pines stand at y 440, and the ground shape drawn next covers their trunk bases.
    paintPine(p, 44, 440, 190, front);
    paintPine(p, 66, 440, 120, front);
    paintPine(p, 238, 440, 150, front);
    paintPine(p, 214, 440, 92, front);
    QPainterPath ground;
    ground.moveTo(m_bounds.left(), 418);
    ground.cubicTo(90, 404, 170, 424, 262, 410);
    ground.lineTo(262, 450);
    ground.lineTo(m_bounds.left(), 450);
    ground.closeSubpath();
    p.setBrush(front);
    p.drawPath(ground);
}

void SceneryPainter::paintVignette(QPainter &p) const
{
    p.setBrush(Qt::NoBrush);
    // Eleven strokes with widths 44, 40 and so on down to 4, each with alpha 11, follow the
    // window's edge. The clip keeps only their inner halves, so they pile up into a shade that is
    // darkest at the edge and fades inward over 22 units.
    for (int width = 44; width > 0; width -= 4) {
        p.setPen(QPen(rgb(0x020c0c, 11), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(m_window);
    }
}
