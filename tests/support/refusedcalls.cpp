// Preloaded into the launcher by the tests: the calls that the file systems of
// removable sticks refuse fail here too. REFUSED_CALLS lists them:
//   unnamed-files  O_TMPFILE opens fail with EOPNOTSUPP (FAT, exFAT)
//   hard-links     link() and linkat() fail with EPERM (FAT, exFAT)
//   no-replace     renameat2() with RENAME_NOREPLACE fails with EINVAL (exFAT through FUSE)

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>

namespace {

bool refuses(const char *call)
{
    const char *refused = std::getenv("REFUSED_CALLS");
    return refused && std::strstr(refused, call);
}

template<typename Function>
Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool refusedOpen(int flags)
{
    if ((flags & O_TMPFILE) != O_TMPFILE || !refuses("unnamed-files"))
        return false;
    errno = EOPNOTSUPP;
    return true;
}

bool refusedLink()
{
    if (!refuses("hard-links"))
        return false;
    errno = EPERM;
    return true;
}

mode_t modeArgument(int flags, va_list arguments)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int)) : 0;
}

} // namespace

extern "C" int open(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    if (refusedOpen(flags))
        return -1;
    return next<int (*)(const char *, int, ...)>("open")(path, flags, mode);
}

extern "C" int link(const char *from, const char *to)
{
    return refusedLink() ? -1 : next<int (*)(const char *, const char *)>("link")(from, to);
}

extern "C" int linkat(int fromFolder, const char *from, int toFolder, const char *to, int flags)
{
    return refusedLink() ? -1
                         : next<int (*)(int, const char *, int, const char *, int)>("linkat")(fromFolder, from, toFolder,
                                                                                               to, flags);
}

extern "C" int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned int flags)
{
    if ((flags & RENAME_NOREPLACE) && refuses("no-replace")) {
        errno = EINVAL;
        return -1;
    }
    return next<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2")(fromFolder, from, toFolder,
                                                                                         to, flags);
}
