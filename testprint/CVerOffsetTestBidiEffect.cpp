/*
 * Prints reference lines with the Role(0) head, then lines of the other heads in the same columns
 * over parts of the nozzle range, and labels beside them. DrawPassPattern picks the work of a pass
 * from one of two schedules, chosen by OddLayout, and takes the channels from the no-offset and
 * offset lists. The constructor sets columns and pass count, and PreparePrint sets the nozzle
 * bands the lines need. OddLayout also decides the pass count and the feeds, so a change to one
 * schedule has to be carried through all three.
 */
#include "testprint/CVerOffsetTestBidiEffect.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

namespace {

struct RangeRow {
    int headHoleNo;
    int ranges[4][2];  // full, A, B, C
};

// The 256-nozzle row has to stay first: SetRanges falls back to kRanges[0] and divides by 256 for
// a head that has no row here.
constexpr RangeRow kRanges[] = {
    {256, {{0, 255}, {14, 64}, {78, 178}, {192, 242}}},
    {128, {{0, 127}, {5, 20}, {30, 95}, {105, 120}}},
    {512, {{30, 501}, {40, 140}, {170, 362}, {392, 492}}},
};

bool Contains(const std::vector<int>& set, int k) {
    return std::find(set.begin(), set.end(), k) != set.end();
}

}  // namespace

CVerOffsetTestBidiEffect::CVerOffsetTestBidiEffect(TestPrintHost* host, TaskItem* task,
                                                   double scale, int startX, const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    const CGlobalParam& p = *m_pParam;
    m_Lines.pitch = Scaled(300);
    m_Lines.firstColumn = Scaled(200);
    m_Lines.markWidth = p.NewTestPicNotUse == 0 ? Scaled(10) : 0;
    m_nPassNum = OddLayout() ? 9 : 8;
    switch (p.ColorNo) {
        case 4: task->m_nBytesPerRow = Scaled(450); break;
        case 5: task->m_nBytesPerRow = Scaled(550); break;
        case 6: task->m_nBytesPerRow = Scaled(600); break;
        case 8: task->m_nBytesPerRow = Scaled(650); break;
        // Other channel counts keep the row width the task came with.
        default: break;
    }
}

bool CVerOffsetTestBidiEffect::OddLayout() const {
    return m_pParam->ColorNo == 5 || m_pParam->ColorNo == 7;
}

void CVerOffsetTestBidiEffect::PreparePrint() { SetRanges(); }

// Heads of other sizes take the 256-nozzle ranges scaled to the head, so
// every band keeps its share of the head.
void CVerOffsetTestBidiEffect::SetRanges() {
    const int H = m_pParam->HeadHoleNo;
    const RangeRow* row = nullptr;
    for (const RangeRow& r : kRanges)
        if (r.headHoleNo == H) row = &r;
    const auto at = [&](int i, int j) {
        return row != nullptr ? row->ranges[i][j] : kRanges[0].ranges[i][j] * H / 256;
    };
    m_nFullFirst = at(0, 0);
    // Scaling the last nozzle would fall short of the head's end: for 1024 nozzles 255 * 1024 /
    // 256 is 1020, while the last nozzle is 1023.
    m_nFullLast = row != nullptr ? at(0, 1) : H - 1;
    m_Lines.bandA[0] = at(1, 0), m_Lines.bandA[1] = at(1, 1);
    m_Lines.bandB[0] = at(2, 0), m_Lines.bandB[1] = at(2, 1);
    m_Lines.bandC[0] = at(3, 0), m_Lines.bandC[1] = at(3, 1);
    m_Lines.bandsSet = true;
}

void CVerOffsetTestBidiEffect::RefLines(int k) {
    const CGlobalParam& p = *m_pParam;
    if (k != Role(0)) return;
    const int G = p.GroupNo;
    // Counts the columns to cover: 6 channels in 2 groups need 12, 5 channels need 10 - 2 = 8, and
    // 8 channels with 2 white ones need 16 - 4 = 12.
    int n = p.ColorNo * G;
    if (OddLayout()) n -= G;
    if (p.ColorNo == 8) n -= G * p.WhiteColorNo;
    // Lines puts group 0 of channel k in column 2 * k and group 1 in the next. With one group the
    // odd columns stay empty, so the references skip them too.
    const int step = G == 1 ? 2 : 1;
    for (int i = 0; i < step * n; i += step)
        bidi_lines::DrawMarkedLine(*this, m_Lines, k, 0, m_Lines.LineX(i), m_nFullFirst,
                                   m_nFullLast);
}

