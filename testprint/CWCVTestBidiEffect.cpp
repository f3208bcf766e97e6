/*
 * Prints bidirectional test lines in fifteen table-driven passes on three strips: white lines,
 * then reference and colour lines, then varnish lines with the labels. PreparePrint must run
 * before the passes, since it sets the line bands and chooses the small glyphs for labels beside
 * lines. The label pass works out which lines are already on its strip and places the labels clear
 * of them. That makes the table, the feeds and the line geometry depend on each other.
 */
#include "testprint/CWCVTestBidiEffect.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/CKonicaTestBidiEffect.h"
#include "testprint/CTwoBitTestBidiEffect.h"
#include "testprint/GlyphLayout.h"

namespace {

// What a pass draws, and into which kind of channel.
using Kind = CWCVTestBidiEffect::Kind;
enum class Op { Upper, Lower, Reference, Labels, None };

struct BidiEffectPass {
    Op op;
    Kind kind;
};

// The second upper and lower pass of a kind repeats the first with the same arguments and no feed
// between. The empty pass 5 holds its place because GetPassStep and the label pass go by pass
// number.
constexpr BidiEffectPass kBidiEffectPasses[15] = {
    {Op::Upper, Kind::White},   {Op::Lower, Kind::White},   {Op::Upper, Kind::White},
    {Op::Lower, Kind::White},   {Op::Reference, Kind::Colour}, {Op::None, Kind::Colour},
    {Op::Upper, Kind::Colour},  {Op::Lower, Kind::Colour},  {Op::Upper, Kind::Colour},
    {Op::Lower, Kind::Colour},  {Op::Upper, Kind::Varnish}, {Op::Lower, Kind::Varnish},
    {Op::Upper, Kind::Varnish}, {Op::Lower, Kind::Varnish}, {Op::Labels, Kind::Colour},
};

}  // namespace

CWCVTestBidiEffect::CWCVTestBidiEffect(TestPrintHost* host, TaskItem* task, double scale,
                                       int startX, const GlyphSet* glyphs)
    : BidiTestBase(host, task, scale, startX, glyphs, false) {
    const CGlobalParam& p = *m_pParam;
    const int b = std::max(task->m_nBitsPerDot, 1);
    m_nPassNum = 15;
    m_Lines.pitch = b * Scaled(200);
    m_Lines.firstColumn = b * Scaled(200);
    m_Lines.markWidth = p.NewTestPicNotUse == 0 ? Scaled(10) : 0;
    m_Lines.markStep = b;
    // Counts the line columns; the last one starts o - 1 pitches after the first. With 2 groups, 8
    // channels, one bit per dot and Scaled(200) giving 200, o is 16 and the row takes (15 * 200 +
    // 200) / 8 + 50 = 450 bytes.
    const int o = p.PrintHeadRowCWCMode == 1 ? p.GroupNo * m_nColourNum + 2 * p.WhiteColorNo
                                             : p.GroupNo * p.ColorNo;
    task->m_nBytesPerRow = ((o - 1) * m_Lines.pitch + m_Lines.firstColumn) / 8 + 50;
}

void CWCVTestBidiEffect::PrepareBands(BidiTestBase& t) { t.SetBands({128, 256, 320, 382, 512}); }

void CWCVTestBidiEffect::PreparePrint() {
    PrepareBands(*this);
    ChooseSideGlyphs();
}

// Columns between a line's right mark (and the second bit of its dot) and
// the next line's left mark, one blank column kept on each side.
int CWCVTestBidiEffect::SideRoom() const { return m_Lines.pitch - 10 * m_Lines.markWidth - 3; }

void CWCVTestBidiEffect::ChooseSideGlyphs() {
    m_pSideGlyphs = nullptr;
    // The CWC row mode has its own label drawer, so the pointer stays null there.
    if (m_pParam->PrintHeadRowCWCMode == 1) return;
    m_pSideGlyphs = SideLabelGlyphs(SideRoom());
}

// Needs m_pSideGlyphs to be set, which DrawLabels checks before calling.
void CWCVTestBidiEffect::DrawSideLabels(int c, int g) {
    const GlyphScope scope(*this, m_pSideGlyphs);
    const glyph_layout::Band& b = m_pSideGlyphs->Band();
    const int N = m_pParam->GroupNo;
    // Leaves five rows below the label: 128 nozzles and a glyph height of 20 give row 103. A head
    // too short for that gets row 0 through the clamp below.
    const int top = m_pParam->HeadHoleNo - m_nLabelGlyphH - 5;
    for (int i = 0; i < m_pParam->ColorNo; ++i)
        for (int k = 0; k < N; ++k) {
            int letter = 0, digit = 0;
            LabelLetterAndDigit(i, k, 2, &letter, &digit);
            const int x = m_Lines.LineX(i * N + k);
            // Starts past the line's right mark; a number of two digits moves on by one more digit
            // width.
            const int column =
                GlyphColumnAfter(x + 5 * m_Lines.markWidth + 2) + (digit >= 10 ? 8 * b.digitW : 0);
            DrawLabel(c, g, column, std::max(top, 0), i, k);
        }
}

int CWCVTestBidiEffect::WhiteCount() const {
    const CGlobalParam& p = *m_pParam;
    return p.PrintHeadRowWCVMode == 1 && p.ColorNo == 12 && p.WhiteColorNo == 8 ? 4 : 2;
}

