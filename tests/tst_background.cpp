/*
 * Renders the VeskarUlvaneMotion background into images and compares pixels with values worked out
 * from each effect's geometry. initTestCase() saves a fixture picture once. makeBackground()
 * builds a widget over that picture at a given size and offsetMs: a non-negative offset freezes
 * the animation at that instant, and a negative one runs it live. The data functions compute
 * expected alphas from radial and sweep formulas in canvas units, then map them to widget pixels.
 * Further tests cover the cleared outer ring, repeatable frames, a missing picture, placement
 * under a form, and when a timer tick leads to a repaint.
 */
#include "window/veskarulvanemotion.h"

#include <QLineF>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Canvas units: every effect position below is given in this 1536 by 1024 space, which is also the
// size of the fixture picture.
const QSize canvasSize(1536, 1024);
// The fixture picture is opaque black, so an effect of colour c and alpha a
// shows as exactly c * a / 255, apart from these two areas.
const QRect transparentArea(880, 0, 400, 1024);
// alphaFollowsPicture expects the rendered frame to keep this square's alpha of 128, read back
// from the saved picture.
const QRect halfAlphaArea(720, 800, 60, 60);
// Its alpha must be ignored: the effects set their own.
const QColor tint(255, 160, 64, 90);

// The glow's expected contribution at a pixel is this colour scaled by its radial alpha, in the
// same way that tint is for the orb and particles.
const QColor glowColour(255, 247, 173);
const QColor sweepColour(255, 246, 211);

// Finds the centre of a widget pixel in canvas units, with the 0.5 giving the middle of the pixel
// and each axis scaled on its own. At 960 by 640, pixel (501, 465) maps to (802.4, 744.8).
QPointF canvasPoint(const QPoint &pixel, const QSize &size)
{
    return {(pixel.x() + 0.5) * canvasSize.width() / size.width(),
            (pixel.y() + 0.5) * canvasSize.height() / size.height()};
}

// Inverse of canvasPoint, truncating to the pixel that contains the canvas point. At 960 by 640,
// the glow centre (802, 745) lands on pixel (501, 465).
QPoint pixelAt(const QPointF &canvas, const QSize &size)
{
    return {int(canvas.x() * size.width() / canvasSize.width()),
            int(canvas.y() * size.height() / canvasSize.height())};
}

// A radial gradient fades linearly from its centre alpha to 0 at its radius.
double radialAlpha(const QPointF &centre, double radius, int centreAlpha, const QPointF &point)
{
    // For example, 80 units from the centre with radius 160 and centre alpha 37 gives 18.5. The
    // max clamps points beyond the radius to 0 instead of letting them go negative.
    return centreAlpha * std::max(0.0, 1.0 - QLineF(centre, point).length() / radius);
}

// The sweep peaks at 30 on its centre and fades to 0 within 40 units either
// side, cut off by its band from 570 to 1130.
double sweepAlpha(double centreX, const QPointF &point)
{
    // The band is half-open: x 570 is inside it and x 1130 is not.
    if (point.x() < 570 || point.x() >= 1130)
        return 0;
    // For example, with the centre at 680, a point at 690.5 is 10.5 away and gets 30 × (1 − 10.5 /
    // 40) = 22.125.
    return 30.0 * std::max(0.0, 1.0 - std::abs(point.x() - centreX) / 40.0);
}

QImage renderWidget(QWidget &widget)
{
    // Filled transparent first, so pixels the widget leaves untouched read as 0. The cleared-ring
    // checks in alphaFollowsPicture and verifyRing rely on that.
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

// Counts one event type on whatever object it is installed on. Because eventFilter returns false,
// every event still reaches its target, so observing does not change delivery.
class EventCounter : public QObject
{
public:
    explicit EventCounter(QEvent::Type type) : type(type) {}
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == type)
            ++count;
        return false;
    }

private:
    QEvent::Type type;
};

} // namespace

