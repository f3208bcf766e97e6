#include "testprint/CKonicaTestHori.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/GlyphBands.h"
#include "testprint/GlyphLayout.h"
#include "testprint/GlyphSet.h"

namespace {

// What a pass draws: a reference row R(t), or the compared scales of set A
// or B for group g in mode m.
struct HoriOp {
    char kind;  // 'R', 'A', 'B' or 0 (nothing)
    int value;  // t for R, the group for A and B
    int mode;
};

struct HoriPass {
    int pass;
    HoriOp ops[2];
};

constexpr HoriPass kLevel1Passes[] = {
    {0, {{'R', 0, 0}, {}}},           {2, {{'A', 0, 0}, {}}},  {3, {{'A', 0, 1}, {}}},
    {4, {{'R', 1, 0}, {}}},           {6, {{'B', 0, 0}, {}}},  {7, {{'B', 0, 1}, {}}},
    {8, {{'R', 2, 0}, {}}},           {10, {{'A', 1, 0}, {}}}, {11, {{'A', 1, 1}, {}}},
    {12, {{'R', 3, 0}, {}}},          {14, {{'B', 1, 0}, {}}}, {15, {{'B', 1, 1}, {}}},
    {16, {{'R', 4, 0}, {}}},          {18, {{'R', 5, 0}, {'A', 2, 0}}},
    {19, {{'A', 2, 1}, {}}},          {20, {{'B', 2, 0}, {'R', 6, 0}}},
    {21, {{'B', 2, 1}, {}}},          {22, {{'A', 3, 0}, {'R', 7, 0}}},
    {23, {{'A', 3, 1}, {}}},          {24, {{'B', 3, 0}, {}}}, {25, {{'B', 3, 1}, {}}},
};

constexpr HoriPass kSixGroupPasses[] = {
    {0, {{'R', 0, 0}, {}}},           {2, {{'A', 0, 0}, {}}},  {3, {{'A', 0, 1}, {}}},
    {4, {{'R', 1, 0}, {}}},           {6, {{'B', 0, 0}, {}}},  {7, {{'B', 0, 1}, {}}},
    {8, {{'R', 2, 0}, {}}},           {10, {{'A', 1, 0}, {}}}, {11, {{'A', 1, 1}, {}}},
    {12, {{'R', 3, 0}, {}}},          {14, {{'B', 1, 0}, {}}}, {15, {{'B', 1, 1}, {}}},
    {16, {{'R', 4, 0}, {}}},          {18, {{'R', 5, 0}, {'A', 2, 0}}},
    {19, {{'A', 2, 1}, {}}},          {20, {{'B', 2, 0}, {'R', 6, 0}}},
    {21, {{'B', 2, 1}, {}}},          {22, {{'A', 3, 0}, {'R', 7, 0}}},
    {23, {{'A', 3, 1}, {}}},          {24, {{'B', 3, 0}, {'R', 8, 0}}},
    {25, {{'B', 3, 1}, {}}},          {26, {{'R', 9, 0}, {}}},
    {28, {{'A', 4, 0}, {'R', 10, 0}}}, {29, {{'A', 4, 1}, {}}},
    {30, {{'B', 4, 0}, {'R', 11, 0}}}, {31, {{'B', 4, 1}, {}}},
    {32, {{'A', 5, 0}, {}}},          {33, {{'A', 5, 1}, {}}},
    {34, {{'B', 5, 0}, {}}},          {35, {{'B', 5, 1}, {}}},
};

constexpr HoriPass kThreeGroupPasses[] = {
    {0, {{'R', 0, 0}, {}}},           {2, {{'A', 0, 0}, {}}},  {3, {{'A', 0, 1}, {}}},
    {4, {{'R', 1, 0}, {}}},           {6, {{'B', 0, 0}, {}}},  {7, {{'B', 0, 1}, {}}},
    {8, {{'R', 2, 0}, {}}},           {10, {{'R', 3, 0}, {'A', 1, 0}}},
    {11, {{'A', 1, 1}, {}}},          {12, {{'R', 4, 0}, {'B', 1, 0}}},
    {13, {{'B', 1, 1}, {}}},          {14, {{'R', 5, 0}, {}}},
    {16, {{'A', 2, 0}, {}}},          {17, {{'A', 2, 1}, {}}},
    {18, {{'B', 2, 0}, {}}},          {19, {{'B', 2, 1}, {}}},
};

// Passes after which the media moves by a head's share of the rows.
constexpr int kFeedsLevel1Four[] = {3, 7, 11, 15, 17, 19, 21, 23, 25};
constexpr int kFeedsLevel1Two[] = {3, 7, 9, 13};
constexpr int kFeedsSixGroups[] = {3, 7, 11, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33};
constexpr int kFeedsThreeGroups[] = {3, 7, 9, 11, 13, 15, 17, 19};

bool Contains(std::span<const int> list, int v) {
    for (int x : list)
        if (x == v) return true;
    return false;
}

// What the layout's passes draw: the level-1 table whatever GroupNo is, the
// two level-2 tables by GroupNo, nothing for any other layout.
std::span<const HoriPass> PassesOf(const CKonicaTestHori& t) {
    if (t.m_nMaxHeadLevel == 1) return kLevel1Passes;
    if (t.Layout(6, 2)) return kSixGroupPasses;
    if (t.Layout(3, 2)) return kThreeGroupPasses;
    return {};
}

void CopyDigit(CTestPrintBase& t, int c, int g, int x, int row, bool positive, int magnitude) {
    auto glyph = t.ReadDigitGlyph(positive, magnitude);
    t.Channel(c).MergeBlockToRows(g, x, row, glyph.get(), t.m_nNumberGlyphW, t.m_nNumberGlyphH);
}

// The byte of the row that holds column x, counted from the pattern's first
// byte: a glyph's box starts there (the job moves the pattern by whole
// bytes only).
int ByteOf(int x) { return x >= 0 ? x / 8 : -((-x + 7) / 8); }

bool BoxesMeet(int xa, int bytesA, int xb, int bytesB) {
    const int a = ByteOf(xa), b = ByteOf(xb);
    return a < b + bytesB && b < a + bytesA;
}

// Nozzles from the upper scale's last row to the numbers' first; where rows
// are short the numbers may come up to the row after the upper scale's.
constexpr int kNumberGap = 5;

// Nozzles of the reference head (the reference scales' channel, colour
// role 0) by which the ticks of a head printing a lead apart from it (white heads set a few rows off the colours') land
// past the rows the plan gives them, where that is less than the numbers'
// gap: a lead of more lands them in another row of scales.
int NearLeadNozzles(const CTestPrintBase& t, int reference) {
    const auto& bands = t.m_pTransfers;
    if (reference < 0 || reference >= static_cast<int>(bands.size())) return 0;
    long first = 0, last = 0, next = 0;
    if (!t.NozzleMediaRows(reference, 0, 0, 0, &first, &last) ||
        !t.NozzleMediaRows(reference, 0, 1, 1, &next, &last))
        return 0;
    const long step = std::max(std::labs(next - first), 1L);
    const int own = bands[static_cast<std::size_t>(reference)]->HeadLagRows();
    int most = 0;
    for (const auto& band : bands) {
        const long rows = std::labs(static_cast<long>(band->HeadLagRows() - own));
        const auto nozzles = static_cast<int>((rows + step - 1) / step);
        if (nozzles < kNumberGap) most = std::max(most, nozzles);
    }
    return most;
}

// The widest label set whose label (with its tens digit before it, where
// it has one), centred where the job's own stands, keeps a blank of half
// its digit from the boxes of +1 and -1 on either side; null when none
// does.
const GlyphSet* LabelSetBetweenNumbers(const CTestPrintBase& t, const VernierScaleState& s) {
    if (s.pLabelBands == nullptr) return nullptr;
    const int n = s.nHalfTicks;
    const int centre = CKonicaTestHori::LabelColumn(t, s) + 4 * t.m_nLabelGlyphW;
    const int leftEnd = ByteOf(CKonicaTestHori::NumberColumn(t, s, n - 1)) + t.m_nNumberGlyphW;
    const int rightStart = ByteOf(CKonicaTestHori::NumberColumn(t, s, n + 1));
    const bool tens = t.LabelHasTens(s.nLabelChannel, s.nLabelNumber);
    for (const GlyphSet* set : s.pLabelBands->Sets()) {
        const glyph_layout::Band& b = set->Band();
        const int first = ByteOf(centre - 4 * b.labelW);
        const int blank = 4 * b.digitW;
        if (8 * (first - (tens ? b.digitW : 0) - leftEnd) >= blank &&
            8 * (rightStart - first - b.labelW) >= blank)
            return set;
    }
    return nullptr;
}

}  // namespace

