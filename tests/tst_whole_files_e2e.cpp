// Every file the launcher writes is whole or absent, whatever happens to the
// run: a full disk, a kill, links and pipes planted under its output names, a
// current folder that cannot be told. Each has the permissions that opening
// its name for writing would have given it. The launcher runs as built, in a
// fresh folder, and the test reads what it left there.

#include "folderfiles.h"
#include "launcherprocess.h"
#include "outputnames.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <sys/stat.h>

namespace {

const QString FirstSnapshot = QStringLiteral("VESKAR_OSMEN_ULVANE_demo_ver_1.png");
const QString SecondSnapshot = QStringLiteral("VESKAR_OSMEN_ULVANE_demo_ver_2.png");
const QByteArray OutsideContent = "a file outside the launcher's folder\n";

QString firstFileName(const QString &mode)
{
    if (mode == Verify)
        return QStringLiteral("verification.json");
    return mode == Review ? QStringLiteral("frame-000.png") : QStringLiteral("motion-00.png");
}

// Names of each mode's output that the tests plant something under: the
// review's files of every kind, one in the middle of the motion frames.
QStringList plantedNames(const QString &mode)
{
    if (mode == Verify)
        return {QStringLiteral("verification.json")};
    if (mode == MotionExport)
        return {QStringLiteral("motion-00.png"), QStringLiteral("motion-17.png")};
    return {QStringLiteral("frame-005.png"), QStringLiteral("snapshot.png"), QStringLiteral("window-icon.png"),
            QStringLiteral("runtime.json")};
}

QProcessEnvironment defaultReviewFolder()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("TAMSIL_REVIEW_OUTPUT"));
    return environment;
}

// Every write past `kilobytes` fails with EFBIG, as on a full disk.
QStringList withFileSizeLimit(int kilobytes, const QString &program, const QStringList &arguments)
{
    return afterShellSetup(QStringLiteral("trap '' XFSZ; ulimit -f \"$1\""), QString::number(kilobytes), program,
                           arguments);
}

// Runs the program with the file creation mask, given in octal.
QStringList withUmask(const QString &mask, const QString &program, const QStringList &arguments)
{
    return afterShellSetup(QStringLiteral("umask \"$1\""), mask, program, arguments);
}

QString nameWithMode(const QString &name, uint mode)
{
    return name + QLatin1Char(' ') + QString::number(mode, 8);
}

// "name mode" for each of the folder's entries, the mode's permission bits in octal.
QStringList modesIn(const QString &folder)
{
    QStringList modes;
    for (const QString &name : entriesOf(folder)) {
        struct stat status {};
        lstat(QFile::encodeName(folder + QLatin1Char('/') + name).constData(), &status);
        modes << nameWithMode(name, status.st_mode & 07777);
    }
    return modes;
}

bool isHidden(const QString &name)
{
    return name.startsWith(QLatin1Char('.'));
}

bool hasOutputSuffix(const QString &name)
{
    return name.endsWith(QLatin1String(".png")) || name.endsWith(QLatin1String(".json"));
}

// Output names that hold anything but a whole file, and hidden names that
// could pass for output files.
QStringList brokenFilesIn(const QString &folder)
{
    QStringList broken;
    for (const QString &name : entriesOf(folder)) {
        const QString path = folder + QLatin1Char('/') + name;
        const bool whole = isHidden(name) ? !hasOutputSuffix(name)
            : name.endsWith(QLatin1String(".png")) ? isWholePng(path)
            : name.endsWith(QLatin1String(".json")) ? isWholeJson(path)
                                                     : true;
        if (!whole)
            broken << name;
    }
    return broken;
}

QStringList hiddenEntriesIn(const QString &folder)
{
    QStringList hidden = entriesOf(folder);
    hidden.erase(std::remove_if(hidden.begin(), hidden.end(), [](const QString &name) { return !isHidden(name); }),
                 hidden.end());
    return hidden;
}