class TestBackground : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void effectPixels_data();
    void effectPixels();
    void alphaFollowsPicture_data();
    void alphaFollowsPicture();
    void ringFollowsSize_data();
    void ringFollowsSize();
    void frozenFramesRepeat();
    void negativeOffsetRunsLive_data();
    void negativeOffsetRunsLive();
    void missingPictureDrawsNothing();
    void placedUnderTheForm();
    void installsShippedPicture();
    void tickRequestsRepaint_data();
    void tickRequestsRepaint();

private:
    std::unique_ptr<VeskarUlvaneMotion> makeBackground(const QSize &size, int offsetMs,
                                                       bool variant = false) const;
    void verifyRing(const QImage &frame) const;

    // Kept for the whole test case, so the fixture saved in initTestCase() stays on disk until the
    // test object is destroyed.
    QTemporaryDir folder;
    QString picturePath;
    // The fixture read back from the saved PNG rather than the in-memory image, so alpha
    // comparisons use the values actually stored in the file.
    QImage picture;
};

void TestBackground::initTestCase()
{
    QVERIFY(folder.isValid());
    QImage image(canvasSize, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        // Source mode writes each fill's alpha as given. The default SourceOver would leave the
        // black showing through the transparent and half-alpha fills.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(transparentArea, Qt::transparent);
        painter.fillRect(halfAlphaArea, QColor(0, 0, 0, 128));
    }
    picturePath = folder.filePath(QStringLiteral("picture.png"));
    QVERIFY(image.save(picturePath));
    picture = QImage(picturePath);
    // Without an alpha channel the transparent band and half-alpha square would be lost, and the
    // alpha and ring checks would prove nothing.
    QVERIFY(picture.hasAlphaChannel());
}

std::unique_ptr<VeskarUlvaneMotion> TestBackground::makeBackground(const QSize &size, int offsetMs,
                                                                   bool variant) const
{
    // Built without a parent, so the caller owns the widget through the returned pointer.
    auto background = std::make_unique<VeskarUlvaneMotion>(nullptr, picturePath, tint, variant);
    background->resize(size);
    // Set before the first render, so the very first frame is already drawn at this instant.
    background->offsetMs = offsetMs;
    return background;
}

