/*
 * looksMisdecoded scans the UTF-16 units for signs of wrong decoding: the replacement character,
 * any unit in the C1 range, two lone units, a set of lead and follower pairs, and one fixed
 * three-unit sequence. checkText reports those findings and then lays the text out with the
 * widget's font. Each glyph run gives a font family and, when it holds glyph index 0, a
 * missing-glyph issue.
 */
#include "review/textchecks.h"

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

namespace {

constexpr QChar ReplacementCharacter(0xFFFD);

// Both bounds are inclusive.
bool inRange(char16_t unit, char16_t first, char16_t last)
{
    return unit >= first && unit <= last;
}

// For example, the pair 0x00C2, 0x00A0 returns true because 0x00A0 lies in 0x00A0–0x00BF, while
// 0x00C2 followed by 'A' (0x0041) returns false.
bool isMisdecodedPair(char16_t lead, char16_t follower)
{
    switch (lead) {
    case 0x00E1:
        return follower == 0x00BA || follower == 0x00BB;
    case 0x00C2:
        return inRange(follower, 0x00A0, 0x00BF);
    case 0x00E2:
        return follower == 0x20AC;
    case 0x00C3:
        return inRange(follower, 0x0080, 0x00BF) || inRange(follower, 0x00E0, 0x00FF)
            || inRange(follower, 0x0152, 0x0192) || inRange(follower, 0x2018, 0x203A);
    default:
        return false;
    }
}

QList<QGlyphRun> layOut(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(10000);
    layout.endLayout();
    return layout.glyphRuns();
}

} // namespace

bool looksMisdecoded(const QString &text)
{
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == ReplacementCharacter.unicode() || inRange(c, 0x0080, 0x009F))
            return true;
        if (c == 0x00C4 || c == 0x00C6)
            return true;
        // The index guards keep each lookahead inside the string.
        if (i + 1 < n && isMisdecodedPair(c, text.at(i + 1).unicode()))
            return true;
        if (i + 2 < n && c == 0x00EF && text.at(i + 1).unicode() == 0x00BB
            && text.at(i + 2).unicode() == 0x00BF)
            return true;
    }
    return false;
}

void checkText(const QString &text, const QFont &font, const QString &name, QJsonArray &issues,
               QSet<QString> &families)
{
    if (text.trimmed().isEmpty())
        return;
    // A replacement character also makes looksMisdecoded return true, so such text gets two
    // entries.
    if (text.contains(ReplacementCharacter))
        issues.append(name + QStringLiteral(": replacement character"));
    if (looksMisdecoded(text))
        issues.append(name + QStringLiteral(": mojibake encoding (") + text.left(60) + QLatin1Char(')'));
    for (const QGlyphRun &run : layOut(text, font)) {
        families.insert(run.rawFont().familyName());
        // Glyph index 0 is the font's missing-glyph glyph; each run that contains it adds one
        // entry.
        if (run.glyphIndexes().contains(0))
            issues.append(name + QStringLiteral(": missing glyph"));
    }
}
