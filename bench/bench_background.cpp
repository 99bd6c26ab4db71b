// Times one frame of the animated background at the window's size against the
// floor that no frame can beat: copying the scaled picture to a premultiplied
// image and drawing that once. Prints both and their ratio.
#include "window/veskarulvanemotion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

const QSize windowSize(960, 640);
constexpr int rounds = 31;
constexpr int framesPerRound = 40;

double median(std::vector<double> samples)
{
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

template<typename Draw>
double microsecondsPerFrame(Draw &&draw)
{
    QElapsedTimer timer;
    timer.start();
    for (int frame = 0; frame < framesPerRound; ++frame)
        draw();
    return timer.nsecsElapsed() / 1000.0 / framesPerRound;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const QString picturePath = QStringLiteral(":/veskar_osmen_ulvane/background-v1.png");
    QImage target(windowSize, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);

    VeskarUlvaneMotion background(nullptr, picturePath, QColor(QStringLiteral("#7df9d2")), false);
    background.resize(windowSize);
    background.offsetMs = 0;
    // The first frame scales the picture; every later one reuses it.
    background.render(&target);

    const QImage scaled = QImage(picturePath)
                              .scaled(windowSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);

    // Each frame shows the next instant, as the live animation does.
    const auto frame = [&] {
        background.offsetMs = (background.offsetMs + 40) % 60000;
        background.render(&target);
    };
    const auto floor = [&] {
        const QImage copy = scaled.copy();
        QPainter painter(&target);
        painter.drawImage(0, 0, copy);
    };

    std::vector<double> frameTimes;
    std::vector<double> floorTimes;
    for (int round = 0; round < rounds; ++round) {
        frameTimes.push_back(microsecondsPerFrame(frame));
        floorTimes.push_back(microsecondsPerFrame(floor));
    }
    const double frameUs = median(frameTimes);
    const double floorUs = median(floorTimes);

    QTextStream out(stdout);
    out << QStringLiteral("frame %1 us\nfloor %2 us\nratio %3\n")
               .arg(frameUs, 0, 'f', 1)
               .arg(floorUs, 0, 'f', 1)
               .arg(frameUs / floorUs, 0, 'f', 2);
    return 0;
}