void CVerOffsetTestBidiEffect::WhiteRefs(int k) {
    const int G = m_pParam->GroupNo;
    if (k != Role(0) || Role(6) < 0) return;
    for (int i = 0; i < G; ++i)
        bidi_lines::DrawMarkedLine(*this, m_Lines, k, 0, m_Lines.LineX(i + G * Role(6)),
                                   m_nFullFirst, m_nFullLast);
}

bool CVerOffsetTestBidiEffect::Draws(int k) const {
    return m_pParam->ColorNo != 8 || k < m_nColourNum;
}

void CVerOffsetTestBidiEffect::Lines(int k, const std::vector<int>& set, bool second) {
    if (!Contains(set, k) || !Draws(k)) return;
    // Both sets contain band B, so the two passes that draw a channel print B twice in the same
    // column, while A and C are printed once each.
    const auto draw = second ? bidi_lines::DrawBandsBC : bidi_lines::DrawBandsAB;
    draw(*this, m_Lines, k, 0, m_Lines.LineX(2 * k));
    if (m_pParam->GroupNo > 1) draw(*this, m_Lines, k, 1, m_Lines.LineX(2 * k + 1));
}

void CVerOffsetTestBidiEffect::Labels(int k, const std::vector<int>& set) {
    if (!Contains(set, k) || k >= m_nColourNum) return;
    const int row = m_pParam->HeadHoleNo - m_nLabelGlyphH - 5;
    // Moves the label left of its line by four glyph widths and a small gap, so the digits do not
    // run into the line.
    const int shift = 4 * m_nLabelGlyphW + Scaled(20);
    DrawLabel(k, 0, m_Lines.LineX(2 * k) - shift, row, k, 0);
    if (m_pParam->GroupNo > 1) DrawLabel(k, 1, m_Lines.LineX(2 * k + 1) - shift, row, k, 1);
}

bool CVerOffsetTestBidiEffect::PrintsChannel(int c) const {
    if (c < 0 || c >= m_pParam->ColorNo) return false;
    if (c == Role(0) || c < m_nColourNum) return true;
    // What is left here are channels past the colours. They have only band lines to print, so they
    // count only once SetRanges has filled the bands, which happens in PreparePrint.
    return Draws(c) && m_Lines.bandsSet;
}

void CVerOffsetTestBidiEffect::DrawPassPattern(int pass, int k) {
    const std::vector<int>& Z0 = m_NoOffsetChannels;
    const std::vector<int>& Z1 = m_OffsetChannels;
    if (OddLayout()) {
        switch (pass) {
            case 0: return WhiteRefs(k);
            case 2: return RefLines(k);
            case 4: return Lines(k, Z0, false);
            case 5: return Lines(k, Z0, true);
            case 6: return Lines(k, Z1, false);
            case 7: return Lines(k, Z1, true);
            case 8:
                Labels(k, Z0);
                return Labels(k, Z1);
            default: return;
        }
    }
    switch (pass) {
        case 0: return RefLines(k);
        case 2: return Lines(k, Z0, false);
        case 3: return Lines(k, Z0, true);
        case 4: return Lines(k, Z1, false);
        case 5: return Lines(k, Z1, true);
        case 6: return Labels(k, Z0);
        case 7: return Labels(k, Z1);
        default: return;
    }
}

int CVerOffsetTestBidiEffect::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    const int GH = p.GroupNo * p.HeadHoleNo;
    // The feed after pass 1 separates the pass 0 references from the main ones of pass 2. Passes 2
    // to 7 then print without a feed between them, so references and lines share their rows, and
    // the labels of pass 8 land a full set of heads further on.
    if (OddLayout()) return pass == 1 || pass == 7 ? GH : 0;
    return pass == 3 || pass == 6 ? GH : 0;
}
