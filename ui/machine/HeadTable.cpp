/*
 * Moves the per-head settings between the store's parallel lists and a grid of texts with one
 * column per head, and picks the header colours of a channel name. Fill turns list entries into
 * texts and Store parses the texts back, lengthening lists that are too short. Both go by the same
 * row table and row constants, so a cell returns to the list it came from. Store holds the store's
 * write lock for the whole pass, while Fill takes no lock itself.
 */
#include "ui/machine/HeadTable.h"

#include <QString>
#include <variant>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "config/ValueHelpers.h"
#include "platform/TextUtil.h"
#include "platform/qt/FieldBinder.h"

namespace {

using IntList = std::vector<int> CGlobalParam::*;

// Rows 3-7 and 9: int lists with one entry per head.
struct IntRow {
    int row;  // index into the column (0 = row 1)
    IntList list;
};

// Rows 0, 1 and 7 are absent because each needs its own conversion: a channel name, an entry at an
// odd index and a decimal number.
const IntRow kIntRows[] = {
    {2, &CGlobalParam::HeadPrintInkOrder}, {3, &CGlobalParam::IsPrinted},
    {4, &CGlobalParam::HeadLevelList},     {5, &CGlobalParam::JetTemp},
    {6, &CGlobalParam::VoltBit},           {8, &CGlobalParam::VerOffset},
};
constexpr int kOrderRow = 0;
constexpr int kMergeRow = 1;
constexpr int kPositionRow = 7;
constexpr int kPositionDecimals = 3;

// A position cell as the operator means it: a number whole as the one reader
// of typed numbers takes it ("12,5" is 12.5, never 12), else its leading
// number.
double Position(const std::string& cell) {
    double whole = 0;
    if (platform::qt::FieldBinder::ParseDouble(QString::fromStdString(cell), &whole)) return whole;
    return platform::ParseDoublePrefix(cell);
}

struct ChannelColour {
    const char* name;
    HeadTable::Colours colours;
};

// COLORREF values of the channel table written as 0xRRGGBB.
constexpr ChannelColour kChannelColours[] = {
    {"K", {0x221815, 0xFFFFFF}}, {"C", {0x00A0E9, 0x000000}},  {"M", {0xE4007F, 0xFFFFFF}},
    {"Y", {0xFFF100, 0x000000}}, {"LC", {0x7ECEF4, 0x000000}}, {"LM", {0xF19EC2, 0x000000}},
    {"B", {0x0000FF, 0xFFFFFF}}, {"G", {0x808080, 0x000000}},  {"R", {0xCC0000, 0xFFFFFF}},
    {"O", {0xFF9900, 0x000000}}, {"Gr", {0x808080, 0x000000}},
};
constexpr HeadTable::Colours kWhite = {0xFFFFFF, 0x000000};
constexpr HeadTable::Colours kOther = {0x00FF00, 0x000000};

// Lengthens the list just far enough to hold index and never shortens it. With 2 entries and index
// 5, entries 2 to 5 take the fill value. The returned reference lasts only until the same list
// grows again.
template <typename T>
T& Grown(std::vector<T>& list, std::size_t index, T fill) {
    if (list.size() <= index) list.resize(index + 1, fill);
    return list[index];
}

template <typename T>
std::string EntryText(const std::vector<T>& list, std::size_t index) {
    return index < list.size() ? std::to_string(list[index]) : std::string();
}

}  // namespace

const std::array<int, HeadTable::kRows>& HeadTable::RowNameIds() {
    static const std::array<int, kRows> ids = {4103, 4104, 4105, 4106, 4107,
                                               4108, 4109, 4110, 4111};
    return ids;
}

// A negative product becomes 0, because Fill casts its head count to size_t, where a negative
// number would turn into a huge one.
int HeadTable::HeadCount(const CGlobalParam& store) {
    const int n = store.GroupNo * store.ColorNo;
    return n > 0 ? n : 0;
}

std::vector<HeadTable::Column> HeadTable::Fill(CGlobalParam& store, int heads) {
    std::vector<Column> columns(static_cast<std::size_t>(heads));
    for (std::size_t j = 0; j < columns.size(); ++j) {
        Column& c = columns[j];
        if (j < store.HeadArrayOrder.size())
            c[kOrderRow] = store.ChannelEntryIndexToName(store.HeadArrayOrder[j]);
        // MergeBit has two entries per head and the table shows the odd one: head 3 reads entry 7.
        c[kMergeRow] = EntryText(store.MergeBit, 2 * j + 1);
        for (const IntRow& row : kIntRows) c[row.row] = EntryText(store.*row.list, j);
        if (j < store.HeadHoriPosList.size())
            c[kPositionRow] = FormatDouble(store.HeadHoriPosList[j], kPositionDecimals);
    }
    return columns;
}

void HeadTable::Store(CGlobalParam& store, const std::vector<Column>& columns) {
    // The board's threads copy the store meanwhile.
    const auto write = StoreLock::Write();
    // List entries beyond the last column keep their values.
    for (std::size_t j = 0; j < columns.size(); ++j) {
        const Column& c = columns[j];
        Grown(store.HeadArrayOrder, j, std::string()) = store.ChannelEntryNameToIndex(c[kOrderRow]);
        Grown(store.MergeBit, 2 * j + 1, -1) = platform::ParseIntPrefix(c[kMergeRow]);
        for (const IntRow& row : kIntRows)
            Grown(store.*row.list, j, 0) =
                platform::ParseIntPrefix(c[static_cast<std::size_t>(row.row)]);
        Grown(store.HeadHoriPosList, j, 0.0) = Position(c[kPositionRow]);
    }
}

HeadTable::Colours HeadTable::ChannelColours(const std::string& channel) {
    for (const ChannelColour& c : kChannelColours)
        if (channel == c.name) return c.colours;
    // Plain "W" and "W1" to "W9" count as white; "W0" or "W10" falls through to kOther.
    if (channel == "W" ||
        (channel.size() == 2 && channel[0] == 'W' && channel[1] >= '1' && channel[1] <= '9'))
        return kWhite;
    return kOther;
}
