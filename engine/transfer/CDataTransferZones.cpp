// White-print zones and feather windows. A nozzle's position p counts nozzle
// pitches along the channel's column: the heads of one level interleave by
// their ink order, and the levels are stacked. With white rows the band is
// mirrored; the zone tests then move their third and fifth boundaries up by
// the remainder and exchange the halves, so that V never carries the flip.

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/JobWhiteChoice.h"
#include "engine/transfer/CDataTransfer.h"

namespace {

// Half-open range, so neighbouring zones share no nozzle, and a zone of zero width holds none.
bool Within(int p, int from, int to) { return p >= from && p < to; }

}  // namespace

// Integer division leaves some nozzles over, and this decides which end of the column loses them.
// With 100 nozzles in thirds (t = 33, remainder 1) the zones cover positions 0 to 98; in row mode
// they start at 1 and cover 1 to 99.
int CDataTransfer::RowModeShift(int remainder) const {
    return JobWhiteChoice::RowMode(*m_pJob) != 0 ? remainder : 0;
}

// Leaves out the ink order, so heads of one level get the same value for the same V. A group
// outside m_pHeads counts as level 0.
int CDataTransfer::NozzlePositionWithoutOrder(int V, int g) const {
    const int level = g >= 0 && g < static_cast<int>(m_pHeads.size())
                          ? m_pHeads[static_cast<std::size_t>(g)].m_nLevel
                          : 0;
    return level * m_nLevelRows + m_nLevelGroups * V;
}

// Adds the head's place in the interleave to the level's position. With m_nLevelGroups 4,
// m_nLevelRows 1000, order 2, level 1 and V 10 the result is 2 + 1000 + 40 = 1042. A head without
// an entry in HeadPrintInkOrder counts as order 0.
int CDataTransfer::NozzlePosition(int V, int g) const {
    int order = 0;
    if (g >= 0 && g < static_cast<int>(m_pHeads.size())) {
        const int h = m_pHeads[static_cast<std::size_t>(g)].m_nHead;
        const std::vector<int>& list = m_pParam->HeadPrintInkOrder;
        if (h >= 0 && h < static_cast<int>(list.size())) order = list[static_cast<std::size_t>(h)];
    }
    return order + NozzlePositionWithoutOrder(V, g);
}

// Tests the position without ink order, so the heads of a level change halves at the same V. Row
// mode swaps the halves before want is compared: want 1 asks for the first half, any other value
// for the second. An odd count gives its extra nozzle to the upper half.
bool CDataTransfer::IsNozzleInHalfZone(int V, int g, int want) const {
    const bool lower = NozzlePositionWithoutOrder(V, g) < m_nColumnNozzles / 2;
    const bool first = JobWhiteChoice::RowMode(*m_pJob) != 0 ? !lower : lower;
    return want == 1 ? first : !first;
}

// White takes the middle third and colours the two outer ones. With 100 nozzles in row mode r is 1
// and t is 33, so white keeps 34 to 66 and colours keep 1 to 33 and 67 to 99. The always flag
// opens all three thirds but still refuses the leftover nozzles.
bool CDataTransfer::IsNozzleInStyle4Zone(int V, int g, int white, int always) const {
    const int t = m_nColumnNozzles / 3;
    const int r = RowModeShift(m_nColumnNozzles - 3 * t);
    const int p = NozzlePosition(V, g);
    if (!Within(p, r, r + 3 * t)) return false;
    if (always != 0) return true;
    const bool whiteZone = Within(p, r + t, r + 2 * t);
    return white != 0 ? whiteZone : !whiteZone;
}

