#include "app/nativefile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#endif

namespace NativeFile {

namespace {

#ifdef Q_OS_LINUX
const char AccessControlAttribute[] = "system.posix_acl_access";

QByteArray accessControlListOf(const Path &name)
{
    const ssize_t size = lgetxattr(name.c_str(), AccessControlAttribute, nullptr, 0);
    if (size <= 0)
        return {};
    QByteArray list(int(size), Qt::Uninitialized);
    const ssize_t read = lgetxattr(name.c_str(), AccessControlAttribute, list.data(), size_t(list.size()));
    return read > 0 ? list.left(int(read)) : QByteArray();
}

// A file created in a folder with a default list has a list of its own, which
// a plain write to a file without one would not have given it.
void setAccessControlList(int handle, const QByteArray &list)
{
    if (list.isEmpty())
        fremovexattr(handle, AccessControlAttribute);
    else
        fsetxattr(handle, AccessControlAttribute, list.constData(), size_t(list.size()), 0);
}
#else
QByteArray accessControlListOf(const Path &)
{
    return {};
}

void setAccessControlList(int, const QByteArray &) {}
#endif

// An unnamed file gets its name through the link that /proc shows for it:
// a system without /proc mounted (a chroot, a small container) cannot name one.
bool procShowsOpenFiles()
{
    static const bool shows = access("/proc/self/fd", F_OK) == 0;
    return shows;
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

bool renameWithoutReplacing(const Path &from, const Path &to)
{
#ifdef RENAME_NOREPLACE
    return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
#else
    errno = ENOSYS;
    return false;
#endif
}

// The kernel's FAT and exFAT drivers take the flag; a file system in user
// space may not.
bool flagUnsupported(int error)
{
    return error == EINVAL || error == ENOSYS;
}

// FAT and exFAT make no hard links.
bool hardLinksUnsupported(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

bool isFree(const Path &name)
{
    struct stat status;
    return lstat(name.c_str(), &status) != 0 && errno == ENOENT;
}

} // namespace

Standing standingUnder(const Path &name)
{
    struct stat status;
    if (lstat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    return {true, status.st_mode & 0777u, status.st_uid, status.st_gid, accessControlListOf(name)};
}

int openUnnamedIn(const Path &folder)
{
#ifdef O_TMPFILE
    if (procShowsOpenFiles())
        return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    Q_UNUSED(folder);
#endif
    errno = EOPNOTSUPP;
    return -1;
}

// Goes through the open file's link in /proc, which names the file itself:
// a link that stands under the name is not written through.
bool nameUnnamed(int handle, const Path &name)
{
    const std::string open = "/proc/self/fd/" + std::to_string(handle);
    return linkat(AT_FDCWD, open.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

int createPrivate(const Path &name)
{
    return ::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
}

// A file system without modes may refuse them; opening the name for writing
// would have met no such error there, so neither this nor carryOver() fails.
void shareAsNewFile(int handle)
{
    fchmod(handle, 0666 & ~fileCreationMask());
}

// Where the process may not give the file away, as cp -p it still gives it
// the group, which a user may do for a group of their own.
void carryOver(int handle, const Standing &standing)
{
    if (fchown(handle, standing.owner, standing.group) != 0)
        fchown(handle, uid_t(-1), standing.group);
    setAccessControlList(handle, standing.accessControlList);
    fchmod(handle, mode_t(standing.mode));
}

bool syncToDisk(int handle)
{
    return fsync(handle) == 0;
}

bool replaceName(const Path &from, const Path &to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// Where the file system takes neither the no-replace flag nor hard links
// (exFAT through FUSE), the name is checked once more just before a plain
// rename: two files finished at the same instant could then both pass.
bool moveOntoFreeName(const Path &from, const Path &to)
{
    if (renameWithoutReplacing(from, to))
        return true;
    if (!flagUnsupported(errno))
        return false;
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (!hardLinksUnsupported(errno))
        return false;
    if (!isFree(to)) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

void removeName(const Path &name)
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

} // namespace NativeFile
