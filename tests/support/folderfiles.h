#ifndef FOLDERFILES_H
#define FOLDERFILES_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// Every entry of the folder, hidden ones included, sorted by name.
QStringList entriesOf(const QString &folder);

// The file's bytes; empty when it cannot be read.
QByteArray readFile(const QString &path);

bool writeFile(const QString &path, const QByteArray &content);

// A PNG file that ends with its end chunk and decodes.
bool isWholePng(const QString &path);

// A JSON file that parses as an object.
bool isWholeJson(const QString &path);

#endif
