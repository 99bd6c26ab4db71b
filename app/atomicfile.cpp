#include "app/atomicfile.h"

#include <QFileInfo>
#include <QImage>

#ifdef Q_OS_WIN
#include <QDir>
#include <windows.h>
#else
#include <cstdio>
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

// Qt's own renames never replace an existing name, so this one step is ours.
static bool replaceFile(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    return MoveFileExW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(from).utf16()),
                       reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(to).utf16()),
                       MOVEFILE_REPLACE_EXISTING);
#else
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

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
    // A temporary file is private to its owner; the finished one is not.
    temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                             | QFileDevice::ReadOther);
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

// A write error may also surface in the final flush of the device's buffer
// or when the file is closed; closing forgets an earlier one.
bool AtomicFile::finishWriting()
{
    const bool written = writesComplete && temporary.error() == QFileDevice::NoError && temporary.flush();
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
