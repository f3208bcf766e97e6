/*
 * Reads a key=value text file into settings, then moves the process into the account and
 * environment of the user they name. Load comes first, because BecomeUser works from the user and
 * windowDir it stored; library and waitSeconds are only kept here for the caller. The step down
 * from root cannot be undone, so work that needs root has to come before it. Both report failure
 * by false and a text in *error.
 */
#include "plugin/cups/BackendConfig.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#ifndef STELMAR_PLUGIN_INSTALL_PATH
#define STELMAR_PLUGIN_INSTALL_PATH "/opt/stelmar/libvornpt_x64.so"
#endif

namespace {

// Taking "\r" off as well lets a file with CRLF line ends read the same; a line of blanks alone
// becomes empty.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string BackendConfig::DefaultPath() {
    // The print service names its configuration folder to every backend.
    const char* root = std::getenv("CUPS_SERVERROOT");
    return std::string(root && *root ? root : "/etc/cups") + "/vornpt.conf";
}

bool BackendConfig::Load(const std::string& path, std::string* error) {
    library = STELMAR_PLUGIN_INSTALL_PATH;
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        // Only the first "=" splits the line, so a value may itself contain one.
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            *error = path + ": not a setting: " + line;
            return false;
        }
        const std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
        // A repeated key overwrites the earlier value, and a WaitSeconds that does not start with
        // a number becomes 0.
        if (key == "User")
            user = value;
        else if (key == "Library")
            library = value;
        else if (key == "WindowDir")
            windowDir = value;
        else if (key == "WaitSeconds")
            waitSeconds = std::atoi(value.c_str());
        else {
            *error = path + ": unknown setting " + key;
            return false;
        }
    }
    return true;
}

bool BackendConfig::BecomeUser(std::string* error) const {
    const passwd* pw = user.empty() ? ::getpwuid(::geteuid()) : ::getpwnam(user.c_str());
    if (pw == nullptr) {
        *error = "no such user: " + user;
        return false;
    }
    if (::geteuid() == 0 && pw->pw_uid != 0) {
        // The order matters: once setuid has given up root, the groups can no longer be changed.
        // The last test tries to get root back, and success there counts as failure.
        if (::initgroups(pw->pw_name, pw->pw_gid) != 0 || ::setgid(pw->pw_gid) != 0 ||
            ::setuid(pw->pw_uid) != 0 || ::setuid(0) == 0) {
            *error = "cannot become user " + user;
            return false;
        }
    } else if (::geteuid() == 0 && user.empty()) {
        *error = "the backend runs as root: set User= to the program's user";
        return false;
    } else if (pw->pw_uid != ::geteuid()) {
        *error = "the backend runs as another user than " + user +
                 " (make it executable by root only, so that CUPS starts it as root)";
        return false;
    }
    ::setenv("HOME", pw->pw_dir, 1);
    ::setenv("USER", pw->pw_name, 1);
    // The user's runtime folder, as the program's session has it.
    const std::string runtime = "/run/user/" + std::to_string(pw->pw_uid);
    struct stat st {};
    // The folder counts only when it exists and belongs to the user; otherwise the variable is
    // removed, so that a value inherited from the caller does not remain.
    if (::stat(runtime.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == pw->pw_uid)
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
    if (!windowDir.empty())
        ::setenv("STELMAR_WINDOW_DIR", windowDir.c_str(), 1);
    else
        ::unsetenv("STELMAR_WINDOW_DIR");
    return true;
}
