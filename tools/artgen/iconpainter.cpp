/*
 * Paints a round medallion icon at any square size. render() scales a 100 x 100 grid onto the
 * image, so every coordinate below is on that grid. It draws back to front: a dark disc, a gold
 * ring, the enamel, a ring of dots, a two-layer eight-pointed star and a ringed gem in the middle.
 */
#include "iconpainter.h"

#include "ornaments.h"

#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

using Ornaments::rgb;

namespace {

// The medallion is drawn on a 100 x 100 grid.
const QPointF centre(50, 50);

QPointF polar(qreal degrees, qreal radius)
{
    // Angles run clockwise from straight up: 0 degrees gives (50, 50 - radius) and 90 gives (50 +
    // radius, 50).
    const qreal a = qDegreesToRadians(degrees - 90.0);
    return centre + QPointF(qCos(a), qSin(a)) * radius;
}

// One point of a star as two facets, the one facing the light brighter.
void paintStarPoint(QPainter &p, qreal degrees, qreal length, qreal waist, const QColor &lit, const QColor &shade)
{
    const QPointF tip = polar(degrees, length);
    const QPointF left = polar(degrees - 45.0, waist);
    const QPointF right = polar(degrees + 45.0, waist);
    p.setPen(QPen(rgb(0x1f1406), 0.7, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(lit);
    p.drawPolygon(QPolygonF({centre, left, tip}));
    p.setBrush(shade);
    p.drawPolygon(QPolygonF({centre, tip, right}));
}

}

QImage IconPainter::render(int size) const
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 100.0, size / 100.0);

    p.setPen(Qt::NoPen);
    p.setBrush(rgb(0x1f1406));
    p.drawEllipse(centre, 48.5, 48.5);
    Ornaments::paintGoldRing(p, centre, 47, 38.5);

    QRadialGradient enamel(centre, 38.5, centre + QPointF(-8, -10));
    enamel.setColorAt(0.0, rgb(0x2b7d6c));
    enamel.setColorAt(0.6, rgb(0x0f3f37));
    enamel.setColorAt(1.0, rgb(0x05201c));
    p.setPen(QPen(rgb(0x1f1406), 1.2));
    p.setBrush(enamel);
    p.drawEllipse(centre, 38.5, 38.5);

    p.setPen(Qt::NoPen);
    for (int i = 0; i < 16; ++i) {
        p.setBrush(rgb(0xfff0b8, i % 2 ? 150 : 230));
        // There are 16 dots, one every 22.5 degrees, at radius 42.75, midway between the ring
        // radii 47 and 38.5, alternating in alpha.
        p.drawEllipse(polar(i * 22.5, 42.75), 1.3, 1.3);
    }

    for (int i = 0; i < 4; ++i)
        paintStarPoint(p, 45.0 + i * 90.0, 24, 6, rgb(0xd9a948), rgb(0x8a5c1c));
    // The four main points go over the diagonal ones. Up and down reach 35, left and right 30.
    for (int i = 0; i < 4; ++i)
        paintStarPoint(p, i * 90.0, i % 2 ? 30 : 35, 8, rgb(0xfff0b8), rgb(0xc08a32));

    Ornaments::paintGoldRing(p, centre, 13, 10);
    Ornaments::paintGem(p, centre, 10.2, rgb(0x9dfbe2), rgb(0x064037));
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
