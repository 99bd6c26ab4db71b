#ifndef TEXTCHECKS_H
#define TEXTCHECKS_H

#include <QJsonArray>
#include <QSet>
#include <QString>

class QFont;

// Appends "<name>: ..." entries to issues for a replacement character, a
// mis-decoded text and every glyph run with a missing glyph, and inserts the
// family of every font that renders the text, fallbacks included.
void checkText(const QString &text, const QFont &font, const QString &name, QJsonArray &issues,
               QSet<QString> &families);

// True when the text looks like UTF-8 that was decoded one byte per character.
bool looksMisdecoded(const QString &text);

#endif
