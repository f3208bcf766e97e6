#pragma once

// Every place of the program's sources that sets the feathering the next
// print uses: a write of the store's feather mode or feather lines (the
// field, an entry, the list's contents, a reference or pointer taken to
// write through, a key codec's member), or a call of a function that sets
// them (the mask presets' ApplyConfig, ApplyOwnFeathering, ApplyFeathering,
// the store's OwnFeatheringBack, a print project's ApplyProject). Each is
// named by its file and function ("engine/mask/MaskConfigSet.cpp:
// MaskConfigSet::ApplyConfig"). The feathering sweep holds a row for each,
// with the road the operator takes to it; its table is checked against this
// scan, so a new setter without a row fails, and so does a row whose setter
// is gone. A copy of the feathering for a job (a FeatherSetting of its own,
// not the store's) is no site; neither is a read.

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "QuerySites.h"

namespace stelmar_test {

inline const std::vector<std::string>& FeatherSetterFolders() {
    static const std::vector<std::string> kFolders = {"config", "engine",    "shell",  "ui",    "jobs",
                                                      "tasks",  "testprint", "device", "plugin", "platform"};
    return kFolders;
}

inline std::set<std::string> FeatherSetterSites() {
    static const std::regex kSetter(
        // a call of a setter (its definition, after "::", is not one)
        R"((^|[^:\w])(ApplyConfig|ApplyOwnFeathering|ApplyFeathering|OwnFeatheringBack|ApplyProject)\s*\()"
        // the mode or the lines, or an entry of them, assigned
        R"(|\b[Ff]eather\s*\.\s*(FeatherMode|FeatherLinesList)\s*(\[[^\]]*\])?\s*=[^=])"
        // the lines' contents changed in place
        R"(|\b[Ff]eather\s*\.\s*FeatherLinesList\s*\.\s*(begin|assign|resize|push_back|clear|insert|erase|swap)\b)"
        // the lines' address taken (a list of lists to clear or fill)
        R"(|&\s*([\w.>-]*[.>])?Feather\s*\.\s*FeatherLinesList\b)"
        // a reference to write through (a const one reads)
        R"(|(^|[^t]\s|[(,])(auto|std::vector<int>|FeatherSetting)\s*&\s*\w+\s*=\s*[^;]*\bFeather(\s*\.\s*FeatherLinesList)?\s*;)"
        // a key codec's member of the store's feathering
        R"(|\bFeatherSetting::(FeatherMode|FeatherLinesList)\b)");
    return CodeSites(FeatherSetterFolders(), kSetter);
}

}  // namespace stelmar_test
