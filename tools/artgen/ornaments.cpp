/*
 * Drawing helpers for gold mouldings, rings, gems, lozenges and haze, each painted straight onto a
 * caller's QPainter. Every painting helper wraps its work in save/restore, so the caller's pen,
 * brush and transform are unchanged afterwards. octagon and lozenge only build paths, which
 * callers fill or pass to strokeGoldRim. Colours come through rgb, which gives an opaque colour
 * unless an alpha is passed.
 */
#include "ornaments.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

namespace Ornaments {

QColor rgb(QRgb value, int alpha)
{
    QColor colour(value);
    colour.setAlpha(alpha);
    return colour;
}

// chamfer should be at most half the shorter side; beyond that the cut edges cross each other.
QPainterPath octagon(const QRectF &rect, qreal chamfer)
{
    QPainterPath path;
    path.moveTo(rect.left() + chamfer, rect.top());
    path.lineTo(rect.right() - chamfer, rect.top());
    path.lineTo(rect.right(), rect.top() + chamfer);
    path.lineTo(rect.right(), rect.bottom() - chamfer);
    path.lineTo(rect.right() - chamfer, rect.bottom());
    path.lineTo(rect.left() + chamfer, rect.bottom());
    path.lineTo(rect.left(), rect.bottom() - chamfer);
    path.lineTo(rect.left(), rect.top() + chamfer);
    path.closeSubpath();
    return path;
}

QPainterPath lozenge(const QPointF &c, qreal halfWidth, qreal halfHeight)
{
    QPainterPath path;
    path.moveTo(c.x(), c.y() - halfHeight);
    path.lineTo(c.x() + halfWidth, c.y());
    path.lineTo(c.x(), c.y() + halfHeight);
    path.lineTo(c.x() - halfWidth, c.y());
    path.closeSubpath();
    return path;
}

// Four strokes are laid from widest to narrowest, each on top of the last: a dark outline (width +
// 2.4), a brown base (width), a gold gradient core (0.62 × width) and a pale highlight (0.16 ×
// width, at least 0.6). For width 10 these are 12.4, 10, 6.2 and 1.6.
void strokeGoldRim(QPainter &p, const QPainterPath &path, qreal width)
{
    const QRectF box = path.boundingRect();
    // The gradient runs along the bounding box diagonal, so the top-left of the rim is lightest
    // and the bottom-right darkest.
    QLinearGradient gold(box.topLeft(), box.bottomRight());
    gold.setColorAt(0.0, rgb(0xfbe39a));
    gold.setColorAt(0.35, rgb(0xd9a948));
    gold.setColorAt(0.6, rgb(0xf2cf7a));
    gold.setColorAt(1.0, rgb(0xa8762a));

    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rgb(0x1f1406), width + 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(rgb(0x7d5318), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(QBrush(gold), width * 0.62, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(rgb(0xfff1c4, 170), qMax(0.6, width * 0.16), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.restore();
}

void paintGoldRing(QPainter &p, const QPointF &c, qreal outer, qreal inner)
{
    // The first and last stops share a colour, so the sweep has no seam where it wraps at 45
    // degrees.
    QConicalGradient polish(c, 45);
    polish.setColorAt(0.0, rgb(0xfff0b8));
    polish.setColorAt(0.15, rgb(0xc8922f));
    polish.setColorAt(0.35, rgb(0xf6d27c));
    polish.setColorAt(0.5, rgb(0x8a5c1c));
    polish.setColorAt(0.7, rgb(0xe8bd5e));
    polish.setColorAt(0.85, rgb(0xa97425));
    polish.setColorAt(1.0, rgb(0xfff0b8));

    QPainterPath ring;
    ring.addEllipse(c, outer, outer);
    QPainterPath hole;
    hole.addEllipse(c, inner, inner);
    // Subtracting the inner disc leaves a true hole, so whatever lies underneath shows through the
    // ring.
    ring = ring.subtracted(hole);

    p.save();
    // The outline is 14% of the band's thickness, at least 0.8; outer 40 and inner 30 give 1.4.
    p.setPen(QPen(rgb(0x1f1406), qMax(0.8, (outer - inner) * 0.14)));
    p.setBrush(polish);
    p.drawPath(ring);
    p.restore();
}

void paintGem(QPainter &p, const QPointF &c, qreal radius, const QColor &light, const QColor &dark)
{
    p.save();
    // The focal point sits up and to the left of the centre, which puts the bright spot of the
    // dome there.
    QRadialGradient body(c, radius, c + QPointF(-radius * 0.35, -radius * 0.4));
    body.setColorAt(0.0, light);
    // The 0.55 stop is the channel-by-channel average of light and dark, so the shading changes
    // evenly across the dome.
    body.setColorAt(0.55, QColor::fromRgbF((light.redF() + dark.redF()) / 2,
                                           (light.greenF() + dark.greenF()) / 2,
                                           (light.blueF() + dark.blueF()) / 2));
    body.setColorAt(1.0, dark);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawEllipse(c, radius, radius);

    // Table facet and the cuts running out of it.
    const qreal table = radius * 0.48;
    QPolygonF facet;
    for (int i = 0; i < 8; ++i) {
        // Starting at 22.5 degrees and stepping by 45 puts flat edges at the top, bottom and sides
        // of the octagon.
        const qreal a = qDegreesToRadians(22.5 + 45.0 * i);
        facet << c + QPointF(qCos(a) * table, qSin(a) * table);
    }
    p.setPen(QPen(rgb(0xffffff, 45), qMax(0.35, radius * 0.05)));
    p.setBrush(rgb(0xffffff, 22));
    p.drawPolygon(facet);
    for (const QPointF &corner : facet) {
        // radius × 0.96 / table is 0.96 / 0.48 = 2, so each cut runs from a facet corner to twice
        // its distance from the centre, just inside the rim.
        const QPointF out = c + (corner - c) * (radius * 0.96 / table);
        p.drawLine(corner, out);
    }

    QRadialGradient spark(c + QPointF(-radius * 0.38, -radius * 0.42), radius * 0.42);
    spark.setColorAt(0.0, rgb(0xffffff, 235));
    spark.setColorAt(0.35, rgb(0xffffff, 90));
    spark.setColorAt(1.0, rgb(0xffffff, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(spark);
    // The ellipse matches the gradient's centre and radius, so the spark fades to nothing right at
    // its edge.
    p.drawEllipse(c + QPointF(-radius * 0.38, -radius * 0.42), radius * 0.42, radius * 0.42);
    p.restore();
}

void paintGoldLozenge(QPainter &p, const QPointF &c, qreal halfWidth, qreal halfHeight)
{
    p.save();
    p.setPen(QPen(rgb(0x1f1406), qMax(0.6, halfHeight * 0.18)));
    p.setBrush(rgb(0xa8762a));
    p.drawPath(lozenge(c, halfWidth, halfHeight));
    // The upper half catches the light.
    QPainterPath lit;
    lit.moveTo(c.x() - halfWidth, c.y());
    lit.lineTo(c.x(), c.y() - halfHeight);
    lit.lineTo(c.x() + halfWidth, c.y());
    lit.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(0xf7d98a));
    p.drawPath(lit);
    p.restore();
}

// QRadialGradient is circular, so the painter is scaled until a unit circle fills the ellipse, and
// the circular gradient stretches with it.
void paintHaze(QPainter &p, const QRectF &ellipse, const QColor &colour)
{
    p.save();
    p.translate(ellipse.center());
    p.scale(ellipse.width() / 2.0, ellipse.height() / 2.0);
    QRadialGradient haze(QPointF(0, 0), 1.0);
    // The transparent end keeps the same RGB, so the fade keeps the colour's hue while it
    // disappears.
    QColor clear = colour;
    clear.setAlpha(0);
    haze.setColorAt(0.0, colour);
    haze.setColorAt(1.0, clear);
    p.setPen(Qt::NoPen);
    p.setBrush(haze);
    p.drawEllipse(QPointF(0, 0), 1.0, 1.0);
    p.restore();
}

}