CKonicaTestHori::CKonicaTestHori(TestPrintHost* host, TaskItem* task, double scale, int startX,
                                 const GlyphSet* glyphs)
    : KonicaTestBase(host, task, scale, startX, glyphs) {
    m_Vernier.pLabelBands = &LabelBands();
    const CGlobalParam& p = *m_pParam;
    VernierScaleState& v = m_Vernier;
    v.SetRowsForHead(p.HeadHoleNo);
    v.nHalfTicks = 9;
    v.nTickPitch = Scaled(120);
    v.nTickWidth = Scaled(50);
    v.nMarkWidth = p.NewTestPicNotUse == 0 ? Scaled(10) : 0;
    v.nFirstColumn = Scaled(20);
    v.nColumnGap = Scaled(200);
    v.nLabelShiftA = 9 * v.nTickPitch;
    v.nLabelShiftB = Scaled(35);
    v.bNumbered = true;
    v.nColumnOrigin = Scaled(20);
    v.dScale = m_dScale;

    if (Layout(4, 1)) m_nPassNum = 26;
    else if (Layout(2, 1)) m_nPassNum = 16;
    else if (Layout(3, 2)) m_nPassNum = 20;
    else if (Layout(6, 2)) m_nPassNum = 36;
    else m_nPassNum = 16;

    const int u = ScaleColumns();
    task->m_nBytesPerRow =
        ((u - 1) * Scaled(200) + u * (19 * Scaled(50) + 18 * Scaled(120)) + 2 * Scaled(20)) / 8 + 2;
}

