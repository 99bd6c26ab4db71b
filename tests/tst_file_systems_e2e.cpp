// Every mode writes its files wherever a plain write can: on a FAT or an
// exFAT stick, on a system without /proc, in a folder with a default ACL,
// over files that carry an ACL entry or belong to another user. Each file is
// whole and carries what a plain write would have left under its name: a new
// file what a file created there by the shell gets, a replaced one the mode,
// ACL, owner and group of the file it replaces. Conditions are made for real
// where the machine allows (CI runs as root); a FAT stick, which this kernel
// cannot mount, is a preloaded library that refuses what FAT refuses.

#include "folderfiles.h"
#include "launcherprocess.h"
#include "outputnames.h"
#include "reviewfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

enum class Situation {
    Fat,               // no unnamed files, no hard links
    FuseExfat,         // that, and no rename that refuses to replace
    NoProc,            // /proc not mounted
    DefaultAcl,        // the folder gives a teammate rwx on new files
    StandingWithAcl,   // the files to replace carry an ACL entry
    StandingOfAnother, // the files to replace belong to another user
};

const QString Umask = QStringLiteral("077");
const QString PlainWrite = QStringLiteral(".plain-write");
const QByteArray EarlierContent = "left by an earlier run\n";
const QString Teammate = QStringLiteral("nobody");

bool isRoot()
{
    return geteuid() == 0;
}

// Runs a command to its end; true when it ended with 0.
bool succeeds(const QString &program, const QStringList &arguments, QString *output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool done = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    if (output)
        *output = QString::fromLocal8Bit(process.readAll()).trimmed();
    return done;
}

// Arguments for unshare that run the command in a mount namespace of its own,
// with an empty folder over /proc; a user other than root becomes root there.
QStringList withoutProc(const QStringList &command)
{
    QStringList arguments{QStringLiteral("--mount")};
    if (!isRoot())
        arguments << QStringLiteral("--map-root-user");
    return arguments
        + QStringList{QStringLiteral("bash"), QStringLiteral("-c"),
                      QStringLiteral("mount -t tmpfs none /proc && exec \"$@\""), QStringLiteral("bash")}
        + command;
}

// An exFAT image on a loop device, mounted through FUSE for as long as the
// object lives.
class ExfatStick
{
public:
    ExfatStick() = default;
    ExfatStick(const ExfatStick &) = delete;
    ExfatStick &operator=(const ExfatStick &) = delete;

    ~ExfatStick()
    {
        if (!mountPoint.isEmpty())
            succeeds(QStringLiteral("umount"), {mountPoint});
        if (!device.isEmpty())
            succeeds(QStringLiteral("losetup"), {QStringLiteral("-d"), device});
    }

    // Empty when mounted, else why not.
    QString mount(const QString &image, const QString &folder)
    {
        QString output;
        if (!isRoot())
            return QStringLiteral("mounting needs root");
        if (!succeeds(QStringLiteral("truncate"), {QStringLiteral("-s"), QStringLiteral("64M"), image}, &output)
            || !succeeds(QStringLiteral("mkfs.exfat"), {image}, &output))
            return QStringLiteral("no exFAT image: ") + output;
        if (!succeeds(QStringLiteral("losetup"), {QStringLiteral("--find"), QStringLiteral("--show"), image}, &output))
            return QStringLiteral("losetup failed: ") + output;
        device = output;
        if (!succeeds(QStringLiteral("mount.exfat-fuse"), {device, folder}, &output))
            return QStringLiteral("mount.exfat-fuse failed: ") + output;
        mountPoint = folder;
        return {};
    }

private:
    QString device;
    QString mountPoint;
};

// What the mode writes when it finds the `earlier` files in its folder.
QStringList writtenNames(const QString &mode, const QStringList &earlier)
{
    if (mode == Verify)
        return {QStringLiteral("verification.json")};
    if (mode == MotionExport)
        return motionFrameNames();
    if (mode == Snapshot)
        return {snapshotName(earlier.isEmpty() ? 1 : 2)};
    return completeReviewFiles();
}

// Files of an earlier run: one of each kind the mode writes, and for the
// snapshot the name it would otherwise take.
QStringList earlierNames(const QString &mode)
{
    if (mode == Verify)
        return {QStringLiteral("verification.json")};
    if (mode == MotionExport)
        return {QStringLiteral("motion-03.png")};
    if (mode == Snapshot)
        return {snapshotName(1)};
    return {QStringLiteral("frame-007.png"), QStringLiteral("runtime.json"), QStringLiteral("window-icon.png")};
}

