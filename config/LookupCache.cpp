#include "config/LookupCache.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

// Heads are numbered by colour and group; beyond these a dense table would be
// mostly holes, and the lookup walks the head list instead.
constexpr int kMaxTableColours = 64;
constexpr int kMaxTableGroups = 64;

bool IsCBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::vector<int> ReadNumbers(const std::vector<std::string>& texts) {
    std::vector<int> numbers;
    numbers.reserve(texts.size());
    for (const std::string& text : texts) numbers.push_back(ReadListNumber(text));
    return numbers;
}

// Items of a speed list: runs between commas, empty runs dropped.
std::vector<std::string> SplitAtCommas(std::string_view text) {
    std::vector<std::string> items;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find(',', pos), text.size());
        if (end > pos) items.emplace_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return items;
}

std::vector<std::vector<std::string>> SplitEach(const std::vector<std::string>& texts) {
    std::vector<std::vector<std::string>> lists;
    lists.reserve(texts.size());
    for (const std::string& text : texts) lists.push_back(SplitAtCommas(text));
    return lists;
}

}  // namespace

int ReadListNumber(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && IsCBlank(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    std::int64_t value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        // Saturate: a number too long for 32 bits has no meaning in a list.
        if (value <= INT_MAX) value = value * 10 + (text[pos] - '0');
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

int TruncToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

LookupCache::LookupCache(const Sources& sources) {
    m_heads.reserve(sources.HeadArrayOrder.size());
    for (const std::string& entry : sources.HeadArrayOrder) m_heads.push_back(ParseHead(entry));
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

bool LookupCache::Fits(const Sources& sources) const {
    return m_heads.size() == sources.HeadArrayOrder.size() &&
           m_resolutions.size() == sources.ResolutionList.size() &&
           m_horiResolutions.size() == sources.HoriPrintResolutionList.size() &&
           m_printModes.size() == sources.PrintTypeParamList.size() &&
           m_passes.size() == sources.PassList.size() &&
           m_totalPasses.size() == sources.ToTalPassList.size() &&
           m_speeds1Bit.size() == sources.TotalSpeedList.size() &&
           m_speeds2Bit.size() == sources.TotalSpeedListFor2Bits.size();
}

void LookupCache::BuildHeadTable() {
    int colours = 0;
    int groups = 0;
    for (const Head& head : m_heads) {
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
    if (comma == std::string_view::npos) return {0, ReadListNumber(entry)};
    return {ReadListNumber(entry.substr(0, comma)), ReadListNumber(entry.substr(comma + 1))};
}

LookupCache::Resolution LookupCache::ParseResolution(std::string_view entry) {
    const std::size_t star = entry.find('*');
    if (star == std::string_view::npos) return {0, ReadListNumber(entry)};
    return {ReadListNumber(entry.substr(0, star)), ReadListNumber(entry.substr(star + 1))};
}

LookupCache::PrintMode LookupCache::ParsePrintMode(std::string_view entry) {
    PrintMode mode;
    std::size_t pos = 0;
    while (pos < entry.size() && mode.count < 3) {
        const std::size_t end = std::min(entry.find(',', pos), entry.size());
        if (end > pos) mode.values[mode.count++] = ReadListNumber(entry.substr(pos, end - pos));
        pos = end + 1;
    }
    return mode;
}
