// Head and ink-channel lookups of the parameter store.
#include <algorithm>
#include <array>
#include <string_view>

#include "config/CGlobalParam.h"
#include "config/LookupFunctions.h"

namespace {

constexpr int kChannelSlots = 16;
constexpr int kChannelNotFound = 16;
constexpr int kLastMarkedWhiteSlot = 9;  // "?" fills the white slots up to here

// Which of the two channel tables is built: they differ in slot 4 of the
// five-colour layout only, which the index table names in capitals.
enum class ChannelTable { Names, Indices };

// Colour channel names by number of colour channels; a layout not listed has
// no names at all.
struct ColourLayout {
    int colours;
    std::array<const char*, 8> names;  // nullptr after the last one
    int firstWhiteSlot;                // -1: the layout names no white channels
};
constexpr ColourLayout kColourLayouts[] = {
    {4, {"K", "C", "M", "Y"}, 4},
    {5, {"K", "C", "M", "Y", "Gr"}, 5},
    {6, {"K", "C", "M", "Y", "LC", "LM"}, 6},
    {8, {"K", "C", "M", "Y", "B", "G", "R", "O"}, -1},
};

constexpr const char* kWhiteNames[] = {"W1", "W2", "W3", "W4", "W5", "W6", "W7", "W8"};

const ColourLayout* FindColourLayout(int colours) {
    for (const ColourLayout& layout : kColourLayouts) {
        if (layout.colours == colours) return &layout;
    }
    return nullptr;
}

// Name of the white channel in `slot` (slots from the first white one on).
const char* WhiteSlotName(int whites, int colours, int slot, int firstWhite) {
    const int n = slot - firstWhite;
    if (whites >= 1 && whites <= 4) {
        if (n < whites) return whites == 1 ? "W" : kWhiteNames[n];
        return slot <= kLastMarkedWhiteSlot ? "?" : "";
    }
    if (whites == 8 && colours == 4 && n < 8) return kWhiteNames[n];
    return "";
}

// Text of one slot of the channel table of a colour layout (nullptr: a
// layout without names) and `whites` white channels; the empty text where
// the layout names nothing.
const char* ChannelSlotName(const ColourLayout* layout, int whites, int slot, ChannelTable table) {
    if (layout == nullptr || slot < 0 || slot >= kChannelSlots) return "";
    if (slot < static_cast<int>(layout->names.size()) && layout->names[slot] != nullptr) {
        if (table == ChannelTable::Indices && layout->colours == 5 && slot == 4) return "GR";
        return layout->names[slot];
    }
    if (layout->firstWhiteSlot < 0 || slot < layout->firstWhiteSlot) return "";
    return WhiteSlotName(whites, layout->colours, slot, layout->firstWhiteSlot);
}

struct ChannelColour {
    const char* name;
    std::uint32_t rgb;  // 0x00BBGGRR
};
constexpr ChannelColour kChannelColours[] = {
    {"K", 0x151822},  {"C", 0xE9A000}, {"M", 0x7F00E4}, {"Y", 0x00F1FF},  {"LC", 0xF4CE7E},
    {"LM", 0xC29EF1}, {"W", 0xE0E0E6}, {"V", 0xD4D4D4}, {"B", 0xFF0000},  {"G", 0x808080},
    {"R", 0x0000CC},  {"O", 0x0099FF}, {"F", 0xF0D4D4}, {"Gr", 0x00FF00},
};
constexpr std::uint32_t kUnknownChannelColour = 0xFFFFFF;

template <typename T>
T MaxFromZero(const std::vector<T>& values) {
    T best{};
    for (T v : values) best = std::max(best, v);
    return best;
}

// Index of the first value that `better` prefers to every earlier one.
template <typename Better>
int FindExtremeIndex(const std::vector<double>& values, Better better) {
    if (values.empty()) return -1;
    int kept = 0;
    for (std::size_t i = 1; i < values.size(); ++i) {
        if (better(values[i], values[kept])) kept = static_cast<int>(i);
    }
    return kept;
}

int ValueOrZero(const std::vector<int>& values, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < values.size() ? values[index] : 0;
}

}  // namespace

const LookupCache& CGlobalParam::Lookups(unsigned lists) {
    return m_lookupCache.Get(
        {HeadArrayOrder, ResolutionList, HoriPrintResolutionList, PrintTypeParamList, PassList,
         ToTalPassList, TotalSpeedList, TotalSpeedListFor2Bits},
        lists);
}

void CGlobalParam::InvalidateLookupCaches() { m_lookupCache.Drop(); }

int CGlobalParam::FindHeadIndex(int colour, int group) {
    return Lookups(LookupCache::HeadList).FindHead(colour, group);
}

