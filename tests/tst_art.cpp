/*
 * Checks the art resources against the layout: picture sizes and alpha channels, and a background
 * that is opaque under every widget and effect and transparent outside the panel. It also checks
 * that the panel's outline is soft, that every text colour contrasts enough with the background it
 * sits on, and that both icons are round. Widget rectangles are given in the 960 × 640 window and
 * scaled by canvasPerPixel into the 1536 × 1024 picture, while effect areas are given directly in
 * picture pixels.
 */
#include "pixelcount.h"

#include <QImage>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

const QString backgroundPath = QStringLiteral(":/veskar_osmen_ulvane/background-v1.png");
const QSize canvasSize(1536, 1024);
const QSize windowSize(960, 640);
// The scale is 1536 / 960 = 1024 / 640 = 1.6, the same on both axes.
const qreal canvasPerPixel = 1.6;

struct ShownWidget {
    const char *name;
    QRect geometry;
    // Geometry is given in window pixels.
    QColor textColour; // invalid for a widget without text
};

// This table drives opaqueUnderWidgets, which uses every row, and textContrast, which skips rows
// such as downloadProgress_Total whose colour is invalid.
const ShownWidget shownWidgets[] = {
    {"lblUpdateMsg2", {691, 333, 139, 20}, QColor(0x16, 0x3d, 0x32)},
    {"btnStartGame", {419, 438, 166, 57}, QColor(0x63, 0x35, 0x03)},
    {"lblUpdateMsg1", {285, 332, 405, 22}, QColor(0x16, 0x3d, 0x32)},
    {"btnStartStop", {752, 450, 107, 34}, QColor(0xff, 0xf0, 0xc0)},
    {"btnExit", {842, 103, 26, 26}, QColor(0xff, 0xe4, 0xa5)},
    {"webView", {528, 191, 334, 130}, QColor(0x40, 0x23, 0x19)},
    {"btnHide", {809, 103, 26, 26}, QColor(0xff, 0xe4, 0xa5)},
    {"btnBatAuto", {274, 450, 108, 34}, QColor(0xff, 0xf0, 0xc0)},
    {"downloadProgress_Total", {269, 361, 564, 15}, QColor()},
    {"rbtnResolution1024", {360, 389, 190, 24}, QColor(0x16, 0x3d, 0x32)},
    {"rbtnResolution800", {560, 389, 190, 24}, QColor(0x16, 0x3d, 0x32)},
    {"btnOpenConfigDlg", {621, 450, 108, 34}, QColor(0xff, 0xf0, 0xc0)},
    {"btnOpenAutoPK", {146, 450, 108, 34}, QColor(0xff, 0xf0, 0xc0)},
};

QImage loadBackground()
{
    // Format_ARGB32 lets qAlpha read straight, non-premultiplied alpha from pixel().
    return QImage(backgroundPath).convertToFormat(QImage::Format_ARGB32);
}

