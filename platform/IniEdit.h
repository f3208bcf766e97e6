#pragma once

// A run of reads and edits of one INI file that reaches the disk as one
// replace: the file is read once, every edit is made on the text in memory,
// and Commit writes the result once (IniStorage.h). Reads see the run's own
// edits. Should the file change on disk before Commit (another writer), the
// edits are made again on the new text, so neither side's change is lost.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/IniDocument.h"
#include "platform/IniStorage.h"

namespace platform {

class IniEdit {
public:
    explicit IniEdit(std::string path, IniFlush flush = IniFlush::ToDisk);
    IniEdit(const IniEdit&) = delete;
    IniEdit& operator=(const IniEdit&) = delete;

    const std::string& Path() const { return path_; }
    bool FileExists() const { return document_.Exists(); }

    std::optional<std::string> Read(std::string_view section, std::string_view key) const;
    std::vector<std::string> SectionNames() const { return document_.SectionNames(); }
    std::vector<std::string> KeyNames(std::string_view section) const {
        return document_.KeyNames(section);
    }

    // The rules of WriteIniValue, EraseIniKey and EraseIniSection (IniProfile.h).
    bool Write(std::string_view section, std::string_view key, std::string_view value);
    void EraseKey(std::string_view section, std::string_view key);
    void EraseSection(std::string_view section);

    // True when edits wait for Commit.
    bool Pending() const { return !edits_.empty(); }
    // Writes the edits: one replace of the file, none when they leave its text
    // as it is. False when the file could not be written; the edits are
    // dropped either way and the run goes on from the file as it then stands.
    bool Commit();

private:
    struct Edit {
        enum class Kind { Write, EraseKey, EraseSection };
        Kind kind;
        std::string section;
        std::string key;
        std::string value;
    };
    static void Apply(IniDocument& document, const Edit& edit);
    void Rebase(std::shared_ptr<const IniDocument> file);

    std::string path_;
    IniFlush flush_;
    std::shared_ptr<const IniDocument> base_;  // the file the edits were made on
    IniDocument document_;                     // base_ with the edits
    std::vector<Edit> edits_;
};

}  // namespace platform