QList<qint64> fileSizesIn(const QString &folder)
{
    QList<qint64> sizes;
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files))
        sizes << file.size();
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

// The largest whole number of kilobytes below `bytes`.
int kilobytesBelow(qint64 bytes)
{
    return int((bytes - 1) / 1024);
}

} // namespace

class TestWholeFilesEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void fullDiskGivesFailureStatus_data();
    void fullDiskGivesFailureStatus();
    void killedRunLeavesNoBrokenFile_data();
    void killedRunLeavesNoBrokenFile();
    void linksAndPipesUnderOutputNamesAreReplaced_data();
    void linksAndPipesUnderOutputNamesAreReplaced();
    void snapshotCountsLinkOrPipeAsTaken_data();
    void snapshotCountsLinkOrPipeAsTaken();
    void reviewWithoutCurrentFolderWritesNothing_data();
    void reviewWithoutCurrentFolderWritesNothing();
    void failedSyncFailsTheSave_data();
    void failedSyncFailsTheSave();
    void newFilesTakeTheUmask_data();
    void newFilesTakeTheUmask();
    void standingFileKeepsItsModeWhereLinkGivesWay_data();
    void standingFileKeepsItsModeWhereLinkGivesWay();

private:
    // The sorted sizes of the files that a complete run of the mode writes.
    QList<qint64> measureFileSizes(const QString &mode);

    QString program;
};

void TestWholeFilesEndToEnd::initTestCase()
{
    program = launcherExecutable();
    QVERIFY2(!program.isEmpty(), "LAUNCHER_EXECUTABLE must name the built launcher");
}

QList<qint64> TestWholeFilesEndToEnd::measureFileSizes(const QString &mode)
{
    QTemporaryDir folder;
    if (runIn(folder.path(), program, {mode}, defaultReviewFolder()) != 0)
        return {};
    return fileSizesIn(outputFolder(mode, folder.path()));
}

void TestWholeFilesEndToEnd::fullDiskGivesFailureStatus_data()
{
    const QList<qint64> motionSizes = measureFileSizes(MotionExport);
    const QList<qint64> snapshotSizes = measureFileSizes(Snapshot);
    // The frames are the review's largest files; leave out the report, the snapshot and the icon.
    const QList<qint64> reviewSizes = measureFileSizes(Review).mid(3);
    QVERIFY(!motionSizes.isEmpty() && !snapshotSizes.isEmpty() && !reviewSizes.isEmpty());

    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("limitKilobytes");
    QTest::addColumn<int>("status");

    QTest::newRow("verify, nothing fits") << Verify << 0 << 0;
    QTest::newRow("motion export, nothing fits") << MotionExport << 0 << 3;
    QTest::newRow("motion export, every frame but its last bytes fits")
        << MotionExport << kilobytesBelow(motionSizes.first()) << 3;
    QTest::newRow("motion export, only some frames fit") << MotionExport << kilobytesBelow(motionSizes.last()) << 3;
    QTest::newRow("snapshot, nothing fits") << Snapshot << 0 << 1;
    QTest::newRow("snapshot, all but its last bytes fit") << Snapshot << kilobytesBelow(snapshotSizes.first()) << 1;
    QTest::newRow("review, nothing fits") << Review << 0 << 3;
    // The review's frames change with the clock: stay clear of the smallest measured.
    QTest::newRow("review, every frame but its last kilobytes fits")
        << Review << kilobytesBelow(reviewSizes.first()) - 4 << 3;
}

// A failed save leaves its name absent: neither a partial file nor the one
// that an earlier run left there, which the specified save would have emptied.
void TestWholeFilesEndToEnd::fullDiskGivesFailureStatus()
{
    QFETCH(QString, mode);
    QFETCH(int, limitKilobytes);
    QFETCH(int, status);
    QTemporaryDir folder;
    const QString output = outputFolder(mode, folder.path());
    QVERIFY(QDir().mkpath(output));
    if (mode != Snapshot)
        QVERIFY(writeFile(output + QLatin1Char('/') + firstFileName(mode), "left by an earlier run"));

    QCOMPARE(runIn(folder.path(), QStringLiteral("bash"), withFileSizeLimit(limitKilobytes, program, {mode}),
                   defaultReviewFolder()),
             status);

    QCOMPARE(brokenFilesIn(output), QStringList());
    QCOMPARE(hiddenEntriesIn(output), QStringList());
    if (mode == Verify)
        QCOMPARE(entriesOf(output), QStringList());
}