// White takes the second and fourth fifths, colours the first and last. Channel 0 also prints the
// middle fifth, which the other colours leave empty.
bool CDataTransfer::IsNozzleInStyle5Zone(int V, int g, int white, int always) const {
    const int f = m_nColumnNozzles / 5;
    const int r = RowModeShift(m_nColumnNozzles - 5 * f);
    const int p = NozzlePosition(V, g);
    if (!Within(p, r, r + 5 * f)) return false;
    if (always != 0) return true;
    if (white != 0) return Within(p, r + f, r + 2 * f) || Within(p, r + 3 * f, r + 4 * f);
    // The open-ended comparisons are enough here because the range test above has already refused
    // positions outside the five fifths.
    return p < r + f || p >= r + 4 * f || (Within(p, r + 2 * f, r + 3 * f) && m_nChannel == 0);
}

// The kinds are 0 for colour (middle third), 1 for white (first) and 2 for oil (last), as
// kWhiteKeep and kOilKind pass them. The thirds count from position 0 in row mode too. An unknown
// kind keeps the three thirds whole.
bool CDataTransfer::IsNozzleInStyle6Zone(int V, int g, int kind, int always) const {
    const int t = m_nColumnNozzles / 3;
    const int p = NozzlePosition(V, g);
    if (p >= 3 * t) return false;
    if (always != 0) return true;
    switch (kind) {
        case 0:
            return Within(p, t, 2 * t);
        case 1:
            return p < t;
        case 2:
            return p >= 2 * t;
        default:
            return true;
    }
}

// Colour (kind 0) has the first and third quarters, white (1) the second and oil (2) the last.
// Unlike in style 6, the always flag counts for kind 2 alone; the other kinds ignore it.
bool CDataTransfer::IsNozzleInStyle7Zone(int V, int g, int kind, int always) const {
    const int q = m_nColumnNozzles / 4;
    const int p = NozzlePosition(V, g);
    if (p >= 4 * q) return false;
    if (always != 0 && kind == 2) return true;
    switch (kind) {
        case 0:
            return p < q || Within(p, 2 * q, 3 * q);
        case 1:
            return Within(p, q, 2 * q);
        case 2:
            return p >= 3 * q;
        default:
            return true;
    }
}

// The oil list counts from the first white channel, not from channel 0. With ColorNo 6 and
// WhiteColorNo 2, channel 5 is looked up as index 1; colour channels come out negative and are
// never oil.
bool CDataTransfer::IsOilChannel(int channel) const {
    const int index = channel - (m_pParam->ColorNo - m_pParam->WhiteColorNo);
    if (index < 0) return false;
    const std::vector<int>& oil = m_pParam->OilHeadIndexList;
    return std::find(oil.begin(), oil.end(), index) != oil.end();
}

// Picks which of three row tables a nozzle reads from; the row index is the same in each. Colour
// channels of a white print switch tables by position, so that their separate zones can read
// different data. A null result tells the caller to skip the nozzle, and a table that is null
// falls back to the main one.
unsigned char* CDataTransfer::SelectZoneRow(int row, int V, int g, int white, int h) {
    if (row < 0 || row >= m_nBandRows || m_ppRows == nullptr) return nullptr;
    unsigned char* main = m_ppRows[row];
    const CGlobalParam& p = *m_pParam;
    if (p.IfPrintWhite != 1 || white != 0) return main;
    (void)h;  // the position takes the group's head, which is h
    const int pos = NozzlePosition(V, g);
    const int column = m_nColumnNozzles;
    unsigned char** chosen = nullptr;
    switch (JobWhiteChoice::Style(*m_pJob)) {
        case 4: {
            const int t = column / 3;
            // The boundary is the start of the last third in IsNozzleInStyle4Zone, row-mode shift
            // included. The two must move together, or nozzles near it would read the wrong table.
            if (pos >= RowModeShift(column - 3 * t) + 2 * t) chosen = m_ppRowsSecond;
            break;
        }
        case 5: {
            const int f = column / 5;
            const int r = RowModeShift(column - 5 * f);
            // The last fifth reads the second table, and the middle fifth, which channel 0 alone
            // prints, reads the third.
            if (pos >= r + 4 * f)
                chosen = m_ppRowsSecond;
            else if (m_nChannel == 0 && Within(pos, r + 2 * f, r + 3 * f))
                chosen = m_ppRowsThird;
            break;
        }
        case 7:
            if (pos >= 2 * (column / 4)) chosen = m_ppRowsSecond;
            break;
        default:
            break;
    }
    return chosen != nullptr ? chosen[row] : main;
}

