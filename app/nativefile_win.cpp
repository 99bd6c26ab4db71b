#include "app/nativefile.h"

#include <QtGlobal>

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

// A Windows file takes its access rights from its folder, not from a mode,
// and every temporary file here has a name of its own.
namespace NativeFile {

Standing standingUnder(const Path &)
{
    return {};
}

int openUnnamedIn(const Path &)
{
    errno = EOPNOTSUPP;
    return -1;
}

bool nameUnnamed(int, const Path &)
{
    errno = EOPNOTSUPP;
    return false;
}

// Shared for deletion, so that its name can move while it is open.
int createPrivate(const Path &name)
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

void shareAsNewFile(int) {}

void carryOver(int, const Standing &) {}

bool syncToDisk(int handle)
{
    return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(handle)));
}

bool replaceName(const Path &from, const Path &to)
{
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING);
}

bool moveOntoFreeName(const Path &from, const Path &to)
{
    return MoveFileExW(from.c_str(), to.c_str(), 0);
}

void removeName(const Path &name)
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

} // namespace NativeFile
