#include "testprint/CEightColorStepTest.h"

#include <algorithm>
#include <cstdlib>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/StepScaleNumber.h"
#include "testprint/TestPrintTexts.h"

namespace {

// Line pitch and count by head; a head between the listed ones takes the
// row of the next smaller one.
struct LineRow {
    int heads;
    int pitch, lines;        // one head group
    int pitchN, linesN;      // more head groups
};

constexpr LineRow kLineRows[] = {
    {128, 12, 8, 12, 8},
    {256, 15, 6, 20, 10},
    {382, 10, 6, 10, 6},
    {512, 12, 10, 12, 10},
};

constexpr int kHalfBlocks = 10;

}  // namespace

CEightColorStepTest::CEightColorStepTest(TestPrintHost* host, TaskItem* task, double scale,
                                         int startX, const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    const CGlobalParam& p = *m_pParam;
    const int e = PassItem();
    const LineRow* row = nullptr;
    for (const LineRow& r : kLineRows)
        if (p.HeadHoleNo >= r.heads) row = &r;
    if (row == nullptr && m_strRefusal.empty())
        m_strRefusal = test_print_texts::Needs(
            "HeadHoleNo", "≥ " + std::to_string(kLineRows[0].heads), p.HeadHoleNo);
    m_nPassNum = e > 0 && row != nullptr ? 6 : 0;
    if (m_nPassNum == 0) return;
    m_nLinePitch = p.GroupNo == 1 ? row->pitch : row->pitchN;
    m_nLines = p.GroupNo == 1 ? row->lines : row->linesN;
    m_nSegment = Scaled(80);
    m_nOverlap = Scaled(-5);
    m_nBlockPitch = 100 + 2 * m_nSegment + m_nOverlap;
    m_nStep = static_cast<int>(static_cast<double>(p.HeadHoleNo * p.GroupNo) / e + 0.5);
}

void CEightColorStepTest::DrawReference(int c) {
    CDataTransfer& band = Channel(c);
    const int R0 = band.GetLastRow() - 20;
    const int q = m_nLinePitch;
    for (int i = 0; i <= 2 * kHalfBlocks; ++i) {
        const int x = i * m_nBlockPitch;
        for (int j = 0; j < m_nLines; ++j) band.DrawHorizontalLineRaw(R0 - q * j, x, x + m_nSegment);
    }
    const int w = m_nNumberGlyphW;
    // Above every line of the block: the vernier's lines reach ten rows
    // above these, and a feed off by as much as the scale reads moves them
    // as far again.
    const int limit = R0 - q * (m_nLines - 1) - 2 * kHalfBlocks;
    const step_number::Place at = step_number::PlaceAbove(
        band, m_nNumberGlyphH, limit, ((m_nLines + 2) * q - m_nNumberGlyphH) / 2 + 20);
    for (int i = 0; i <= 2 * kHalfBlocks; ++i) {
        auto glyph = ReadDigitGlyph(i <= kHalfBlocks, std::abs(kHalfBlocks - i));
        if (!glyph) continue;
        band.MergeBlockToRows(at.group, i * m_nBlockPitch + m_nSegment - 8 * w / 2, at.nozzle,
                              glyph.get(), w, m_nNumberGlyphH);
    }
}

void CEightColorStepTest::DrawVernier(int c) {
    CDataTransfer& band = Channel(c);
    const int R1 = band.GetLastRow() - m_nStep - 20;
    for (int i = 0; i <= 2 * kHalfBlocks; ++i) {
        const int x = i * m_nBlockPitch + m_nSegment + m_nOverlap;
        for (int j = 0; j < m_nLines; ++j)
            band.DrawHorizontalLineRaw(R1 - m_nLinePitch * j + (kHalfBlocks - i), x, x + m_nSegment);
    }
}

// Pass 2k tests channel k against itself: reference, then vernier.
void CEightColorStepTest::DrawPassPattern(int pass, int c) {
    if (pass < 0 || pass >= m_nPassNum || c != pass / 2) return;
    if (pass % 2 == 0) {
        DrawReference(c);
    } else {
        DrawVernier(c);
    }
}

int CEightColorStepTest::GetPassStep(int pass) {
    if (pass == 0 || pass == 2 || pass == 4) return m_nStep;
    if (pass == 1 || pass == 3)
        return std::max(m_nLinePitch * m_nLines + m_nNumberGlyphH - m_nStep + 100, 0);
    return 0;
}

// Pass 2k draws channel k's marks: the first m_nPassNum / 2 channels.
bool CEightColorStepTest::PrintsChannel(int c) const {
    return c >= 0 && c < m_nPassNum / 2 && c < m_pTask->m_nPlanes;
}
