// On a real X server the pointer may rest on a button while a frame mode
// renders the window. The frames of one frozen instant must not depend on it.

#include "folderfiles.h"
#include "launcherprocess.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const int finishTimeoutMs = 60000;
const QString snapshotName = QStringLiteral("VESKAR_OSMEN_ULVANE_demo_ver_1.png");
// Clear of the 960 x 640 window, which the launcher opens at the origin.
const QPoint restingPlace(1270, 1010);

QByteArray moveCommand(QPoint to)
{
    return QStringLiteral("mousemove %1 %2\n").arg(to.x()).arg(to.y()).toUtf8();
}

} // namespace

class TestReproducibleX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void snapshotIgnoresPointer_data();
    void snapshotIgnoresPointer();

private:
    // Takes a snapshot in a fresh folder; while it runs, the pointer keeps
    // moving by one pixel around `pointer`, so that the window sees it enter.
    QByteArray snapshotWithPointerAt(QPoint pointer);

    QString program;
    QByteArray snapshotAtRest;
};

void TestReproducibleX11::initTestCase()
{
    program = launcherExecutable();
    QVERIFY2(!program.isEmpty(), "LAUNCHER_EXECUTABLE must name the built launcher");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is not installed");
    snapshotAtRest = snapshotWithPointerAt(restingPlace);
    QVERIFY2(!snapshotAtRest.isEmpty(), "the snapshot with the pointer at rest failed");
}

QByteArray TestReproducibleX11::snapshotWithPointerAt(QPoint pointer)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return QByteArray();
    // One xdotool reading its commands from standard input: a connection to
    // the X server per move would crowd out the launcher's own under load.
    QProcess pointerDriver;
    pointerDriver.start(QStringLiteral("xdotool"), { QStringLiteral("-") });
    if (!pointerDriver.waitForStarted())
        return QByteArray();

    QProcess run;
    startIn(run, folder.path(), program, { QStringLiteral("--snapshot") });
    QElapsedTimer clock;
    clock.start();
    for (int step = 0; !run.waitForFinished(20) && clock.elapsed() < finishTimeoutMs; ++step) {
        pointerDriver.write(moveCommand(pointer + QPoint(step % 2, step % 2)));
        pointerDriver.waitForBytesWritten(20);
    }
    pointerDriver.write(moveCommand(restingPlace));
    pointerDriver.closeWriteChannel();
    pointerDriver.waitForFinished();
    if (finish(run, 0) != 0)
        return QByteArray();
    return readFile(folder.filePath(snapshotName));
}

void TestReproducibleX11::snapshotIgnoresPointer_data()
{
    QTest::addColumn<QPoint>("pointer");

    QTest::newRow("start-game button") << QPoint(500, 465);
    QTest::newRow("start/stop button") << QPoint(805, 467);
    QTest::newRow("close button") << QPoint(855, 116);
    QTest::newRow("800 radio button") << QPoint(600, 400);
    QTest::newRow("news panel") << QPoint(690, 250);
}

void TestReproducibleX11::snapshotIgnoresPointer()
{
    QFETCH(QPoint, pointer);

    const QByteArray overWidget = snapshotWithPointerAt(pointer);
    QVERIFY2(!overWidget.isEmpty(), "the snapshot with the pointer on the window failed");
    QVERIFY2(overWidget == snapshotAtRest, "the pointer's position shows in the snapshot");
}

QTEST_GUILESS_MAIN(TestReproducibleX11)
#include "tst_reproducible_x11.moc"
