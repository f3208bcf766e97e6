#pragma once

// The text of one INI file, parsed, with the reads and edits of the profile
// functions (IniProfile.h gives the rules). Edits change only the text in
// memory; Text() gives the bytes a file with this content holds.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class IniDocument {
public:
    // The text of a missing file.
    IniDocument() = default;
    // The bytes of an existing file.
    explicit IniDocument(std::string content);

    bool Exists() const { return exists_; }

    std::optional<std::string> Read(std::string_view section, std::string_view key) const;
    std::vector<std::string> SectionNames() const;
    std::vector<std::string> KeyNames(std::string_view section) const;

    // False, with nothing changed, for text that would change the file's
    // structure (see WriteIniValue).
    bool Write(std::string_view section, std::string_view key, std::string_view value);
    // Every occurrence of the key in every section of the name.
    void EraseKey(std::string_view section, std::string_view key);
    // Every section of the name with its keys.
    void EraseSection(std::string_view section);

    // The file's bytes: CRLF lines, the byte order mark kept.
    std::string Text() const;
    // True when Text() differs from the bytes the document was made from.
    bool Changed() const;

private:
    long FindSection(std::string_view section) const;
    long FindKey(long header, std::string_view key) const;
    size_t SectionEnd(long header) const;
    void BuildIndex();
    void InsertLine(size_t at, std::string line);

    bool exists_ = false;
    bool bom_ = false;
    std::string original_;
    std::vector<std::string> lines_;
    // Header line of the first section of each name, and the line of the
    // first key of each name within it ("<section>\n<key>"), names folded: a
    // read or an in-place write costs no scan of the file.
    std::unordered_map<std::string, long> sectionIndex_;
    std::unordered_map<std::string, long> keyIndex_;
};

}  // namespace platform
