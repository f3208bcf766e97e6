#include "platform/IniProfile.h"

#include "platform/IniEdit.h"
#include "platform/IniStorage.h"

namespace platform {
namespace {

// One edit of the file, written at once. A single key is not worth a flush to
// disk; the replace is still whole.
template <typename Change>
bool EditFile(const std::string& path, Change change) {
    IniEdit edit(path, IniFlush::No);
    if (!change(edit)) return false;
    return edit.Commit();
}

}  // namespace

std::optional<std::string> ReadIniValue(const std::string& path, std::string_view section,
                                        std::string_view key) {
    return LoadIniDocument(path)->Read(section, key);
}

bool WriteIniValue(const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value) {
    return EditFile(path, [&](IniEdit& edit) { return edit.Write(section, key, value); });
}

bool EraseIniKey(const std::string& path, std::string_view section, std::string_view key) {
    return EditFile(path, [&](IniEdit& edit) {
        edit.EraseKey(section, key);
        return true;
    });
}

bool EraseIniSection(const std::string& path, std::string_view section) {
    return EditFile(path, [&](IniEdit& edit) {
        edit.EraseSection(section);
        return true;
    });
}

std::vector<std::string> ReadIniSectionNames(const std::string& path) {
    return LoadIniDocument(path)->SectionNames();
}

std::vector<std::string> ReadIniKeyNames(const std::string& path, std::string_view section) {
    return LoadIniDocument(path)->KeyNames(section);
}

}  // namespace platform
