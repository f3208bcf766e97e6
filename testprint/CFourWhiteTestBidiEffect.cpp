/*
 * Prints the white heads' line segments over the first channel's full-height reference lines, one
 * pass at a time. The constructor fixes the sizes, the pass count and the nozzle ranges;
 * DrawPassPattern then decides what each channel draws in a pass, and GetPassStep gives the feed
 * that follows it. White and reference lines share the same column formula, so line i of one falls
 * on line i of the other. The label placement replays the earlier passes through DrawsWhiteLines,
 * DrawsRefLines and GetPassStep, so a change to the pass order has to be made in all of them.
 */
#include "testprint/CFourWhiteTestBidiEffect.h"

#include <algorithm>
#include <vector>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/BidiLineGeometry.h"
#include "testprint/FourWhiteLayout.h"

namespace {

// Nozzle rows kept between rows of labels and from the head's end.
constexpr int kLabelGap = 5;

struct RangeRow {
    int headHoleNo;  // 0: any other head
    // Consulted only where headHoleNo is 0; a listed head takes its row in either layout.
    bool dummy;
    int ranges[4][2];  // full, A, B, C
};

constexpr RangeRow kRanges[] = {
    {256, false, {{0, 255}, {14, 64}, {78, 178}, {192, 242}}},
    {128, false, {{0, 127}, {5, 20}, {30, 95}, {105, 120}}},
    {382, false, {{0, 381}, {20, 100}, {120, 262}, {282, 362}}},
    {512, false, {{0, 511}, {20, 120}, {160, 352}, {392, 492}}},
    {0, true, {{30, 285}, {44, 94}, {108, 208}, {222, 272}}},
    {0, false, {{0, 255}, {14, 64}, {78, 178}, {192, 242}}},
};

}  // namespace

CFourWhiteTestBidiEffect::CFourWhiteTestBidiEffect(TestPrintHost* host, TaskItem* task,
                                                   double scale, int startX, const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    m_bDummy = IsFourWhiteDummy(*m_pParam);
    m_nBpp = std::max(task->m_nBitsPerDot, 1);
    // Horizontal positions count columns, not dots, hence the factor: at two bits a dot the pitch
    // doubles.
    m_nPitch = m_nBpp * Scaled(300);
    m_nStartX = m_nBpp * Scaled(200);
    m_nMarkW = m_pParam->NewTestPicNotUse == 0 ? m_nBpp * Scaled(10) : 0;
    m_nPassNum = m_bDummy ? 10 : 7;
    task->m_nBytesPerRow = m_nBpp * Scaled(450);
    SetRanges();
}

void CFourWhiteTestBidiEffect::SetRanges() {
    const int H = m_pParam->HeadHoleNo;
    for (const RangeRow& row : kRanges) {
        const bool listed = row.headHoleNo == H;
        const bool other = row.headHoleNo == 0 && row.dummy == m_bDummy;
        if (!listed && !other) continue;
        Span* spans[] = {&m_Full, &m_A, &m_B, &m_C};
        for (int i = 0; i < 4; ++i) *spans[i] = {row.ranges[i][0], row.ranges[i][1]};
        return;
    }
}

void CFourWhiteTestBidiEffect::LineWithMarks(int c, int g, int x, std::initializer_list<Span> ranges) {
    // Lets the pair drawers ask for group 1 on single-group layouts without a check of their own.
    if (g >= m_pParam->GroupNo) return;
    BidiLineGeometry marks;
    marks.markWidth = m_nMarkW;
    marks.markStep = m_nBpp;
    for (const Span& s : ranges) bidi_lines::DrawMarkedLine(*this, marks, c, g, x, s.first, s.last);
}

int CFourWhiteTestBidiEffect::RefLineCount() const {
    const CGlobalParam& p = *m_pParam;
    const int n = p.GroupNo * p.WhiteColorNo;
    // Without dummy heads, WhitePair draws only groups 0 and 1 of a channel. Four groups with two
    // white channels give n = 8, halved to 4 to match its two lines per channel.
    return p.GroupNo == 4 && p.WhiteHeadNoDummy == 0 ? n / 2 : n;
}

bool CFourWhiteTestBidiEffect::PrintsChannel(int c) const {
    if (c < 0 || c >= m_pParam->ColorNo) return false;
    if (c == 0 && (m_bDummy || RefLineCount() > 0)) return true;
    return c >= m_nColourNum;
}

