#ifndef REVIEWFOLDER_H
#define REVIEWFOLDER_H

#include "folderfiles.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

// What the review tests read back from a review folder.

inline QStringList frameFiles(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QStringLiteral("frame-%1.png").arg(i, 3, 10, QLatin1Char('0')));
    return names;
}

// The 24 frames, the snapshot, the icon and the report of a complete review, sorted.
inline QStringList completeReviewFiles()
{
    QStringList names = frameFiles(24);
    names << QStringLiteral("runtime.json") << QStringLiteral("snapshot.png") << QStringLiteral("window-icon.png");
    names.sort();
    return names;
}

// The ten keys of runtime.json, in the order the file lists them.
inline QStringList reportKeys()
{
    return {QStringLiteral("background_animated"), QStringLiteral("background_unique_frames"),
            QStringLiteral("font_families"),       QStringLiteral("font_missing"),
            QStringLiteral("font_ok"),             QStringLiteral("frames"),
            QStringLiteral("news_ok"),             QStringLiteral("news_snippet"),
            QStringLiteral("visible_texts"),       QStringLiteral("window_icon")};
}

inline QJsonObject readReport(const QString &folder)
{
    QFile file(folder + QStringLiteral("/runtime.json"));
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

#endif
