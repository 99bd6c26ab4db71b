/*
 * End-to-end checks of the launcher's command-line modes. Each test starts the built launcher as a
 * child process in a fresh temporary folder, then judges it only by its exit status and by what
 * that folder holds afterwards. initTestCase must run first, because every test uses the program
 * path it stores. Data-driven tests pair a _data method that fills named columns with a test
 * method that fetches one row at a time. Pictures are compared by a hash of their pixels, not
 * their file bytes, so two encodings of the same picture count as equal.
 */
#include "folderfiles.h"
#include "launcherprocess.h"
#include "outputnames.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

namespace {

// Size that every frame and snapshot must have; a change to the launcher's window size must be
// mirrored here.
const QSize windowSize(960, 640);

// Takes the list by value so the caller's list stays untouched; expected entry lists are sorted
// with it before they are compared.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// Converting to ARGB32 first makes two images with equal pixels but different stored formats hash
// alike. fromRawData wraps the bits without copying, which holds because argb lives until the hash
// is taken.
QByteArray pixelHash(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    return QCryptographicHash::hash(
        QByteArray::fromRawData(reinterpret_cast<const char *>(argb.constBits()), int(argb.sizeInBytes())),
        QCryptographicHash::Sha256);
}

// Prefixes setpriv options so that the command runs as user nobody, group nogroup, with no
// supplementary groups; callers pass setpriv as the program.
QStringList asNobody(const QStringList &command)
{
    return QStringList { QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                         QStringLiteral("--clear-groups") }
        + command;
}

} // namespace

class TestModesEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void verifyReplacesRecordWithAllChecksTrue();
    void headlessVerifyPrintsNoMaskWarning();
    void motionExportWritesThirtyDistinctFrames();
    void snapshotTakesFirstFreeNumber_data();
    void snapshotTakesFirstFreeNumber();
    void snapshotsStartedTogetherKeepEveryPicture_data();
    void snapshotsStartedTogetherKeepEveryPicture();
    void firstSwitchInOrderWins_data();
    void firstSwitchInOrderWins();
    void inexactSwitchSelectsNoMode_data();
    void inexactSwitchSelectsNoMode();
    void unwritableFolderGivesModeStatus_data();
    void unwritableFolderGivesModeStatus();

private:
    // Runs the launcher with folder as the place the tests expect its output, so each run gets its
    // own temporary folder.
    int run(const QStringList &arguments, const QString &folder);

    // Path of the launcher under test, set once in initTestCase.
    QString program;
};

void TestModesEndToEnd::initTestCase()
{
    // A failed check in initTestCase stops every test, instead of each one failing later on a
    // process that cannot start.
    program = launcherExecutable();
    QVERIFY2(!program.isEmpty(), "LAUNCHER_EXECUTABLE must name the built launcher");
}

int TestModesEndToEnd::run(const QStringList &arguments, const QString &folder)
{
    return runIn(folder, program, arguments);
}

void TestModesEndToEnd::verifyReplacesRecordWithAllChecksTrue()
{
    QTemporaryDir folder;
    const QString record = folder.filePath(QStringLiteral("verification.json"));
    // Pre-fills the record with 4096 junk bytes, more than the expected JSON, so a write that did
    // not truncate would leave a tail and fail the byte comparison.
    QVERIFY(writeFile(record, QByteArray(4096, 'x')));

    QCOMPARE(run({ QStringLiteral("--verify") }, folder.path()), 0);

    // Only the record may remain, with no temporary file beside it.
    QCOMPARE(entriesOf(folder.path()), QStringList { QStringLiteral("verification.json") });
    // Byte-exact: keys in alphabetical order, four-space indent and a final newline.
    QCOMPARE(readFile(record),
             QByteArray("{\n"
                        "    \"animation_changes_pixels\": true,\n"
                        "    \"custom_icon\": true,\n"
                        "    \"exclusive_radios\": true,\n"
                        "    \"five_buttons_order\": true,\n"
                        "    \"passed\": true,\n"
                        "    \"start_stop_labels\": true,\n"
                        "    \"window_drag\": true\n"
                        "}\n"));
}

