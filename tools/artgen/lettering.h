#pragma once

#include <QPainterPath>
#include <QRawFont>

// Text outlines taken straight from a font file, so the art never depends on
// the fonts installed on the machine that paints it.
class Lettering
{
public:
    explicit Lettering(const QString &fontFile);

    bool isValid() const;
    // Outline of a single line of text with its baseline at y = 0, starting at x = 0.
    QPainterPath outline(const QString &text, qreal pixelSize, qreal tracking) const;

private:
    QRawFont m_font;
};
