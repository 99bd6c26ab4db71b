// File names are bytes, not text: a current folder or a review folder whose
// name is not valid UTF-8 is exactly where the launcher writes, whatever the
// locale, and no folder with a decoded look-alike name appears beside it.
// Qt takes working folders and environment values as text, so the launcher
// reaches such names only through a shell that rebuilds them from octal
// escapes; the test then lists what the filesystem holds, as bytes.

#include "launcherprocess.h"
#include "outputnames.h"
#include "reviewfolder.h"

#include <QByteArrayList>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace {

const QString OutputVariable = QStringLiteral("TAMSIL_REVIEW_OUTPUT");
const QByteArray NonUtf8Folder("caf\xe9");

// Each byte as a three-digit octal escape, which bash's printf turns back
// into the byte; plain ASCII passes QProcess unaltered in any locale.
QString octalEscaped(const QByteArray &bytes)
{
    QString escaped;
    for (const char byte : bytes)
        escaped += QStringLiteral("\\%1").arg(uint(uchar(byte)), 3, 8, QLatin1Char('0'));
    return escaped;
}

QByteArray joined(const QByteArray &folder, const QByteArray &name)
{
    return folder + '/' + name;
}

// Every path below the folder, relative to it.
QByteArrayList treeOf(const QByteArray &folder)
{
    namespace fs = std::filesystem;
    const fs::path root(folder.toStdString());
    QByteArrayList paths;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(root))
        paths << QByteArray::fromStdString(entry.path().lexically_relative(root).native());
    return paths;
}

// The tree of a temporary folder that holds nothing but the test's non-UTF-8
// folder and `names` in `outputFolder`, with the folders leading there.
QByteArrayList treeWith(const QByteArray &outputFolder, const QStringList &names)
{
    QByteArrayList paths{NonUtf8Folder};
    QByteArray path;
    for (const QByteArray &part : outputFolder.split('/')) {
        path = path.isEmpty() ? part : joined(path, part);
        paths << path;
    }
    for (const QString &name : names)
        paths << joined(outputFolder, QFile::encodeName(name));
    return paths;
}

// The paths that `others` lacks, percent-encoded to be readable in a message.
QByteArray pathsBeyond(const QByteArrayList &others, const QByteArrayList &paths)
{
    QByteArrayList beyond;
    for (const QByteArray &path : paths) {
        if (!others.contains(path))
            beyond << path.toPercentEncoding("/");
    }
    return beyond.join(' ');
}

// The system's environment in the locale, with the review's folder variable
// set to `reviewOutput`, or unset when that is null.
QProcessEnvironment environmentWith(const QString &locale, const QString &reviewOutput = QString())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), locale);
    environment.remove(OutputVariable);
    if (!reviewOutput.isNull())
        environment.insert(OutputVariable, reviewOutput);
    return environment;
}

} // namespace

class TestByteNamesEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void modeWritesIntoNonUtf8CurrentFolder_data();
    void modeWritesIntoNonUtf8CurrentFolder();
    void reviewWritesIntoFolderNamedByBytes_data();
    void reviewWritesIntoFolderNamedByBytes();

private:
    // Runs the launcher in the mode, after a shell set-up that reads `bytes`
    // as $1 and turns it back into bytes with printf.
    int runAfter(const QString &setup, const QByteArray &bytes, const QString &mode,
                 const QProcessEnvironment &environment);
    // Empty when the temporary folder holds what treeWith() lists and nothing
    // else; otherwise the paths unexpected there and those absent.
    QByteArray treeDifferenceWith(const QByteArray &outputFolder, const QStringList &names) const;

    QString program;
    std::unique_ptr<QTemporaryDir> temp;
    QByteArray tempPath;
};

void TestByteNamesEndToEnd::initTestCase()
{
    program = launcherExecutable();
    QVERIFY2(!program.isEmpty(), "LAUNCHER_EXECUTABLE must name the built launcher");
}

void TestByteNamesEndToEnd::init()
{
    temp = std::make_unique<QTemporaryDir>();
    tempPath = QFile::encodeName(temp->path());
    QVERIFY(temp->isValid());
    QVERIFY(mkdir(joined(tempPath, NonUtf8Folder).constData(), 0777) == 0);
}

int TestByteNamesEndToEnd::runAfter(const QString &setup, const QByteArray &bytes, const QString &mode,
                                    const QProcessEnvironment &environment)
{
    return runIn(temp->path(), QStringLiteral("bash"), afterShellSetup(setup, octalEscaped(bytes), program, {mode}),
                 environment);
}

