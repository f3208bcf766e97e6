#pragma once

// Names of preview and group files that no other file of the folder has:
// two random numbers as before, drawn again while the name is taken, and a
// number of this run mixed in, so that two names made in the same second
// never meet.

#include <string>

namespace UniqueNames {

// folder + "/" + stem + "_%d%d." + extension, not yet present in the folder.
std::string PreviewPath(const std::string& folder, const std::string& stem,
                        const std::string& extension);

// Two numbers for a name made of stem + "_%d%d" + rest, so that the result
// is not present in the folder.
std::pair<int, int> FreshPair(const std::string& folder, const std::string& stem,
                              const std::string& rest);

}  // namespace UniqueNames
