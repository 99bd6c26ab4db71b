/*
 * Drives the built launcher as a child process with the review switch and checks what it leaves on
 * disk. Each test gets a fresh temporary folder from init and runs the launcher there through
 * runLauncher, which controls the review output variable. It then compares the folder listing and
 * the review files with what is expected. The cases cover a nested relative output folder, the
 * default folder, an empty variable, a snapshot request next to the review, and switch spellings
 * that must not start a review.
 */
#include "launcherprocess.h"
#include "reviewfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Number of captured frames that the report's frames value must state.
constexpr int FrameTotal = 24;
// Only this exact spelling starts a review; nearMissSwitchesStartNoReview passes variants that
// must be ignored.
const QString ReviewSwitch = QStringLiteral("--tamsil-review");
const QString OutputVariable = QStringLiteral("TAMSIL_REVIEW_OUTPUT");

// Default leaves the output variable unset so the launcher picks its own folder; Set passes the
// given value, which may be empty.
enum class Folder { Default, Set };

} // namespace

class TestReviewEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void completeRunInNestedRelativeFolder();
    void defaultFolderBelowCurrentFolder();
    void emptyVariableWritesNothing();
    void snapshotBesideReviewLeavesEmptyFolder();
    void nearMissSwitchesStartNoReview();

private:
    // Runs the launcher in the temporary folder and gives its exit status, or
    // -1 when it did not end by itself in time.
    int runLauncher(const QStringList &arguments, Folder folder, const QByteArray &value = QByteArray());

    QString launcher;
    std::unique_ptr<QTemporaryDir> temp;
};

void TestReviewEndToEnd::initTestCase()
{
    launcher = launcherExecutable();
    QVERIFY2(!launcher.isEmpty(), "LAUNCHER_EXECUTABLE must name the built launcher");
}

void TestReviewEndToEnd::init()
{
    // Replacing the pointer destroys the previous QTemporaryDir, which removes its folder by
    // default, so each test lists only its own output.
    temp = std::make_unique<QTemporaryDir>();
    QVERIFY(temp->isValid());
}

int TestReviewEndToEnd::runLauncher(const QStringList &arguments, Folder folder, const QByteArray &value)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Removed first so a value inherited from the test's own environment cannot redirect the
    // output; with Folder::Default the launcher sees no variable at all.
    environment.remove(OutputVariable);
    if (folder == Folder::Set)
        environment.insert(OutputVariable, QString::fromLocal8Bit(value));
    return runIn(temp->path(), launcher, arguments, environment);
}

void TestReviewEndToEnd::completeRunInNestedRelativeFolder()
{
    QCOMPARE(runLauncher({ReviewSwitch}, Folder::Set, "out/nested/review"), 0);

    // The relative path is resolved against the launcher's working folder, so only its first
    // component appears at the top.
    QCOMPARE(entriesOf(temp->path()), QStringList{QStringLiteral("out")});
    const QString folder = temp->filePath(QStringLiteral("out/nested/review"));
    QCOMPARE(entriesOf(folder), completeReviewFiles());

    const QImage first(folder + QStringLiteral("/frame-000.png"));
    QCOMPARE(first.size(), QSize(960, 640));
    QVERIFY(first.hasAlphaChannel());
    // The snapshot must match the first frame pixel for pixel.
    QCOMPARE(QImage(folder + QStringLiteral("/snapshot.png")), first);
    QCOMPARE(QImage(folder + QStringLiteral("/window-icon.png")).size(), QSize(64, 64));

    const QJsonObject report = readReport(folder);
    QCOMPARE(report.keys(), reportKeys());
    QCOMPARE(report.value(QStringLiteral("frames")).toInt(), FrameTotal);
    QCOMPARE(report.value(QStringLiteral("font_missing")).toArray(), QJsonArray());
    QCOMPARE(report.value(QStringLiteral("font_ok")).toBool(false), true);
    QCOMPARE(report.value(QStringLiteral("news_ok")).toBool(false), true);
    QCOMPARE(report.value(QStringLiteral("background_animated")).toBool(false), true);
    // Together with background_animated, this requires at least two distinct background frames
    // among the captures.
    QVERIFY(report.value(QStringLiteral("background_unique_frames")).toInt() > 1);
    QCOMPARE(report.value(QStringLiteral("window_icon")).toBool(false), true);
    QVERIFY(!report.value(QStringLiteral("news_snippet")).toString().isEmpty());
    QVERIFY(!report.value(QStringLiteral("visible_texts")).toArray().isEmpty());
    QVERIFY(!report.value(QStringLiteral("font_families")).toArray().isEmpty());
}

void TestReviewEndToEnd::defaultFolderBelowCurrentFolder()
{
    // The explicit platform arguments run alongside the review switch, and the default output
    // folder lands in the working folder as tamsil-review.
    QCOMPARE(runLauncher({QStringLiteral("-platform"), QStringLiteral("offscreen"), ReviewSwitch}, Folder::Default), 0);

    QCOMPARE(entriesOf(temp->path()), QStringList{QStringLiteral("tamsil-review")});
    QCOMPARE(entriesOf(temp->filePath(QStringLiteral("tamsil-review"))), completeReviewFiles());
}

void TestReviewEndToEnd::emptyVariableWritesNothing()
{
    // Checked before the run so that their absence afterwards shows the launcher did not write
    // them, not merely that they never existed.
    const QStringList rootFiles{QStringLiteral("/frame-000.png"), QStringLiteral("/snapshot.png"),
                                QStringLiteral("/runtime.json")};
    for (const QString &file : rootFiles)
        QVERIFY2(!QFileInfo::exists(file), qPrintable(file));

    // An empty value ends the launcher with status 3 and leaves the working folder untouched.
    QCOMPARE(runLauncher({ReviewSwitch}, Folder::Set, QByteArray()), 3);

    QVERIFY(entriesOf(temp->path()).isEmpty());
    for (const QString &file : rootFiles)
        QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
}

void TestReviewEndToEnd::snapshotBesideReviewLeavesEmptyFolder()
{
    // With --snapshot also given, the launcher writes its snapshot image beside an empty review
    // folder and still exits with 0.
    QCOMPARE(runLauncher({QStringLiteral("--snapshot"), ReviewSwitch}, Folder::Default), 0);

    QCOMPARE(entriesOf(temp->path()),
             QStringList({QStringLiteral("VESKAR_OSMEN_ULVANE_demo_ver_1.png"), QStringLiteral("tamsil-review")}));
    QVERIFY(entriesOf(temp->filePath(QStringLiteral("tamsil-review"))).isEmpty());
}

void TestReviewEndToEnd::nearMissSwitchesStartNoReview()
{
    // Different case, a single dash, an attached value and a trailing space must each be ignored;
    // --snapshot shows that the launcher still ran normally.
    const QStringList arguments{QStringLiteral("--Tamsil-Review"), QStringLiteral("-tamsil-review"),
                                QStringLiteral("--tamsil-review=1"), QStringLiteral("--tamsil-review "),
                                QStringLiteral("--snapshot")};

    QCOMPARE(runLauncher(arguments, Folder::Default), 0);

    // Only the snapshot image appears, so none of the variants created a review folder.
    QCOMPARE(entriesOf(temp->path()), QStringList{QStringLiteral("VESKAR_OSMEN_ULVANE_demo_ver_1.png")});
}

QTEST_GUILESS_MAIN(TestReviewEndToEnd)
#include "tst_review_e2e.moc"
