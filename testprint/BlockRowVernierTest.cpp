/*
 * Prints a vernier test in blocks of scales: reference bars from one channel, with the upper and
 * lower bars of the compared heads set against them in other passes. The constructor fixes the
 * scale geometry, FillCommonBlocks picks the channel pairs for the colour layout, and kPlan says
 * which pass draws which part of which block. Before the first pattern is drawn, the rows for
 * numbers and labels are searched on the media, since bars of several passes land close together
 * there. The plan and the steps of GetPassStep depend on the same pass numbers, so they have to
 * change together.
 */
#include "testprint/BlockRowVernierTest.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

BlockRowVernierTest::BlockRowVernierTest(TestPrintHost* host, TaskItem* task, double scale,
                                         int startX, const GlyphSet* glyphs)
    : BracketVernierTest(host, task, scale, startX, glyphs) {
    task->m_bBoardGen3 = 0;
    m_nHalfTicks = 9;
    m_nTickPitch = Scaled(130);
    m_nShift = m_nVernierUnit;
    m_nBoxW = Scaled(50);
    m_nMargin = Scaled(20);
    m_nMarkRowsEnd = RowOffset();
    m_nScaleGap = Scaled(200);
    // From the first tick to the last there are 18 pitches, then a box and the gap: 18 * 130 + 50
    // + 200 = 2590 columns before scaling. The terms have to be set before this line.
    m_nSpacing = 2 * m_nHalfTicks * m_nTickPitch + m_nBoxW + m_nScaleGap;
    // First and last nozzle of the upper bars (24 to 48), the lower bars (72 to 96) and the
    // reference bars (36 to 84), relative to a block's base. The reference thus overlaps the upper
    // bars over 36 to 48 and the lower ones over 72 to 84.
    m_Nozzles = {24, 48, 72, 96, 36, 84};
    m_nX0 = m_nMargin;
}

int BlockRowVernierTest::FarOffset() const { return m_pParam->HeadHoleNo - 2 * RowOffset(); }

void BlockRowVernierTest::FillCommonBlocks() {
    const CGlobalParam& p = *m_pParam;
    const bool wb = WhiteBeside();
    const int half = m_nColourNum / 2;
    switch (p.ColorNo) {
        case 4:
            m_nEntries = 2;
            FillBlockPairs("K,# C,#", "M,# Y,#", 4);
            break;
        case 5:
            // The lists name W either way; only the entry count tells whether white stands beside
            // the colours.
            m_nEntries = wb ? 3 : 2;
            FillBlockPairs("K,# C,# W,#", "M,# Y,#", 4);
            break;
        case 6:
            m_nEntries = 3;
            if (wb)
                FillBlockPairs("K,# C,# W1,#", "M,# Y,# W2,#", 4);
            else
                FillBlockPairs("K,# C,# LC,#", "M,# Y,# LM,#", 4);
            break;
        case 7:
            m_nEntries = wb ? 4 : 3;
            FillBlockPairs("K,# C,# LC,# W,#", "M,# Y,# LM,#", 4);
            break;
        case 8:
            // Without white beside, the count follows the colours: 6 of them give 3 entries, which
            // ends before the W1 and W2 pair.
            m_nEntries = wb ? 4 : half;
            if (wb && m_nColourNum == 4)
                FillBlockPairs("K,# C,# W1,# W3,#", "M,# Y,# W2,# W4,#", 4);
            else
                FillBlockPairs("K,# C,# LC,# W1,#", "M,# Y,# LM,# W2,#", 4);
            break;
        case 10:
            m_nEntries = wb ? 5 : half;
            FillBlockPairs("K,# C,# LC,# W1,# W3,#", "M,# Y,# LM,# W2,# W4,#", 4);
            break;
        default:
            // No lists for this layout: the passes run and draw nothing.
            m_nEntries = 0;
            break;
    }
}

namespace {

// What a pass draws: the reference, upper or lower rows of blocks n (at the
// row offset, the far references further on) and n + 1 (at nozzle 0).
constexpr BracketVernierTest::BlockPair kPlan[] = {
    {0, 'R', 0, false}, {2, 'U', 0, false},  {3, 'L', 0, false},  {4, 'R', 2, false},
    {6, 'U', 2, false}, {7, 'L', 2, false},  {8, 'R', 4, true},   {10, 'U', 4, false},
    {10, 'R', 6, true}, {11, 'L', 4, false}, {12, 'U', 6, false}, {13, 'L', 6, false},
};

}  // namespace