void CFourWhiteTestBidiEffect::RefLines(int k) {
    if (k != 0) return;
    const int n = RefLineCount();
    for (int i = 0; i < n; ++i) LineWithMarks(0, 0, i * m_nPitch + m_nStartX, {m_Full});
}

void CFourWhiteTestBidiEffect::WhitePair(int k, const Span& a, const Span& b) {
    if (k < m_nColourNum) return;
    const int w = k - m_nColourNum;
    // Each white channel owns two neighbouring columns, one per group: the second white (w = 1)
    // gets columns 2 and 3.
    LineWithMarks(k, 0, 2 * w * m_nPitch + m_nStartX, {a, b});
    LineWithMarks(k, 1, (2 * w + 1) * m_nPitch + m_nStartX, {a, b});
}

// Every white head's label beside its line, each drawn by its own channel,
// in the rows the bidirectional tests' label rule gives them.
void CFourWhiteTestBidiEffect::Labels(int k) {
    if (k < m_nColourNum) return;
    std::vector<bidi_lines::LineLabel> labels;
    // Labels of all white channels are collected, though only k's are drawn, so that every
    // channel's call works out the same rows.
    for (int c = m_nColourNum; c < m_pParam->ColorNo; ++c) {
        const int w = c - m_nColourNum;
        labels.push_back({2 * w * m_nPitch + m_nStartX - LabelShift(), c, 0, c, 0});
        if (m_pParam->GroupNo > 1)
            labels.push_back({(2 * w + 1) * m_nPitch + m_nStartX - LabelShift(), c, 1, c, 1});
    }
    const int wanted = m_pParam->HeadHoleNo - m_nLabelGlyphH - kLabelGap;
    const std::vector<int> rows = bidi_lines::LabelRows(*this, labels, wanted, kLabelGap);
    const int used = rows.empty() ? 1 : *std::max_element(rows.begin(), rows.end()) + 1;
    bidi_lines::DrawLabels(*this, labels, k, LabelTopClearOfLines(wanted, used), kLabelGap);
}

// Has to agree with the passes in which DrawPassPattern calls WhitePair or DummyPair; a pass left
// out here would let labels land on its lines.
bool CFourWhiteTestBidiEffect::DrawsWhiteLines(int pass) const {
    if (m_nWhiteHeadVerPos < 0) return pass >= 0 && pass <= 3;
    return m_bDummy ? pass >= 2 && pass <= 9 : pass >= 2 && pass <= 5;
}

bool CFourWhiteTestBidiEffect::DrawsRefLines(int pass) const {
    return pass == (m_nWhiteHeadVerPos < 0 ? 4 : 0);
}

int CFourWhiteTestBidiEffect::LabelTopClearOfLines(int wanted, int rows) {
    const CGlobalParam& p = *m_pParam;
    const int H = p.HeadHoleNo;
    const int h = m_nLabelGlyphH;
    const int last = m_nPassNum - 1;
    // Without transfers there is no nozzle map to test against.
    if (m_pTransfers.empty() || last < 1) return wanted;
    // Where the feed before the label pass is shorter than the lines' rows
    // (four groups of eight or ten channels feed half a band), the labels
    // at the head's end would land on the lines of the passes before.
    struct Lines {
        long lo, hi;
    };
    std::vector<Lines> lines;
    long fed = 0;
    for (int pass = last - 1; pass >= 0; --pass) {
        // Walking back from the label pass sums the feeds since each pass. With four groups of 256
        // nozzles, eight channels and the whites behind, passes 5 to 2 lie 512 rows back and
        // passes 1 and 0 lie 1536.
        fed += GetPassStep(pass);
        const auto add = [&](int c, int g, const Span& s) {
            long lo = 0, hi = 0;
            if (NozzleMediaRows(c, g, s.first, s.last, &lo, &hi))
                lines.push_back({lo - fed, hi - fed});
        };
        if (DrawsRefLines(pass) && RefLineCount() > 0) add(0, 0, m_Full);
        if (DrawsWhiteLines(pass))
            for (int c = m_nColourNum; c < p.ColorNo; ++c)
                for (int g = 0; g < std::min(p.GroupNo, 2); ++g) add(c, g, {m_A.first, m_C.last});
    }
    const int shortfall = FeedShortfall(0, last);
    const auto clear = [&](int top) {
        // Further label rows stack towards lower nozzles. With top 235, glyphs 16 high, two rows
        // and no shortfall, nozzles 214 to 250 are tested.
        const int first = top - shortfall - (rows - 1) * (h + kLabelGap);
        const int end = top - shortfall + h - 1;
        if (first < 0 || end > H - 1) return false;
        for (int c = m_nColourNum; c < p.ColorNo; ++c)
            for (int g = 0; g < std::min(p.GroupNo, 2); ++g) {
                long lo = 0, hi = 0;
                if (!NozzleMediaRows(c, g, first, end, &lo, &hi)) continue;
                for (const Lines& l : lines)
                    if (hi >= l.lo && lo <= l.hi) return false;
            }
        return true;
    };
    // Searches outwards from the wanted nozzle, trying the lower one first at equal distance.
    for (int d = 0; d < H; ++d)
        for (int top : {wanted - d, wanted + d})
            if (clear(top)) return top;
    return wanted;
}

