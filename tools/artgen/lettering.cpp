/*
 * Builds text outlines from glyph shapes in a font file loaded at a fixed 128 px size. Each string
 * is scaled to the requested pixel size and laid out left to right along the baseline.
 */
#include "lettering.h"

#include <QTransform>

namespace {
// The font is loaded once at this size, and every outline is scaled from it by pixelSize /
// outlineSize.
const qreal outlineSize = 128.0;
}

Lettering::Lettering(const QString &fontFile)
    : m_font(fontFile, outlineSize)
{
}

bool Lettering::isValid() const
{
    return m_font.isValid();
}

QPainterPath Lettering::outline(const QString &text, qreal pixelSize, qreal tracking) const
{
    const QVector<quint32> glyphs = m_font.glyphIndexesForString(text);
    const QVector<QPointF> advances = m_font.advancesForGlyphIndexes(glyphs);
    // For example, pixelSize 64 gives scale 0.5, so a glyph advance of 70 moves x by 35 plus
    // tracking.
    const qreal scale = pixelSize / outlineSize;
    QPainterPath path;
    qreal x = 0;
    for (int i = 0; i < glyphs.size(); ++i) {
        QPainterPath glyph = m_font.pathForGlyph(glyphs.at(i));
        path.addPath(QTransform(scale, 0, 0, scale, x, 0).map(glyph));
        // Tracking is added after each glyph, including the last, in output pixels rather than
        // font units.
        x += advances.at(i).x() * scale + tracking;
    }
    return path;
}
