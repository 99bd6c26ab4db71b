#ifndef VESKARULVANEMOTION_H
#define VESKARULVANEMOTION_H

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <QWidget>

class QPainter;

// The window's animated background: the picture scaled to the widget, with
// glow, sweep, rising particles and orb composited only where the picture
// is not transparent, so the window's outline never changes.
class VeskarUlvaneMotion : public QWidget
{
public:
    VeskarUlvaneMotion(QWidget *parent, const QString &path, const QColor &tint, bool variant);
    ~VeskarUlvaneMotion() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void requestFrame();
    void rebuildScaledImage();
    qint64 animationMs() const;
    void drawGlow(QPainter &painter, double pulse) const;
    void drawSweep(QPainter &painter, double t) const;
    void drawParticles(QPainter &painter, double t, double pulse) const;
    void drawOrb(QPainter &painter, double pulse) const;

    QImage sourceImage;
    QImage scaledImage;
    QElapsedTimer clock;
    QColor tint;
    bool variant;

public:
    // Animation time in milliseconds; negative runs on live time, 0 or more
    // freezes the animation at that instant. Writing it repaints nothing.
    int offsetMs;
};

void installBackground(QWidget *centralWidget);
void createBackgroundWidget(QWidget *centralWidget, const QString &path, const QColor &tint, bool variant);

#endif // VESKARULVANEMOTION_H
