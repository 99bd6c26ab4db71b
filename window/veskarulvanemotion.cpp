/*
 * Transparent overlay widget that draws an animated picture: a scaled image plus a pulsing glow, a
 * moving light band, rising particles and an orb. A 40 ms timer requests repaints. Each paint
 * copies the cached scaled image, draws the effects onto the copy in 1536 × 1024 canvas
 * coordinates, then puts the copy on screen. Setting offsetMs to a non-negative time freezes the
 * animation at that moment.
 */
#include "window/veskarulvanemotion.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QTimer>

#include <cmath>

namespace {

// Effects are laid out on the picture's own canvas and scaled to the widget.
constexpr double canvasWidth = 1536.0;
constexpr double canvasHeight = 1024.0;
constexpr int frameIntervalMs = 40;
// The particle loop in drawParticles runs once per particle, with k from 0 to particleCount − 1.
constexpr int particleCount = 24;

QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

} // namespace

VeskarUlvaneMotion::VeskarUlvaneMotion(QWidget *parent, const QString &path, const QColor &tint, bool variant)
    : QWidget(parent)
    , sourceImage(path)
    , tint(tint)
    , variant(variant)
    , offsetMs(-1)
{
    setObjectName(QStringLiteral("veskarUlvaneMotion"));
    // Mouse events pass through to the widgets underneath, so this layer never blocks clicks or
    // window drags.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    clock.start();

    auto *timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("veskarUlvaneTimer"));
    connect(timer, &QTimer::timeout, this, &VeskarUlvaneMotion::requestFrame);
    timer->start(frameIntervalMs);
}

VeskarUlvaneMotion::~VeskarUlvaneMotion() = default;

void VeskarUlvaneMotion::requestFrame()
{
    // A frozen time never changes the picture, and a hidden or minimised window shows nothing, so
    // no repaint is needed.
    if (offsetMs >= 0 || !isVisible() || window()->isMinimized())
        return;
    update();
}

void VeskarUlvaneMotion::paintEvent(QPaintEvent *)
{
    // Without a picture there is nothing to draw on; the widget stays transparent.
    if (sourceImage.isNull())
        return;
    // The scaled image is rebuilt only when the widget's size has changed.
    if (scaledImage.size() != size())
        rebuildScaledImage();

    // Effects are drawn on a copy, so the cached scaled image stays free of them between frames.
    QImage frame = scaledImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        // SourceAtop keeps each effect's pixels only where the picture is already opaque, so
        // transparent parts of the image stay transparent.
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        painter.scale(width() / canvasWidth, height() / canvasHeight);

        const double t = animationMs() / 1000.0;
        // pulse runs from 0 to 1 and repeats every 2π / 1.8 ≈ 3.5 s.
        const double pulse = 0.5 * std::sin(1.8 * t) + 0.5;
        drawGlow(painter, pulse);
        drawSweep(painter, t);
        painter.setPen(Qt::NoPen);
        drawParticles(painter, t, pulse);
        drawOrb(painter, pulse);
    }

    QPainter widgetPainter(this);
    widgetPainter.drawImage(0, 0, frame);
}

void VeskarUlvaneMotion::rebuildScaledImage()
{
    const int w = width();
    const int h = height();
    // The picture is stretched to fill the widget exactly, ignoring its aspect ratio.
    scaledImage = sourceImage.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    // Clear the outermost ring so the window's edge is always see-through.
    QPainter painter(&scaledImage);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(0, 0, w, 1, Qt::transparent);
    painter.fillRect(0, h - 1, w, 1, Qt::transparent);
    painter.fillRect(0, 0, 1, h, Qt::transparent);
    painter.fillRect(w - 1, 0, 1, h, Qt::transparent);
}

qint64 VeskarUlvaneMotion::animationMs() const
{
    // A non-negative offsetMs replaces the clock's real elapsed time.
    return offsetMs >= 0 ? offsetMs : clock.elapsed();
}

