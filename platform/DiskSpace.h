#pragma once

// The room left on a file system: what decides whether a file of a given
// size can still be written there. Tests give a source of their own, so
// that a full disk can be played without filling one.

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// The bytes this process may still write on the file system that holds the
// path (a file or a folder); -1 when it cannot be told.
int64_t FreeDiskBytes(const std::string& path);

using FreeSpaceSource = std::function<int64_t(const std::string& path)>;

// Installs the source FreeDiskBytes answers from (an empty one restores the
// file system's) and gives the previous one back.
FreeSpaceSource SetFreeSpaceSource(FreeSpaceSource source);

}  // namespace platform
