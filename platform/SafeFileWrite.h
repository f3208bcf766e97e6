#pragma once

// Whole-file replaces: a temporary file beside the target, written whole,
// given the old file's mode (a new file gets 0666 less the umask), renamed
// over the target. Readers see the old file or the new one, never half of
// one; the old file stays untouched when the write fails. The settings
// files and the task list are saved this way.

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace platform {

enum class FileFlush {
    No,      // whole for readers and against a crash of the process
    ToDisk,  // and the new file and its folder entry are on disk before it returns
};

// Replaces the file at path by data. False with errno set when it could not
// be written. written (when given) receives the new file's status as it was
// before the rename.
bool ReplaceFileWhole(const std::string& path, std::string_view data, FileFlush flush,
                      struct stat* written = nullptr);

// A save cut short (its process killed between the write and the rename)
// leaves its temporary file, "<file>.tmp-<pid>-<n>", beside the file. Removes
// from the folder (not its subfolders) the regular files of that name whose
// process no longer runs; those of a running process are kept, whatever user
// it runs as (it may be saving now). Gives how many it removed.
int RemoveStaleTemporaries(const std::string& folder);

}  // namespace platform
