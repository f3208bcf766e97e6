/*
 * Draws the bidirectional test from small tables that say, for each head layout, which pass prints
 * the ruler, the lower or upper lines of a head group, or the labels. The constructor fixes the
 * columns, the pass count and the row width; PreparePrint has to follow, because it sets the bands
 * the lines are drawn over. DrawPassPattern then looks the pass up in the layout's table and calls
 * the matching drawing method, while PrintsChannel walks the same table to tell whether a channel
 * has anything to draw. GetPassStep moves the media between sets of groups, so its pass numbers
 * must agree with the tables.
 */
#include "testprint/CKonicaTestBidiEffect.h"

#include <span>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

namespace {

// What one pass draws, by layout.
enum class Bidi { None, Ruler, Lower, Upper, PairLower, PairUpper, Labels };

// The meaning of k depends on the operation: a group for Lower and Upper, a pair for the Pair
// kinds (k = 1 stands for groups 2 and 3), and nothing for Ruler and Labels.
struct BidiOp {
    int pass;
    Bidi what;
    int k;
};

// Entries are matched by pass number, so their order here has no effect, and pass 1, having no
// entry, draws nothing. Lower lines stand on even passes and upper lines on odd ones, each drawn
// twice; keep that parity, or the two halves no longer come from opposite directions when passes
// alternate.
constexpr BidiOp kLevelOnePairs[] = {
    {0, Bidi::Ruler, 0},      {2, Bidi::PairLower, 0}, {4, Bidi::PairLower, 0},
    {3, Bidi::PairUpper, 0},  {5, Bidi::PairUpper, 0}, {6, Bidi::PairLower, 1},
    {8, Bidi::PairLower, 1},  {7, Bidi::PairUpper, 1}, {9, Bidi::PairUpper, 1},
    {10, Bidi::Labels, 0},
};
constexpr BidiOp kLevelOneSingles[] = {
    {0, Bidi::Ruler, 0}, {2, Bidi::Lower, 0}, {4, Bidi::Lower, 0}, {3, Bidi::Upper, 0},
    {5, Bidi::Upper, 0}, {6, Bidi::Lower, 1}, {8, Bidi::Lower, 1}, {7, Bidi::Upper, 1},
    {9, Bidi::Upper, 1}, {10, Bidi::Labels, 0},
};
// Three pairs cover the six groups. The pair changes after passes 5 and 9, the passes after which
// GetPassStep feeds at this level.
constexpr BidiOp kLevelTwoPairs[] = {
    {0, Bidi::Ruler, 0},      {2, Bidi::PairLower, 0},  {4, Bidi::PairLower, 0},
    {3, Bidi::PairUpper, 0},  {5, Bidi::PairUpper, 0},  {6, Bidi::PairLower, 1},
    {8, Bidi::PairLower, 1},  {7, Bidi::PairUpper, 1},  {9, Bidi::PairUpper, 1},
    {10, Bidi::PairLower, 2}, {12, Bidi::PairLower, 2}, {11, Bidi::PairUpper, 2},
    {13, Bidi::PairUpper, 2}, {14, Bidi::Labels, 0},
};
constexpr BidiOp kLevelTwoSingles[] = {
    {0, Bidi::Ruler, 0},  {2, Bidi::Lower, 0},  {4, Bidi::Lower, 0},  {3, Bidi::Upper, 0},
    {5, Bidi::Upper, 0},  {6, Bidi::Lower, 1},  {8, Bidi::Lower, 1},  {7, Bidi::Upper, 1},
    {9, Bidi::Upper, 1},  {10, Bidi::Lower, 2}, {12, Bidi::Lower, 2}, {11, Bidi::Upper, 2},
    {13, Bidi::Upper, 2}, {14, Bidi::Labels, 0},
};

// What the layout's passes draw; nothing outside the four layouts.
std::span<const BidiOp> OpsOf(const CKonicaTestBidiEffect& t) {
    if (t.Layout(4, 1)) return kLevelOnePairs;
    if (t.Layout(2, 1)) return kLevelOneSingles;
    if (t.Layout(6, 2)) return kLevelTwoPairs;
    if (t.Layout(3, 2)) return kLevelTwoSingles;
    // With an empty span every pass stays blank and PrintsChannel answers false for each channel.
    return {};
}

}  // namespace

CKonicaTestBidiEffect::CKonicaTestBidiEffect(TestPrintHost* host, TaskItem* task, double scale,
                                             int startX, const GlyphSet* glyphs)
    : KonicaTestBase(host, task, scale, startX, glyphs) {
    const CGlobalParam& p = *m_pParam;
    m_Lines.pitch = Scaled(240);
    m_Lines.firstColumn = Scaled(200);
    m_Lines.markWidth = p.NewTestPicNotUse == 0 ? Scaled(10) : 0;
    m_Lines.markStep = 1;
    const bool levelTwo = Layout(3, 2) || Layout(6, 2);
    // One more than the last pass in the tables (14 or 10). PrintsChannel ignores entries at or
    // past this number, so a longer table needs a larger count here.
    m_nPassNum = levelTwo ? 15 : 11;
    // In the colour-white-colour row a white channel takes two columns instead of GroupNo, as just
    // its groups 2 and 3 have lines. GroupNo 4 with four colours and one white gives 4 * 4 + 2 =
    // 18.
    const int heads = p.PrintHeadRowCWCMode == 1
                          ? p.GroupNo * m_nColourNum + 2 * p.WhiteColorNo
                          : p.GroupNo * p.ColorNo;
    // Reaches from the left edge to the last line's column, plus 40 bytes. For 18 heads, a pitch
    // of 240 and a first column of 200 this is (17 * 240 + 200) / 8 + 40 = 575.
    task->m_nBytesPerRow = ((heads - 1) * m_Lines.pitch + m_Lines.firstColumn) / 8 + 40;
}