// The file's access ACL as getfacl's short form writes it ("u::rw-,u:65534:r--,…"),
// read from the attribute that holds it: a four-byte version, then eight bytes
// an entry, its tag, permissions and user or group.
QString accessControlListOf(const QString &path)
{
    QByteArray list(4096, Qt::Uninitialized);
    const ssize_t size =
        lgetxattr(QFile::encodeName(path).constData(), "system.posix_acl_access", list.data(), size_t(list.size()));
    QStringList entries;
    for (ssize_t at = 4; at + 8 <= size; at += 8) {
        quint16 tag, permissions;
        quint32 id;
        memcpy(&tag, list.constData() + at, 2);
        memcpy(&permissions, list.constData() + at + 2, 2);
        memcpy(&id, list.constData() + at + 4, 4);
        const bool named = tag == 0x02 || tag == 0x08;
        entries << QStringLiteral("%1:%2:%3%4%5")
                       .arg(tag <= 0x02 ? 'u' : tag <= 0x08 ? 'g' : tag == 0x10 ? 'm' : 'o')
                       .arg(named ? QString::number(id) : QString())
                       .arg(permissions & 4 ? 'r' : '-')
                       .arg(permissions & 2 ? 'w' : '-')
                       .arg(permissions & 1 ? 'x' : '-');
    }
    return entries.join(QLatin1Char(','));
}

// What a plain write keeps of a file, and what it gives a new one.
QString attributesOf(const QString &path)
{
    struct stat status {};
    if (lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("absent");
    return QStringLiteral("mode %1, owner %2:%3, ACL %4")
        .arg(QString::number(status.st_mode & 07777, 8))
        .arg(status.st_uid)
        .arg(status.st_gid)
        .arg(accessControlListOf(path));
}

// "name: description" for each of the names in the folder.
QStringList listed(const QString &folder, const QStringList &names,
                   const std::function<QString(const QString &path)> &describe)
{
    QStringList lines;
    for (const QString &name : names)
        lines << name + QStringLiteral(": ") + describe(folder + QLatin1Char('/') + name);
    return lines;
}

QStringList sortedUnion(QStringList names, const QStringList &more)
{
    for (const QString &name : more) {
        if (!names.contains(name))
            names << name;
    }
    names.sort();
    return names;
}

bool setAcl(const QStringList &arguments, QString *output)
{
    return succeeds(QStringLiteral("setfacl"), arguments, output);
}

bool giveToAnother(const QString &path)
{
    const passwd *user = getpwnam("nobody");
    const group *group = getgrnam("nogroup");
    return user && group && chown(QFile::encodeName(path).constData(), user->pw_uid, group->gr_gid) == 0;
}

} // namespace

Q_DECLARE_METATYPE(Situation)

class TestFileSystemsEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void everyModeWritesAsAPlainWriteWould_data();
    void everyModeWritesAsAPlainWriteWould();

private:
    QString program;
    QString refusedCalls;
};

void TestFileSystemsEndToEnd::initTestCase()
{
    program = launcherExecutable();
    QVERIFY2(!program.isEmpty(), "LAUNCHER_EXECUTABLE must name the built launcher");
    refusedCalls = qEnvironmentVariable("REFUSED_CALLS_LIBRARY");
    QVERIFY2(QFileInfo(refusedCalls).isFile(), "REFUSED_CALLS_LIBRARY must name the library that refuses calls");
}

void TestFileSystemsEndToEnd::everyModeWritesAsAPlainWriteWould_data()
{
    QTest::addColumn<Situation>("situation");
    QTest::addColumn<QString>("mode");

    const struct { Situation situation; const char *name; } situations[] = {
        {Situation::Fat, "FAT"},
        {Situation::FuseExfat, "exFAT through FUSE"},
        {Situation::NoProc, "no /proc"},
        {Situation::DefaultAcl, "default ACL"},
        {Situation::StandingWithAcl, "earlier files with an ACL entry"},
        {Situation::StandingOfAnother, "earlier files of another user"},
    };
    for (const auto &situation : situations) {
        for (const QString &mode : {Verify, MotionExport, Snapshot, Review})
            QTest::addRow("%s, %s", situation.name, qPrintable(mode)) << situation.situation << mode;
    }
}

