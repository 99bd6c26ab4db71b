#ifndef ATOMICFILE_H
#define ATOMICFILE_H

#include "app/nativefile.h"

#include <QByteArray>

#include <filesystem>

class QImage;

// Writes a file so that its name only ever holds a whole file. The content
// goes into a temporary file in the same folder; commit() checks that every
// byte reached it, puts it on the disk and then moves it onto the name in one
// step. The published file carries what opening the name for writing would
// have left: a regular file's mode, ACL, owner and group, or what a new file
// gets in its folder.
//
// The name is used as it stands, byte for byte: a relative one stays relative
// to the current folder, whatever bytes that folder's own path holds.
class AtomicFile
{
public:
    enum Publish {
        Replace, // replace whatever stands under the name
        AsNew,   // publish only while nothing stands under the name
    };

    explicit AtomicFile(std::filesystem::path fileName, Publish publish = Replace);
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Creates the temporary file. Fails, as opening the name itself would,
    // when the folder cannot take a file or a folder stands under the name.
    // When replacing, it also removes what stood under the name, as opening
    // it for writing would have emptied it: a save that fails from here on
    // leaves the name absent rather than showing an older file.
    bool open();

    // Each fails unless all of its content reached the file.
    bool write(const QByteArray &content);
    bool writePng(const QImage &picture);

    // Publishes the written file. A link under the name is replaced, never
    // written through, and a pipe is never opened. Fails when any write since
    // open() failed, or, with AsNew, when the name is taken; the temporary
    // file goes away either way.
    bool commit();

private:
    bool createTemporary();
    bool finishOnDisk();
    bool nameTemporary();
    bool moveOntoName();
    void discardTemporary();

    const std::filesystem::path fileName;
    const Publish publish;
    int handle = -1;
    // Empty while the temporary file has no name of its own.
    std::filesystem::path temporaryName;
    bool writesComplete = true;
    NativeFile::Standing replaced;
};

// Saves the picture as a PNG file under the name, whole or not at all.
bool savePng(const QImage &picture, const std::filesystem::path &fileName,
             AtomicFile::Publish publish = AtomicFile::Replace);

#endif