QByteArray TestByteNamesEndToEnd::treeDifferenceWith(const QByteArray &outputFolder, const QStringList &names) const
{
    const QByteArrayList tree = treeOf(tempPath);
    const QByteArrayList expected = treeWith(outputFolder, names);
    const QByteArray unexpected = pathsBeyond(expected, tree);
    const QByteArray absent = pathsBeyond(tree, expected);
    if (unexpected.isEmpty() && absent.isEmpty())
        return QByteArray();
    return "unexpected: " + unexpected + "\n   absent: " + absent;
}

// QTemporaryDir removes by text names and cannot reach the non-UTF-8 ones.
void TestByteNamesEndToEnd::cleanup()
{
    std::error_code ignored;
    std::filesystem::remove_all(tempPath.toStdString(), ignored);
}

void TestByteNamesEndToEnd::modeWritesIntoNonUtf8CurrentFolder_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("reviewOutput");
    QTest::addColumn<QByteArray>("outputFolder");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("locale");

    const struct {
        const char *name;
        QString mode;
        QString reviewOutput;
        QByteArray outputFolder;
        QStringList files;
    } runs[] = {
        {"verify", QStringLiteral("--verify"), {}, NonUtf8Folder, {QStringLiteral("verification.json")}},
        {"motion export", QStringLiteral("--motion-export"), {}, NonUtf8Folder, motionFrameNames()},
        {"snapshot", QStringLiteral("--snapshot"), {}, NonUtf8Folder, {snapshotName(1)}},
        {"review", Review, {}, joined(NonUtf8Folder, "tamsil-review"), completeReviewFiles()},
        {"review into a relative folder", Review, QStringLiteral("review"), joined(NonUtf8Folder, "review"),
         completeReviewFiles()},
    };
    for (const char *locale : {"C.UTF-8", "C"}) {
        for (const auto &run : runs)
            QTest::addRow("%s, LC_ALL=%s", run.name, locale)
                << run.mode << run.reviewOutput << run.outputFolder << run.files << QString::fromLatin1(locale);
    }
}

// The launcher starts in the non-UTF-8 folder; the review's folder, the
// default one or one named relative, lies below it.
void TestByteNamesEndToEnd::modeWritesIntoNonUtf8CurrentFolder()
{
    QFETCH(QString, mode);
    QFETCH(QString, reviewOutput);
    QFETCH(QByteArray, outputFolder);
    QFETCH(QStringList, files);
    QFETCH(QString, locale);

    const int status = runAfter(QStringLiteral("cd -- \"$(printf \"$1\")\""), NonUtf8Folder, mode,
                                environmentWith(locale, reviewOutput));

    const QByteArray difference = treeDifferenceWith(outputFolder, files);
    QVERIFY2(difference.isEmpty(), difference.constData());
    QCOMPARE(status, 0);
}

void TestByteNamesEndToEnd::reviewWritesIntoFolderNamedByBytes_data()
{
    QTest::addColumn<QByteArray>("outputFolder");
    QTest::addColumn<bool>("absolute");

    QTest::newRow("relative, inside the non-UTF-8 folder") << joined(NonUtf8Folder, "review") << false;
    QTest::newRow("absolute, inside the non-UTF-8 folder") << joined(NonUtf8Folder, "review") << true;
    QTest::newRow("relative, itself not UTF-8") << QByteArray("out\xff\xfe") << false;
}

// The review runs in the temporary folder; its variable names the output
// folder below it, or that folder's absolute path.
void TestByteNamesEndToEnd::reviewWritesIntoFolderNamedByBytes()
{
    QFETCH(QByteArray, outputFolder);
    QFETCH(bool, absolute);
    const QByteArray value = absolute ? joined(tempPath, outputFolder) : outputFolder;

    const int status = runAfter(QStringLiteral("export TAMSIL_REVIEW_OUTPUT=\"$(printf \"$1\")\""), value, Review,
                                environmentWith(QStringLiteral("C.UTF-8")));

    const QByteArray difference = treeDifferenceWith(outputFolder, completeReviewFiles());
    QVERIFY2(difference.isEmpty(), difference.constData());
    QCOMPARE(status, 0);
}

QTEST_GUILESS_MAIN(TestByteNamesEndToEnd)
#include "tst_byte_names_e2e.moc"
