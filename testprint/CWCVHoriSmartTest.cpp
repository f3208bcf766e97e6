/*
 * Prints quick horizontal bars in eight passes from a table that tells each kind of channel which
 * half of which bar set to draw. The constructor fixes the bar width, gap and column count, then
 * derives the row size from them. DrawPassPattern looks up its channel's step, and GetPassStep
 * moves the media only after the second pass of a pair, so an upper and a lower half share one
 * strip.
 */
#include "testprint/CWCVHoriSmartTest.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/CTestFactroryBase.h"
#include "testprint/CTwoBitHoriSmartTest.h"
#include "testprint/TestPrintTexts.h"

namespace {

// Per pass: the steps of colour, white and varnish channels, and channel
// 0's labels (-1: none).
struct HoriSmartPass {
    const char* colour;
    const char* white;
    const char* varnish;
    int labels;
};

constexpr HoriSmartPass kHoriSmartPasses[] = {
    {"", "U0", "", -1}, {"", "D0", "", -1}, {"U0", "U1", "", 0}, {"D0", "D1", "", -1},
    {"U1", "", "U0", 1}, {"D1", "", "D0", -1}, {"", "", "U1", -1}, {"", "", "D1", -1},
};

}  // namespace

CWCVHoriSmartTest::CWCVHoriSmartTest(TestPrintHost* host, TaskItem* task, double scale,
                                     int startX, const GlyphSet* glyphs)
    : QuickBarTest(host, task, scale, startX, glyphs) {
    const CGlobalParam& p = *m_pParam;
    m_nPassNum = 8;
    const int d = m_nBitsPerDot;
    m_nBarW = d * Scaled(600);
    m_nBarGap = m_besideLabels.GapFor(*this, d * Scaled(100));
    m_eScaling = Scaling::ByGroupsPerLevelHalfForOne;
    m_nLabelCount = CTwoBitHoriSmartTest::LabelCountOf(p);
    m_nColumns = CTwoBitHoriSmartTest::ColumnCount(p, true);
    task->m_nBytesPerRow = (m_nBarW * m_nColumns + m_nBarGap * (m_nColumns - 1)) / 8 + 20;
    task->m_bBoardGen3 = 0;
}

bool CWCVHoriSmartTest::LeavesOutWhites() const {
    const CGlobalParam& p = *m_pParam;
    return (p.ColorNo == 8 && p.GroupNo == 4 && m_nMaxHeadLevel == 1) ||
           (p.WhiteColorNo != 0 && p.WhiteHeadVerPos != 0);
}

bool CWCVHoriSmartTest::PrintsChannel(int c) const {
    if (c < 0 || c >= m_pParam->ColorNo) return false;
    return c < m_nColourNum || !LeavesOutWhites();
}

void CWCVHoriSmartTest::DrawPassPattern(int pass, int channel) {
    const CGlobalParam& p = *m_pParam;
    if (pass < 0 || pass >= 8) return;
    const int C = m_nColourNum;
    // White channels fill f slots from C up, varnish those above: with C = 4 and f = 4, channels 4
    // to 7 take the white steps and 8 to 11 the varnish steps.
    const int f = p.PrintHeadRowWCVMode == 1 && p.ColorNo == 12 && p.WhiteColorNo == 8 ? 4 : 2;
    const bool leftOut = LeavesOutWhites();
    const HoriSmartPass& w = kHoriSmartPasses[pass];
    const char* step = channel < C ? w.colour : channel < C + f ? w.white : w.varnish;
    // Blanking the step leaves the pass numbering and the feeds as they are for layouts without
    // whites.
    if (channel >= C && leftOut) step = "";
    const std::string text = step;
    // "U1" draws the upper half with k = 1; an empty step draws nothing.
    if (text.size() == 2) {
        const int k = text[1] - '0';
        const int x = channel * Pitch();
        if (text[0] == 'U') DrawUpper(channel, k, x);
        else DrawLower(channel, k, x);
    }
    if (channel == 0 && w.labels >= 0) DrawLabels(w.labels, 0);
}

int CWCVHoriSmartTest::GetPassStep(int pass) {
    if (pass == 1 || pass == 3 || pass == 5 || pass == 7 || pass > 9) return Total();
    return 0;
}

std::string CWCVHoriSmartTest::RefusalReason() const {
    return Divisor() <= 0 ? test_print_texts::NoPattern() : std::string();
}
