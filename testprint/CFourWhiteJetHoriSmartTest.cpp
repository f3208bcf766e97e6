#include "testprint/CFourWhiteJetHoriSmartTest.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/PatternDrawers.h"
#include "testprint/TestPrintTexts.h"

namespace {

int Bpp(const TaskItem& t) { return std::max(t.m_nBitsPerDot, 1); }

// Reference labels: (base + i, suffix) or, in the dummy layout, the pair
// (base + i / 2, i mod 2 + suffix).
int PlainChannel(int base, int i) { return base + i; }
int PairChannel(int base, int i) { return base + i / 2; }
int Suffix0(int, int) { return 0; }
int Suffix1(int, int) { return 1; }
int PairSuffix0(int, int i) { return i % 2; }
int PairSuffix2(int, int i) { return i % 2 + 2; }

}  // namespace

CFourWhiteJetHoriSmartTest::CFourWhiteJetHoriSmartTest(TestPrintHost* host, TaskItem* task,
                                                       double scale, int startX,
                                                       const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    const CGlobalParam& p = *m_pParam;
    const int bpp = Bpp(*task);
    m_Layout = FourWhiteLayoutOf(p);
    const bool dummy = IsFourWhiteDummy(p);
    m_nWhiteSlots = dummy ? 4 : p.WhiteColorNo;
    m_nGap = m_besideLabels.GapFor(*this, bpp * Scaled(100));
    m_nBarW = bpp * Scaled(600);
    m_nFifth = p.HeadHoleNo / 5;
    m_nPitch = m_nBarW + m_nGap;
    const bool eight = m_Layout == FourWhiteLayout::FourEight || m_Layout == FourWhiteLayout::FourTen;
    m_nPassNum = eight || dummy ? 8 : 6;
    task->m_nBytesPerRow = bpp * Scaled(550);
    // The bars' nozzle numbers are divided by the group count.
    if (p.GroupNo < 1) {
        m_strRefusal = test_print_texts::Needs("GroupNo", "≥ 1", p.GroupNo);
        m_nPassNum = 0;
    }
    PlanFeeds();
}

// The media only moves forward. A pass whose geometry stands behind a later
// pass (a feed of W - 40 rows with the white heads closer than 40 rows) is
// printed where the later pass stands: the feed before it takes the rows
// back, and its marks are drawn the rows it is short further on in the head
// (in whole nozzles: a nozzle of a head is GroupNo rows), so that they land
// where the geometry puts them.
void CFourWhiteJetHoriSmartTest::PlanFeeds() {
    const int passes = std::max(m_nPassNum, 0);
    const long pitch = std::max(m_pParam->GroupNo, 1);
    std::vector<long> geometry(static_cast<std::size_t>(passes), 0);
    for (int p = 1; p < passes; ++p)
        geometry[static_cast<std::size_t>(p)] = geometry[static_cast<std::size_t>(p - 1)] + GeometryStep(p - 1);
    std::vector<long> media = geometry;
    for (int p = passes - 2; p >= 0; --p) {
        const auto u = static_cast<std::size_t>(p);
        const long behind = std::max(geometry[u] - media[u + 1], 0L);
        media[u] = geometry[u] - (behind + pitch - 1) / pitch * pitch;
    }
    m_Feeds.assign(static_cast<std::size_t>(passes), 0);
    m_RowShifts.assign(static_cast<std::size_t>(passes), 0);
    for (int p = 0; p < passes; ++p) {
        const auto u = static_cast<std::size_t>(p);
        m_RowShifts[u] = static_cast<int>(geometry[u] - media[u]);
        m_Feeds[u] = p + 1 < passes ? static_cast<int>(media[u + 1] - media[u]) : GeometryStep(p);
    }
}

int CFourWhiteJetHoriSmartTest::RowShift(int pass) const {
    if (pass < 0 || pass >= static_cast<int>(m_RowShifts.size())) return 0;
    return m_RowShifts[static_cast<std::size_t>(pass)];
}

int CFourWhiteJetHoriSmartTest::WhiteBarX(int k, bool second) const {
    switch (m_Layout) {
        case FourWhiteLayout::FourEight: return (k - 4) * m_nPitch;
        case FourWhiteLayout::FourTen: return (k - 6) * m_nPitch;
        case FourWhiteLayout::DummySix: return (second ? 2 * k - 7 : 2 * (k - 4)) * m_nPitch;
        case FourWhiteLayout::DummyEight: return (second ? 2 * k - 11 : 2 * (k - 6)) * m_nPitch;
        case FourWhiteLayout::Other: break;
    }
    return (k - m_nColourNum) * m_nPitch;
}

void CFourWhiteJetHoriSmartTest::Bar(Range range, int x, int c, int g) {
    const CGlobalParam& p = *m_pParam;
    if (g >= p.GroupNo) return;
    const int BH = p.GroupNo * p.HeadHoleNo;
    const int s = m_nDrawShift;
    if (range == Range::Upper)
        PatternDrawers::DrawNozzleBar(*this, x, 10 - s, BH / 3 + m_nFifth - s, c, g, -1, 0, m_nBarW);
    else
        PatternDrawers::DrawNozzleBar(*this, x, 2 * BH / 3 - m_nFifth - s, BH - 11 - s, c, g, -1, 0,
                                      m_nBarW);
}