int CKonicaTestHori::ScaleColumns() const {
    const CGlobalParam& p = *m_pParam;
    const bool whiteInRow = p.WhiteColorNo != 0 && p.WhiteHeadVerPos == 0;
    switch (p.ColorNo) {
        case 4: return 2;
        case 5: return whiteInRow ? 3 : 2;
        case 6: return 3;
        case 7: return whiteInRow ? 4 : 3;
        case 8: return whiteInRow ? 5 : m_nColourNum / 2;
        case 10: return whiteInRow ? 7 : m_nColourNum / 2;
        default: return 0;
    }
}

int CKonicaTestHori::ScaleX(int k) const { return m_Vernier.ColumnX(k); }

int CKonicaTestHori::NozzlesFed(CTestPrintBase& t, int rows) {
    const CGlobalParam& p = *t.m_pParam;
    const double bandRows = t.PassStepToDevice(rows) * t.m_pParam->GetMmPerPulseY() / 25.4 *
                            t.m_pTask->m_nPrintYDpi;
    const int levels = t.m_nMaxHeadLevel + 1;
    const int step = std::max(levels < 2 ? p.GroupNo : p.GroupNo / levels, 1);
    return static_cast<int>(std::floor(bandRows)) / step;
}

int CKonicaTestHori::NumberColumn(const CTestPrintBase& t, const VernierScaleState& s, int i) {
    return s.nColumnOrigin + i * s.nTickPitch + s.nTickWidth / 2 - 4 * t.m_nNumberGlyphW;
}

int CKonicaTestHori::LabelColumn(const CTestPrintBase& t, const VernierScaleState& s) {
    return s.nColumnOrigin + s.nLabelShiftA + s.nLabelShiftB - static_cast<int>(s.dScale * 20) -
           4 * t.m_nLabelGlyphW;
}

