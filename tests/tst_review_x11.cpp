// The self-review renders its frames from a window that nobody sees. On a
// real X server, with real presses from xdotool, that window must take none of
// them: they reach whatever lies beneath it, and the review runs to its end.

#include "folderfiles.h"
#include "launcherprocess.h"
#include "reviewfolder.h"
#include "xdotool.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRasterWindow>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The form's widgets, in window coordinates.
const QRect exitButton(842, 103, 26, 26);
const QRect startGameButton(419, 438, 166, 57);

const int pressIntervalMs = 150;
const int reviewTimeoutMs = 60000;

// A window of the test's own over the whole screen, mapped before the
// launcher's and so beneath it, that counts the presses it gets.
class PressWitness : public QRasterWindow
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

} // namespace

class TestReviewX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pressesPassThroughTheReviewWindow_data();
    void pressesPassThroughTheReviewWindow();

private:
    QString program;
};

void TestReviewX11::initTestCase()
{
    program = launcherExecutable();
    QVERIFY2(!program.isEmpty(), "LAUNCHER_EXECUTABLE must name the built launcher");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is not installed");
}

void TestReviewX11::pressesPassThroughTheReviewWindow_data()
{
    QTest::addColumn<QPoint>("target");
    QTest::addColumn<bool>("fromFirstFrame");

    // Would close the window and end the review early: while it settles, or
    // once it captures.
    QTest::newRow("close button, from the start") << exitButton.center() << false;
    QTest::newRow("close button, from the first frame") << exitButton.center() << true;
    // Would open a preview tip over the desktop.
    QTest::newRow("start-game button, from the start") << startGameButton.center() << false;
}

// Presses land on the target from the moment the window is mapped, or the
// first frame is written, until the launcher ends.
void TestReviewX11::pressesPassThroughTheReviewWindow()
{
    QFETCH(QPoint, target);
    QFETCH(bool, fromFirstFrame);

    PressWitness witness;
    witness.setGeometry(QGuiApplication::primaryScreen()->geometry());
    witness.show();
    QVERIFY(QTest::qWaitForWindowExposed(&witness));

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("TAMSIL_REVIEW_OUTPUT"));
    QProcess review;
    startIn(review, folder.path(), program, {QStringLiteral("--tamsil-review")}, environment);

    const QString window = waitForMappedWindow(QStringLiteral("Veskar Ulvane"));
    QVERIFY2(!window.isEmpty(), "the review window was not mapped");
    const QPoint pressed = windowGeometry(window).topLeft() + target;
    const QString reviewFolder = folder.filePath(QStringLiteral("tamsil-review"));
    if (fromFirstFrame) {
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(reviewFolder + QStringLiteral("/frame-000.png"))
                                     || review.state() == QProcess::NotRunning,
                                 reviewTimeoutMs);
    }

    int pressesSent = 0;
    QElapsedTimer clock;
    clock.start();
    while (review.state() != QProcess::NotRunning && clock.elapsed() < reviewTimeoutMs) {
        pressesSent += clickAt(pressed) ? 1 : 0;
        QTest::qWait(pressIntervalMs);
    }

    QCOMPARE(finish(review, 0), 0);
    QCOMPARE(entriesOf(reviewFolder), completeReviewFiles());
    QVERIFY(pressesSent > 0);
    QTRY_COMPARE(witness.presses, pressesSent);
}

int main(int argc, char *argv[])
{
    // The witness takes its presses from the X server that xdotool drives,
    // and the launcher inherits the platform from this environment.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    TestReviewX11 test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_review_x11.moc"
