#pragma once

// The program folder and names inside it.
//
// The program folder holds the user's configuration ("stelmar.ini", the
// model files in cfg/), calibration, job and log files. It is STELMAR_HOME
// when set, else "$XDG_DATA_HOME/stelmar", else "~/.local/share/stelmar";
// only without any home folder the executable's own. The environment is read
// at every call, so a test may change it.
//
// The install folder, the executable's, holds what comes with the program:
// the default configuration and the language modules. A program folder is
// seeded from it with the files it lacks and never overwritten, so a new
// build or install keeps the user's settings.
//
// Names are given in the program's own spelling, possibly with "\" as the
// separator ("\cfg\A.ini"). They are resolved the way the program's files were
// always found: an existing entry of any letter case is used ("Test" finds
// "test"), a missing one keeps the given spelling.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The program folder without a trailing "/".
std::string ProgramFolder();

// The executable's folder without a trailing "/".
std::string InstallFolder();

// Copies the defaults of `defaults` that `folder` lacks into it: "stelmar.ini"
// when missing, the model folder cfg/ with all its files when missing (a
// model file the user removed stays removed). Creates `folder` as needed,
// private to its owner (0700; an own folder open to others is closed);
// nothing there is ever replaced, not even by a start running at the same
// moment. False when a missing default could not be put in place.
bool SeedProgramFolder(const std::string& defaults, const std::string& folder);

// A name relative to the program folder, resolved as described above. A
// leading separator is ignored; "\" becomes "/".
std::string ProgramPath(std::string_view name);

// The same resolution below any folder.
std::string ResolvePath(const std::string& folder, std::string_view name);

// Names (without folder) of the regular files in a folder whose names end in
// the given extension, compared without regard to case (".ini" finds
// "A.INI"). Sorted by name, so the order does not depend on the file system.
std::vector<std::string> ListFiles(const std::string& folder, std::string_view extension);

// True when something (file or folder) exists at the path.
bool PathExists(const std::string& path);

// Creates the folder when it is missing; true when it exists afterwards.
bool MakeFolder(const std::string& path);

}  // namespace platform