void VeskarUlvaneMotion::drawGlow(QPainter &painter, double pulse) const
{
    const QPointF centre(variant ? 831.0 : 802.0, 745.0);
    QRadialGradient glow(centre, 160.0, centre);
    // The glow's centre alpha follows the pulse between 15 and 40.
    glow.setColorAt(0.0, QColor(255, 247, 173, 15 + int(25 * pulse)));
    glow.setColorAt(1.0, QColor(255, 228, 120, 0));
    // Only a 290 × 82 band around the centre is filled, so the glow is cut off at the band's
    // edges.
    painter.fillRect(QRectF(centre.x() - 145.0, 702.0, 290.0, 82.0), glow);
}

void VeskarUlvaneMotion::drawSweep(QPainter &painter, double t) const
{
    const double q = t / 6.0;
    // sx moves from 560 to 1160 once every 6 s, then jumps back; at t = 3 s it is 860. The filled
    // strip spans 570 to 1130, so the light band slides in at one end and out at the other.
    const double sx = (q - int(std::floor(q))) * 600.0 + 560.0;
    const QColor light(255, 246, 211);
    QLinearGradient sweep(QPointF(sx - 40, 0), QPointF(sx + 40, 0));
    sweep.setColorAt(0.0, withAlpha(light, 0));
    sweep.setColorAt(0.5, withAlpha(light, 30));
    sweep.setColorAt(1.0, withAlpha(light, 0));
    painter.fillRect(QRectF(570.0, variant ? 160.0 : 123.0, 560.0, 72.0), sweep);
}

void VeskarUlvaneMotion::drawParticles(QPainter &painter, double t, double pulse) const
{
    const double a = t * 0.7;
    const double base = pulse * 60.0 + 95.0;
    // For example, k = 1 has offset 37, speed 23 and radius 4, with its x centred near 144. At t =
    // 0 its y is 873.
    for (int k = 0, off = 0; off < 37 * particleCount; ++k, off += 37) {
        const double speed = k % 6 + 22;
        const double travel = speed * t + off;
        // travel wraps every 760 units, so each particle rises from y 910 to y 150 and then starts
        // again at the bottom.
        const int n = int(std::floor(travel / 760.0));
        const double wrapped = travel - 760 * n;
        const double y = 910.0 - wrapped;
        const double x = std::sin(double(k) + a) * 12.0 + ((79 * k) % 350 + 65);
        // fade is sin(π × wrapped / 760), so a particle is invisible at both ends of its rise and
        // brightest halfway up.
        const double fade = std::sin((910.0 - y) / 760.0 * 3.14159265);
        const int r = k % 3 + 3;

        QRadialGradient particle(QPointF(x, y), r);
        particle.setColorAt(0.0, withAlpha(tint, int(base * fade)));
        particle.setColorAt(1.0, withAlpha(tint, 0));
        painter.setBrush(particle);
        painter.drawEllipse(QRectF(x - r, y - r, 2 * r, 2 * r));
    }
}

void VeskarUlvaneMotion::drawOrb(QPainter &painter, double pulse) const
{
    const QPointF centre = variant ? QPointF(823, 824) : QPointF(801, 848);
    QRadialGradient orb(centre, 29.0);
    // The orb's centre alpha follows the pulse between 25 and 60.
    orb.setColorAt(0.0, withAlpha(tint, int(pulse * 35.0 + 25.0)));
    orb.setColorAt(1.0, withAlpha(tint, 0));
    painter.setBrush(orb);
    painter.drawEllipse(QRectF(centre.x() - 29, centre.y() - 29, 58, 58));
}

void installBackground(QWidget *centralWidget)
{
    // Uses the default tint and the first of the two effect layouts.
    createBackgroundWidget(centralWidget, QStringLiteral(":/veskar_osmen_ulvane/background-v1.png"),
                           QColor(QStringLiteral("#7df9d2")), false);
}

void createBackgroundWidget(QWidget *centralWidget, const QString &path, const QColor &tint, bool variant)
{
    // The central widget is first sized to its parent, so it needs a parent widget; the overlay
    // then covers it exactly.
    centralWidget->resize(centralWidget->parentWidget()->size());
    auto *background = new VeskarUlvaneMotion(centralWidget, path, tint, variant);
    background->setGeometry(0, 0, centralWidget->width(), centralWidget->height());
    // Lowering the overlay puts it behind its sibling widgets, so it acts as their background.
    background->lower();
}
