#include "app/atomicfile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <string>
#include <fcntl.h>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Hidden, and ending in random letters rather than the final suffix, so that
// a file left behind by a killed run is never taken for a finished one.
fs::path hiddenNameBeside(const fs::path &fileName)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix = "-";
    for (int i = 0; i < 6; ++i)
        suffix += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
    fs::path hidden = ".";
    hidden += fileName.filename();
    hidden += suffix;
    return fileName.parent_path() / hidden;
}

fs::path folderOf(const fs::path &fileName)
{
    const fs::path folder = fileName.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

bool isFolder(const fs::path &fileName)
{
    std::error_code error;
    return fs::symlink_status(fileName, error).type() == fs::file_type::directory;
}

// The system calls below take a name's bytes (on Windows, its UTF-16 units)
// exactly as they stand. They also do what Qt leaves to the system: replacing
// a name in one step, the permissions of a file, and putting its content on
// the disk.
#ifdef Q_OS_WIN
// Every temporary file here has a name of its own.
int openUnnamedIn(const fs::path &)
{
    errno = EOPNOTSUPP;
    return -1;
}

bool linkHandle(int, const fs::path &)
{
    errno = EOPNOTSUPP;
    return false;
}

// Shared for deletion, so that its name can move while it is open.
int createExclusive(const fs::path &name)
{
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        errno = GetLastError() == ERROR_FILE_EXISTS ? EEXIST : EACCES;
        return -1;
    }
    const int handle = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
    if (handle == -1)
        CloseHandle(file);
    return handle;
}

bool moveName(const fs::path &from, const fs::path &to, bool replace)
{
    return MoveFileExW(from.c_str(), to.c_str(), replace ? MOVEFILE_REPLACE_EXISTING : 0);
}

void removeName(const fs::path &name)
{
    _wunlink(name.c_str());
}

long long writeSome(int handle, const char *data, long long size)
{
    return _write(handle, data, unsigned(qMin(size, 1LL << 30)));
}

void closeHandle(int handle)
{
    _close(handle);
}

// A Windows file takes its access rights from its folder, not from a mode.
unsigned modeOpeningWouldLeave(const fs::path &)
{
    return 0;
}

bool finishOnDisk(int handle, unsigned)
{
    return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(handle)));
}
#else
// A file without a name vanishes with the process that holds it.
int openUnnamedIn(const fs::path &folder)
{
#ifdef O_TMPFILE
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
#else
    Q_UNUSED(folder);
    errno = EOPNOTSUPP;
    return -1;
#endif
}

// Gives the file open under the handle a name, without writing through a
// link that stands there.
bool linkHandle(int handle, const fs::path &name)
{
    const std::string open = "/proc/self/fd/" + std::to_string(handle);
    return linkat(AT_FDCWD, open.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

int createExclusive(const fs::path &name)
{
    return ::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
}

// rename() replaces the name in one step; link() never replaces one.
bool moveName(const fs::path &from, const fs::path &to, bool replace)
{
    if (replace)
        return std::rename(from.c_str(), to.c_str()) == 0;
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
}

void removeName(const fs::path &name)
{
    ::unlink(name.c_str());
}

long long writeSome(int handle, const char *data, long long size)
{
    return ::write(handle, data, size_t(size));
}

void closeHandle(int handle)
{
    ::close(handle);
}

// umask() can only be read by setting it, which for a moment leaves the files
// that other threads create unmasked; Linux shows it without that.
mode_t fileCreationMask()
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
unsigned modeOpeningWouldLeave(const fs::path &fileName)
{
    struct stat status;
    if (lstat(fileName.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        return status.st_mode & 0777;
    return 0666 & ~fileCreationMask();
}

// A file system without modes may refuse the mode; opening the name for
// writing would have met no such error there, so it does not fail the save.
bool finishOnDisk(int handle, unsigned mode)
{
    fchmod(handle, mode_t(mode));
    return fsync(handle) == 0;
}
#endif

// A full disk may cut a write short; the next write then gives the error.
bool writeAll(int handle, const QByteArray &content)
{
    const char *data = content.constData();
    long long left = content.size();
    while (left > 0) {
        const long long written = writeSome(handle, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

AtomicFile::AtomicFile(fs::path fileName, Publish publish)
    : fileName(std::move(fileName))
    , publish(publish)
{
}

AtomicFile::~AtomicFile()
{
    discardTemporary();
}

bool AtomicFile::open()
{
    if (isFolder(fileName) || !createTemporary())
        return false;
    publishedMode = modeOpeningWouldLeave(fileName);
    if (publish == Replace)
        removeName(fileName);
    return true;
}

// Where the folder's file system cannot make a file without a name (or the
// kernel is too old to know them, and takes the flag for a folder), a hidden
// name stands in.
bool AtomicFile::createTemporary()
{
    handle = openUnnamedIn(folderOf(fileName));
    if (handle != -1 || (errno != EOPNOTSUPP && errno != EISDIR))
        return handle != -1;
    do {
        temporaryName = hiddenNameBeside(fileName);
        handle = createExclusive(temporaryName);
    } while (handle == -1 && errno == EEXIST);
    if (handle == -1)
        temporaryName.clear();
    return handle != -1;
}

bool AtomicFile::write(const QByteArray &content)
{
    writesComplete = writesComplete && handle != -1 && writeAll(handle, content);
    return writesComplete;
}

bool AtomicFile::writePng(const QImage &picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    writesComplete = writesComplete && picture.save(&buffer, "PNG");
    return write(png);
}

// The published name must come from a move in one step, so an unnamed file
// first gets a hidden name beside the final one.
bool AtomicFile::nameTemporary()
{
    if (!temporaryName.empty())
        return true;
    fs::path name;
    bool linked = false;
    do {
        name = hiddenNameBeside(fileName);
        linked = linkHandle(handle, name);
    } while (!linked && errno == EEXIST);
    if (linked)
        temporaryName = name;
    return linked;
}

bool AtomicFile::moveOntoName()
{
    if (!moveName(temporaryName, fileName, publish == Replace))
        return false;
    temporaryName.clear();
    return true;
}

void AtomicFile::discardTemporary()
{
    if (handle != -1)
        closeHandle(handle);
    handle = -1;
    if (!temporaryName.empty())
        removeName(temporaryName);
    temporaryName.clear();
}

// The file stays private to its owner until all of it is written, and its
// content is on the disk before its name can show it.
bool AtomicFile::commit()
{
    const bool published = writesComplete && handle != -1 && finishOnDisk(handle, publishedMode)
        && nameTemporary() && moveOntoName();
    discardTemporary();
    return published;
}

bool savePng(const QImage &picture, const fs::path &fileName, AtomicFile::Publish publish)
{
    AtomicFile file(fileName, publish);
    return file.open() && file.writePng(picture) && file.commit();
}