// Records a window of w positions at the zone's start and its twin m_nOverlapRows further on. The
// four lists grow together, since ApplyFeatherMask reads them with one index.
void CDataTransfer::AddFeatherZone(int z, int w) {
    m_FeatherStartA.push_back(z);
    m_FeatherEndA.push_back(z + w);
    m_FeatherStartB.push_back(z + m_nOverlapRows);
    m_FeatherEndB.push_back(z + m_nOverlapRows + w);
}

// Sets the position ranges in which ApplyFeatherMask later masks rows. The windows depend on the
// channel's role and the white style, so they have to be computed again when either changes.
void CDataTransfer::ComputeMaskWindows(int w) {
    const CGlobalParam& p = *m_pParam;
    m_FeatherStartA.clear();
    m_FeatherEndA.clear();
    m_FeatherStartB.clear();
    m_FeatherEndB.clear();
    const int column = m_nColumnNozzles;
    const int half = column / 2;
    const int t = column / 3, f = column / 5, q = column / 4;
    const int r3 = column - 3 * t, r5 = column - 5 * f;
    const bool rowMode = JobWhiteChoice::RowMode(*m_pJob) != 0;
    const bool white = IsWhiteChannel();
    const bool oil = IsOilChannel(m_nChannel);
    const int style = JobWhiteChoice::Style(*m_pJob);

    // Styles 0 and 1 do not divide the column, so they go on to the general windows below.
    if (p.IfPrintWhite == 1 && style != 0 && style != 1) {
        std::vector<int> zones;
        switch (style) {
            case 2:
                // White starts at the half and colour at 0, and row mode exchanges them, matching
                // the swap in IsNozzleInHalfZone. Style 3 is the reverse.
                zones = {white != rowMode ? half : 0};
                break;
            case 3:
                zones = {white != rowMode ? 0 : half};
                break;
            case 4: {
                const int r = rowMode ? r3 : 0;
                // One window opens at the start of each third the channel prints: one for white,
                // two for colour.
                zones = white ? std::vector<int>{r + t} : std::vector<int>{r, r + 2 * t};
                break;
            }
            case 5: {
                const int r = rowMode ? r5 : 0;
                if (white)
                    zones = {r + f, r + 3 * f};
                else if (m_nChannel == 0)
                    zones = {r, r + 4 * f, r + 2 * f};
                else
                    zones = {r, r + 4 * f};
                break;
            }
            case 6:
                zones = {white ? (oil ? 2 * t : 0) : t};
                break;
            case 7:
                if (!white)
                    zones = rowMode ? std::vector<int>{q, 3 * q} : std::vector<int>{0, 2 * q};
                else if (oil)
                    zones = {rowMode ? 0 : 3 * q};
                else
                    zones = {rowMode ? 2 * q : q};
                break;
            default:
                // A style the program does not know: no windows at all.
                return;
        }
        for (int z : zones) AddFeatherZone(z, w);
        return;
    }
    // Two separate thirds are feathered at both ends, so the B windows are set directly and not
    // through the overlap. With t = 100 and w = 20, A is 0 to 19 and 200 to 219, and B is 80 to 99
    // and 280 to 299.
    if (p.IfPrintWhite != 1 && p.PrintHeadRowCWCMode == 1) {
        m_FeatherStartA = {0, 2 * t};
        m_FeatherEndA = {w, 2 * t + w};
        m_FeatherStartB = {t - w, 3 * t - w};
        m_FeatherEndB = {t, 3 * t};
    } else {
        AddFeatherZone(0, w);
    }
    const int u = m_nOverlapRows;
    // The C and D windows serve white channels of the four-white layout. They start at the half
    // column and are half as long, with half the overlap between them: for column 1000, w 40 and u
    // 960, C is 500 to 519 and D is 980 to 999.
    m_FeatherStartC.push_back(half);
    m_FeatherEndC.push_back(half + w / 2);
    m_FeatherStartD.push_back(u / 2 + half);
    m_FeatherEndD.push_back(u / 2 + half + w / 2);
}

