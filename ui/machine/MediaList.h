#pragma once

// The media list of the tension dialog as the store keeps it: entry 0 the
// soft-media preset, entry 1 the hard-media preset, entries 2 and above the
// operator's media. Every change keeps the per-entry fields in step, so the
// main frame's fan switching before a print reads what the list says.

#include <string>
#include <vector>

#include "ui/machine/MediaEntry.h"

class CGlobalParam;

class MediaList {
public:
    explicit MediaList(CGlobalParam& param) : m_param(param) {}

    static constexpr int kPresets = 2;

    int Count() const;
    int CustomCount() const { return Count() - kPresets; }
    MediaEntry Entry(int index) const;
    // The names of the custom entries in list order.
    std::vector<std::string> CustomNames() const;

    // False (nothing changed) for an index out of the list.
    bool Set(int index, const MediaEntry& entry);
    // False when the list is full.
    bool Append(const MediaEntry& entry);
    // Removes a custom entry; the presets cannot be removed.
    bool RemoveCustom(int customIndex);

    // Writes the whole list, presets included, as the one key of its file.
    bool Export(const std::string& path) const;

    enum class ImportResult { Done, NoPresets, BadName, UnsavableName, BadNumber };
    // Reads a list written by Export; empty items (from "&&" or a trailing
    // "&") are dropped. A file that would leave the list without its two
    // presets (no key, an empty value, fewer than two entries), that holds
    // an entry of more fields than an entry has (a name with a comma), an
    // entry the settings file could not keep (a CR, LF or NUL in it), or an
    // entry with a number beyond its range (MediaEntry::NumbersInRange) is
    // refused and the list kept as it was; `badEntry` then names the entry.
    ImportResult Import(const std::string& path, std::string* badEntry = nullptr);

private:
    void SetText(std::size_t index, const std::string& text);

    CGlobalParam& m_param;
};