void TestBackground::effectPixels_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("offsetMs");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<double>("alpha");
    QTest::addColumn<bool>("variant");

    // Each instant pairs an offset with the glow's and orb's centre alpha and the sweep's centre x
    // expected at that time. These are fixed expectations and are not derived here.
    struct Instant { int offsetMs; int glow; int orb; double sweepCentre; };
    const Instant instants[] = {{0, 27, 42, 560}, {1200, 37, 57, 680}, {1400, 34, 52, 700}};
    const QPointF glowCentre(802, 745);
    const QPointF orbCentre(801, 848);
    const double sweepRow = 150;

    for (const Instant &at : instants) {
        const auto row = [&](const char *what, const QSize &size, const QPoint &pixel,
                             const QColor &colour, double alpha) {
            // Every row built here uses the first set of positions (variant false). The row names
            // give the instant, effect, pixel and size, so a failing row shows where to look.
            QTest::addRow("%d ms, %s at %d,%d in %dx%d", at.offsetMs, what, pixel.x(), pixel.y(),
                          size.width(), size.height())
                << size << at.offsetMs << pixel << colour << alpha << false;
        };
        const auto glow = [&](const QSize &size, const QPoint &pixel) {
            row("glow", size, pixel, glowColour,
                radialAlpha(glowCentre, 160, at.glow, canvasPoint(pixel, size)));
        };
        const auto orb = [&](const QSize &size, const QPoint &pixel) {
            row("orb", size, pixel, tint, radialAlpha(orbCentre, 29, at.orb, canvasPoint(pixel, size)));
        };
        const auto sweep = [&](const QSize &size, const QPoint &pixel) {
            row("sweep", size, pixel, sweepColour, sweepAlpha(at.sweepCentre, canvasPoint(pixel, size)));
        };

        // Glow samples: the centre, a point 43 units above it at the top of its band, one 102
        // units to the left, and one near the lower right of the band.
        glow(canvasSize, {802, 745});
        glow(canvasSize, {802, 702});
        glow(canvasSize, {700, 745});
        glow(canvasSize, {870, 783});
        // The glow is also cut off by a band from row 702 to row 783. One pixel outside the band
        // the expected alpha is 0, even though the point is still well within the 160 radius.
        row("above the glow band", canvasSize, {802, 701}, glowColour, 0);
        row("below the glow band", canvasSize, {802, 784}, glowColour, 0);
        // Orb samples at its centre, 14 units to the right and 22 units down, all inside its
        // radius of 29.
        orb(canvasSize, {801, 848});
        orb(canvasSize, {815, 848});
        orb(canvasSize, {801, 870});
        // Sweep samples: on its centre, at rows 123 and 194 that bound its band, and 25 and 41
        // units to either side. At +41 the pixel centre is 41.5 away, past the 40-unit fade, so
        // the expected alpha is 0.
        sweep(canvasSize, {int(at.sweepCentre), int(sweepRow)});
        sweep(canvasSize, {int(at.sweepCentre) + 20, 123});
        sweep(canvasSize, {int(at.sweepCentre) + 30, 194});
        sweep(canvasSize, {int(at.sweepCentre) - 25, int(sweepRow)});
        sweep(canvasSize, {int(at.sweepCentre) + 41, int(sweepRow)});
        // One row beyond each end of the 123 to 194 band, with the point close enough to the
        // centre that only the band can explain a zero.
        row("above the sweep band", canvasSize, {int(at.sweepCentre) + 10, 122}, sweepColour, 0);
        row("below the sweep band", canvasSize, {int(at.sweepCentre) + 10, 195}, sweepColour, 0);

        // The canvas is stretched to the widget: 0.625 pixel a unit in the
        // window, and unequal scales when the widget is squashed.
        for (const QSize &size : {QSize(960, 640), QSize(768, 768)}) {
            // At other sizes, pixelAt picks the pixel, and the alpha is recomputed from that
            // pixel's own canvas centre, so truncation in the mapping does not skew the
            // expectation.
            glow(size, pixelAt(glowCentre, size));
            orb(size, pixelAt(orbCentre, size));
            orb(size, pixelAt(orbCentre + QPointF(12, -9), size));
            sweep(size, pixelAt({at.sweepCentre + 12, sweepRow}, size));
        }
    }

    // The sweep band begins at 570: at 0 ms only the fading right half of the
    // highlight falls inside it.
    QTest::addRow("0 ms, left of the sweep band") << canvasSize << 0 << QPoint(569, 150) << sweepColour << 0.0 << false;
    // At 570.5 the point is 10.5 from the centre at 560, so the expected alpha is 30 × 0.7375 =
    // 22.125.
    QTest::addRow("0 ms, sweep band edge")
        << canvasSize << 0 << QPoint(570, 150) << sweepColour << sweepAlpha(560, {570.5, 150.5}) << false;
    // At 598.5 the distance is 38.5, leaving 30 × 1.5 / 40 = 1.125, the last sliver of the fade.
    QTest::addRow("0 ms, sweep fades out")
        << canvasSize << 0 << QPoint(598, 150) << sweepColour << sweepAlpha(560, {598.5, 150.5}) << false;
    // At 600.5 the distance is 40.5, past the fade, so nothing is drawn even though the point is
    // inside the band.
    QTest::addRow("0 ms, right of the sweep") << canvasSize << 0 << QPoint(600, 150) << sweepColour << 0.0 << false;

    // Where a particle is at an instant follows from its offset, speed, column
    // and radius; its centre alpha is trunc(base x fade).
    struct Particle { const char *what; int offsetMs; QPointF centre; double radius; int alpha; };
    const Particle particles[] = {
        // Starts at the bottom of its path, where it has faded out.
        {"particle 0", 0, {65, 910}, 3, 0},
        {"particle 1", 0, {154.1, 873}, 4, 19},
        // 37 x 21 = 777 has already wrapped once, to 17 units above the bottom.
        {"particle 21", 0, {334.0, 893}, 3, 8},
        // Offset 185, column 110: x = 110 + 12 sin 5, alpha trunc(125 sin(185 pi / 760)).
        {"particle 5", 0, {98.49, 725}, 5, 86},
        // Offset 851 wraps to 91: x = 132 + 12 sin 23, alpha trunc(125 sin(91 pi / 760)).
        {"particle 23", 0, {121.85, 819}, 5, 45},
        // 27 units a second: travel 222.8, x = 110 + 12 sin(5 + 0.98), base 142.47.
        {"particle 5", 1400, {106.42, 687.2}, 5, 113},
    };
    // Three samples for each particle: its centre, half a radius to the right, and half a radius
    // down and one unit left. toPoint() rounds each sample to the nearest pixel.
    for (const Particle &particle : particles) {
        const QPointF samples[] = {particle.centre,
                                   particle.centre + QPointF(particle.radius / 2, 0),
                                   particle.centre + QPointF(-1, particle.radius / 2)};
        for (const QPointF &sample : samples) {
            const QPoint pixel = sample.toPoint();
            // Particle rows use the canvas size, so each pixel maps back to its own centre at an
            // offset of 0.5 before radialAlpha is applied.
            QTest::addRow("%d ms, %s at %d,%d", particle.offsetMs, particle.what, pixel.x(), pixel.y())
                << canvasSize << particle.offsetMs << pixel << tint
                << radialAlpha(particle.centre, particle.radius, particle.alpha, canvasPoint(pixel, canvasSize))
                << false;
        }
    }

    // The second set of positions moves the glow right, the sweep band down
    // and the orb up and right.
    const auto variantRow = [](const char *what, const QPoint &pixel, const QColor &colour, double alpha) {
        QTest::addRow("variant, 1200 ms, %s at %d,%d", what, pixel.x(), pixel.y())
            << canvasSize << 1200 << pixel << colour << alpha << true;
    };
    // In the second set only the positions move. The glow and orb keep radii 160 and 29 and, at
    // 1200 ms, the same centre alphas of 37 and 57 as in the first set.
    const QPointF variantGlow(831, 745);
    const QPointF variantOrb(823, 824);
    variantRow("glow", {831, 745}, glowColour, radialAlpha(variantGlow, 160, 37, {831.5, 745.5}));
    variantRow("glow", {700, 760}, glowColour, radialAlpha(variantGlow, 160, 37, {700.5, 760.5}));
    // 685.5 is 145.5 units left of the glow centre, inside its radius, so this zero must come from
    // the glow's band and not from its fade.
    variantRow("left of the glow band", {685, 745}, glowColour, 0);
    variantRow("orb", {823, 824}, tint, radialAlpha(variantOrb, 29, 57, {823.5, 824.5}));
    variantRow("orb", {835, 810}, tint, radialAlpha(variantOrb, 29, 57, {835.5, 810.5}));
    // The moved sweep band runs from row 160 to row 231, and the sweep centre stays at 680, the
    // same as at 1200 ms in the first set.
    variantRow("above the sweep band", {680, 159}, sweepColour, 0);
    variantRow("sweep", {680, 160}, sweepColour, sweepAlpha(680, {680.5, 160.5}));
    variantRow("sweep", {690, 231}, sweepColour, sweepAlpha(680, {690.5, 231.5}));
    variantRow("below the sweep band", {680, 232}, sweepColour, 0);
}

