#pragma once

// The CUPS backend's settings, from a file only the administrator writes:
// "vornpt.conf" in the print service's configuration folder (CUPS_SERVERROOT,
// "/etc/cups" by default), one "Key=Value" a line:
//   User=        the user whose Stelmar program gets the jobs (required when
//                the backend starts as root, as CUPS runs a backend that
//                only root may execute)
//   Library=     the plug-in library (default: the installed one)
//   WindowDir=   the program's window-registry folder when it is not the
//                user's default one
//   WaitSeconds= how long a job waits for the program to come up
// The backend becomes that user before it loads the plug-in, so the plug-in
// meets the program as the same user: owner-only shared memory, private
// window folder, same-user peers.

#include <string>

class BackendConfig {
public:
    std::string user;
    std::string library;
    std::string windowDir;
    int waitSeconds = 30;

    // Reads the file; false with *error when it cannot be read or holds a
    // line that is not a known key.
    bool Load(const std::string& path, std::string* error);
    static std::string DefaultPath();

    // Becomes the configured user (from root) or checks that we are that
    // user already, and sets the environment the program's user has for
    // the window registry. False with *error otherwise.
    bool BecomeUser(std::string* error) const;
};