// The ruler's flank bars are drawn at every column.
void CWCVTestBidiEffect::DrawReferenceLines(BidiTestBase& t, int c) {
    CTwoBitTestBidiEffect::DrawReferenceLines(t, c, true);
}

void CWCVTestBidiEffect::DrawLabels(int c) {
    const CGlobalParam& p = *m_pParam;
    if (p.PrintHeadRowCWCMode == 1) {
        CKonicaTestBidiEffect::DrawBidiLabelsCwc(*this, m_Lines, c, m_dScale);
        return;
    }
    if (c != 0) return;
    const int N = p.GroupNo;
    const int L = m_nMaxHeadLevel;
    // Head group that the labels try first: 1 for three groups on two levels, 2 for six groups on
    // two levels, otherwise 0.
    const int d = N == 3 && L == 2 ? 1 : N == 6 && L == 2 ? 2 : 0;
    std::vector<bidi_lines::LineLabel> labels;
    for (int i = 0; i < p.ColorNo; ++i)
        for (int k = 0; k < N; ++k) labels.push_back(LineLabelOf(i * N + k, i, k, 0, d));
    // The label pass follows the varnish heads' lines with no feed between:
    // where those lines run through the labels' rows of head group d, the
    // labels go to a head group, or rows, that they leave clear, and where
    // there are none, beside their lines.
    const std::vector<DrawnLine> lines = LinesSinceFeed(14);
    const LabelPlaces places = PlaceLabelsClearOf(0, d, labels, lines);
    // Side labels are the last resort. If no side glyph set fits, the placed labels are drawn even
    // where they are not clear.
    if (m_pSideGlyphs != nullptr && !PlacedLabelsClear(0, labels, places, lines)) {
        DrawSideLabels(0, d);
        return;
    }
    DrawPlacedLabels(0, labels, places);
}

std::vector<BidiTestBase::DrawnLine> CWCVTestBidiEffect::LinesSinceFeed(int pass) {
    const CGlobalParam& p = *m_pParam;
    std::vector<DrawnLine> lines;
    if (p.PrintHeadRowCWCMode == 1 || !m_Lines.bandsSet) return lines;
    // Walks back to the first pass after the latest feed. For pass 14 it stops at 10, because pass
    // 9 feeds, so just the varnish passes 10 to 13 are collected.
    int from = std::clamp(pass, 0, 15);
    while (from > 0 && GetPassStep(from - 1) == 0) --from;
    const int N = p.GroupNo;
    for (int q = from; q < pass; ++q) {
        const BidiEffectPass& what = kBidiEffectPasses[q];
        if (what.op != Op::Upper && what.op != Op::Lower) continue;
        for (int c = 0; c < p.ColorNo; ++c) {
            // As the line pairs draw them: groups 0 and 1, none for whites apart.
            if (KindOf(c) != what.kind || (WhiteApart() && c >= m_nColourNum)) continue;
            for (int g = 0; g < std::min(N, 2); ++g) {
                const int x = m_Lines.LineX(c * N + g);
                const bool upper = what.op == Op::Upper;
                // An upper pass covers bands A and B, a lower pass B and C, so B is listed for
                // both. With the repeated passes, each varnish line pair adds eight entries per
                // head group.
                const int(&first)[2] = upper ? m_Lines.bandA : m_Lines.bandB;
                const int(&second)[2] = upper ? m_Lines.bandB : m_Lines.bandC;
                lines.push_back({c, g, x, first[0], first[1]});
                lines.push_back({c, g, x, second[0], second[1]});
            }
        }
    }
    return lines;
}

CWCVTestBidiEffect::Kind CWCVTestBidiEffect::KindOf(int c) const {
    const int C = m_nColourNum;
    return c < C ? Kind::Colour : c < C + WhiteCount() ? Kind::White : Kind::Varnish;
}

bool CWCVTestBidiEffect::PrintsChannel(int c) const {
    if (c < 0 || c >= m_pParam->ColorNo) return false;
    return c < m_nColourNum || m_pParam->PrintHeadRowCWCMode == 1 || !WhiteApart();
}

void CWCVTestBidiEffect::DrawPassPattern(int pass, int c) {
    if (pass < 0 || pass >= 15) return;
    const BidiEffectPass& what = kBidiEffectPasses[pass];
    const Kind kind = KindOf(c);
    // Only the line passes filter by kind. Reference and label passes call their drawers for every
    // channel, and outside the CWC mode DrawLabels ignores all but channel 0.
    switch (what.op) {
        case Op::Reference: DrawReferenceLines(*this, c); break;
        case Op::Labels: DrawLabels(c); break;
        case Op::Upper:
            if (kind == what.kind) CTwoBitTestBidiEffect::DrawUpperLines(*this, c, 0);
            break;
        case Op::Lower:
            if (kind == what.kind) CTwoBitTestBidiEffect::DrawLowerLines(*this, c, 0);
            break;
        case Op::None: break;
    }
}

int CWCVTestBidiEffect::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    // Feeds the full height of all groups, 1024 rows for 2 groups of 512. LinesSinceFeed reads
    // these steps, so moving a feed also changes which lines the labels avoid.
    return pass == 3 || pass == 9 ? p.GroupNo * p.HeadHoleNo : 0;
}
