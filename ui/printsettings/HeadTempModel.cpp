/*
 * Holds a snapshot of the head layout and derives from it the targets to send and the temperature
 * texts to show. FromStore collects plain values and FromLayout turns them into a channel table of
 * exactly rows by groups, on which the other methods rely. For sending, RowTarget picks a target
 * per row and ChannelTargets spreads it over the channels. For display, Queries lists the channels
 * to ask, RowTexts formats the readings and Show places the rows through kDisplayRows. RowTexts
 * and Show need the same Refresh, since it decides which rows count as white.
 */
#include "ui/printsettings/HeadTempModel.h"

#include <algorithm>
#include <cstdio>

#include "config/CGlobalParam.h"

namespace {

using Refresh = HeadTempModel::Refresh;

// Which white-row layouts a row of the display table stands for.
enum class WhiteIs { Any, Exactly, FourSplit, FourOther };
// Which refresh the row holds for.
enum class For { Both, PollOnly, TimerOnly };

// Rows of the model shown on the LC, LM, W and extra display rows; -1 ends a
// list, an empty list leaves the display row as it was.
struct DisplayRow {
    int colorNo;
    WhiteIs whiteIs;
    int white;  // with Exactly (0 included); 1 or more with Any
    For refresh;
    // Five slots hold at most four rows and the end mark; what follows the mark is not read.
    int8_t lc[5], lm[5], w[5], extra[5];
};

constexpr int8_t N = -1;

// In the order the page looks them up: the first match wins.
constexpr DisplayRow kDisplayRows[] = {
    {5, WhiteIs::Any, 1, For::Both, {N}, {N}, {4, N}, {N}},
    {6, WhiteIs::Any, 1, For::Both, {N}, {N}, {4, 5, N}, {N}},
    {6, WhiteIs::Exactly, 0, For::Both, {4, N}, {5, N}, {N}, {N}},
    {7, WhiteIs::Any, 1, For::Both, {4, N}, {5, N}, {6, N}, {N}},
    {8, WhiteIs::Exactly, 2, For::Both, {4, N}, {5, N}, {6, 7, N}, {N}},
    {8, WhiteIs::FourSplit, 4, For::PollOnly, {4, N}, {5, N}, {6, N}, {7, N}},
    {8, WhiteIs::FourOther, 4, For::PollOnly, {N}, {N}, {4, 5, 6, 7, N}, {N}},
    {8, WhiteIs::Exactly, 4, For::TimerOnly, {N}, {N}, {4, 5, 6, 7, N}, {N}},
    {8, WhiteIs::Exactly, 0, For::PollOnly, {4, N}, {5, N}, {6, N}, {7, N}},
    {10, WhiteIs::Exactly, 2, For::Both, {4, N}, {5, N}, {6, 7, N}, {N}},
    {10, WhiteIs::Exactly, 4, For::Both, {4, N}, {5, N}, {6, 7, 8, 9, N}, {N}},
    {12, WhiteIs::Exactly, 2, For::PollOnly, {4, N}, {5, N}, {6, 7, N}, {N}},
    {12, WhiteIs::Exactly, 4, For::PollOnly, {4, N}, {5, N}, {6, 7, 8, 9, N}, {N}},
    {12, WhiteIs::Exactly, 8, For::PollOnly, {4, 5, 6, 7, N}, {8, 9, 10, 11, N}, {N}, {N}},
};

std::string TwoDigits(int value) {
    // The precision pads to two digits without cutting longer values: 7 gives "07", -5 gives "-05"
    // and 123 stays "123".
    char text[16];
    std::snprintf(text, sizeof text, "%.2d", value);
    return text;
}

// The rows' texts joined by " , "; nullopt for an empty list.
std::optional<std::string> Join(const int8_t* rows, const std::vector<std::string>& texts) {
    if (rows[0] < 0) return std::nullopt;
    std::string joined;
    for (int i = 0; i < 5 && rows[i] >= 0; ++i) {
        if (i > 0) joined += " , ";
        // A row without a text adds nothing, but its separator stays, so the remaining texts keep
        // their places.
        if (static_cast<std::size_t>(rows[i]) < texts.size()) joined += texts[rows[i]];
    }
    return joined;
}

bool Applies(For f, Refresh refresh) {
    // Both comparisons yield a bool: PollOnly matches Poll as true with true, TimerOnly matches
    // Timer as false with false.
    return f == For::Both || (f == For::PollOnly) == (refresh == Refresh::Poll);
}

}  // namespace

