/*
 * Maps value boxes to heads and copies values between the boxes and the per-head error table.
 * LayoutVerticalBoxes serves both directions: it gives a box one channel to show and a list of
 * heads to write. Loading reads a single head per box, while applying spreads the box's value over
 * its whole list. The caller's index function turns channel and group into a table position, and
 * positions that are negative or past the table are skipped.
 */
#include "ui/calibration/VerticalBoxLayout.h"

#include <algorithm>

namespace {

// These markers are negative so that they cannot equal a real colour or white number in the table;
// Matches gives each its meaning.
constexpr int kAny = -1;
constexpr int kNotZero = -2;
constexpr int kNotOf4568 = -3;  // any ColorNo other than 4, 5, 6 and 8

enum class VerPos { Any, Zero, NotZero };

// Table rows fill only the leading entries of their four; the rest keep box -1, which
// LayoutVerticalBoxes skips.
struct BoxRange {
    int box = -1;
    int firstChannel = 0;
    int lastChannel = 0;  // the box is written to the heads of these channels
};

// One condition with the boxes it adds. Fields from groupNo to applyOnly must all hold for the row
// to count.
struct BoxRow {
    int groupNo;
    int colorNo;
    int white;
    VerPos verPos;
    bool applyOnly;
    std::array<BoxRange, 4> boxes;
};

// Boxes 0-3 always show channels 0-3 (the common part of every GroupNo); these
// rows add to it. All rows that match add their boxes.
const BoxRow kRows[] = {
    {1, 6, kAny, VerPos::Any, false, {{{4, 4, 4}, {5, 5, 5}}}},
    {1, 7, kAny, VerPos::Any, false, {{{4, 4, 4}, {5, 5, 5}}}},
    {1, 7, kAny, VerPos::Zero, false, {{{6, 6, 6}}}},
    {1, 8, 2, VerPos::Any, false, {{{4, 4, 4}, {5, 5, 5}}}},
    {1, 8, 2, VerPos::Zero, false, {{{6, 6, 6}, {7, 7, 7}}}},
    {2, 5, kAny, VerPos::Zero, false, {{{6, 4, 4}}}},
    {2, 6, kAny, VerPos::Any, false, {{{4, 4, 4}, {5, 5, 5}}}},
    {2, 7, kAny, VerPos::Any, false, {{{4, 4, 4}, {5, 5, 5}}}},
    {2, 7, kAny, VerPos::Zero, false, {{{6, 6, 6}}}},
    {2, 8, 2, VerPos::Any, false, {{{4, 4, 4}, {5, 5, 5}}}},
    {2, 8, 2, VerPos::Zero, false, {{{6, 6, 6}, {7, 7, 7}}}},
    {2, 10, 4, VerPos::Any, false, {{{4, 4, 4}, {5, 5, 5}}}},
    {2, 10, 4, VerPos::Zero, false, {{{6, 6, 6}}}},
    {2, 8, 4, VerPos::Zero, false, {{{4, 4, 4}, {5, 5, 5}, {6, 6, 6}, {7, 7, 7}}}},
    {4, 6, kAny, VerPos::Any, false, {{{4, 4, 4}, {5, 5, 5}}}},
    {4, 7, kAny, VerPos::Any, false, {{{4, 4, 4}, {5, 5, 5}}}},
    {4, 7, kAny, VerPos::Zero, false, {{{6, 6, 6}}}},
    {4, 8, 2, VerPos::Any, false, {{{4, 4, 4}, {5, 5, 5}}}},
    {4, 8, 2, VerPos::Zero, false, {{{6, 6, 6}, {7, 7, 7}}}},
    {4, 10, 4, VerPos::Any, false, {{{4, 4, 4}, {5, 5, 5}}}},
    {4, 10, 4, VerPos::Zero, false, {{{6, 6, 6}, {7, 7, 7}}}},
    {4, 10, 4, VerPos::NotZero, false, {{{6, 6, 9}}}},
    {6, 5, kAny, VerPos::Zero, false, {{{6, 4, 4}}}},
    {6, 6, kAny, VerPos::Any, false, {{{4, 4, 4}, {5, 5, 5}}}},
    {8, 6, kAny, VerPos::Any, false, {{{4, 4, 4}, {5, 5, 5}}}},
    {8, 8, kNotZero, VerPos::Any, false, {{{4, 4, 4}, {5, 5, 5}, {6, 6, 6}, {7, 7, 7}}}},
    {8, kNotOf4568, kAny, VerPos::Any, true, {{{4, 4, 4}, {5, 5, 5}, {6, 6, 6}, {7, 7, 7}}}},
};

constexpr int kCommonGroups[] = {1, 2, 4, 6, 8};

// Eight-colour layouts in which box k simply stands for channel k. The second one, 4 groups with
// white number 4, has no row in kRows and would get only boxes 0-3 without this test.
bool EightSeparate(const HeadLayoutKeys& k) {
    if (k.colorNo != 8) return false;
    if (k.whiteColorNo == 0) return true;
    return k.whiteColorNo == 4 && k.groupNo == 4 && k.whiteHeadVerPos == 0 && k.maxVerOffset == 0;
}

bool Matches(const BoxRow& row, const HeadLayoutKeys& k, bool forApply) {
    if (row.groupNo != k.groupNo) return false;
    // With 8 groups and 7 colours, for example, boxes 4-7 exist only in the apply layout. A load
    // with applyLayout false leaves those values alone, while ApplyVerticalValues writes them
    // unless its mask excludes them.
    if (row.applyOnly && !forApply) return false;
    if (row.colorNo == kNotOf4568) {
        if (k.colorNo == 4 || k.colorNo == 5 || k.colorNo == 6 || k.colorNo == 8) return false;
    } else if (row.colorNo != k.colorNo) {
        return false;
    }
    if (row.white == kNotZero && k.whiteColorNo == 0) return false;
    // Both markers are below zero, so kAny passes the two white tests and kNotZero is judged by
    // the one above alone.
    if (row.white >= 0 && row.white != k.whiteColorNo) return false;
    if (row.verPos == VerPos::Zero && k.whiteHeadVerPos != 0) return false;
    if (row.verPos == VerPos::NotZero && k.whiteHeadVerPos == 0) return false;
    return true;
}

// Replaces the box's heads rather than adding to them, so a later matching row wins if it names
// the same box. The range 6 to 9 with 4 groups gives 4 x 4 = 16 heads, all sharing one value, with
// channel 6 as the one shown.
void SetBox(VerticalBox& box, int first, int last, int groups) {
    box.channel = first;
    box.heads.clear();
    for (int c = first; c <= last; ++c)
        for (int g = 0; g < groups; ++g) box.heads.push_back({c, g});
}

}  // namespace