int CKonicaTestHori::RowsWithLabelRow(const CTestPrintBase& t, const VernierScaleState& s) {
    return s.nUpperLast + kNumberGap + t.m_nNumberGlyphH + t.m_nLabelGlyphH;
}

VernierMarkRows CKonicaTestHori::MarkRowsOf(const CTestPrintBase& t, const VernierScaleState& s) {
    const int partRow = s.nUpperLast + kNumberGap + std::max(s.nGlyphRowShift, 0);
    VernierMarkRows rows{partRow, partRow};
    const bool numbered = s.bNumbered && s.nScaleMode == 2 && s.bRowsSet;
    const int n = s.nHalfTicks;
    // The label under the middle tick (its tens digit before it, where it
    // has one) is as wide as the room +1 and -1 leave it, or wider.
    const int tensW = t.LabelHasTens(s.nLabelChannel, s.nLabelNumber) ? t.m_nDigitW : 0;
    const int x = LabelColumn(t, s) - 8 * tensW;
    const int labelW = t.m_nLabelGlyphW + tensW;
    const bool meetsNumbers =
        numbered && n > 0 &&
        (BoxesMeet(x, labelW, NumberColumn(t, s, n - 1), t.m_nNumberGlyphW) ||
         BoxesMeet(x, labelW, NumberColumn(t, s, n + 1), t.m_nNumberGlyphW));
    if (s.nLabelMode != 2) return rows;
    const bool numberSlots = numbered && s.nNumberSlots > 0 && s.nNumberSlotRows > 0;
    if (numberSlots) rows.numbers = partRow + std::max(s.nLabelSlot, 0) * s.nNumberSlotRows;
    // A row of its own right after the numbers' row, or the label slot's
    // after that (after every number slot's rows, where the numbers have
    // slots).
    const int firstLabelRow =
        numberSlots ? partRow + s.nNumberSlots * (t.m_nNumberGlyphH + 1)
        : meetsNumbers ? partRow + t.m_nNumberGlyphH
                       : partRow;
    const int slotRows = s.nLabelSlotRows > 0 ? s.nLabelSlotRows : t.m_nLabelGlyphH;
    const int end = s.nMarkRowsEnd > 0 ? s.nMarkRowsEnd : t.m_pParam->HeadHoleNo;
    // Label slots the head has no rows for (a small head's), where it has a
    // row of their own after the numbers: the slots' labels side by side
    // there, half a digit apart.
    const int sideRow = std::max(firstLabelRow, partRow + t.m_nNumberGlyphH);
    const int lastSlotOver =
        firstLabelRow + (s.nLabelSlots - 1) * slotRows + t.m_nLabelGlyphH - end;
    if (s.nLabelSlots > 1 && lastSlotOver >= kNumberGap && sideRow + t.m_nLabelGlyphH <= end) {
        const int pitch = 8 * t.m_nLabelGlyphW + 4 * t.m_nDigitW;
        rows.label = sideRow;
        rows.labelShift = (2 * std::max(s.nLabelSlot, 0) - (s.nLabelSlots - 1)) * pitch / 2;
        return rows;
    }
    if (!meetsNumbers && s.nLabelSlot == 0) {
        rows.numbers = partRow;
        return rows;
    }
    rows.label = firstLabelRow + std::max(s.nLabelSlot, 0) * slotRows;
    const int over = rows.label + t.m_nLabelGlyphH - end;
    if (over <= 0) return rows;
    // Short of rows by a few: the numbers come nearer the ticks, as far as
    // they keep clear of the ticks of a head a few rows' lead apart
    // (NearLeadNozzles), whose last row would otherwise fall in theirs.
    if (over < kNumberGap - NearLeadNozzles(t, t.Role(0))) {
        rows.numbers -= over;
        rows.label -= over;
        return rows;
    }
    // No room before the next row of scales: the label keeps the numbers'
    // row, the numbers the Part's; a label the job's size would lay over +1
    // or -1 there takes the widest smaller set that stands clear of them,
    // and ends before the next row's marks (taller than the numbers, it may
    // reach down beside them, above the upper scales' last row).
    rows.numbers = partRow;
    rows.label = partRow;
    if (meetsNumbers) {
        rows.labelSet = LabelSetBetweenNumbers(t, s);
        if (rows.labelSet != nullptr)
            rows.label = std::max(std::min(partRow, end - t.m_nLabelGlyphH), s.nUpperLast + 1);
    }
    return rows;
}