void TestBackground::effectPixels()
{
    QFETCH(QSize, size);
    QFETCH(int, offsetMs);
    QFETCH(QPoint, pixel);
    QFETCH(QColor, colour);
    QFETCH(double, alpha);
    QFETCH(bool, variant);

    auto background = makeBackground(size, offsetMs, variant);
    const QColor actual = renderWidget(*background).pixelColor(pixel);

    // The gradient and the blend each round to whole units.
    const double tolerance = 0.75;
    // Every sampled pixel lies where the fixture is opaque, so the effects drawn over it must
    // leave alpha at 255.
    QCOMPARE(actual.alpha(), 255);
    const auto near = [&](int channel, int colourChannel) {
        // Over black, a channel is expected to read the effect colour times alpha over 255. For
        // example, glow red 255 at alpha 18.5 should read 18.5, so 18 or 19 passes.
        return std::abs(channel - colourChannel * alpha / 255.0) <= tolerance;
    };
    QVERIFY2(near(actual.red(), colour.red()) && near(actual.green(), colour.green())
                 && near(actual.blue(), colour.blue()),
             qPrintable(QStringLiteral("got %1,%2,%3 for alpha %4")
                            .arg(actual.red())
                            .arg(actual.green())
                            .arg(actual.blue())
                            .arg(alpha)));
}