// Finds the windows that hold the nozzle's position and ANDs the matching mask row over the image,
// so it can clear bits but never set them. The row must hold sets.rowBytes bytes from
// m_nImageStart on.
void CDataTransfer::ApplyFeatherMask(int g, int V, unsigned char* row, int h,
                                     const FeatherMaskSets& sets) {
    // An empty A list means no windows were set for the style. The check on rowBytes also keeps
    // the modulo in the mask loop from dividing by zero.
    if (row == nullptr || m_FeatherStartA.empty() || sets.rowBytes <= 0) return;
    const CGlobalParam& p = *m_pParam;
    const auto entry = [](const std::vector<int>& list, int i) {
        return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : 0;
    };
    const int pos = entry(p.HeadPrintInkOrder, h) + entry(p.HeadLevelList, h) * m_nLevelRows +
                    m_nLevelGroups * V;
    (void)g;
    const int n = sets.rowBytes;
    unsigned char* image = row + m_nImageStart;
    int s = 0;
    // Solid colours start the mask at a different byte per channel, so that the channels do not
    // all drop the same dots. With n = 64, channel 3 starts at byte 60, while channel 4 would need
    // 80 and gets 64 / 4 = 16.
    if (p.SolidColorMode == 1 || p.SolidColorMode == 3) {
        s = m_nChannel * 20;
        if (n < s) s = n / 4;
    }
    const auto mask = [&](const unsigned char* const* set, int index) {
        if (set == nullptr || set[index] == nullptr) return;
        const unsigned char* bytes = set[index];
        for (int b = 0; b < n; ++b) image[b] &= bytes[(s + b) % n];
    };
    const auto maskWindows = [&](const std::vector<int>& startA, const std::vector<int>& endA,
                                 const std::vector<int>& startB, const std::vector<int>& endB,
                                 std::size_t count, const unsigned char* const* set1,
                                 const unsigned char* const* set2, bool perWindow) {
        for (std::size_t k = 0; k < count; ++k) {
            const unsigned char* const* one = set1;
            const unsigned char* const* two = set2;
            // Per-window sets replace set1 and set2: the first window has its own pair and the
            // later ones share another.
            if (perWindow) {
                one = k == 0 ? sets.firstWindowSet1 : sets.laterWindowSet1;
                two = k == 0 ? sets.firstWindowSet2 : sets.laterWindowSet2;
            }
            // The mask row is the distance from the window's start. The two tests are independent,
            // so a nozzle inside both an A and a B window gets both masks.
            if (k < startA.size() && pos >= startA[k] && pos < endA[k]) mask(one, pos - startA[k]);
            if (k < startB.size() && pos >= startB[k] && pos < endB[k]) mask(two, pos - startB[k]);
        }
    };
    if (m_bFourWhiteLayout == 0 || !IsWhiteChannel()) {
        const bool perWindow = sets.firstWindowSet1 != nullptr || sets.laterWindowSet1 != nullptr;
        maskWindows(m_FeatherStartA, m_FeatherEndA, m_FeatherStartB, m_FeatherEndB,
                    m_FeatherStartA.size(), sets.set1, sets.set2, perWindow);
    } else {
        // The shorter list sets the count, so an empty C list means no masking.
        const std::size_t count = std::min(m_FeatherStartA.size(), m_FeatherStartC.size());
        maskWindows(m_FeatherStartC, m_FeatherEndC, m_FeatherStartD, m_FeatherEndD, count,
                    sets.whiteSet1, sets.whiteSet2, false);
    }
}
