#pragma once

// The program folder and names inside it.
//
// The program keeps its configuration, calibration and log files beside the
// executable. STELMAR_HOME names another folder (tests, installs whose program
// folder is read-only); it is read at every call, so a test may change it.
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
