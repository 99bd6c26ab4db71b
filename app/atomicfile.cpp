#include "app/atomicfile.h"

#include <QFileInfo>
#include <QImage>

#ifdef Q_OS_WIN
#include <QDir>
#include <io.h>
#include <windows.h>
#else
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#endif

// Hidden, and ending in random letters rather than the final suffix, so that
// a file left behind by a killed run is never taken for a finished one.
static QString temporaryTemplate(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral("-XXXXXX");
}

static bool isFolder(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.isDir() && !info.isSymLink();
}

// What Qt leaves to the system: replacing a name in one step (Qt's own
// renames never replace one), the permissions of a file, and putting its
// content on the disk.
#ifdef Q_OS_WIN
static bool replaceFile(const QString &from, const QString &to)
{
    return MoveFileExW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(from).utf16()),
                       reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(to).utf16()),
                       MOVEFILE_REPLACE_EXISTING);
}

// A Windows file takes its access rights from its folder, not from a mode.
static unsigned modeOpeningWouldLeave(const QString &)
{
    return 0;
}

static bool finishOnDisk(int handle, unsigned)
{
    return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(handle)));
}
#else
static bool replaceFile(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// umask() can only be read by setting it, which for a moment leaves the files
// that other threads create unmasked; Linux shows it without that.
static mode_t fileCreationMask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:"))
                return mode_t(line.mid(6).trimmed().toUInt(nullptr, 8));
        }
    }
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// Opening the name for writing would keep a regular file with its mode, and
// would create any other file with 0666 less the umask.
static unsigned modeOpeningWouldLeave(const QString &fileName)
{
    struct stat status;
    if (lstat(QFile::encodeName(fileName).constData(), &status) == 0 && S_ISREG(status.st_mode))
        return status.st_mode & 0777;
    return 0666 & ~fileCreationMask();
}

// A file system without modes may refuse the mode; opening the name for
// writing would have met no such error there, so it does not fail the save.
static bool finishOnDisk(int handle, unsigned mode)
{
    fchmod(handle, mode_t(mode));
    return fsync(handle) == 0;
}
#endif

AtomicFile::AtomicFile(const QString &fileName, Publish publish)
    : fileName(fileName)
    , publish(publish)
    , temporary(temporaryTemplate(fileName))
{
}

bool AtomicFile::open()
{
    if (isFolder(fileName) || !temporary.open())
        return false;
    publishedMode = modeOpeningWouldLeave(fileName);
    if (publish == Replace)
        QFile::remove(fileName);
    return true;
}

// A full disk may cut a write short without any error being recorded.
bool AtomicFile::write(const QByteArray &content)
{
    writesComplete = writesComplete && temporary.write(content) == content.size();
    return writesComplete;
}

// The image writer checks every write it makes.
bool AtomicFile::writePng(const QImage &picture)
{
    writesComplete = writesComplete && picture.save(&temporary, "PNG");
    return writesComplete;
}

// A write error may also surface in the final flush of the device's buffer,
// in the sync, or when the file is closed; closing forgets an earlier one.
// The file stays private to its owner until all of it is written, and its
// content is on the disk before its name can show it.
bool AtomicFile::finishWriting()
{
    const bool written = writesComplete && temporary.error() == QFileDevice::NoError && temporary.flush()
        && finishOnDisk(temporary.handle(), publishedMode);
    temporary.close();
    return written && temporary.error() == QFileDevice::NoError;
}

// QTemporaryFile::rename() moves without ever replacing and without falling
// back to copying, unlike QFile::rename().
bool AtomicFile::moveOntoName()
{
    if (publish == Replace)
        return replaceFile(temporary.fileName(), fileName);
    return temporary.rename(fileName);
}

bool AtomicFile::commit()
{
    if (!finishWriting() || !moveOntoName())
        return false;
    temporary.setAutoRemove(false);
    return true;
}

bool savePng(const QImage &picture, const QString &fileName, AtomicFile::Publish publish)
{
    AtomicFile file(fileName, publish);
    return file.open() && file.writePng(picture) && file.commit();
}