void CKonicaTestHori::DrawVernierScale(CTestPrintBase& t, const VernierScaleState& s, int c,
                                       int g) {
    if (c < 0 || c >= static_cast<int>(t.m_pTransfers.size())) return;
    CDataTransfer& rows = t.Channel(c);
    const int x0 = s.nColumnOrigin;
    const int y0 = s.nRowOrigin;
    const int P = s.nTickPitch;
    const int W = s.nTickWidth;
    const int d = s.nMarkWidth;
    const int n = s.nHalfTicks;
    const int U = t.m_nVernierUnit;
    const bool lower = !s.bNumbered && s.nScaleMode == 0;
    const bool upper = !s.bNumbered && s.nScaleMode == 1;
    const bool reference = s.bNumbered && s.nScaleMode == 2;
    const VernierMarkRows markRows = MarkRowsOf(t, s);
    // A head whose scale rows are not known gets no ticks (its label still
    // tells which head it would have been).
    if ((lower || upper || reference) && s.bRowsSet) {
        const int a = lower ? s.nLowerFirst : upper ? s.nUpperFirst : s.nRefFirst;
        const int b = lower ? s.nLowerLast : upper ? s.nUpperLast : s.nRefLast;
        t.NoteScale(reference, c, g, x0, y0 + a, y0 + b);
        const auto line = [&](int x) { rows.DrawVerticalLine(g, x, y0 + a, y0 + b); };
        // A width below one would leave the ticks out altogether.
        const int lv = std::max(s.nLineWidthVer, 1);
        const int lh = std::max(s.nLineWidthHori, 1);
        const int step = std::max(s.nMarkStep, 1);
        const auto tickLine = [&](int x) {
            for (int w = 0; w < lv; ++w) line(x + w);
        };
        const auto bar = [&](int nozzle, int xFirst, int xLast) {
            for (int h = 0; h < lh; ++h) rows.DrawHorizontalLine(g, nozzle + h, xFirst, xLast);
        };
        for (int i = 0; i <= 2 * n; ++i) {
            const int xi = x0 + i * P + (reference ? 0 : (n - i) * U);
            tickLine(xi);
            tickLine(xi + W);
            if (lower) bar(y0 + s.nLowerFirst, xi, xi + W);
            if (upper) bar(y0 + s.nUpperLast, xi, xi + W);
            for (int j = W / 2 - d; j < W / 2 + d; j += step) line(xi + j);
            if (d / 2 >= 1) {
                const int xa = xi - static_cast<int>(1.5 * d);
                const int xb = xa + W + static_cast<int>(2.5 * d);
                for (int k = 0; k < d / 2; k += step) {
                    line(xa + k);
                    line(xb + k);
                }
            }
            if (reference && i != n)
                CopyDigit(t, c, g, NumberColumn(t, s, i), y0 + markRows.numbers, i < n,
                          std::abs(n - i));
        }
    }
    if (s.nLabelMode == 2) {
        const CTestPrintBase::GlyphScope labels(t, markRows.labelSet);
        t.MergeLabel(c, g, LabelColumn(t, s) + markRows.labelShift, y0 + markRows.label,
                     s.nLabelChannel, s.nLabelNumber);
    }
}

