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

#endif