void TestBackground::alphaFollowsPicture_data()
{
    QTest::addColumn<int>("offsetMs");
    QTest::newRow("0 ms") << 0;
    QTest::newRow("1200 ms") << 1200;
    QTest::newRow("1400 ms") << 1400;
}

// At the picture's own size every pixel keeps the picture's alpha, whatever the
// effects draw over it; only the outermost ring is cleared.
void TestBackground::alphaFollowsPicture()
{
    QFETCH(int, offsetMs);
    auto background = makeBackground(canvasSize, offsetMs);
    const QImage frame = renderWidget(*background);

    // Shrinking the frame rectangle by one pixel on each side leaves out the outermost ring, where
    // every pixel is expected to be cleared.
    const QRect inside = frame.rect().adjusted(1, 1, -1, -1);
    for (int y = 0; y < frame.height(); ++y) {
        const auto *framePixels = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
        const auto *picturePixels = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < frame.width(); ++x) {
            const int expected = inside.contains(x, y) ? qAlpha(picturePixels[x]) : 0;
            // Where alpha is expected to be 0, the whole pixel must be 0, so no colour lingers in
            // the cleared ring or the transparent band.
            if (qAlpha(framePixels[x]) != expected || (expected == 0 && framePixels[x] != 0))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, picture alpha %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(framePixels[x], 8, 16, QLatin1Char('0'))
                                     .arg(qAlpha(picturePixels[x]))));
        }
    }
}

// Checks a frame of any size. The outermost rows and columns must be all zero, and the ring just
// inside them must be opaque except where the stretched transparent band reaches an edge. The band
// itself must scale with the frame.
void TestBackground::verifyRing(const QImage &frame) const
{
    const QSize size = frame.size();
    const int w = size.width();
    const int h = size.height();
    const auto opaque = [&](int x, int y) { return frame.pixelColor(x, y).alpha() == 255; };
    const auto clear = [&](int x, int y) { return frame.pixel(x, y) == 0; };
    // Away from the transparent band the picture is opaque right up to its edge.
    const auto besideBand = [&](int x) {
        // The transparent band spans the picture's full height, so its columns are clear at rows 1
        // and h − 2. Columns within 30 canvas units of it are exempt from the opaque check.
        const double canvasX = canvasPoint({x, 0}, size).x();
        return canvasX > transparentArea.left() - 30 && canvasX < transparentArea.right() + 30;
    };

    for (int x = 0; x < w; ++x) {
        QVERIFY2(clear(x, 0) && clear(x, h - 1), qPrintable(QStringLiteral("column %1").arg(x)));
        if (x > 0 && x < w - 1 && !besideBand(x))
            QVERIFY2(opaque(x, 1) && opaque(x, h - 2), qPrintable(QStringLiteral("column %1").arg(x)));
    }
    for (int y = 0; y < h; ++y) {
        QVERIFY2(clear(0, y) && clear(w - 1, y), qPrintable(QStringLiteral("row %1").arg(y)));
        // The band stops short of the left and right edges, so columns 1 and w − 2 must be opaque
        // on every inner row.
        if (y > 0 && y < h - 1)
            QVERIFY2(opaque(1, y) && opaque(w - 2, y), qPrintable(QStringLiteral("row %1").arg(y)));
    }
    // The picture is stretched to the new size, its transparent band with it.
    const QPoint inBand = pixelAt({double(transparentArea.center().x()), 400.0}, size);
    const QPoint leftOfBand = pixelAt({400.0, 400.0}, size);
    QVERIFY(clear(inBand.x(), inBand.y()));
    QVERIFY(opaque(leftOfBand.x(), leftOfBand.y()));
}