void CKonicaTestBidiEffect::PreparePrint() {
    m_Lines.SetBandsForHead(Nozzles());
    // The colour-white-colour marks step by the job's bits per dot.
    m_Lines.markStep = m_pTask->m_nBitsPerDot > 1 ? m_pTask->m_nBitsPerDot : 1;
}

void CKonicaTestBidiEffect::DrawBidiLineLower(int c, int k) {
    if (k >= Groups()) return;
    // Works on a copy so that m_Lines keeps the job's mark step, which the colour-white-colour
    // forms still need.
    BidiLineGeometry plain = m_Lines;
    plain.markStep = 1;
    bidi_lines::DrawBandsAB(*this, plain, c, k, LineX(c, k));
}

void CKonicaTestBidiEffect::DrawBidiLineUpper(int c, int k) {
    if (k >= Groups()) return;
    BidiLineGeometry plain = m_Lines;
    plain.markStep = 1;
    bidi_lines::DrawBandsBC(*this, plain, c, k, LineX(c, k));
}

void CKonicaTestBidiEffect::DrawBidiLinePairLower(int c, int k) {
    if (m_pParam->PrintHeadRowCWCMode == 1) {
        DrawBidiLinePairCwc(*this, m_Lines, c, k, true);
        return;
    }
    // A group the layout lacks is dropped by the range check in DrawBidiLineLower, so the pair
    // needs no check of its own.
    DrawBidiLineLower(c, 2 * k);
    DrawBidiLineLower(c, 2 * k + 1);
}

void CKonicaTestBidiEffect::DrawBidiLinePairUpper(int c, int k) {
    if (m_pParam->PrintHeadRowCWCMode == 1) {
        DrawBidiLinePairCwc(*this, m_Lines, c, k, false);
        return;
    }
    DrawBidiLineUpper(c, 2 * k);
    DrawBidiLineUpper(c, 2 * k + 1);
}

std::vector<std::pair<int, int>> CKonicaTestBidiEffect::PairCwcLines(const CTestPrintBase& t, int c,
                                                                     int k) {
    const CGlobalParam& p = *t.m_pParam;
    const int G = p.GroupNo;
    const int colours = t.m_nColourNum;
    const bool white = c >= colours;
    std::vector<std::pair<int, int>> lines;
    // White heads mounted apart from the colour row get no lines in it.
    if (white && p.WhiteColorNo != 0 && p.WhiteHeadVerPos != 0) return lines;
    const auto line = [&](int g, int index) {
        if (g < G) lines.emplace_back(g, index);
    };
    if (k == 1) {
        // Both kinds of channel have groups 2 and 3, but white columns are packed by two after the
        // colours' last. With G = 4 and four colours, the last colour index is 3 * 4 + 3 = 15, and
        // channel 4 gets 2 * 4 + 2 * 4 + 0 = 16 and then 17.
        for (int g : {2, 3}) line(g, white ? (G - 2) * colours + 2 * c + g - 2 : c * G + g);
        return lines;
    }
    // Pairs 0 and 2 belong to the colour channels alone.
    if (white || (k != 0 && k != 2)) return lines;
    const int first = 2 * k;
    line(first, c * G + first);
    if (k == 2 || G > 1) line(first + 1, c * G + first + 1);
    return lines;
}

void CKonicaTestBidiEffect::DrawBidiLinePairCwc(CTestPrintBase& t, const BidiLineGeometry& b, int c,
                                                int k, bool bandsAB) {
    for (const auto& [g, index] : PairCwcLines(t, c, k)) {
        if (bandsAB)
            bidi_lines::DrawBandsAB(t, b, c, g, b.LineX(index));
        else
            bidi_lines::DrawBandsBC(t, b, c, g, b.LineX(index));
    }
}

int CKonicaTestBidiEffect::LabelGroup(const CTestPrintBase& t, bool cwc) {
    const int G = t.m_pParam->GroupNo;
    if (G == 3 && t.m_nMaxHeadLevel == 2) return 1;
    if (G == 6 && t.m_nMaxHeadLevel == 2) return cwc ? 4 : 2;
    return 0;
}