void CKonicaTestHori::DrawReferenceRow(int t) {
    const CGlobalParam& p = *m_pParam;
    VernierScaleState& v = m_Vernier;
    v.bNumbered = true;
    v.nScaleMode = 2;
    v.nLabelMode = 2;
    v.nRowOrigin = 0;
    const int k = t / 2;
    const bool even = t % 2 == 0;
    const auto scale = [&](int column, int labelRole) {
        v.nColumnOrigin = ScaleX(column);
        v.nLabelChannel = Role(labelRole);
        v.nLabelNumber = k;
        DrawVernierScale(Role(0), 0);
    };
    scale(0, even ? 0 : 2);
    scale(1, even ? 1 : 3);
    if (p.ColorNo == 6 || p.ColorNo == 7) scale(2, even ? 4 : 5);
    if (even && p.ColorNo == 7 && p.WhiteHeadVerPos == 0) scale(3, 6);
    if (even && p.ColorNo == 5 && p.WhiteHeadVerPos == 0) scale(2, 6);
}

std::vector<int> CKonicaTestHori::GroupScaleColumns(int c, int g, Set set, int mode) const {
    const CGlobalParam& p = *m_pParam;
    std::vector<int> columns;
    const auto scale = [&](int column, int role) {
        if (Role(role) == c) columns.push_back(column);
    };
    if (set == Set::A) {
        // The reference head draws no lower scale over its own reference.
        if (!(g == 0 && mode == 0)) scale(0, 0);
        scale(1, 1);
        if (p.ColorNo == 6 || p.ColorNo == 7) scale(2, 4);
        if (p.ColorNo == 7 && p.WhiteHeadVerPos == 0) scale(3, 6);
        if (p.ColorNo == 5 && p.WhiteHeadVerPos == 0) scale(2, 6);
    } else {
        scale(0, 2);
        scale(1, 3);
        if (p.ColorNo == 6 || p.ColorNo == 7) scale(2, 5);
    }
    return columns;
}

void CKonicaTestHori::DrawGroupScales(int c, int g, Set set, int mode) {
    VernierScaleState& v = m_Vernier;
    v.bNumbered = false;
    v.nScaleMode = mode;
    v.nLabelMode = mode;
    v.nRowOrigin = 0;
    for (int column : GroupScaleColumns(c, g, set, mode)) {
        v.nColumnOrigin = ScaleX(column);
        DrawVernierScale(c, g);
    }
}

void CKonicaTestHori::DrawPassPattern(int pass, int channel) {
    if (!m_bGlyphShiftSet) {
        m_Vernier.nGlyphRowShift = MostFeedShortfall();
        m_bGlyphShiftSet = true;
    }
    for (const HoriPass& row : PassesOf(*this)) {
        if (row.pass != pass) continue;
        for (const HoriOp& op : row.ops) {
            if (op.kind == 'R') {
                // The reference rows go into the reference channel's rows;
                // drawing them once per pass is enough.
                if (channel == Role(0)) DrawReferenceRow(op.value);
            } else if (op.kind == 'A' || op.kind == 'B') {
                DrawGroupScales(channel, op.value, op.kind == 'A' ? Set::A : Set::B, op.mode);
            }
        }
    }
}

bool CKonicaTestHori::PrintsChannel(int channel) const {
    if (!CTestPrintBase::PrintsChannel(channel)) return false;
    for (const HoriPass& row : PassesOf(*this)) {
        if (row.pass >= m_nPassNum) continue;
        for (const HoriOp& op : row.ops) {
            // A reference row's labels print whatever the head's scale rows.
            if (op.kind == 'R' && channel == Role(0)) return true;
            if ((op.kind == 'A' || op.kind == 'B') && m_Vernier.bRowsSet && op.value < Groups() &&
                !GroupScaleColumns(channel, op.value, op.kind == 'A' ? Set::A : Set::B, op.mode)
                     .empty())
                return true;
        }
    }
    return false;
}

int CKonicaTestHori::GetPassStep(int pass) {
    const int S = Nozzles() * Groups() / (m_nMaxHeadLevel + 1);
    std::span<const int> feeds;
    if (Layout(4, 1)) feeds = kFeedsLevel1Four;
    else if (Layout(2, 1)) feeds = kFeedsLevel1Two;
    else if (Layout(6, 2)) feeds = kFeedsSixGroups;
    else if (Layout(3, 2)) feeds = kFeedsThreeGroups;
    return Contains(feeds, pass) ? S : 0;
}
