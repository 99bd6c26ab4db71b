#ifndef NATIVEFILE_H
#define NATIVEFILE_H

#include <QByteArray>

#include <filesystem>

// The system calls that AtomicFile is made of, one source file for each
// platform. They take a name's bytes (on Windows, its UTF-16 units) exactly
// as they stand, and do what Qt leaves to the system: files without a name,
// moving a name in one step with or without replacing what stands there, a
// file's permissions and owner, and putting its content on the disk.
namespace NativeFile {

using Path = std::filesystem::path;

// What opening a regular file for writing keeps of it, for the file that
// replaces it to carry on.
struct Standing
{
    bool isRegularFile = false;
    unsigned mode = 0;
    unsigned owner = 0;
    unsigned group = 0;
    QByteArray accessControlList; // the system's own encoding; empty when it has none
};

Standing standingUnder(const Path &name);

// A file without a name in the folder, with the permissions that a new file
// gets there. Fails with EOPNOTSUPP where the system cannot make one, or
// could not give it a name later.
int openUnnamedIn(const Path &folder);

// Gives the unnamed file open under the handle a name; never replaces one.
bool nameUnnamed(int handle, const Path &name);

// Creates a file under a free name that only its owner can open.
int createPrivate(const Path &name);

// Gives a file created private the permissions that a new file gets.
void shareAsNewFile(int handle);

// Gives the file what a plain write would have kept of the standing one; what
// the process may not set is left as it is.
void carryOver(int handle, const Standing &standing);

bool syncToDisk(int handle);

// Moves the name onto another in one step, replacing whatever stands there.
bool replaceName(const Path &from, const Path &to);

// Moves the name onto another that nothing stands under; fails otherwise.
bool moveOntoFreeName(const Path &from, const Path &to);

void removeName(const Path &name);

// Writes some of the bytes, as the system's write(): the count written, or -1.
long long writeSome(int handle, const char *data, long long size);

void closeHandle(int handle);

} // namespace NativeFile

#endif
