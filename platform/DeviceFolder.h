#pragma once

// Where the board's device objects live: the folder named by the environment
// variable STELMAR_DEVICE_DIR, else "$XDG_RUNTIME_DIR/stelmar/devices", else
// "/tmp/stelmar-<uid>/devices". The environment is read at every call, so a
// test can point the program at its own folder.

#include <string>
#include <string_view>

namespace platform {

std::string DeviceFolder();

// The local socket path of a device object. The name may carry the Windows
// device namespace prefix "\\.\" (once or more, as the program builds its
// names); only the object name after the last backslash counts.
std::string DevicePath(std::string_view deviceName);

// Creates the folder (and its parents) with owner-only access when missing.
bool EnsureDeviceFolder(const std::string& folder);

}  // namespace platform
