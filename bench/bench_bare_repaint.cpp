// The floor for the live window: a frameless translucent 960 x 640 window that
// draws one full-size translucent image every 40 ms and does nothing else. It
// runs until it is ended; its CPU share is measured from outside.
#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QWidget>

class RepaintingWindow : public QWidget
{
public:
    RepaintingWindow()
        : QWidget(nullptr, Qt::FramelessWindowHint)
        , image(960, 640, QImage::Format_ARGB32_Premultiplied)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        resize(image.size());
        QLinearGradient shade(0, 0, image.width(), image.height());
        shade.setColorAt(0.0, QColor(22, 61, 50, 230));
        shade.setColorAt(1.0, QColor(196, 155, 77, 200));
        image.fill(Qt::transparent);
        QPainter(&image).fillRect(image.rect(), shade);
        connect(&timer, &QTimer::timeout, this, [this] { update(); });
        timer.start(40);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(0, 0, image); }

private:
    QImage image;
    QTimer timer;
};

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    QApplication app(argc, argv);
    RepaintingWindow window;
    window.show();
    return QCoreApplication::exec();
}
