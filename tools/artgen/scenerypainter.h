#pragma once

#include <QPainterPath>
#include <QRectF>
#include <functional>

class QPainter;

// The misty moonlit valley seen through the panel's picture window, where the
// launcher's rising lights drift.
class SceneryPainter
{
public:
    explicit SceneryPainter(const QPainterPath &window);

    void paint(QPainter &p) const;

private:
    using Ridge = std::function<qreal(qreal)>;

    void paintSky(QPainter &p) const;
    void paintStars(QPainter &p) const;
    void paintMoon(QPainter &p) const;
    void paintRange(QPainter &p, const Ridge &ridge, const QColor &colour) const;
    void paintCastle(QPainter &p) const;
    void paintMist(QPainter &p) const;
    void paintForest(QPainter &p) const;
    void paintVignette(QPainter &p) const;

    QPainterPath m_window;
    QRectF m_bounds;
};
