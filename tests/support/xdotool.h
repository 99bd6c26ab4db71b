#ifndef XDOTOOL_H
#define XDOTOOL_H

// Real input and window facts from the X server that the tests run on,
// through xdotool.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

// The line split at its spaces, as xdotool's arguments.
QStringList words(const QString &line);

// Runs xdotool and returns what it printed, or nothing when it failed (a
// search that finds nothing fails too).
std::optional<QString> xdotool(const QStringList &arguments);

// Button 1, with the pointer moved to the point first; each tells whether
// xdotool did it.
bool pressAt(QPoint at);
bool clickAt(QPoint at);
bool moveTo(QPoint at);
bool releaseButton();

// The first mapped window whose name holds the text, waited for; empty when
// none is mapped in time.
QString waitForMappedWindow(const QString &name);

// The window's place on the screen and its size.
QRect windowGeometry(const QString &id);

#endif
