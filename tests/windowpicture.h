#ifndef WINDOWPICTURE_H
#define WINDOWPICTURE_H

#include <QImage>
#include <QPainter>
#include <QRegion>

// The shipped background picture as the 960 x 640 window shows it: scaled to
// the window with its outermost ring of pixels cleared, as the background
// widget draws it. Where its alpha is 0 the window has nothing to show.
inline QImage windowPicture()
{
    QImage picture = QImage(QStringLiteral(":/veskar_osmen_ulvane/background-v1.png"))
                         .scaled(960, 640, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&picture);
    painter.setClipRegion(QRegion(picture.rect()) - picture.rect().adjusted(1, 1, -1, -1));
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(picture.rect(), Qt::transparent);
    return picture;
}

#endif
