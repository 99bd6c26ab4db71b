// The window's shape is tested on X11: Qt's headless platforms shape no
// window.

#include "launchertest.h"
#include "windowpicture.h"

#include "app/launcher.h"
#include "window/veskarulvanemotion.h"
#include "window/windowshape.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QSize pictureSize(200, 100);
const QRect opaqueArea(20, 10, 60, 40);
// Nearly invisible, yet part of the picture: a threshold at half opacity
// would cut it away.
const QRect faintArea(120, 50, 50, 30);
const QPoint backgroundOffset(30, 20);

// Pixels where the mask disagrees with the picture, which the window should
// show wherever it is not fully transparent and nowhere else.
int pixelsOffThePicture(const QRegion &mask, const QImage &picture)
{
    int off = 0;
    const QRect area = mask.boundingRect().united(picture.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const bool drawn = picture.valid(x, y) && qAlpha(picture.pixel(x, y)) > 0;
            off += mask.contains(QPoint(x, y)) != drawn ? 1 : 0;
        }
    }
    return off;
}

} // namespace

class TestWindowShape : public QObject
{
    Q_OBJECT

private slots:
    void maskIsThePictureWhereTheBackgroundLies();
    void windowIsShapedLikeThePicture();
};

// The picture has the background's own size, so scaling leaves its pixels as
// they are, and both areas stay clear of the ring that the background clears.
void TestWindowShape::maskIsThePictureWhereTheBackgroundLies()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QImage picture(pictureSize, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(opaqueArea, QColor(90, 60, 30));
        painter.fillRect(faintArea, QColor(90, 60, 30, 1));
    }
    const QString path = folder.filePath(QStringLiteral("picture.png"));
    QVERIFY(picture.save(path));

    QWidget window;
    window.resize(400, 300);
    auto *holder = new QWidget(&window);
    holder->setGeometry(QRect(backgroundOffset, pictureSize));
    auto *central = new QWidget(holder);
    createBackgroundWidget(central, path, Qt::white, false);
    QWidget *background = central->findChild<QWidget *>(QStringLiteral("veskarUlvaneMotion"));
    QVERIFY(background);

    shapeWindowToBackground(background);

    const QRegion expected = QRegion(opaqueArea.translated(backgroundOffset))
        + faintArea.translated(backgroundOffset);
    QCOMPARE(window.mask(), expected);
}

void TestWindowShape::windowIsShapedLikeThePicture()
{
    const QImage picture = windowPicture();
    Launcher launcher;
    QVERIFY(!launcher.window.isVisible());
    QCOMPARE(pixelsOffThePicture(launcher.window.mask(), picture), 0);

    // A window manager may make the window larger; the picture stays as it is.
    launcher.showAndSettle();
    launcher.window.resize(1400, 1000);
    QCOMPARE(launcher.window.size(), QSize(1400, 1000));
    QCOMPARE(pixelsOffThePicture(launcher.window.mask(), picture), 0);
}

LAUNCHER_TEST_MAIN(TestWindowShape)
#include "tst_windowshape.moc"
