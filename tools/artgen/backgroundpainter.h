#pragma once

#include <QImage>
#include <QPainterPath>

class Lettering;
class QPainter;

// Paints the launcher panel. Its opaque part is the window's shape; the
// widgets of the window sit on the plates and parchment painted here.
class BackgroundPainter
{
public:
    explicit BackgroundPainter(const Lettering &lettering);

    QImage render() const;

private:
    void paintBody(QPainter &p) const;
    void paintLowerMist(QPainter &p) const;
    void paintParchment(QPainter &p) const;
    void paintProgressGroove(QPainter &p) const;
    void paintNewsHeading(QPainter &p) const;
    void paintActionPlates(QPainter &p) const;
    void paintStartPlate(QPainter &p) const;
    void paintCaptionPlate(QPainter &p) const;
    void paintGemSocket(QPainter &p) const;
    void paintFrame(QPainter &p) const;
    void paintCornerBosses(QPainter &p) const;
    void paintCornerFlourish(QPainter &p, const QPointF &corner, int towardsX, int towardsY) const;
    void paintBanner(QPainter &p) const;
    void paintTitle(QPainter &p) const;

    const Lettering &m_lettering;
};