HeadTempModel HeadTempModel::FromStore(CGlobalParam& p) {
    Layout l;
    l.colorNo = p.ColorNo;
    l.groupNo = p.GroupNo;
    l.whiteColorNo = p.WhiteColorNo;
    l.oilColorNo = p.OilColorNo;
    l.whiteHeadVerPos = p.WhiteHeadVerPos;
    l.whiteHeadNoDummy = p.WhiteHeadNoDummy;
    l.cwcMode = p.PrintHeadRowCWCMode;
    l.outputCardNum = p.OutputCardNum;
    // This flag and the next are worked out here because they need the store, which the finished
    // model no longer touches.
    l.sixGroupWhite = p.IsSixGroupWhiteLayout(false);
    l.noVerOffset = p.GetMaxVerOffset() == 0;
    l.v3 = p.OutputInterface == "UV_USB_V3" || p.OutputInterface == "UV_PCIE_V3";
    l.oldBoard = p.OutputInterface == "UV_USB";
    l.perColour = p.HeadManufacturer == "Polaris512" && p.UsbChannelsMode == 0;
    for (int r = 0; r < p.ColorNo; ++r) {
        std::vector<int> row;
        for (int g = 0; g < p.GroupNo; ++g) {
            const int head = p.FindHeadIndex(r, g);
            // Entries beyond the list, negative ones and channels the board
            // does not have mean: no temperature channel.
            int channel = kNoChannel;
            if (head >= 0 && static_cast<std::size_t>(head) < p.JetTemp.size()) channel = p.JetTemp[head];
            row.push_back(channel >= 0 && channel < kChannels ? channel : kNoChannel);
        }
        l.channels.push_back(std::move(row));
    }
    return FromLayout(l);
}

HeadTempModel HeadTempModel::FromLayout(const Layout& l) {
    HeadTempModel m;
    m.m_colorNo = l.colorNo;
    m.m_groupNo = l.groupNo;
    m.m_whiteColorNo = l.whiteColorNo;
    m.m_oilColorNo = l.oilColorNo;
    m.m_whiteHeadVerPos = l.whiteHeadVerPos;
    m.m_whiteHeadNoDummy = l.whiteHeadNoDummy;
    m.m_cwcMode = l.cwcMode;
    m.m_outputCardNum = l.outputCardNum;
    m.m_sixGroupWhite = l.sixGroupWhite;
    m.m_fourWhiteSplit = l.colorNo == 8 && l.whiteColorNo == 4 && l.groupNo == 4 &&
                         l.whiteHeadVerPos == 0 && l.noVerOffset;
    m.m_v3 = l.v3;
    m.m_oldBoard = l.oldBoard;
    m.m_perColour = l.perColour;
    m.m_channels = l.channels;
    // Brings the table to the exact size whatever the caller passed: surplus entries go, missing
    // ones become kNoChannel and negative counts give no rows. Channel depends on this when it
    // indexes after checking only the counts.
    m.m_channels.resize(static_cast<std::size_t>(std::max(l.colorNo, 0)));
    for (auto& row : m.m_channels) row.resize(static_cast<std::size_t>(std::max(l.groupNo, 0)), kNoChannel);
    return m;
}

// The two refreshes can disagree: 8 colours, 2 white and 1 oil in the six-group white layout give
// 0 rows for Poll but 2 for Timer.
int HeadTempModel::WhiteRows(Refresh refresh) const {
    if (m_colorNo == 6 && m_whiteColorNo == 2 && m_oilColorNo == 1) return 0;
    if (refresh == Refresh::Poll && m_colorNo == 8 && m_whiteColorNo == 2 && m_sixGroupWhite &&
        m_oilColorNo == 1)
        return 0;
    return std::max(m_whiteColorNo, 0);
}

bool HeadTempModel::IsWhiteRow(int row, Refresh refresh) const {
    // White rows are the last ones: with 8 colours and 4 white they are rows 4 to 7.
    return row >= m_colorNo - WhiteRows(refresh) && row < m_colorNo;
}

int HeadTempModel::Channel(int row, int group) const {
    if (row < 0 || row >= m_colorNo || group < 0 || group >= m_groupNo) return kNoChannel;
    return m_channels[static_cast<std::size_t>(row)][static_cast<std::size_t>(group)];
}

std::optional<int> HeadTempModel::RowTarget(int row, const Targets& t) const {
    // Targets use the Timer rule whichever refresh shows the texts, so white rows that Poll
    // displays as ordinary ones still take the white target.
    if (IsWhiteRow(row, Refresh::Timer)) {
        // In the split layout on a V3 board, rows 4 and 5 count as white yet keep their own
        // targets; rows 6 and 7 take the white one.
        if (m_v3 && m_fourWhiteSplit && (row == 4 || row == 5)) return t[static_cast<std::size_t>(row)];
        return t[6];
    }
    // Other rows from 6 on have no target. With 12 colours and 4 white, rows 6 and 7 get none and
    // rows 8 to 11 get the white one.
    if (row >= 0 && row <= 5) return t[static_cast<std::size_t>(row)];
    return std::nullopt;
}

HeadTempModel::ChannelTable HeadTempModel::ChannelTargets(const Targets& targets) const {
    // Starts at zero, so a channel with no head, or whose row has no target, is sent as 0.
    ChannelTable table{};
    for (int r = 0; r < m_colorNo; ++r) {
        const std::optional<int> target = RowTarget(r, targets);
        for (int g = 0; g < m_groupNo; ++g) {
            const int ch = Channel(r, g);
            // The cast keeps only the low byte, so targets must lie in 0 to 255.
            if (ch != kNoChannel && target) table[static_cast<std::size_t>(ch)] = static_cast<uint8_t>(*target);
        }
    }
    return table;
}