VerticalBoxes LayoutVerticalBoxes(const HeadLayoutKeys& keys, bool forApply) {
    VerticalBoxes boxes;
    const int groups = keys.groupNo;
    // Decided before the group count is checked, so eight colours without white get their boxes
    // for any groupNo.
    if (EightSeparate(keys)) {
        for (int k = 0; k < kVerticalBoxes; ++k)
            SetBox(boxes[static_cast<size_t>(k)], k, k, groups);
        return boxes;
    }
    // An unsupported group count returns the boxes as constructed, without even the common four.
    if (std::find(std::begin(kCommonGroups), std::end(kCommonGroups), groups) ==
        std::end(kCommonGroups))
        return boxes;
    for (int k = 0; k < 4; ++k) SetBox(boxes[static_cast<size_t>(k)], k, k, groups);
    // Does not stop at the first match: 2 groups, 7 colours and whiteHeadVerPos 0 match two rows,
    // which add boxes 4 and 5 and then box 6.
    for (const BoxRow& row : kRows) {
        if (!Matches(row, keys, forApply)) continue;
        for (const BoxRange& range : row.boxes)
            if (range.box >= 0)
                SetBox(boxes[static_cast<size_t>(range.box)], range.firstChannel, range.lastChannel,
                       groups);
    }
    return boxes;
}

// Fills only values whose box has a channel and a head inside the table; the others keep what the
// caller put there, so initialise them first.
void LoadVerticalValues(const HeadLayoutKeys& keys, const std::vector<int>& verErr,
                        const VerHeadIndexFn& headIndex, VerticalValues& values, bool applyLayout) {
    const VerticalBoxes boxes = LayoutVerticalBoxes(keys, applyLayout);
    for (size_t k = 0; k < boxes.size(); ++k) {
        if (boxes[k].channel < 0) continue;
        // Group 0 speaks for the whole box, so differing values of its other heads are not visible
        // here and are replaced by the next apply.
        const int index = headIndex(boxes[k].channel, 0);
        if (index < 0 || static_cast<size_t>(index) >= verErr.size()) continue;
        values[k] = verErr[static_cast<size_t>(index)];
    }
}

void ApplyVerticalValues(const HeadLayoutKeys& keys, const VerticalValues& values,
                         const VerHeadIndexFn& headIndex, std::vector<int>& verErr,
                         const VerticalMask* written) {
    // Each factor is clamped on its own, because two negative keys would otherwise multiply to a
    // positive count.
    const int heads = std::max(keys.colorNo, 0) * std::max(keys.groupNo, 0);
    // Grows the table to colours x groups, for example 8 x 4 = 32 entries with new ones at 0, and
    // never shortens a longer one.
    if (verErr.size() < static_cast<size_t>(heads)) verErr.resize(static_cast<size_t>(heads), 0);
    const VerticalBoxes boxes = LayoutVerticalBoxes(keys, true);
    for (size_t k = 0; k < boxes.size(); ++k) {
        // A null mask writes all boxes; otherwise the heads of an unmarked box keep their stored
        // values.
        if (written && !(*written)[k]) continue;
        for (const auto& [channel, group] : boxes[k].heads) {
            const int index = headIndex(channel, group);
            if (index < 0 || static_cast<size_t>(index) >= verErr.size()) continue;
            verErr[static_cast<size_t>(index)] = values[k];
        }
    }
}