void CKonicaTestBidiEffect::DrawBidiLabels(int c) {
    const int group = LabelGroup(*this, false);
    std::vector<bidi_lines::LineLabel> labels;
    for (int i = 0; i < m_pParam->ColorNo; ++i) {
        if (SkipsWhiteApart(i)) continue;
        // Glyph widths count bytes, so four times the width is half the label in dots: the label
        // is centred 20 scaled units left of its line.
        for (int g = 0; g < Groups(); ++g)
            labels.push_back({LineX(i, g) - Scaled(20) - 4 * m_nLabelGlyphW, i, g, i, group});
    }
    bidi_lines::DrawLabels(*this, labels, c, Nozzles() - m_nLabelGlyphH - 5, 5);
}

void CKonicaTestBidiEffect::DrawBidiLabelsCwc(CTestPrintBase& t, const BidiLineGeometry& b, int c,
                                              double scale) {
    // Channel 0 draws the whole set of labels, so any other channel returns here to keep them from
    // being printed repeatedly.
    if (c != 0) return;
    const CGlobalParam& p = *t.m_pParam;
    const int G = p.GroupNo;
    const int colours = t.m_nColourNum;
    const int group = LabelGroup(t, true);
    const int shift = static_cast<int>(scale * 20) + 4 * t.m_nLabelGlyphW;
    std::vector<bidi_lines::LineLabel> labels;
    for (int i = 0; i < p.ColorNo; ++i) {
        if (i < colours) {
            for (int g = 0; g < G; ++g) labels.push_back({b.LineX(i * G + g) - shift, i, g, 0, group});
        } else {
            // White lines come from groups 2 and 3 but are labelled as 0 and 1, hence g - 2 in the
            // label while the column follows the same formula as PairCwcLines.
            for (int g : {2, 3})
                labels.push_back(
                    {b.LineX((G - 2) * colours + 2 * i + g - 2) - shift, i, g - 2, 0, group});
        }
    }
    bidi_lines::DrawLabels(t, labels, 0, p.HeadHoleNo - t.m_nLabelGlyphH - 5, 5);
}

void CKonicaTestBidiEffect::DrawPassPattern(int pass, int channel) {
    const CGlobalParam& p = *m_pParam;
    if (SkipsWhiteApart(channel)) return;
    const bool cwc = p.PrintHeadRowCWCMode == 1;
    for (const BidiOp& op : OpsOf(*this)) {
        if (op.pass != pass) continue;
        switch (op.what) {
            case Bidi::Ruler:
                if (channel == Role(0)) {
                    // Later assignments override earlier ones: the colour-white-colour count wins
                    // over both others, and has to match the columns PairCwcLines hands out.
                    int count = p.GroupNo * p.ColorNo;
                    if (p.WhiteHeadVerPos != 0) count = p.GroupNo * m_nColourNum;
                    if (cwc) count = 2 * p.WhiteColorNo + p.GroupNo * m_nColourNum;
                    bidi_lines::DrawRuler(*this, m_Lines, channel, count);
                }
                break;
            case Bidi::Lower: DrawBidiLineLower(channel, op.k); break;
            case Bidi::Upper: DrawBidiLineUpper(channel, op.k); break;
            case Bidi::PairLower: DrawBidiLinePairLower(channel, op.k); break;
            case Bidi::PairUpper: DrawBidiLinePairUpper(channel, op.k); break;
            case Bidi::Labels:
                if (cwc) DrawBidiLabelsCwc(*this, m_Lines, channel, m_dScale);
                else DrawBidiLabels(channel);
                break;
            case Bidi::None: break;
        }
    }
}

bool CKonicaTestBidiEffect::PrintsChannel(int channel) const {
    if (!CTestPrintBase::PrintsChannel(channel) || SkipsWhiteApart(channel)) return false;
    const bool cwc = m_pParam->PrintHeadRowCWCMode == 1;
    for (const BidiOp& op : OpsOf(*this)) {
        if (op.pass >= m_nPassNum) continue;
        switch (op.what) {
            case Bidi::Ruler:
                if (channel == Role(0)) return true;
                break;
            case Bidi::Lower:
            case Bidi::Upper:
                // Without bands no line counts as printable, so the answer depends on PreparePrint
                // having run.
                if (m_Lines.bandsSet && op.k < Groups()) return true;
                break;
            case Bidi::PairLower:
            case Bidi::PairUpper:
                // For plain pairs it is enough that the first group, 2k, exists, since one line
                // already makes the channel print.
                if (m_Lines.bandsSet &&
                    (cwc ? !PairCwcLines(*this, channel, op.k).empty() : 2 * op.k < Groups()))
                    return true;
                break;
            case Bidi::Labels:
                if (!cwc || channel == 0) return true;
                break;
            case Bidi::None:
                break;
        }
    }
    return false;
}

// Each feed follows the last pass of one set of groups. Four groups of 256 nozzles at level 1 give
// 1024 / 2 = 512 after pass 5; six at level 2 give 1536 / 3 = 512 after passes 5 and 9.
int CKonicaTestBidiEffect::GetPassStep(int pass) {
    const int N = Nozzles() * Groups();
    if (m_nMaxHeadLevel == 1) return pass == 5 ? N / 2 : 0;
    if (m_nMaxHeadLevel == 2) return pass == 5 || pass == 9 ? N / 3 : 0;
    return 0;
}
