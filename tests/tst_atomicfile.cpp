/*
 * Tests AtomicFile when something else takes the target name after open() but before commit(). In
 * AsNew mode, commit() fails if a file, a dangling symbolic link or a folder has been planted at
 * the name, and the planted item stays as it was. In the default mode, commit() replaces a planted
 * link with a regular file that holds what was written. Each case also checks that the folder ends
 * up holding only the target name, so no working file is left beside it.
 */
#include "app/atomicfile.h"
#include "folderfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

using Planting = std::function<bool(const QString &path)>;

} // namespace

// Registers the std::function type so that QTest::addColumn and QFETCH can carry a planting step
// as row data.
Q_DECLARE_METATYPE(Planting)

// What the end-to-end runs cannot time: a name that another writer takes
// while this one is still writing.
class TestAtomicFile : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void asNewLeavesANameTakenMeanwhile_data();
    void asNewLeavesANameTakenMeanwhile();
    void replaceTakesANameTakenMeanwhile();

private:
    // Replaced in init() before every test function, which deletes the previous folder and
    // whatever a case left in it, so each case starts with an empty folder.
    std::unique_ptr<QTemporaryDir> folder;
};

void TestAtomicFile::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
}

void TestAtomicFile::asNewLeavesANameTakenMeanwhile_data()
{
    QTest::addColumn<Planting>("plant");

    QTest::newRow("file") << Planting([](const QString &path) { return writeFile(path, "theirs"); });
    QTest::newRow("dangling link") << Planting([](const QString &path) { return QFile::link(QStringLiteral("nowhere"), path); });
    QTest::newRow("folder") << Planting([](const QString &path) { return QDir().mkdir(path); });
}

void TestAtomicFile::asNewLeavesANameTakenMeanwhile()
{
    QFETCH(Planting, plant);
    const QString name = folder->filePath(QStringLiteral("picture.png"));
    AtomicFile file(name.toStdString(), AtomicFile::AsNew);
    QVERIFY(file.open());
    file.write("mine");
    QVERIFY(plant(name));
    const QFileInfo planted(name);

    QVERIFY(!file.commit());

    const QFileInfo after(name);
    QCOMPARE(after.isSymLink(), planted.isSymLink());
    QCOMPARE(after.isDir(), planted.isDir());
    if (planted.isFile())
        QCOMPARE(readFile(name), QByteArray("theirs"));
    QCOMPARE(entriesOf(folder->path()), QStringList{QStringLiteral("picture.png")});
}

void TestAtomicFile::replaceTakesANameTakenMeanwhile()
{
    const QString name = folder->filePath(QStringLiteral("report.json"));
    // Without a mode argument, the file takes the name at commit even when something already holds
    // it.
    AtomicFile file(name.toStdString());
    QVERIFY(file.open());
    file.write("{}");
    QVERIFY(QFile::link(QStringLiteral("elsewhere.json"), name));

    QVERIFY(file.commit());

    QVERIFY(!QFileInfo(name).isSymLink());
    QCOMPARE(readFile(name), QByteArray("{}"));
    QCOMPARE(entriesOf(folder->path()), QStringList{QStringLiteral("report.json")});
}

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_atomicfile.moc"
