/*
 * Parses the store's text lists once, in the constructor, and answers head lookups from the
 * result. The constructor copies the texts, then parses list by list, so a parsed entry has the
 * index of its text. Nothing is updated afterwards: Fits compares the copies with the live lists,
 * and a caller has to ask it before relying on a snapshot. Head lookups use a dense table when the
 * numbers allow one and otherwise search the parsed heads.
 */
#include "config/LookupCache.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "config/ValueHelpers.h"
#include "platform/TextUtil.h"

namespace {

// Heads are numbered by colour and group; beyond these a dense table would be
// mostly holes, and the lookup walks the head list instead.
constexpr int kMaxTableColours = 64;
// With both limits at 64 the table never exceeds 4096 entries.
constexpr int kMaxTableGroups = 64;

std::vector<int> ReadNumbers(const std::vector<std::string>& texts) {
    std::vector<int> numbers;
    numbers.reserve(texts.size());
    for (const std::string& text : texts) numbers.push_back(platform::ParseIntPrefix(text));
    return numbers;
}

std::vector<std::vector<std::string>> SplitEach(const std::vector<std::string>& texts) {
    std::vector<std::vector<std::string>> lists;
    lists.reserve(texts.size());
    for (const std::string& text : texts) {
        lists.emplace_back();
        SplitString(lists.back(), text, ",");
    }
    return lists;
}

}  // namespace

int TruncToInt(double value) {
    // NaN fails both range comparisons below, so without this test it would reach the cast, which
    // is undefined for it.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

std::array<const std::vector<std::string>*, LookupCache::kListCount> LookupCache::SourceLists(
    const Sources& sources) {
    // The order must follow the List bits, since Fits pairs bit i with entry i: PassTexts is bit 4
    // and PassList is entry 4. The pointers refer to the caller's lists, not to copies.
    return {&sources.HeadArrayOrder,
            &sources.ResolutionList,
            &sources.HoriPrintResolutionList,
            &sources.PrintTypeParamList,
            &sources.PassList,
            &sources.ToTalPassList,
            &sources.TotalSpeedList,
            &sources.TotalSpeedListFor2Bits};
}

LookupCache::LookupCache(const Sources& sources) {
    m_copies.reserve(kListCount);
    for (const std::vector<std::string>* list : SourceLists(sources)) m_copies.emplace_back(*list);
    m_heads.reserve(sources.HeadArrayOrder.size());
    for (const std::string& entry : sources.HeadArrayOrder) m_heads.push_back(ParseHead(entry));
    // Reads m_heads, so it has to run after the loop that fills it.
    BuildHeadTable();
    m_resolutions.reserve(sources.ResolutionList.size());
    for (const std::string& entry : sources.ResolutionList) {
        m_resolutions.push_back(ParseResolution(entry));
    }
    m_horiResolutions = ReadNumbers(sources.HoriPrintResolutionList);
    m_printModes.reserve(sources.PrintTypeParamList.size());
    for (const std::string& entry : sources.PrintTypeParamList) {
        m_printModes.push_back(ParsePrintMode(entry));
    }
    m_passes = ReadNumbers(sources.PassList);
    m_totalPasses = ReadNumbers(sources.ToTalPassList);
    m_speeds1Bit = SplitEach(sources.TotalSpeedList);
    m_speeds2Bit = SplitEach(sources.TotalSpeedListFor2Bits);
}

bool LookupCache::Fits(const Sources& sources, unsigned lists) const {
    const auto source = SourceLists(sources);
    for (int i = 0; i < kListCount; ++i) {
        // Lists outside the mask are skipped, so an edit to one of them does not make the snapshot
        // unfit for this lookup.
        if ((lists & (1u << i)) != 0 && !m_copies[i].Matches(*source[i])) return false;
    }
    return true;
}

void LookupCache::BuildHeadTable() {
    int colours = 0;
    int groups = 0;
    for (const Head& head : m_heads) {
        // A single head out of range gives up the whole table, leaving m_dense false. The size
        // test is there because the table stores list indexes as short.
        if (head.colour < 0 || head.colour >= kMaxTableColours || head.group < 0 ||
            head.group >= kMaxTableGroups || m_heads.size() > SHRT_MAX) {
            return;  // FindHead walks the list
        }
        colours = std::max(colours, head.colour + 1);
        groups = std::max(groups, head.group + 1);
    }
    m_dense = true;
    m_tableColours = colours;
    m_tableGroups = groups;
    // Slots left at -1 mean no such head. Heads "0,0", "1,0", "0,1" give two colours and two
    // groups, and the table becomes 0, 2, 1, -1.
    m_headTable.assign(static_cast<std::size_t>(colours) * groups, -1);
    // Walk backwards so that the first of several equal entries wins.
    for (std::size_t i = m_heads.size(); i-- > 0;) {
        const Head& head = m_heads[i];
        m_headTable[static_cast<std::size_t>(head.colour) * groups + head.group] =
            static_cast<short>(i);
    }
}

int LookupCache::FindHead(int colour, int group) const {
    if (m_dense) {
        // Both numbers need checking: a group equal to m_tableGroups would otherwise read the next
        // colour's row.
        if (colour < 0 || colour >= m_tableColours || group < 0 || group >= m_tableGroups) {
            return -1;
        }
        return m_headTable[static_cast<std::size_t>(colour) * m_tableGroups + group];
    }
    for (std::size_t i = 0; i < m_heads.size(); ++i) {
        if (m_heads[i].colour == colour && m_heads[i].group == group) return static_cast<int>(i);
    }
    return -1;
}

LookupCache::Head LookupCache::ParseHead(std::string_view entry) {
    const std::size_t comma = entry.find(',');
    // Without a comma the whole entry is the group and the colour is 0, so "5" gives colour 0,
    // group 5.
    if (comma == std::string_view::npos) return {0, platform::ParseIntPrefix(entry)};
    return {platform::ParseIntPrefix(entry.substr(0, comma)),
            platform::ParseIntPrefix(entry.substr(comma + 1))};
}

LookupCache::Resolution LookupCache::ParseResolution(std::string_view entry) {
    const std::size_t star = entry.find('*');
    if (star == std::string_view::npos) return {0, platform::ParseIntPrefix(entry)};
    return {platform::ParseIntPrefix(entry.substr(0, star)),
            platform::ParseIntPrefix(entry.substr(star + 1))};
}

LookupCache::PrintMode LookupCache::ParsePrintMode(std::string_view entry) {
    std::vector<std::string> tokens;
    SplitString(tokens, entry, ",");
    PrintMode mode;
    // Tokens after the third are dropped; with fewer, the remaining values stay 0 and count tells
    // them from real zeros.
    mode.count = static_cast<int>(std::min<std::size_t>(tokens.size(), 3));
    for (int i = 0; i < mode.count; ++i) mode.values[i] = platform::ParseIntPrefix(tokens[i]);
    return mode;
}
