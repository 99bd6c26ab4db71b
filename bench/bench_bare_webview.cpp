// The floor for --verify: a frameless translucent 960 x 640 window holding a
// web view with a short page, shown and settled for 250 ms like the launcher,
// then ended. Wall time and peak memory are measured from outside.
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWebView>
#include <QWidget>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    QApplication app(argc, argv);

    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setAttribute(Qt::WA_TranslucentBackground);
    window.resize(960, 640);
    QWebView view(&window);
    view.setGeometry(528, 191, 334, 130);
    view.setHtml(QStringLiteral("<p>Tin t\u1ee9c</p>"), QUrl());

    window.show();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QEventLoop settlingLoop;
    QTimer::singleShot(250, &settlingLoop, &QEventLoop::quit);
    settlingLoop.exec(QEventLoop::AllEvents);
    return 0;
}
