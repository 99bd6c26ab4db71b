// Drives the real launcher in a real X server with real input: xdotool moves
// the pointer and presses keys, the window's position comes from the server,
// and the pixels come from a grab of the root window. The server runs neither
// a window manager nor a compositing manager.

#include "windowpicture.h"
#include "xdotool.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// The form's widgets, in window coordinates.
const QRect statusLine(285, 332, 405, 22);
const QRect totalProgressBar(269, 361, 564, 15);
const QRect newsView(528, 191, 334, 130);
const QRect resolution800Radio(560, 389, 190, 24);
const QRect startGameButton(419, 438, 166, 57);
const QRect configButton(621, 450, 108, 34);
const QRect startStopButton(752, 450, 107, 34);
const QRect exitButton(842, 103, 26, 26);

// The launcher anchors its tips this far above a widget's top-left corner...
const QPoint tipAnchorOffset(0, -12);
// ...and Qt on X11 puts the tip window this far below-right of its anchor.
const QPoint qtTipPlacement(2, 16);
const int tipPlacementTolerance = 3;

const int processTimeoutMs = 15000;

// The desktop's colour, which the picture holds nowhere.
const QColor desktopColour(255, 0, 255);
// Spacing of the window points that the outline checks look at.
const int outlineGridStep = 8;

bool isChunkTeal(QColor pixel)
{
    return pixel.red() < 60 && pixel.green() > 150 && pixel.blue() > 130
        && pixel.green() > pixel.blue();
}

// Share of the bar's middle row that the teal chunk covers, read off the screen.
double barFill(QRect barOnScreen)
{
    const QImage row = QGuiApplication::primaryScreen()
                           ->grabWindow(0, barOnScreen.x(), barOnScreen.center().y(),
                                        barOnScreen.width(), 1)
                           .toImage();
    int teal = 0;
    for (int x = 0; x < row.width(); ++x)
        teal += isChunkTeal(row.pixelColor(x, 0)) ? 1 : 0;
    return row.width() > 0 ? double(teal) / row.width() : -1.0;
}

// Window points on a grid where the picture has the given alpha.
QList<QPoint> picturePoints(int alpha)
{
    const QImage picture = windowPicture();
    QList<QPoint> points;
    for (int y = 0; y < picture.height(); y += outlineGridStep) {
        for (int x = 0; x < picture.width(); x += outlineGridStep) {
            if (qAlpha(picture.pixel(x, y)) == alpha)
                points.append(QPoint(x, y));
        }
    }
    return points;
}

QPoint transparentPointNearestTheCentre()
{
    const QPoint centre(480, 320);
    const QList<QPoint> points = picturePoints(0);
    return *std::min_element(points.cbegin(), points.cend(), [&](QPoint a, QPoint b) {
        return (a - centre).manhattanLength() < (b - centre).manhattanLength();
    });
}

// How many of the given points of a window at origin show the desktop on screen.
int pointsShowingDesktop(QPoint origin, const QList<QPoint> &points)
{
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    return int(std::count_if(points.cbegin(), points.cend(), [&](QPoint point) {
        return screen.pixelColor(origin + point) == desktopColour;
    }));
}

} // namespace

class TestX11EndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bodyDragMovesWindowWithPointer_data();
    void bodyDragMovesWindowWithPointer();
    void dragOffTheBodyLeavesWindowInPlace_data();
    void dragOffTheBodyLeavesWindowInPlace();
    void desktopShowsWherePictureIsTransparent();
    void closeButtonEndsProgramDuringDownload();
    void startStopEmptiesAndRefillsBar();
    void clickShowsTipAtAnchor_data();
    void clickShowsTipAtAnchor();
    void configButtonOpensDialogThatEscapeCloses();

private:
    QPoint origin() const { return windowGeometry(windowId).topLeft(); }
    QStringList visibleWindows() const;
    QStringList otherVisibleWindows() const;
    void verifyWindowStaysAt(QPoint expected);
    void stopLauncher();

    QString executable;
    std::unique_ptr<QTemporaryDir> workDir;
    std::unique_ptr<QProcess> launcher;
    QString windowId;
};

void TestX11EndToEnd::initTestCase()
{
    executable = qEnvironmentVariable("LAUNCHER_EXECUTABLE");
    QVERIFY2(QFileInfo(executable).isExecutable(), "LAUNCHER_EXECUTABLE names no program");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is not installed");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xsetroot")).isEmpty(),
             "xsetroot is not installed");
    QCOMPARE(QProcess::execute(QStringLiteral("xsetroot"),
                               {QStringLiteral("-solid"), desktopColour.name()}),
             0);
}