void TestBackground::ringFollowsSize_data()
{
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::newRow("picture size") << QList<QSize>{canvasSize};
    QTest::newRow("window size") << QList<QSize>{{960, 640}};
    QTest::newRow("odd size") << QList<QSize>{{301, 207}};
    QTest::newRow("grown") << QList<QSize>{{960, 640}, {1200, 800}};
    QTest::newRow("shrunk") << QList<QSize>{{960, 640}, {700, 450}};
    QTest::newRow("narrowed only") << QList<QSize>{{960, 640}, {900, 640}};
    QTest::newRow("lowered only") << QList<QSize>{{960, 640}, {960, 600}};
}

void TestBackground::ringFollowsSize()
{
    QFETCH(QList<QSize>, sizes);
    // The widget is created at the first size and then resized through the list. The grown and
    // shrunk rows therefore check that the ring follows a resize instead of staying where the
    // widget started.
    auto background = makeBackground(sizes.first(), 1200);
    for (const QSize &size : sizes) {
        background->resize(size);
        const QImage frame = renderWidget(*background);
        verifyRing(frame);
        // A failing QVERIFY2 in verifyRing returns only from that helper, so the failure is
        // checked here to stop the test and report which size failed.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("at %1x%2").arg(size.width()).arg(size.height())));
    }
}

// Each frame is drawn on a copy: rendering never changes the picture itself.
void TestBackground::frozenFramesRepeat()
{
    auto background = makeBackground({960, 640}, 1200);
    const QImage first = renderWidget(*background);
    QCOMPARE(renderWidget(*background), first);

    // Another instant must give a different frame; otherwise the repeat check could pass for a
    // background that ignores offsetMs.
    background->offsetMs = 0;
    const QImage atZero = renderWidget(*background);
    QVERIFY(atZero != first);

    // Returning to 1200 after drawing at 0 must reproduce the first frame exactly.
    background->offsetMs = 1200;
    QCOMPARE(renderWidget(*background), first);
}

void TestBackground::negativeOffsetRunsLive_data()
{
    QTest::addColumn<int>("offsetMs");
    QTest::newRow("-1") << -1;
    QTest::newRow("-250") << -250;
}

void TestBackground::negativeOffsetRunsLive()
{
    QFETCH(int, offsetMs);
    auto background = makeBackground({960, 640}, offsetMs);
    const QImage first = renderWidget(*background);
    // No events are processed during the sleep, so no timer tick drives the change. Two renders
    // 200 ms apart differing shows that a negative offset takes its frame from elapsed time.
    QTest::qSleep(200);
    QVERIFY(renderWidget(*background) != first);
}

void TestBackground::missingPictureDrawsNothing()
{
    VeskarUlvaneMotion background(nullptr, folder.filePath(QStringLiteral("missing.png")), tint, false);
    background.resize(960, 640);
    background.offsetMs = 1200;

    QImage target(background.size(), QImage::Format_ARGB32_Premultiplied);
    // A distinctive translucent fill, so any drawing, including transparent clearing, would change
    // the target.
    target.fill(QColor(10, 20, 30, 40));
    const QImage before = target;
    // Rendered twice, so a second frame after the first must also leave the target untouched.
    for (int frame = 0; frame < 2; ++frame) {
        background.render(&target);
        QCOMPARE(target, before);
    }
}

void TestBackground::placedUnderTheForm()
{
    QWidget window;
    window.resize(960, 640);
    auto *central = new QWidget(&window);
    central->resize(100, 40);
    auto *button = new QPushButton(central);
    button->setGeometry(10, 10, 80, 20);

    createBackgroundWidget(central, picturePath, tint, false);

    // central started at 100 by 40, so this shows that createBackgroundWidget sizes it to the 960
    // by 640 window.
    QCOMPARE(central->size(), QSize(960, 640));
    auto *background = central->findChild<QWidget *>(QStringLiteral("veskarUlvaneMotion"));
    QVERIFY(background);
    QCOMPARE(background->geometry(), QRect(0, 0, 960, 640));
    // Lowered below the form's widgets, which were there first.
    QCOMPARE(central->children().first(), background);
    // Mouse input goes to whatever lies beneath it.
    QCOMPARE(central->childAt(15, 15), button);
    QCOMPARE(central->childAt(500, 300), nullptr);
}

