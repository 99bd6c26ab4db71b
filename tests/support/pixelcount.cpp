/*
 * Walks the area row by row, with both bounds inclusive, and counts the pixels for which the test
 * returns true.
 */
#include "pixelcount.h"

int countPixels(const QImage &image, const QRect &area, const std::function<bool(QRgb)> &test)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    return count;
}
