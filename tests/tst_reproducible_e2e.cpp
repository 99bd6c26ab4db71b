// The same frozen instant must give the same bytes: two runs of a frame mode,
// each in a fresh folder, write identical PNG files.

#include "folderfiles.h"
#include "launcherprocess.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <array>

namespace {

QStringList pngFilesIn(const QString &folder)
{
    return QDir(folder).entryList({ QStringLiteral("*.png") }, QDir::Files, QDir::Name);
}

// The offset of the first byte in which the two differ, or -1 when they are equal.
qsizetype firstDifference(const QByteArray &a, const QByteArray &b)
{
    if (a == b)
        return -1;
    const auto shorter = qMin(a.size(), b.size());
    return std::mismatch(a.cbegin(), a.cbegin() + shorter, b.cbegin()).first - a.cbegin();
}

} // namespace

class TestReproducibleEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void twoRunsWriteIdenticalFiles_data();
    void twoRunsWriteIdenticalFiles();

private:
    QString program;
};

void TestReproducibleEndToEnd::initTestCase()
{
    program = launcherExecutable();
    QVERIFY2(!program.isEmpty(), "LAUNCHER_EXECUTABLE must name the built launcher");
}

void TestReproducibleEndToEnd::twoRunsWriteIdenticalFiles_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("fileCount");

    QTest::newRow("motion export") << QStringLiteral("--motion-export") << 30;
    QTest::newRow("snapshot") << QStringLiteral("--snapshot") << 1;
}

// Both runs go at the same time, so they also see different timing and load.
void TestReproducibleEndToEnd::twoRunsWriteIdenticalFiles()
{
    QFETCH(QString, mode);
    QFETCH(int, fileCount);

    std::array<QTemporaryDir, 2> folders;
    std::array<QProcess, 2> runs;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        QVERIFY(folders[i].isValid());
        startIn(runs[i], folders[i].path(), program, { mode });
    }
    for (QProcess &run : runs)
        QCOMPARE(finish(run), 0);

    const QStringList names = pngFilesIn(folders[0].path());
    QCOMPARE(names.size(), fileCount);
    QCOMPARE(pngFilesIn(folders[1].path()), names);
    for (const QString &name : names) {
        const QByteArray first = readFile(folders[0].filePath(name));
        const QByteArray second = readFile(folders[1].filePath(name));
        QVERIFY2(!first.isEmpty(), qPrintable(name));
        const qsizetype difference = firstDifference(first, second);
        QVERIFY2(difference < 0,
                 qPrintable(QStringLiteral("%1 differs from byte %2 on").arg(name).arg(difference)));
    }
}

QTEST_GUILESS_MAIN(TestReproducibleEndToEnd)
#include "tst_reproducible_e2e.moc"