void TestWholeFilesEndToEnd::killedRunLeavesNoBrokenFile_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("killWhenWritten");
    QTest::addColumn<int>("delayMs");

    QTest::newRow("motion export, at its first frame") << MotionExport << QStringLiteral("motion-00.png") << 0;
    QTest::newRow("motion export, at frame 12") << MotionExport << QStringLiteral("motion-12.png") << 0;
    QTest::newRow("motion export, after frame 20") << MotionExport << QStringLiteral("motion-20.png") << 30;
    QTest::newRow("snapshot, at its file") << Snapshot << FirstSnapshot << 0;
    QTest::newRow("review, at its first frame") << Review << QStringLiteral("frame-000.png") << 0;
    QTest::newRow("review, after frame 10") << Review << QStringLiteral("frame-010.png") << 50;
}

// SIGKILL gives the launcher no chance to tidy up: whatever stands under an
// output name at that instant is what a user finds.
void TestWholeFilesEndToEnd::killedRunLeavesNoBrokenFile()
{
    QFETCH(QString, mode);
    QFETCH(QString, killWhenWritten);
    QFETCH(int, delayMs);
    QTemporaryDir folder;
    const QString output = outputFolder(mode, folder.path());
    const QString watched = output + QLatin1Char('/') + killWhenWritten;

    QProcess launcher;
    startIn(launcher, folder.path(), program, {mode}, defaultReviewFolder());
    QVERIFY(launcher.waitForStarted());
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(watched) && clock.elapsed() < 60000 && launcher.state() == QProcess::Running)
        QThread::msleep(1);
    QThread::msleep(ulong(delayMs));
    // The snapshot's file is its last: the run may end before the kill.
    launcher.kill();
    launcher.waitForFinished();

    QCOMPARE(brokenFilesIn(output), QStringList());
}

void TestWholeFilesEndToEnd::linksAndPipesUnderOutputNamesAreReplaced_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("pipe");

    for (const bool pipe : {false, true}) {
        const char *kind = pipe ? "pipe" : "link";
        QTest::addRow("verify, %s", kind) << Verify << plantedNames(Verify) << pipe;
        QTest::addRow("motion export, %s", kind) << MotionExport << plantedNames(MotionExport) << pipe;
        QTest::addRow("review, %s", kind) << Review << plantedNames(Review) << pipe;
    }
}

// Root may write anywhere: a link followed would overwrite whatever it names.
void TestWholeFilesEndToEnd::linksAndPipesUnderOutputNamesAreReplaced()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, names);
    QFETCH(bool, pipe);
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("outside.txt"));
    QVERIFY(writeFile(outside, OutsideContent));
    const QString output = outputFolder(mode, folder.path());
    QVERIFY(QDir().mkpath(output));
    for (const QString &name : names) {
        const QString path = output + QLatin1Char('/') + name;
        QVERIFY(pipe ? mkfifo(QFile::encodeName(path).constData(), 0644) == 0 : QFile::link(outside, path));
    }

    QCOMPARE(runIn(folder.path(), program, {mode}, defaultReviewFolder()), 0);

    QCOMPARE(readFile(outside), OutsideContent);
    for (const QString &name : names) {
        const QFileInfo replaced(output + QLatin1Char('/') + name);
        QVERIFY2(replaced.isFile() && !replaced.isSymLink(), qPrintable(name));
    }
    QCOMPARE(brokenFilesIn(output), QStringList());
    QCOMPARE(hiddenEntriesIn(output), QStringList());
}