// Qt's headless platforms cannot shape a window, and warn when asked to.
void TestModesEndToEnd::headlessVerifyPrintsNoMaskWarning()
{
    // The test is only meaningful on the offscreen platform, so any other platform fails it
    // outright.
    QCOMPARE(qEnvironmentVariable("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QTemporaryDir folder;
    QProcess launcher;
    launcher.setWorkingDirectory(folder.path());
    // Merges stderr into stdout so that Qt's warnings, which go to stderr, are caught by the
    // single readAll below.
    launcher.setProcessChannelMode(QProcess::MergedChannels);
    launcher.start(program, { QStringLiteral("--verify") });

    QCOMPARE(finish(launcher), 0);
    const QByteArray output = launcher.readAll();
    // On failure the whole output is printed as the message.
    QVERIFY2(!output.contains("mask"), output.constData());
}

// Also: an old frame is overwritten, and the snapshot is the window at the
// instant of frame 12 (1200 ms).
void TestModesEndToEnd::motionExportWritesThirtyDistinctFrames()
{
    QTemporaryDir folder;
    // A file at frame 5's name that is not a picture checks that the export overwrites existing
    // frames rather than skipping them.
    QVERIFY(writeFile(folder.filePath(QStringLiteral("motion-05.png")), "not a picture"));

    QCOMPARE(run({ QStringLiteral("--motion-export") }, folder.path()), 0);

    // The folder must hold exactly the frame names; the old file is one of them, now replaced.
    QCOMPARE(entriesOf(folder.path()), motionFrameNames());
    QSet<QByteArray> distinct;
    for (const QString &name : motionFrameNames()) {
        const QImage frame(folder.filePath(name));
        QCOMPARE(frame.size(), windowSize);
        distinct.insert(pixelHash(frame));
    }
    // Thirty distinct pixel hashes mean no two frames show the same picture.
    QCOMPARE(distinct.size(), 30);

    QTemporaryDir snapshotFolder;
    // A separate snapshot run in its own folder must match frame 12, which sits at 1200 ms, that
    // is 100 ms per frame.
    QCOMPARE(run({ QStringLiteral("--snapshot") }, snapshotFolder.path()), 0);
    QCOMPARE(pixelHash(QImage(snapshotFolder.filePath(snapshotName(1)))),
             pixelHash(QImage(folder.filePath(QStringLiteral("motion-12.png")))));
}

// Each row lists numbers already used by files and by folders, and the number the new snapshot
// must take: the lowest one in neither list, so files {1, 3} give 2.
void TestModesEndToEnd::snapshotTakesFirstFreeNumber_data()
{
    QTest::addColumn<QList<int>>("takenByFiles");
    QTest::addColumn<QList<int>>("takenByFolders");
    QTest::addColumn<int>("expected");

    QTest::newRow("empty folder") << QList<int>() << QList<int>() << 1;
    QTest::newRow("1 and 2 taken") << QList<int> { 1, 2 } << QList<int>() << 3;
    QTest::newRow("gap after 1 filled") << QList<int> { 1, 3 } << QList<int>() << 2;
    // A folder also blocks a name: folder 1 and file 2 give 3.
    QTest::newRow("folder takes a number") << QList<int> { 2 } << QList<int> { 1 } << 3;
    // Nine taken names give 10, so the numbering must continue past 9.
    QTest::newRow("tenth") << QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9 } << QList<int>() << 10;
}

void TestModesEndToEnd::snapshotTakesFirstFreeNumber()
{
    QFETCH(QList<int>, takenByFiles);
    QFETCH(QList<int>, takenByFolders);
    QFETCH(int, expected);

    QTemporaryDir folder;
    QStringList before;
    for (int number : takenByFiles) {
        QVERIFY(writeFile(folder.filePath(snapshotName(number)), "taken"));
        before << snapshotName(number);
    }
    for (int number : takenByFolders) {
        QVERIFY(QDir(folder.path()).mkdir(snapshotName(number)));
        before << snapshotName(number);
    }

    QCOMPARE(run({ QStringLiteral("--snapshot") }, folder.path()), 0);

    // Exactly one new entry appears, at the expected number.
    QCOMPARE(entriesOf(folder.path()), sorted(before << snapshotName(expected)));
    // Taken files keep their content, so the launcher never overwrites a used name.
    for (int number : takenByFiles)
        QCOMPARE(readFile(folder.filePath(snapshotName(number))), QByteArray("taken"));
    // The new file must load as a picture of the window's size.
    QCOMPARE(QImage(folder.filePath(snapshotName(expected))).size(), windowSize);
}

void TestModesEndToEnd::snapshotsStartedTogetherKeepEveryPicture_data()
{
    QTest::addColumn<QString>("refusedCalls");

    // An empty value means no library is preloaded and the launcher runs with the ordinary
    // environment.
    QTest::newRow("ordinary folder") << QString();
    // As on the kernel's FAT and exFAT, where only the no-replace rename is left.
    QTest::newRow("no unnamed files, no hard links") << QStringLiteral("unnamed-files hard-links");
}

void TestModesEndToEnd::snapshotsStartedTogetherKeepEveryPicture()
{
    QFETCH(QString, refusedCalls);
    // Twenty launchers race for numbers in one folder, and each must end up with a picture of its
    // own.
    const int runs = 20;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!refusedCalls.isEmpty()) {
        const QString library = qEnvironmentVariable("REFUSED_CALLS_LIBRARY");
        QVERIFY2(QFileInfo(library).isFile(), "REFUSED_CALLS_LIBRARY must name the library that refuses calls");
        // The library is injected with LD_PRELOAD and told which calls to refuse through
        // REFUSED_CALLS.
        environment.insert(QStringLiteral("LD_PRELOAD"), library);
        environment.insert(QStringLiteral("REFUSED_CALLS"), refusedCalls);
    }
    QTemporaryDir folder;
    // unique_ptr is needed because QProcess, as a QObject, can be neither copied nor moved into
    // the vector.
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 0; i < runs; ++i) {
        processes.push_back(std::make_unique<QProcess>());
        // All runs are started before any is awaited, so that they overlap.
        startIn(*processes.back(), folder.path(), program, { QStringLiteral("--snapshot") }, environment);
    }
    for (auto &process : processes)
        QCOMPARE(finish(*process), 0);

    QStringList expected;
    for (int number = 1; number <= runs; ++number)
        expected << snapshotName(number);
    // Exactly 1 to 20 and nothing else: no number claimed twice, none skipped, no temporary file
    // left behind.
    QCOMPARE(entriesOf(folder.path()), sorted(expected));
    for (const QString &name : expected)
        QCOMPARE(QImage(folder.filePath(name)).size(), windowSize);
}

