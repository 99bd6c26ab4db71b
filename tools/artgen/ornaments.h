#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class QPainter;

// Gold, gem and plate pieces shared by the panel and the icon.
namespace Ornaments {

QColor rgb(QRgb value, int alpha = 255);

// A rectangle with its four corners cut off at 45 degrees.
QPainterPath octagon(const QRectF &rect, qreal chamfer);
// A horizontal lozenge centred on c.
QPainterPath lozenge(const QPointF &c, qreal halfWidth, qreal halfHeight);

// A raised gold moulding centred on the path's outline, width units wide.
void strokeGoldRim(QPainter &p, const QPainterPath &path, qreal width);
// A ring of polished gold between two radii.
void paintGoldRing(QPainter &p, const QPointF &c, qreal outer, qreal inner);
// A cut gem: a dome lit from the upper left, with facets and a spark.
void paintGem(QPainter &p, const QPointF &c, qreal radius, const QColor &light, const QColor &dark);
// A gold lozenge with a bevel, used as a small accent.
void paintGoldLozenge(QPainter &p, const QPointF &c, qreal halfWidth, qreal halfHeight);
// A soft elliptical haze, brightest in the middle.
void paintHaze(QPainter &p, const QRectF &ellipse, const QColor &colour);

}
