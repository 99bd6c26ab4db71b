// Preloaded into the launcher by the tests: every sync fails, as it does on a
// disk that reports an I/O error.

#include <cerrno>

extern "C" int fsync(int)
{
    errno = EIO;
    return -1;
}