// Channel 0 draws these in the pass of the reference lines, naming groups 0 to 3 of the first two
// white channels.
void CFourWhiteTestBidiEffect::DummyLabels(int k) {
    if (k != 0) return;
    for (int j = 0; j < 4; ++j) {
        DrawLabel(0, 0, j * m_nPitch + m_nStartX - LabelShift(), 0, m_nColourNum, j);
        DrawLabel(0, 0, (4 + j) * m_nPitch + m_nStartX - LabelShift(), 0, m_nColourNum + 1, j);
    }
}

void CFourWhiteTestBidiEffect::DummyPair(int k, int q, const Span& a, const Span& b) {
    if (k < m_nColourNum) return;
    const int w = k - m_nColourNum;
    // Four columns per white channel, one per group: w = 1 with q = 2 fills columns 6 and 7.
    LineWithMarks(k, q, (q + 4 * w) * m_nPitch + m_nStartX, {a, b});
    LineWithMarks(k, q + 1, (q + 4 * w + 1) * m_nPitch + m_nStartX, {a, b});
}

// Even white passes draw A and B, odd ones B and C, so the middle range is laid by both passes of
// a pair and each end range by one.
void CFourWhiteTestBidiEffect::DrawPassPattern(int pass, int k) {
    if (m_nWhiteHeadVerPos < 0) {
        switch (pass) {
            case 0: case 2: return WhitePair(k, m_A, m_B);
            case 1: case 3: return WhitePair(k, m_B, m_C);
            case 4: return RefLines(k);
            case 6: return Labels(k);
            default: return;
        }
    }
    if (m_bDummy) {
        if (pass == 0) {
            RefLines(k);
            return DummyLabels(k);
        }
        if (pass < 2 || pass > 9) return;
        // Passes 2 to 5 serve groups 0 and 1, passes 6 to 9 groups 2 and 3.
        const int q = pass < 6 ? 0 : 2;
        return pass % 2 == 0 ? DummyPair(k, q, m_A, m_B) : DummyPair(k, q, m_B, m_C);
    }
    switch (pass) {
        case 0: return RefLines(k);
        case 2: case 4: return WhitePair(k, m_A, m_B);
        case 3: case 5: return WhitePair(k, m_B, m_C);
        case 6: return Labels(k);
        default: return;
    }
}

int CFourWhiteTestBidiEffect::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    const int GH = p.GroupNo * p.HeadHoleNo;
    const bool halves = (p.GroupNo == 4 && (p.ColorNo == 8 || p.ColorNo == 10)) ||
                        (m_bDummy && p.ColorNo == 6);
    // Tested before the white position, so it holds for whites ahead as well. The half band after
    // pass 5 comes before the labels in the seven-pass layout, and before groups 2 and 3 in the
    // dummy one.
    if (halves) return pass == 1 ? GH : pass == 5 ? GH / 2 : 0;
    // With the white heads ahead the reference lines print after the
    // whites' lines: the labels, over the whites' columns, take a feed of
    // their own past the reference lines, as when the whites print last.
    if (m_nWhiteHeadVerPos < 0) return pass == 3 || pass == 5 ? GH : 0;
    return pass == 1 || pass == 5 ? GH : 0;
}