void TestModesEndToEnd::firstSwitchInOrderWins_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("written");

    const QStringList record { QStringLiteral("verification.json") };
    // The winner follows a fixed precedence, not the order of the arguments: --verify beats
    // --snapshot even when it comes second.
    QTest::newRow("snapshot, verify") << QStringList { QStringLiteral("--snapshot"), QStringLiteral("--verify") }
                                      << record;
    QTest::newRow("snapshot, export, verify")
        << QStringList { QStringLiteral("--snapshot"), QStringLiteral("--motion-export"), QStringLiteral("--verify") }
        << record;
    // Without --verify, --motion-export beats --snapshot.
    QTest::newRow("snapshot, export")
        << QStringList { QStringLiteral("--snapshot"), QStringLiteral("--motion-export") } << motionFrameNames();
    // A plain name and an unknown dash option are ignored and do not stop --snapshot.
    QTest::newRow("other arguments ignored")
        << QStringList { QStringLiteral("picture.png"), QStringLiteral("--snapshot"), QStringLiteral("-x") }
        << QStringList { snapshotName(1) };
}

void TestModesEndToEnd::firstSwitchInOrderWins()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, written);

    QTemporaryDir folder;
    QCOMPARE(run(arguments, folder.path()), 0);
    QCOMPARE(entriesOf(folder.path()), written);
}

