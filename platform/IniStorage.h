#pragma once

// INI files on disk: parsed copies shared by readers, and whole-file replaces.
// A parsed copy of each file is kept only while the file on disk is the same
// (device, inode, size, modification time), so two users of one file, in this
// process or another, see each other's writes.

#include <memory>
#include <mutex>
#include <string>

#include "platform/IniDocument.h"

namespace platform {

// The file as it stands; an empty document (Exists() false) when it is
// missing or cannot be read. Two calls give the same object while the file
// has not changed.
std::shared_ptr<const IniDocument> LoadIniDocument(const std::string& path);

enum class IniFlush {
    No,      // the replace is whole for readers and against a crash of the process
    ToDisk,  // and the new file and its folder entry are on disk before it returns
};

// Replaces the file by the document's text with ReplaceFileWhole
// (platform/SafeFileWrite.h): a temporary file beside it, written whole,
// given the old file's mode (a new file gets 0666 less the umask), renamed
// over the file. The new file's document, or nothing when the
// file could not be written (the old file is then untouched).
std::shared_ptr<const IniDocument> StoreIniDocument(const std::string& path,
                                                    const IniDocument& document, IniFlush flush);

// Writers in this process take turns, so that two read-modify-write cycles on
// one file never lose each other's change.
std::mutex& IniWriteMutex();

}  // namespace platform