void TestWholeFilesEndToEnd::snapshotCountsLinkOrPipeAsTaken_data()
{
    QTest::addColumn<bool>("pipe");

    QTest::newRow("link") << false;
    QTest::newRow("pipe") << true;
}

void TestWholeFilesEndToEnd::snapshotCountsLinkOrPipeAsTaken()
{
    QFETCH(bool, pipe);
    QTemporaryDir folder;
    const QString taken = folder.filePath(FirstSnapshot);
    const QString outside = folder.filePath(QStringLiteral("outside.txt"));
    QVERIFY(writeFile(outside, OutsideContent));
    QVERIFY(pipe ? mkfifo(QFile::encodeName(taken).constData(), 0644) == 0 : QFile::link(outside, taken));

    QCOMPARE(runIn(folder.path(), program, {Snapshot}), 0);

    QCOMPARE(entriesOf(folder.path()), (QStringList{FirstSnapshot, SecondSnapshot, QStringLiteral("outside.txt")}));
    QCOMPARE(QFileInfo(taken).isSymLink(), !pipe);
    QCOMPARE(readFile(outside), OutsideContent);
    QVERIFY(isWholePng(folder.filePath(SecondSnapshot)));
}

void TestWholeFilesEndToEnd::reviewWithoutCurrentFolderWritesNothing_data()
{
    QTest::addColumn<QString>("enterCurrentFolder");

    QTest::newRow("current folder removed") << QStringLiteral("mkdir gone && cd gone && rmdir ../gone");
    // Twenty-two levels of 200 letters: longer than any path the system hands out.
    QTest::newRow("current folder's path too long")
        << QStringLiteral("level=$(printf 'd%.0s' $(seq 200)); for i in $(seq 22); do mkdir $level && cd $level || exit 99; done");
}

// The default review folder lies below the current one; without one it must
// not become a folder in the filesystem root.
void TestWholeFilesEndToEnd::reviewWithoutCurrentFolderWritesNothing()
{
    QFETCH(QString, enterCurrentFolder);
    const QString rootFolder = QLatin1Char('/') + ReviewFolder;
    QVERIFY2(!QFileInfo::exists(rootFolder), "remove the review folder that an earlier run left in /");
    QTemporaryDir folder;

    const int status = runIn(folder.path(), QStringLiteral("bash"),
                             {QStringLiteral("-c"), enterCurrentFolder + QStringLiteral(" && exec \"$0\" \"$1\""),
                              program, Review},
                             defaultReviewFolder());

    const bool wroteIntoRoot = QFileInfo::exists(rootFolder);
    if (wroteIntoRoot)
        QDir(rootFolder).removeRecursively();
    // Folders this deep are beyond QDir's reach.
    const int reviewFoldersFound = runIn(folder.path(), QStringLiteral("bash"),
                                         {QStringLiteral("-c"), QStringLiteral("find . -name tamsil-review | grep -q .")});
    QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), folder.path()});
    QVERIFY(!wroteIntoRoot);
    QCOMPARE(reviewFoldersFound, 1);
    QCOMPARE(status, 3);
}

void TestWholeFilesEndToEnd::failedSyncFailsTheSave_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("status");

    QTest::newRow("verify") << Verify << 0;
    QTest::newRow("motion export") << MotionExport << 3;
    QTest::newRow("snapshot") << Snapshot << 1;
    QTest::newRow("review") << Review << 3;
}

// A file whose content may not be on the disk is never published: a failed
// sync fails the save before the name moves, as a failed write does.
void TestWholeFilesEndToEnd::failedSyncFailsTheSave()
{
    QFETCH(QString, mode);
    QFETCH(int, status);
    const QString failingSync = qEnvironmentVariable("FAILING_SYNC_LIBRARY");
    QVERIFY2(QFileInfo(failingSync).isFile(), "FAILING_SYNC_LIBRARY must name the library whose sync fails");
    QProcessEnvironment environment = defaultReviewFolder();
    environment.insert(QStringLiteral("LD_PRELOAD"), failingSync);
    QTemporaryDir folder;
    const QString output = outputFolder(mode, folder.path());
    QVERIFY(QDir().mkpath(output));
    if (mode != Snapshot)
        QVERIFY(writeFile(output + QLatin1Char('/') + firstFileName(mode), "left by an earlier run"));

    QCOMPARE(runIn(folder.path(), program, {mode}, environment), status);

    QCOMPARE(entriesOf(output), QStringList());
}