// Only exact spellings select a mode: a change of case, a =value suffix (even an empty one), one
// dash or no dash all leave the launcher in its interactive window.
void TestModesEndToEnd::inexactSwitchSelectsNoMode_data()
{
    QTest::addColumn<QString>("argument");

    QTest::newRow("capital letter") << QStringLiteral("--Verify");
    QTest::newRow("upper case") << QStringLiteral("--SNAPSHOT");
    QTest::newRow("value appended") << QStringLiteral("--verify=x");
    QTest::newRow("empty value appended") << QStringLiteral("--motion-export=");
    QTest::newRow("single dash") << QStringLiteral("-snapshot");
    QTest::newRow("no dash") << QStringLiteral("motion-export");
}

// Such a run opens the window and waits for the user: it is still running a
// second after a real mode, started beside it, has ended, and has written
// nothing.
void TestModesEndToEnd::inexactSwitchSelectsNoMode()
{
    QFETCH(QString, argument);

    QTemporaryDir folder;
    QTemporaryDir modeFolder;
    QProcess candidate;
    QProcess mode;
    startIn(candidate, folder.path(), program, { argument });
    // A real snapshot run started beside it sets the pace: once that run has ended, the candidate
    // has had as long as a mode needs.
    startIn(mode, modeFolder.path(), program, { QStringLiteral("--snapshot") });

    QCOMPARE(finish(mode), 0);
    const bool stillRunning = !candidate.waitForFinished(1000);
    // The process is killed before the assertions, so a failing check cannot leave it running.
    candidate.kill();
    candidate.waitForFinished();
    QVERIFY(stillRunning);
    QCOMPARE(entriesOf(folder.path()), QStringList());
}

// Exit status each mode must give when it can write nothing: verify 0, motion export 3, snapshot
// 1.
void TestModesEndToEnd::unwritableFolderGivesModeStatus_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("status");

    QTest::newRow("verify") << QStringLiteral("--verify") << 0;
    QTest::newRow("motion export") << QStringLiteral("--motion-export") << 3;
    QTest::newRow("snapshot") << QStringLiteral("--snapshot") << 1;
}

// Root writes anywhere, so the launcher runs as nobody in a folder that
// nobody may enter and read but not write.
void TestModesEndToEnd::unwritableFolderGivesModeStatus()
{
    QFETCH(QString, argument);
    QFETCH(int, status);

    QTemporaryDir folder;
    // Read and search for everyone, write for no one, so nobody can enter and list the folder but
    // cannot create anything in it.
    QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                      | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                      | QFileDevice::ReadOther | QFileDevice::ExeOther));
    const QString setpriv = QStringLiteral("setpriv");
    QProcess probe;
    // Runs test -x as nobody, which succeeds only if nobody can search every directory above the
    // launcher and execute it.
    startIn(probe, folder.path(), setpriv, asNobody({ QStringLiteral("test"), QStringLiteral("-x"), program }));
    QVERIFY2(finish(probe) == 0, "the launcher must be executable by nobody; build it in a folder others can read");

    QProcess launcher;
    startIn(launcher, folder.path(), setpriv, asNobody({ program, argument }));
    QCOMPARE(finish(launcher), status);
    // Even a failing mode must leave no partial file behind.
    QCOMPARE(entriesOf(folder.path()), QStringList());
}

// QTEST_GUILESS_MAIN supplies only a QCoreApplication; the launcher's windows exist only in the
// child processes.
QTEST_GUILESS_MAIN(TestModesEndToEnd)
#include "tst_modes_e2e.moc"