// The picture as the window shows it.
QImage backgroundAtWindowSize()
{
    // Ignoring the aspect ratio changes nothing here, because both axes shrink by the same factor
    // of 1.6.
    return loadBackground().scaled(windowSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Every whole pixel that the rectangle touches.
QRect touchedPixels(const QRectF &rect)
{
    // QRectF's right() and bottom() are x + width and y + height, so (1347.2, 164.8) with size
    // 41.6 × 41.6 touches pixels 1347–1388 and 164–206.
    return QRect(QPoint(int(std::floor(rect.left())), int(std::floor(rect.top()))),
                 QPoint(int(std::ceil(rect.right())) - 1, int(std::ceil(rect.bottom())) - 1));
}

QRectF inCanvas(const QRect &windowRect)
{
    // btnExit at (842, 103) with size 26 × 26 becomes (1347.2, 164.8) with size 41.6 × 41.6.
    return QRectF(windowRect.x() * canvasPerPixel, windowRect.y() * canvasPerPixel,
                  windowRect.width() * canvasPerPixel, windowRect.height() * canvasPerPixel);
}

double channelLuminance(int value)
{
    const double c = value / 255.0;
    // Each channel is linearised: 255 gives 1.0 and 0 gives 0.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(QRgb colour)
{
    return 0.2126 * channelLuminance(qRed(colour)) + 0.7152 * channelLuminance(qGreen(colour))
        + 0.0722 * channelLuminance(qBlue(colour));
}

double contrastRatio(QRgb a, QRgb b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The order of the two colours does not matter and the ratio is at least 1; white against
    // black gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}

class TestArt : public QObject
{
    Q_OBJECT

private slots:
    void pictureSizes_data();
    void pictureSizes();
    void opaqueUnderWidgets_data();
    void opaqueUnderWidgets();
    void opaqueUnderEffects_data();
    void opaqueUnderEffects();
    void transparentOutsidePanel_data();
    void transparentOutsidePanel();
    void outlineIsAntialiased();
    void textContrast_data();
    void textContrast();
    void iconIsRoundMedallion_data();
    void iconIsRoundMedallion();
};

void TestArt::pictureSizes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("background") << backgroundPath << canvasSize;
    QTest::newRow("window icon") << QStringLiteral(":/theme/icon.png") << QSize(1254, 1254);
    QTest::newRow("small icon") << QStringLiteral(":/data/Res/Icon.png") << QSize(48, 48);
}

void TestArt::pictureSizes()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
    // Every listed picture must also have an alpha channel.
    QVERIFY(image.hasAlphaChannel());
}

void TestArt::opaqueUnderWidgets_data()
{
    QTest::addColumn<QRect>("geometry");
    for (const ShownWidget &widget : shownWidgets)
        QTest::newRow(widget.name) << widget.geometry;
}

void TestArt::opaqueUnderWidgets()
{
    QFETCH(QRect, geometry);
    const QImage picture = loadBackground();
    const QRect area = touchedPixels(inCanvas(geometry));
    const int seeThrough = countPixels(picture, area, [](QRgb p) { return qAlpha(p) < 255; });
    QCOMPARE(seeThrough, 0);
}

void TestArt::opaqueUnderEffects_data()
{
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<bool>("round");
    QTest::newRow("glow") << QRectF(657, 702, 290, 82) << false;
    QTest::newRow("light sweep") << QRectF(570, 123, 560, 72) << false;
    // The orb is centred at (801, 848) with radius 29. Its pixels are tested only within a circle
    // of radius 30, the extra pixel allowing for antialiasing.
    QTest::newRow("orb") << QRectF(801 - 29, 848 - 29, 58, 58) << true;
    // Particle centres sway between x 53 and 415 and rise from y 910 to 150;
    // the largest particle has a radius of 5.
    QTest::newRow("particle column") << QRectF(48, 145, 372, 770) << false;
}

void TestArt::opaqueUnderEffects()
{
    QFETCH(QRectF, area);
    QFETCH(bool, round);
    const QImage picture = loadBackground();
    const QPointF centre = area.center();
    const qreal radius = area.width() / 2;
    int seeThrough = 0;
    const QRect pixels = touchedPixels(area);
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QPointF middle(x + 0.5, y + 0.5);
            // Pixel centres farther than radius + 1 from the centre are skipped, so only the disc
            // is checked.
            if (round && QLineF(centre, middle).length() > radius + 1)
                continue;
            seeThrough += qAlpha(picture.pixel(x, y)) < 255 ? 1 : 0;
        }
    }
    QCOMPARE(seeThrough, 0);
}

void TestArt::transparentOutsidePanel_data()
{
    QTest::addColumn<QRect>("area");
    QTest::newRow("top left corner") << QRect(0, 0, 18, 18);
    QTest::newRow("top right corner") << QRect(1518, 0, 18, 18);
    QTest::newRow("bottom left corner") << QRect(0, 1006, 18, 18);
    QTest::newRow("bottom right corner") << QRect(1518, 1006, 18, 18);
    // These areas are already in picture pixels; for example, the top 60 rows of the picture must
    // have alpha 0 throughout.
    QTest::newRow("above the panel") << QRect(0, 0, 1536, 60);
    QTest::newRow("below the panel") << QRect(0, 960, 1536, 64);
    QTest::newRow("left of the panel") << QRect(0, 0, 14, 1024);
    QTest::newRow("right of the panel") << QRect(1440, 0, 96, 1024);
}