void TestBackground::installsShippedPicture()
{
    QWidget window;
    window.resize(960, 640);
    auto *central = new QWidget(&window);

    installBackground(central);

    auto *background = central->findChild<VeskarUlvaneMotion *>(QStringLiteral("veskarUlvaneMotion"));
    QVERIFY(background);
    // Frozen at 0 so that the result does not depend on timing.
    background->offsetMs = 0;
    QCOMPARE(background->size(), QSize(960, 640));
    QImage nothing(background->size(), QImage::Format_ARGB32_Premultiplied);
    nothing.fill(Qt::transparent);
    // The shipped picture's pixels are not known here, so the test only checks that something was
    // drawn.
    QVERIFY(renderWidget(*background) != nothing);
}

void TestBackground::tickRequestsRepaint_data()
{
    QTest::addColumn<int>("offsetMs");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("repaints");

    // Each state says what is done to the form or window after it has been shown. repaints says
    // whether a single tick should then lead to both an update request and a paint.
    QTest::newRow("live") << -1 << QStringLiteral("shown") << true;
    QTest::newRow("any negative offset is live") << -40 << QStringLiteral("shown") << true;
    QTest::newRow("frozen at 0") << 0 << QStringLiteral("shown") << false;
    QTest::newRow("frozen at 1400") << 1400 << QStringLiteral("shown") << false;
    QTest::newRow("form hidden") << -1 << QStringLiteral("hidden") << false;
    QTest::newRow("window minimised") << -1 << QStringLiteral("minimised") << false;
    QTest::newRow("window restored") << -1 << QStringLiteral("restored") << true;
    QTest::newRow("form shown again") << -1 << QStringLiteral("shown again") << true;
}

void TestBackground::tickRequestsRepaint()
{
    QFETCH(int, offsetMs);
    QFETCH(QString, state);
    QFETCH(bool, repaints);

    QWidget window;
    window.resize(320, 200);
    auto *central = new QWidget(&window);
    createBackgroundWidget(central, picturePath, tint, false);
    auto *background = central->findChild<VeskarUlvaneMotion *>(QStringLiteral("veskarUlvaneMotion"));
    QVERIFY(background);
    auto *timer = background->findChild<QTimer *>(QStringLiteral("veskarUlvaneTimer"));
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    // Checks the timer while it is still running: a repeating tick every 40 ms.
    QCOMPARE(timer->interval(), 40);
    QVERIFY(!timer->isSingleShot());

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Ticks are driven by hand from here on.
    timer->stop();
    background->offsetMs = offsetMs;

    if (state == QStringLiteral("hidden") || state == QStringLiteral("shown again"))
        central->hide();
    if (state == QStringLiteral("shown again"))
        central->show();
    if (state == QStringLiteral("minimised") || state == QStringLiteral("restored"))
        window.showMinimized();
    if (state == QStringLiteral("restored"))
        window.showNormal();
    // Lets the hide, show or minimise take effect before counting starts, so the repaints they
    // cause are not counted as coming from the tick.
    QCoreApplication::processEvents();

    EventCounter requests(QEvent::UpdateRequest);
    EventCounter paints(QEvent::Paint);
    // Update requests are counted on the top-level window, where Qt delivers them, and paints on
    // the background itself.
    window.installEventFilter(&requests);
    background->installEventFilter(&paints);

    // Emits timeout through the meta-object as a single tick, since the signal cannot be emitted
    // directly from outside QTimer.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QCoreApplication::processEvents();
    // A second pass delivers any events that were posted while the first pass ran.
    QCoreApplication::processEvents();

    // Compared as presence rather than count, so one repaint or several both pass.
    QCOMPARE(requests.count > 0, repaints);
    QCOMPARE(paints.count > 0, repaints);
}

QTEST_MAIN(TestBackground)
#include "tst_background.moc"