void TestX11EndToEnd::init()
{
    // Qt Test skips cleanup() after a failed init(): finish that run here.
    stopLauncher();
    workDir = std::make_unique<QTemporaryDir>();
    QVERIFY(workDir->isValid());
    launcher = std::make_unique<QProcess>();
    launcher->setWorkingDirectory(workDir->path());
    launcher->setStandardOutputFile(QProcess::nullDevice());
    launcher->setStandardErrorFile(QProcess::nullDevice());
    launcher->start(executable, QStringList());
    QVERIFY(launcher->waitForStarted());

    windowId = waitForMappedWindow(QStringLiteral("Veskar Ulvane"));
    QVERIFY2(!windowId.isEmpty(), "the launcher window did not appear");
    QVERIFY(xdotool(words(QStringLiteral("windowfocus --sync ") + windowId)));
    QCOMPARE(windowGeometry(windowId).size(), QSize(960, 640));
}

void TestX11EndToEnd::cleanup()
{
    stopLauncher();
}

void TestX11EndToEnd::stopLauncher()
{
    // A failed check may leave the button held; the next launcher must not inherit it.
    releaseButton();
    if (launcher && launcher->state() != QProcess::NotRunning) {
        launcher->kill();
        launcher->waitForFinished();
    }
    launcher.reset();
    workDir.reset();
    windowId.clear();
}

