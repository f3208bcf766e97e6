#pragma once

// Where the board's device objects live: the folder named by the environment
// variable STELMAR_DEVICE_DIR, else "$XDG_RUNTIME_DIR/stelmar/devices", else
// "/tmp/stelmar-<uid>/devices". The environment is read at every call, so a
// test can point the program at its own folder.
//
// Whoever can put a socket into that folder can play the board, so a folder
// is used only when it is ours and closed to everybody else, and when no
// other user can swap it or a folder above it for one of theirs.

#include <string>
#include <string_view>

namespace platform {

std::string DeviceFolder();

// The local socket path of a device object. The name may carry the Windows
// device namespace prefix "\\.\" (once or more, as the program builds its
// names); only the object name after the last backslash counts.
std::string DevicePath(std::string_view deviceName);

// Empty when the folder may be used: a folder (reached through links or
// not) that belongs to us and grants group and others nothing, below
// folders that belong to us or to root and that nobody else may change (one
// that others may write into must be sticky, as /tmp is). A folder that does
// not exist yet holds nothing to refuse and gives empty as well. Otherwise
// the reason, naming the folder.
std::string DeviceFolderProblem(const std::string& folder);

// Creates the folder (and its parents) with owner-only access when missing;
// false when it cannot be made or may not be used (DeviceFolderProblem).
bool EnsureDeviceFolder(const std::string& folder);

}  // namespace platform