void TestWholeFilesEndToEnd::newFilesTakeTheUmask_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("fileCount");
    QTest::addColumn<QString>("umask");
    QTest::addColumn<uint>("fileMode");

    const struct { QString mode; int fileCount; } modes[] = {
        {Verify, 1}, {MotionExport, 30}, {Snapshot, 1}, {Review, 27}};
    const struct { const char *umask; uint fileMode; } masks[] = {{"077", 0600}, {"022", 0644}, {"002", 0664}};
    for (const auto &run : modes) {
        for (const auto &mask : masks)
            QTest::addRow("%s, umask %s", qPrintable(run.mode), mask.umask)
                << run.mode << run.fileCount << QString::fromLatin1(mask.umask) << mask.fileMode;
    }
}

// As a file created by opening its name for writing: 0666 less the umask.
void TestWholeFilesEndToEnd::newFilesTakeTheUmask()
{
    QFETCH(QString, mode);
    QFETCH(int, fileCount);
    QFETCH(QString, umask);
    QFETCH(uint, fileMode);
    QTemporaryDir folder;
    const QString output = outputFolder(mode, folder.path());

    QCOMPARE(runIn(folder.path(), QStringLiteral("bash"), withUmask(umask, program, {mode}), defaultReviewFolder()),
             0);

    const QStringList files = entriesOf(output);
    QCOMPARE(files.size(), fileCount);
    QStringList expected;
    for (const QString &name : files)
        expected << nameWithMode(name, fileMode);
    QCOMPARE(modesIn(output), expected);
}

void TestWholeFilesEndToEnd::standingFileKeepsItsModeWhereLinkGivesWay_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("link");

    for (const QString &mode : {Verify, MotionExport, Review}) {
        QTest::addRow("%s, 640 file", qPrintable(mode)) << mode << false;
        QTest::addRow("%s, link to a 644 file", qPrintable(mode)) << mode << true;
    }
}

// Under umask 077 a new file is 600. A regular file that stood under the name
// keeps its own mode, as it would have kept it when opened for writing; a
// link gives way to a new file, and what it names keeps its mode.
void TestWholeFilesEndToEnd::standingFileKeepsItsModeWhereLinkGivesWay()
{
    QFETCH(QString, mode);
    QFETCH(bool, link);
    const QStringList names = plantedNames(mode);
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("outside.txt"));
    QVERIFY(writeFile(outside, OutsideContent));
    QVERIFY(chmod(QFile::encodeName(outside).constData(), 0644) == 0);
    const QString output = outputFolder(mode, folder.path());
    QVERIFY(QDir().mkpath(output));
    for (const QString &name : names) {
        const QString path = output + QLatin1Char('/') + name;
        QVERIFY(link ? QFile::link(outside, path)
                     : writeFile(path, "left by an earlier run") && chmod(QFile::encodeName(path).constData(), 0640) == 0);
    }

    QCOMPARE(runIn(folder.path(), QStringLiteral("bash"), withUmask(QStringLiteral("077"), program, {mode}),
                   defaultReviewFolder()),
             0);

    QStringList expected;
    for (const QString &name : entriesOf(output))
        expected << nameWithMode(name, names.contains(name) && !link ? 0640 : 0600);
    QCOMPARE(modesIn(output), expected);
    QCOMPARE(modesIn(elsewhere.path()), QStringList{nameWithMode(QStringLiteral("outside.txt"), 0644)});
}

QTEST_GUILESS_MAIN(TestWholeFilesEndToEnd)
#include "tst_whole_files_e2e.moc"