void CFourWhiteJetHoriSmartTest::ReferenceRow(int k, int (*channelOf)(int, int),
                                              int (*suffixOf)(int, int), int base,
                                              bool second) {
    if (k != 0) return;
    const CGlobalParam& p = *m_pParam;
    const int BH = p.GroupNo * p.HeadHoleNo;
    // The two reference rows stand as far apart as the white heads stand
    // behind the colours, often closer than a label's height: the second
    // row's labels take the label rows after the first's (further on the
    // media, lower nozzles), so that each reads on its own.
    const int shift = second ? -(m_nLabelGlyphH + 1) : 0;
    for (int i = 0; i < m_nWhiteSlots; ++i)
        m_besideLabels.DrawBar(*this, i * m_nPitch, BH / 4 - m_nDrawShift,
                               3 * BH / 4 - m_nDrawShift, 0, 0, channelOf(base, i),
                               suffixOf(base, i), m_nBarW, m_nGap, shift);
}

void CFourWhiteJetHoriSmartTest::WhiteBars(int k, Range range, int g0, int g1) {
    if (k < m_nColourNum) return;
    Bar(range, WhiteBarX(k, false), k, g0);
    if (g1 >= 0) Bar(range, WhiteBarX(k, true), k, g1);
}

// White heads printing ahead of the colours: only two-group layouts.
void CFourWhiteJetHoriSmartTest::DrawWhiteAhead(int pass, int k) {
    if (m_pParam->GroupNo != 2) return;
    const int Nc = m_nColourNum;
    switch (pass) {
        case 0: return WhiteBars(k, Range::Upper, 0, -1);
        case 1: return WhiteBars(k, Range::Lower, 0, -1);
        case 2:
            ReferenceRow(k, PlainChannel, Suffix0, Nc);
            return WhiteBars(k, Range::Upper, 1, -1);
        case 3: return WhiteBars(k, Range::Lower, 1, -1);
        case 4: return ReferenceRow(k, PlainChannel, Suffix1, Nc, true);
        default: return;
    }
}

bool CFourWhiteJetHoriSmartTest::PrintsChannel(int c) const {
    const CGlobalParam& p = *m_pParam;
    if (c < 0 || c >= p.ColorNo) return false;
    if (m_nWhiteHeadVerPos < 0 && p.GroupNo != 2) return false;
    return (c == 0 && m_nWhiteSlots > 0) || c >= m_nColourNum;
}

void CFourWhiteJetHoriSmartTest::DrawPassPattern(int pass, int k) {
    // Rows further on in the band are nozzles of a lower number.
    m_nDrawShift = RowShift(pass);
    if (m_nWhiteHeadVerPos < 0) return DrawWhiteAhead(pass, k);
    const int Nc = m_nColourNum;
    const bool dummy = m_Layout == FourWhiteLayout::DummySix || m_Layout == FourWhiteLayout::DummyEight;
    if (m_Layout == FourWhiteLayout::Other) {
        switch (pass) {
            case 0: return ReferenceRow(k, PlainChannel, Suffix0, Nc);
            case 2:
                ReferenceRow(k, PlainChannel, Suffix1, Nc, true);
                return WhiteBars(k, Range::Upper, 0, -1);
            case 3: return WhiteBars(k, Range::Lower, 0, -1);
            case 4: return WhiteBars(k, Range::Upper, 1, -1);
            case 5: return WhiteBars(k, Range::Lower, 1, -1);
            default: return;
        }
    }
    if (dummy) {
        switch (pass) {
            case 0: return ReferenceRow(k, PairChannel, PairSuffix0, Nc);
            case 2: return ReferenceRow(k, PairChannel, PairSuffix2, Nc, true);
            case 4: return WhiteBars(k, Range::Upper, 0, 1);
            case 5: return WhiteBars(k, Range::Lower, 0, 1);
            case 6: return WhiteBars(k, Range::Upper, 2, 3);
            case 7: return WhiteBars(k, Range::Lower, 2, 3);
            default: return;
        }
    }
    const int base = m_Layout == FourWhiteLayout::FourEight ? 4 : 6;
    switch (pass) {
        case 0: return ReferenceRow(k, PlainChannel, Suffix0, base);
        case 2: return ReferenceRow(k, PlainChannel, Suffix1, base, true);
        case 4: return WhiteBars(k, Range::Upper, 0, -1);
        case 5: return WhiteBars(k, Range::Lower, 0, -1);
        case 6: return WhiteBars(k, Range::Upper, 1, -1);
        case 7: return WhiteBars(k, Range::Lower, 1, -1);
        default: return;
    }
}

int CFourWhiteJetHoriSmartTest::GetPassStep(int pass) {
    if (pass >= 0 && pass < static_cast<int>(m_Feeds.size())) return m_Feeds[static_cast<std::size_t>(pass)];
    return GeometryStep(pass);
}

int CFourWhiteJetHoriSmartTest::GeometryStep(int pass) const {
    const CGlobalParam& p = *m_pParam;
    const int H = p.HeadHoleNo;
    const int W = m_nWhiteHeadVerPos;
    if (pass >= 8) return p.GroupNo * H;
    if (pass == 6 || pass == 7) return 0;
    if (pass % 2 == 0) return 0;
    const bool eight = m_Layout == FourWhiteLayout::FourEight || m_Layout == FourWhiteLayout::FourTen;
    if (eight) return pass == 3 ? W - 40 : W + 40;
    if (m_Layout == FourWhiteLayout::DummySix) return pass == 5 ? 4 * H : 2 * H;
    if (pass == 5) return 0;
    return W >= 0 ? W : -W;
}
