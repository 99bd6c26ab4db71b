#pragma once

#include <QImage>

// Paints the window icon: a gold medallion with a star and a jade gem.
class IconPainter
{
public:
    QImage render(int size) const;
};
