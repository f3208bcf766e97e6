/*
 * Edits, exports and imports the media list, which CGlobalParam holds as two parallel vectors: the
 * text of each entry and the same text split into fields. Set, Append and Import store text
 * through SetText, which rebuilds the fields beside it, while RemoveCustom erases the same index
 * from both. These changes run under StoreLock::Write. Import checks the complete file before it
 * takes the lock, so a refused file leaves the list untouched.
 */
#include "ui/machine/MediaList.h"

#include <cstdio>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "platform/IniProfile.h"

namespace {

constexpr const char* kSection = "TightenPaperList";
constexpr const char* kKey = "TightenPaperList";

// Empty parts are kept, so there is at least one part: "a,,b" gives three and an empty text gives
// one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        // For the last part `at` is npos, and substr cuts the oversized length at the end of the
        // text.
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

std::vector<std::string> NonEmpty(std::vector<std::string> items) {
    std::erase_if(items, [](const std::string& item) { return item.empty(); });
    return items;
}

// A value line of the settings file ends at a CR or LF, and a NUL ends the
// text: an entry holding one could not be saved as it is.
bool FitsSettingsFile(const std::string& entry) {
    // The length 3 is given because a plain literal would end at its NUL and leave that character
    // out of the search.
    return entry.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

// The entry brought to exactly seven fields, as the store loads them.
std::vector<std::string> SevenFields(const std::string& text) {
    std::vector<std::string> fields = Split(text, ',');
    // Short entries are padded and surplus fields cut: "Foil,120" becomes Foil, 120, 0, 0, 0, 0,
    // 0.
    fields.resize(MediaEntry::kFields, "0");
    return fields;
}

std::string Join(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? separator : "") + parts[i];
    return text;
}

}  // namespace

int MediaList::Count() const { return static_cast<int>(m_param.TightenPaperList.size()); }

MediaEntry MediaList::Entry(int index) const {
    if (index < 0 || index >= Count()) return {};
    return MediaEntry::Parse(m_param.TightenPaperList[static_cast<std::size_t>(index)]);
}

std::vector<std::string> MediaList::CustomNames() const {
    std::vector<std::string> names;
    for (int i = kPresets; i < Count(); ++i) names.push_back(Entry(i).name);
    return names;
}

// Under the store's write lock, which the callers hold.
void MediaList::SetText(std::size_t index, const std::string& text) {
    // The entry must exist already; Append and Import make room before they call.
    m_param.TightenPaperList[index] = text;
    // The fields vector can be shorter than the list, so it grows before it is indexed.
    if (m_param.TightenPaperFields.size() < m_param.TightenPaperList.size())
        m_param.TightenPaperFields.resize(m_param.TightenPaperList.size());
    m_param.TightenPaperFields[index] = SevenFields(text);
}

bool MediaList::Set(int index, const MediaEntry& entry) {
    if (index < 0 || index >= Count()) return false;
    const auto write = StoreLock::Write();
    SetText(static_cast<std::size_t>(index), entry.Format());
    return true;
}

bool MediaList::Append(const MediaEntry& entry) {
    if (Count() >= CGlobalParam::kMaxMediaItems) return false;
    const auto write = StoreLock::Write();
    m_param.TightenPaperList.emplace_back();
    SetText(m_param.TightenPaperList.size() - 1, entry.Format());
    return true;
}

bool MediaList::RemoveCustom(int customIndex) {
    // Custom index 0 is list entry 2, the first one after the presets.
    const int index = customIndex + kPresets;
    if (customIndex < 0 || index >= Count()) return false;
    const auto write = StoreLock::Write();
    m_param.TightenPaperList.erase(m_param.TightenPaperList.begin() + index);
    if (static_cast<std::size_t>(index) < m_param.TightenPaperFields.size())
        m_param.TightenPaperFields.erase(m_param.TightenPaperFields.begin() + index);
    return true;
}

bool MediaList::Export(const std::string& path) const {
    // The file holds the list alone, whatever it held before.
    std::remove(path.c_str());
    return platform::WriteIniValue(path, kSection, kKey, Join(m_param.TightenPaperList, "&"));
}

MediaList::ImportResult MediaList::Import(const std::string& path, std::string* badEntry) {
    const std::optional<std::string> value = platform::ReadIniValue(path, kSection, kKey);
    if (!value || value->empty()) return ImportResult::NoPresets;
    std::vector<std::string> entries = NonEmpty(Split(*value, '&'));
    // Counted after the empty items are gone, so "A&&B" holds two entries and "A&" only one.
    if (entries.size() < static_cast<std::size_t>(kPresets)) return ImportResult::NoPresets;
    for (const std::string& entry : entries) {
        ImportResult bad = ImportResult::Done;
        if (Split(entry, ',').size() > static_cast<std::size_t>(MediaEntry::kFields))
            bad = ImportResult::BadName;
        else if (!FitsSettingsFile(entry))
            bad = ImportResult::UnsavableName;
        else if (!MediaEntry::Parse(entry).NumbersInRange())
            bad = ImportResult::BadNumber;
        if (bad == ImportResult::Done) continue;
        if (badEntry) *badEntry = entry;
        return bad;
    }
    // The cut comes after the checks, so a bad entry beyond the limit still refuses the file.
    if (entries.size() > static_cast<std::size_t>(CGlobalParam::kMaxMediaItems))
        entries.resize(CGlobalParam::kMaxMediaItems);
    const auto write = StoreLock::Write();
    m_param.TightenPaperList.assign(entries.size(), {});
    m_param.TightenPaperFields.assign(entries.size(), {});
    // Padding before the join gives the stored text all seven fields, even where the file had
    // fewer.
    for (std::size_t i = 0; i < entries.size(); ++i) SetText(i, Join(SevenFields(entries[i]), ","));
    return ImportResult::Done;
}
