/*
 * These are file helpers for the tests. They read folders and files back, with an empty result
 * when reading fails.
 */
#include "folderfiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

bool isWholePng(const QString &path)
{
    static const QByteArray imageEnd = QByteArray::fromHex("0000000049454e44ae426082");
    const QByteArray bytes = readFile(path);
    // The file passes only if its bytes end with the fixed imageEnd sequence and also decode as
    // PNG, so a truncated file fails either way.
    return bytes.endsWith(imageEnd) && !QImage::fromData(bytes, "PNG").isNull();
}

bool isWholeJson(const QString &path)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(readFile(path), &error);
    return error.error == QJsonParseError::NoError && document.isObject();
}
