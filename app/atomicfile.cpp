#include "app/atomicfile.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>

#include <cerrno>
#include <string>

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

// A full disk may cut a write short; the next write then gives the error.
bool writeAll(int handle, const QByteArray &content)
{
    const char *data = content.constData();
    long long left = content.size();
    while (left > 0) {
        const long long written = NativeFile::writeSome(handle, data, left);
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
    if (publish == Replace) {
        replaced = NativeFile::standingUnder(fileName);
        NativeFile::removeName(fileName);
    }
    return true;
}

// Where the folder's file system cannot make a file without a name (or the
// kernel is too old to know them, and takes the flag for a folder), a hidden
// name stands in.
bool AtomicFile::createTemporary()
{
    handle = NativeFile::openUnnamedIn(folderOf(fileName));
    if (handle != -1 || (errno != EOPNOTSUPP && errno != EISDIR))
        return handle != -1;
    do {
        temporaryName = hiddenNameBeside(fileName);
        handle = NativeFile::createPrivate(temporaryName);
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

// A file with a hidden name stays private to its owner until all of it is
// written; an unnamed one cannot be opened by anybody and is created as a new
// file would be. Until nameTemporary() only the former has a name.
bool AtomicFile::finishOnDisk()
{
    if (replaced.isRegularFile)
        NativeFile::carryOver(handle, replaced);
    else if (!temporaryName.empty())
        NativeFile::shareAsNewFile(handle);
    return NativeFile::syncToDisk(handle);
}

// The published name must come from a move in one step, so an unnamed file
// first gets a hidden name beside the final one.
bool AtomicFile::nameTemporary()
{
    if (!temporaryName.empty())
        return true;
    fs::path name;
    bool named = false;
    do {
        name = hiddenNameBeside(fileName);
        named = NativeFile::nameUnnamed(handle, name);
    } while (!named && errno == EEXIST);
    if (named)
        temporaryName = name;
    return named;
}

bool AtomicFile::moveOntoName()
{
    const bool moved = publish == Replace ? NativeFile::replaceName(temporaryName, fileName)
                                          : NativeFile::moveOntoFreeName(temporaryName, fileName);
    if (moved)
        temporaryName.clear();
    return moved;
}

void AtomicFile::discardTemporary()
{
    if (handle != -1)
        NativeFile::closeHandle(handle);
    handle = -1;
    if (!temporaryName.empty())
        NativeFile::removeName(temporaryName);
    temporaryName.clear();
}

// The content is on the disk before its name can show it.
bool AtomicFile::commit()
{
    const bool published = writesComplete && handle != -1 && finishOnDisk() && nameTemporary() && moveOntoName();
    discardTemporary();
    return published;
}

bool savePng(const QImage &picture, const fs::path &fileName, AtomicFile::Publish publish)
{
    AtomicFile file(fileName, publish);
    return file.open() && file.writePng(picture) && file.commit();
}