bool CGlobalParam::ParseIntPair(const std::string& text, int& first, int& second) {
    const LookupCache::Head head = LookupCache::ParseHead(text);
    first = head.colour;
    second = head.group;
    return true;
}

bool CGlobalParam::SplitPair(const std::string& text, std::string& left, std::string& right) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) {
        left.clear();
        right = text;
    } else {
        left = text.substr(0, comma);
        right = text.substr(comma + 1);
    }
    return true;
}

bool CGlobalParam::GetGroupHeads(int group, std::vector<std::uint8_t>& heads) {
    const LookupCache& cache = Lookups(LookupCache::HeadList);
    const auto& all = cache.Heads();
    // A head number that does not fit the byte would name another head.
    const std::size_t count = std::min<std::size_t>(all.size(), 256);
    for (std::size_t i = 0; i < count; ++i) {
        if (all[i].group == group) heads.push_back(static_cast<std::uint8_t>(i));
    }
    return true;
}

std::string CGlobalParam::GetChannelName(int channel) {
    if (channel < 0 || channel >= ColorNo || channel >= kChannelSlots) return "?";
    return ChannelSlotName(FindColourLayout(ColorNo - WhiteColorNo), WhiteColorNo, channel,
                           ChannelTable::Names);
}

int CGlobalParam::GetChannelIndex(const std::string& name) {
    const ColourLayout* layout = FindColourLayout(ColorNo - WhiteColorNo);
    for (int slot = 0; slot < kChannelSlots; ++slot) {
        if (name == ChannelSlotName(layout, WhiteColorNo, slot, ChannelTable::Indices)) return slot;
    }
    return kChannelNotFound;
}

std::uint32_t ColorNameToRgb(const std::string& name) {
    for (const ChannelColour& colour : kChannelColours) {
        if (name == colour.name) return colour.rgb;
    }
    return kUnknownChannelColour;
}

int CGlobalParam::GetMaxVerOffset() { return MaxFromZero(VerOffset); }
int CGlobalParam::GetMaxHeadLevel() { return MaxFromZero(HeadLevelList); }
int CGlobalParam::GetMaxHeadPrintInkOrder() { return MaxFromZero(HeadPrintInkOrder); }
double CGlobalParam::GetMaxHeadHoriPos() { return MaxFromZero(HeadHoriPosList); }

int CGlobalParam::GetMinHeadHoriPosIndex() {
    return FindExtremeIndex(HeadHoriPosList, [](double a, double b) { return a < b; });
}

int CGlobalParam::GetMaxHeadHoriPosIndex() {
    return FindExtremeIndex(HeadHoriPosList, [](double a, double b) { return a > b; });
}

int CGlobalParam::GetColorVerErrOffset(int colour, int group) {
    const LookupCache& cache = Lookups(LookupCache::HeadList);
    const auto& heads = cache.Heads();
    int largest = 0;
    int smallest = 0;
    int own = 0;
    bool found = false;
    for (std::size_t i = 0; i < heads.size(); ++i) {
        if (heads[i].group != group) continue;
        const int err = ValueOrZero(VerErr, static_cast<int>(i));
        largest = std::max(largest, err);
        smallest = std::min(smallest, err);
        if (heads[i].colour == colour) {
            own = err;
            found = true;
        }
    }
    if (!found) return 0;
    if (IsReversePrint == 1) return largest - own;
    return smallest < 0 ? own - smallest : own;
}

int CGlobalParam::GetHeadVerOffset(int colour, int group) {
    const LookupCache& cache = Lookups(LookupCache::HeadList);
    const auto& heads = cache.Heads();
    int offset = 0;
    for (std::size_t i = 0; i < heads.size(); ++i) {
        if (heads[i].group == group && heads[i].colour == colour) {
            offset = ValueOrZero(VerOffset, static_cast<int>(i));
        }
    }
    return offset;
}

bool CGlobalParam::IsSixGroupWhiteLayout(bool checkMerge) {
    if (WhiteColorNo != 2 || GroupNo != 6 || WhiteHeadVerPos != 0 || GetMaxVerOffset() != 0) {
        return false;
    }
    int whiteColour;
    if (ColorNo == 8) {
        whiteColour = 6;
    } else if (ColorNo == 6) {
        whiteColour = 4;
    } else {
        return false;
    }
    if (!checkMerge) return true;
    // Both first-white heads of groups 0 and 4 must be without a second merge
    // partner; a missing head or merge entry cannot confirm the layout.
    for (int group : {0, 4}) {
        const int head = FindHeadIndex(whiteColour, group);
        const std::size_t entry = 2 * static_cast<std::size_t>(head) + 1;
        if (head < 0 || entry >= MergeBit.size() || MergeBit[entry] != -1) return false;
    }
    return true;
}