void BlockRowVernierTest::PlaceGlyphRows() {
    // Set before any return, so the search runs once; when it fails, the number and label rows
    // keep the values they had.
    m_bGlyphRowsPlaced = true;
    const int N = m_pParam->HeadHoleNo;
    const int ref = kReferenceChannel;
    if (ref >= static_cast<int>(m_pTransfers.size())) return;
    const auto& Z = m_Nozzles;
    // The rows the media has moved before each pass.
    const std::vector<long> fed = FedRowsBefore(m_nPassNum);
    // The media rows nozzles first .. last of head group g of channel c
    // print on in the pass; false when one is off the head.
    const auto rowOf = [](const CDataTransfer& rows, int g, int n) {
        if (g < 0 || g >= static_cast<int>(rows.m_pHeads.size())) return -1;
        const std::vector<int>& nozzles = rows.m_pHeads[static_cast<std::size_t>(g)].m_pNozzleRow;
        if (n < 0 || n >= static_cast<int>(nozzles.size())) return -1;
        const int r = nozzles[static_cast<std::size_t>(n)];
        return r < rows.m_nBandRows ? r : -1;
    };
    const auto span = [&](int c, int g, int first, int last, int pass, Span* s) {
        const CDataTransfer& rows = Channel(c);
        // Only the two end nozzles are looked up, and their rows may run either way along the
        // band, hence the min and max below.
        const int r0 = rowOf(rows, g, first), r1 = rowOf(rows, g, last);
        if (r0 < 0 || r1 < 0) return false;
        // Puts rows of all passes on one media scale: with 1000 rows fed and a 600-row band, band
        // row 500 lands at 900.
        const long at = fed[static_cast<std::size_t>(pass)] - rows.m_nBandRows;
        s->first = at + std::min(r0, r1);
        s->last = at + std::max(r0, r1);
        return true;
    };
    std::vector<Span> marks;
    std::vector<std::pair<int, int>> references;  // (pass, base)
    for (const PlacedScale& placed : PlacedScales()) {
        if (placed.pass >= m_nPassNum) continue;
        const auto entries = DrawnEntries(placed.block);
        if (placed.entry < 0 || placed.entry >= static_cast<int>(entries.size())) continue;
        const auto [c, j] = entries[static_cast<std::size_t>(placed.entry)];
        if (j >= m_pParam->GroupNo) continue;
        const int base = placed.base;
        Span s;
        if (placed.kind == 'R') {
            if (span(ref, 0, base + Z[4], base + Z[5], placed.pass, &s)) marks.push_back(s);
            // Several scales can share one reference row, so each pass and base is kept once for
            // the glyph search.
            const std::pair<int, int> at(placed.pass, base);
            if (std::find(references.begin(), references.end(), at) == references.end())
                references.push_back(at);
        } else if (placed.kind == 'U') {
            if (span(c, j, base + Z[0], base + Z[1], placed.pass, &s)) marks.push_back(s);
        } else {
            if (span(c, j, base + Z[2], base + Z[3], placed.pass, &s)) marks.push_back(s);
        }
    }
    // A row between: the feeds the stand-in makes of the rows may round.
    const auto apart = [](const Span& s, const std::vector<Span>& taken) {
        for (const Span& t : taken)
            if (s.first <= t.last + 1 && t.first <= s.last + 1) return false;
        return true;
    };
    // The first nozzle from `from` on whose glyph rows (h of them) are free
    // at every reference row; their spans join `taken`.
    const auto place = [&](int from, int h, std::vector<Span>& taken) {
        // One offset d has to serve every reference row, because the glyph rows are stored as a
        // single distance from the base.
        for (int d = from; d + h <= N; ++d) {
            std::vector<Span> mine;
            bool free = true;
            for (const auto& [pass, base] : references) {
                Span s;
                // The last test compares with this offset's own spans, since glyphs of two
                // references may land on the same media rows in different passes.
                free = span(ref, 0, base + d, base + d + h - 1, pass, &s) && apart(s, taken) &&
                       apart(s, mine);
                if (!free) break;
                mine.push_back(s);
            }
            if (!free) continue;
            // Spans are added only once the whole offset fits, so a rejected offset blocks
            // nothing, and the labels searched next keep clear of the numbers.
            taken.insert(taken.end(), mine.begin(), mine.end());
            return d;
        }
        return -1;
    };
    // The search starts 5 nozzles after the end of the lower bars, at 96 + 5 = 101. Both rows are
    // stored only when both are found, so a found row is never combined with an old one.
    const int numbers = place(Z[3] + 5, m_nNumberGlyphH, marks);
    if (numbers < 0) return;
    const int label = place(numbers + m_nNumberGlyphH, m_nLabelGlyphH, marks);
    if (label < 0) return;
    m_nNumberRow = numbers;
    m_nLabelRow = label;
}

void BlockRowVernierTest::DrawPassPattern(int pass, int) {
    // Done here and not in the constructor because the search needs the channels' nozzle rows and
    // the feeds of the passes.
    if (!m_bGlyphRowsPlaced) PlaceGlyphRows();
    DrawPlacedScales(pass);
}

std::vector<BracketVernierTest::PlanRow> BlockRowVernierTest::PlanRows() const {
    return PairRows(kPlan, RowOffset(), FarOffset());
}

int BlockRowVernierTest::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    const int levels = m_nMaxHeadLevel + 1;
    // Dividing first counts whole groups per level: 4 groups on 2 levels with a row offset of 100
    // give 2 * 2 * 100 = 400. The step of pass 7 multiplies first and covers the full heads of a
    // level, 4 * 512 / 2 = 1024.
    if (pass == 3 || pass == 9 || pass == 11) return p.GroupNo / levels * 2 * RowOffset();
    if (pass == 7) return p.GroupNo * p.HeadHoleNo / levels;
    return 0;
}