// Under umask 077, with the status, the names and the content the mode gives
// in an ordinary folder.
void TestFileSystemsEndToEnd::everyModeWritesAsAPlainWriteWould()
{
    QFETCH(Situation, situation);
    QFETCH(QString, mode);
    QTemporaryDir scratch;
    const QString folder = scratch.filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkdir(folder));
    ExfatStick stick;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("TAMSIL_REVIEW_OUTPUT"));
    QString refused;
    QStringList launch = afterShellSetup(QStringLiteral("umask \"$1\""), Umask, program, {mode});
    QString shell = QStringLiteral("bash");
    QString output;

    switch (situation) {
    case Situation::Fat:
        refused = QStringLiteral("unnamed-files hard-links");
        break;
    case Situation::FuseExfat:
        output = stick.mount(scratch.filePath(QStringLiteral("stick.img")), folder);
        if (!output.isEmpty()) {
            qInfo("No real exFAT stick (%s): the calls that it refuses are refused instead", qPrintable(output));
            refused = QStringLiteral("unnamed-files hard-links no-replace");
        }
        break;
    case Situation::NoProc:
        if (!succeeds(QStringLiteral("unshare"), withoutProc({QStringLiteral("true")}), &output))
            QSKIP(qPrintable(QStringLiteral("no mount namespace without /proc: ") + output));
        launch = withoutProc(QStringList{shell} + launch);
        shell = QStringLiteral("unshare");
        break;
    case Situation::DefaultAcl:
        if (!setAcl({QStringLiteral("-d"), QStringLiteral("-m"), QStringLiteral("u:%1:rwx").arg(Teammate), folder},
                    &output))
            QSKIP(qPrintable(QStringLiteral("no default ACL on the folder: ") + output));
        break;
    case Situation::StandingWithAcl:
        break;
    case Situation::StandingOfAnother:
        if (!isRoot())
            QSKIP("giving files to another user needs root");
        break;
    }
    if (!refused.isEmpty()) {
        environment.insert(QStringLiteral("LD_PRELOAD"), refusedCalls);
        environment.insert(QStringLiteral("REFUSED_CALLS"), refused);
    }

    const QString target = outputFolder(mode, folder);
    QStringList earlier;
    if (situation == Situation::StandingWithAcl || situation == Situation::StandingOfAnother) {
        earlier = earlierNames(mode);
        QVERIFY(QDir().mkpath(target));
        for (const QString &name : earlier) {
            const QString path = target + QLatin1Char('/') + name;
            QVERIFY(writeFile(path, EarlierContent));
            QVERIFY(chmod(QFile::encodeName(path).constData(), 0640) == 0);
            if (situation == Situation::StandingOfAnother)
                QVERIFY(giveToAnother(path));
            else if (!setAcl({QStringLiteral("-m"), QStringLiteral("u:%1:r").arg(Teammate), path}, &output))
                QSKIP(qPrintable(QStringLiteral("no ACL entry on a file: ") + output));
        }
    }
    const QStringList earlierAttributes = listed(target, earlier, attributesOf);

    QCOMPARE(runIn(folder, shell, launch, environment), 0);

    const QStringList written = writtenNames(mode, earlier);
    QCOMPARE(entriesOf(target), sortedUnion(written, earlier));
    for (const QString &name : written) {
        const QString path = target + QLatin1Char('/') + name;
        QVERIFY2(name.endsWith(QLatin1String(".png")) ? isWholePng(path) : isWholeJson(path), qPrintable(name));
    }
    // The snapshot never replaces: what it found stays as it was.
    if (mode == Snapshot && !earlier.isEmpty())
        QCOMPARE(readFile(target + QLatin1Char('/') + earlier.first()), EarlierContent);
    QCOMPARE(listed(target, earlier, attributesOf), earlierAttributes);

    const QString plainWriteCommand = QStringLiteral("umask %1 && : > %2").arg(Umask, PlainWrite);
    QCOMPARE(runIn(target, QStringLiteral("bash"), {QStringLiteral("-c"), plainWriteCommand}), 0);
    const QString plainWrite = attributesOf(target + QLatin1Char('/') + PlainWrite);
    QStringList newFiles = written;
    for (const QString &name : earlier)
        newFiles.removeAll(name);
    QCOMPARE(listed(target, newFiles, attributesOf),
             listed(target, newFiles, [&](const QString &) { return plainWrite; }));
}

QTEST_GUILESS_MAIN(TestFileSystemsEndToEnd)
#include "tst_file_systems_e2e.moc"
