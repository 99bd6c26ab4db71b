#ifndef PIXELCOUNT_H
#define PIXELCOUNT_H

#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>

// How many pixels of the image's area pass the test.
int countPixels(const QImage &image, const QRect &area, const std::function<bool(QRgb)> &test);

#endif