// The launcher's windows that are mapped now.
QStringList TestX11EndToEnd::visibleWindows() const
{
    return xdotool(words(QStringLiteral("search --onlyvisible --pid %1").arg(launcher->processId())))
        .value_or(QString())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Its tooltips and dialogs.
QStringList TestX11EndToEnd::otherVisibleWindows() const
{
    QStringList ids = visibleWindows();
    ids.removeAll(windowId);
    return ids;
}

// X delivers input in order: once a one-pixel body drag shows, everything
// sent before it has been handled, so any stray movement would show as well.
void TestX11EndToEnd::verifyWindowStaysAt(QPoint expected)
{
    const QPoint body = expected + statusLine.center();
    pressAt(body);
    moveTo(body + QPoint(1, 1));
    releaseButton();
    QTRY_COMPARE(origin(), expected + QPoint(1, 1));
}

void TestX11EndToEnd::bodyDragMovesWindowWithPointer_data()
{
    QTest::addColumn<QPoint>("grab");
    QTest::addColumn<QList<QPoint>>("pointerSteps");

    const QList<QPoint> steps{{35, 25}, {-80, 60}, {120, -90}};
    QTest::newRow("status line") << statusLine.topLeft() + QPoint(20, 10) << steps;
    QTest::newRow("progress bar") << totalProgressBar.center() << steps;
    QTest::newRow("empty panel") << QPoint(400, 250) << steps;
}

void TestX11EndToEnd::bodyDragMovesWindowWithPointer()
{
    QFETCH(QPoint, grab);
    QFETCH(QList<QPoint>, pointerSteps);

    const QPoint start = origin();
    const QPoint pressed = start + grab;
    pressAt(pressed);
    for (const QPoint step : pointerSteps) {
        moveTo(pressed + step);
        QTRY_COMPARE(origin(), start + step);
    }
    releaseButton();

    // After the release the pointer moves alone.
    moveTo(pressed + QPoint(-40, -40));
    verifyWindowStaysAt(start + pointerSteps.last());
}

void TestX11EndToEnd::dragOffTheBodyLeavesWindowInPlace_data()
{
    QTest::addColumn<QPoint>("grab");

    QTest::newRow("start/stop button") << startStopButton.center();
    QTest::newRow("start-game button") << startGameButton.center();
    QTest::newRow("radio button") << resolution800Radio.center();
    QTest::newRow("news panel below the links") << QPoint(newsView.center().x(), newsView.bottom() - 10);
    // The press goes to the desktop beneath.
    QTest::newRow("transparent point of the picture") << transparentPointNearestTheCentre();
}

void TestX11EndToEnd::dragOffTheBodyLeavesWindowInPlace()
{
    QFETCH(QPoint, grab);

    const QPoint start = origin();
    const QPoint pressed = start + grab;
    pressAt(pressed);
    moveTo(pressed + QPoint(-60, -120));
    moveTo(pressed + QPoint(-100, -150));
    releaseButton();

    verifyWindowStaysAt(start);
    QCOMPARE(launcher->state(), QProcess::Running);
}

void TestX11EndToEnd::desktopShowsWherePictureIsTransparent()
{
    const QList<QPoint> transparent = picturePoints(0);
    const QList<QPoint> opaque = picturePoints(255);
    QVERIFY(!transparent.isEmpty());
    QVERIFY(!opaque.isEmpty());

    const QPoint at = origin();
    // Until the window has painted, the desktop shows through all of it.
    QTRY_COMPARE(pointsShowingDesktop(at, opaque), 0);
    QCOMPARE(pointsShowingDesktop(at, transparent), transparent.size());
}

void TestX11EndToEnd::closeButtonEndsProgramDuringDownload()
{
    const QPoint at = origin();
    clickAt(at + startStopButton.center());
    // Twenty percent takes 14 ticks, longer than the launcher's 250 ms
    // settling loop at start-up, so its event loop runs by then: a close
    // that comes earlier hides the window but cannot end the program.
    QTRY_VERIFY_WITH_TIMEOUT(barFill(totalProgressBar.translated(at)) >= 0.2, 10000);

    clickAt(at + exitButton.center());
    QVERIFY2(launcher->waitForFinished(processTimeoutMs),
             visibleWindows().contains(windowId) ? "the window stayed open"
                                                 : "the window closed but the program kept running");
    QCOMPARE(launcher->exitStatus(), QProcess::NormalExit);
    QCOMPARE(launcher->exitCode(), 0);
}

void TestX11EndToEnd::startStopEmptiesAndRefillsBar()
{
    const QPoint at = origin();
    const QRect bar = totalProgressBar.translated(at);
    QTRY_VERIFY_WITH_TIMEOUT(barFill(bar) >= 0.97, 5000);

    clickAt(at + startStopButton.center());
    QElapsedTimer sinceClick;
    sinceClick.start();
    QTRY_VERIFY_WITH_TIMEOUT(barFill(bar) <= 0.03, 5000);

    QList<double> fills;
    while (sinceClick.elapsed() < 30000 && (fills.isEmpty() || fills.last() < 0.97)) {
        fills.append(barFill(bar));
        QTest::qWait(50);
    }
    QVERIFY2(fills.last() >= 0.97, "the bar did not fill up again");
    qInfo("bar refilled %lld ms after the click", sinceClick.elapsed());

    int partlyFilled = 0;
    for (int i = 0; i < fills.size(); ++i) {
        if (i > 0)
            QVERIFY2(fills[i] >= fills[i - 1] - 2.0 / totalProgressBar.width(),
                     qPrintable(QStringLiteral("the bar shrank from %1 to %2")
                                    .arg(fills[i - 1]).arg(fills[i])));
        partlyFilled += fills[i] > 0.1 && fills[i] < 0.9 ? 1 : 0;
    }
    QVERIFY2(partlyFilled >= 5, "the bar jumped back to full instead of filling gradually");
}

void TestX11EndToEnd::clickShowsTipAtAnchor_data()
{
    QTest::addColumn<QPoint>("target");
    QTest::addColumn<QPoint>("anchorWidgetCorner");

    // Qt hides a tip once the pointer is over it, and every tip lands a few
    // pixels inside its widget's top edge: click clear of where it appears.
    QTest::newRow("start-game button")
        << startGameButton.center() + QPoint(0, 15) << startGameButton.topLeft();
    QTest::newRow("first news link, at its date")
        << newsView.topLeft() + QPoint(300, 15) << newsView.topLeft();
    QTest::newRow("third news link") << newsView.topLeft() + QPoint(60, 75) << newsView.topLeft();
}

void TestX11EndToEnd::clickShowsTipAtAnchor()
{
    QFETCH(QPoint, target);
    QFETCH(QPoint, anchorWidgetCorner);

    QVERIFY(otherVisibleWindows().isEmpty());
    const QPoint anchor = origin() + anchorWidgetCorner + tipAnchorOffset;
    clickAt(origin() + target);
    QTRY_COMPARE(otherVisibleWindows().size(), 1);

    const QPoint placement = windowGeometry(otherVisibleWindows().constFirst()).topLeft() - anchor;
    QVERIFY2((placement - qtTipPlacement).manhattanLength() <= tipPlacementTolerance,
             qPrintable(QStringLiteral("tip at (%1, %2) from its anchor")
                            .arg(placement.x()).arg(placement.y())));
}

void TestX11EndToEnd::configButtonOpensDialogThatEscapeCloses()
{
    clickAt(origin() + configButton.center());
    QTRY_COMPARE(otherVisibleWindows().size(), 1);
    const QString dialog = otherVisibleWindows().constFirst();
    QCOMPARE(xdotool(words(QStringLiteral("getwindowname ") + dialog)).value_or(QString()),
             QStringLiteral(u"C\u1ea5u H\u00ecnh \u00b7 Preview"));

    QVERIFY(xdotool(words(QStringLiteral("windowfocus --sync ") + dialog)));
    xdotool(words(QStringLiteral("key Escape")));
    QTRY_VERIFY(otherVisibleWindows().isEmpty());
    QCOMPARE(launcher->state(), QProcess::Running);
    QVERIFY(visibleWindows().contains(windowId));
}

int main(int argc, char *argv[])
{
    // The test reads the pixels of the X server that it drives, and the
    // launcher inherits the platform from this environment.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    TestX11EndToEnd test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_e2e.moc"