void TestArt::transparentOutsidePanel()
{
    QFETCH(QRect, area);
    const QImage picture = loadBackground();
    const int visible = countPixels(picture, area, [](QRgb p) { return qAlpha(p) != 0; });
    QCOMPARE(visible, 0);
}

// Along the panel's outline, pixels that border on the transparent outside
// should be partly covered, not cut hard.
void TestArt::outlineIsAntialiased()
{
    const QImage picture = loadBackground();
    int edge = 0;
    int soft = 0;
    // The outermost ring of pixels is skipped so that all four neighbours always exist.
    for (int y = 1; y < picture.height() - 1; ++y) {
        for (int x = 1; x < picture.width() - 1; ++x) {
            const int alpha = qAlpha(picture.pixel(x, y));
            if (alpha == 0)
                continue;
            // A pixel counts as edge when any of its four direct neighbours is fully transparent.
            const bool bordersOutside = qAlpha(picture.pixel(x - 1, y)) == 0 || qAlpha(picture.pixel(x + 1, y)) == 0
                || qAlpha(picture.pixel(x, y - 1)) == 0 || qAlpha(picture.pixel(x, y + 1)) == 0;
            if (!bordersOutside)
                continue;
            ++edge;
            soft += alpha < 255 ? 1 : 0;
        }
    }
    QVERIFY(edge > 1000);
    // With 2000 edge pixels, at least 2000 × 9 / 10 = 1800 must be partly transparent.
    QVERIFY2(soft >= edge * 9 / 10, qPrintable(QStringLiteral("%1 of %2 edge pixels are soft").arg(soft).arg(edge)));
}

void TestArt::textContrast_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QColor>("textColour");
    for (const ShownWidget &widget : shownWidgets) {
        if (widget.textColour.isValid())
            QTest::newRow(widget.name) << widget.geometry << widget.textColour;
    }
}

// WCAG AA asks for 4.5:1 between normal text and what lies behind it; the
// worst pixel under the widget has to reach it.
void TestArt::textContrast()
{
    QFETCH(QRect, geometry);
    QFETCH(QColor, textColour);
    const QImage shown = backgroundAtWindowSize();
    // Starting from the largest double, the minimum over every pixel under the widget is taken,
    // with QRect's right and bottom inclusive.
    double worst = std::numeric_limits<double>::max();
    for (int y = geometry.top(); y <= geometry.bottom(); ++y)
        for (int x = geometry.left(); x <= geometry.right(); ++x)
            worst = std::min(worst, contrastRatio(textColour.rgb(), shown.pixel(x, y)));
    qInfo("worst contrast %.2f:1", worst);
    QVERIFY2(worst >= 4.5, qPrintable(QStringLiteral("worst contrast %1:1").arg(worst, 0, 'f', 2)));
}

void TestArt::iconIsRoundMedallion_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("window icon") << QStringLiteral(":/theme/icon.png");
    QTest::newRow("small icon") << QStringLiteral(":/data/Res/Icon.png");
}

void TestArt::iconIsRoundMedallion()
{
    QFETCH(QString, path);
    const QImage icon = QImage(path).convertToFormat(QImage::Format_ARGB32);
    // The same last index serves both axes because both icons are square, 1254 and 48 pixels on a
    // side according to pictureSizes.
    const int last = icon.width() - 1;
    for (const QPoint &corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
        QCOMPARE(qAlpha(icon.pixel(corner)), 0);
    const QPoint middle(icon.width() / 2, icon.height() / 2);
    QCOMPARE(qAlpha(icon.pixel(middle)), 255);
    // The vertical midline at height / 20, which is row 62 of the 1254 icon and row 2 of the 48
    // icon, must be opaque, so the medallion reaches almost to the top edge.
    QCOMPARE(qAlpha(icon.pixel(middle.x(), icon.height() / 20)), 255);
}

QTEST_MAIN(TestArt)
#include "tst_art.moc"