int HeadTempModel::PerColourRows() const {
    const int rows = std::min(m_colorNo, 4);
    // Six colours give 6 rows; other counts stop at 4, so 3 gives 3 and 8 gives 4.
    return m_colorNo == 6 ? 6 : rows;
}

std::vector<HeadTempModel::Query> HeadTempModel::Queries() const {
    // With two cards, channel 20 becomes {20, 1}: the channel keeps its full number and the flag
    // names the card. Heads that share a channel each add a query.
    std::vector<Query> queries;
    for (int r = 0; r < m_colorNo; ++r)
        for (int g = 0; g < m_groupNo; ++g)
            if (const int ch = Channel(r, g); ch != kNoChannel)
                queries.push_back({ch, m_outputCardNum == 2 && ch >= 16 ? 1 : 0});
    return queries;
}

bool HeadTempModel::ShowsGroup(int row, int group, Refresh refresh) const {
    // Groups are hidden only for white rows of a layout with exactly four white rows in four
    // groups.
    if (!IsWhiteRow(row, refresh) || WhiteRows(refresh) != 4 || m_groupNo != 4) return true;
    // Poll still shows all four groups when the white heads have no vertical position; Timer shows
    // groups 0 and 1 in either case.
    if (refresh == Refresh::Poll && m_whiteHeadVerPos == 0) return true;
    return group <= 1;
}

bool HeadTempModel::SeparatorAfter(int row, int group, Refresh refresh) const {
    const bool white = IsWhiteRow(row, refresh);
    // In the CWC layout the last of the four groups takes no separator.
    if (white && refresh == Refresh::Poll && m_cwcMode == 1) return group != 3;
    if (white && m_whiteHeadVerPos != 0 &&
        (refresh == Refresh::Timer || m_whiteHeadNoDummy == 0))
        return group == 0;
    return true;
}

// The groups' temperatures with their separators; a trailing separator is
// dropped, so the last head shown never ends the text with " , ".
std::string HeadTempModel::RowText(int row, const int32_t* temperatures, Refresh refresh) const {
    // For a plain row with channels 3, none and 5 reading 31 and 7, the loop builds "31 , 07 , "
    // and the end is trimmed to "31 , 07".
    std::string text;
    for (int g = 0; g < m_groupNo; ++g) {
        if (!ShowsGroup(row, g, refresh)) continue;
        const int ch = Channel(row, g);
        if (ch == kNoChannel) {
            // In the CWC layout a colour head without a channel shows 0, which keeps the following
            // groups in position.
            if (refresh == Refresh::Poll && m_cwcMode == 1 && !IsWhiteRow(row, refresh)) text += "0 , ";
            continue;
        }
        // Indexed by channel number, not by head, so the array must cover kChannels entries.
        text += temperatures ? TwoDigits(temperatures[ch]) : std::string("-");
        if (SeparatorAfter(row, g, refresh)) text += " , ";
    }
    if (text.size() >= 3 && text.compare(text.size() - 3, 3, " , ") == 0) text.resize(text.size() - 3);
    return text;
}

std::vector<std::string> HeadTempModel::RowTexts(const int32_t* temperatures, Refresh refresh) const {
    std::vector<std::string> texts;
    for (int r = 0; r < m_colorNo; ++r) texts.push_back(RowText(r, temperatures, refresh));
    return texts;
}

HeadTempModel::ShownRows HeadTempModel::Show(const std::vector<std::string>& rows, Refresh refresh) const {
    ShownRows shown;
    // Missing rows read as empty text, so a machine with three colours gets an empty fourth row.
    auto row = [&rows](std::size_t i) { return i < rows.size() ? rows[i] : std::string(); };
    shown.k = row(0);
    shown.c = row(1);
    shown.m = row(2);
    shown.y = row(3);
    const int w = WhiteRows(refresh);
    // Poll with 8 colours and 4 white shows rows 4 to 7 separately in the split layout, and
    // otherwise joins them on the W row. If no entry matches, the four variable rows stay unset.
    for (const DisplayRow& d : kDisplayRows) {
        if (d.colorNo != m_colorNo || !Applies(d.refresh, refresh)) continue;
        bool match = false;
        switch (d.whiteIs) {
            // The entry's own white number is not compared here; one white row or more is enough.
            case WhiteIs::Any: match = w >= 1; break;
            case WhiteIs::Exactly: match = w == d.white; break;
            case WhiteIs::FourSplit: match = w == 4 && m_fourWhiteSplit; break;
            case WhiteIs::FourOther: match = w == 4 && !m_fourWhiteSplit; break;
        }
        if (!match) continue;
        shown.lc = Join(d.lc, rows);
        shown.lm = Join(d.lm, rows);
        shown.w = Join(d.w, rows);
        shown.extra = Join(d.extra, rows);
        break;
    }
    return shown;
}
