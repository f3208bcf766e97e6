/*
 * Draws the blocks of a nozzle check and works out their sizes, row bytes and label digits.
 * DrawGreyBlock puts down the dashes, then the grey run to their right, the marks and last the
 * label. Everything is placed from m_nBlockX and the dash lengths, which start at zero and so must
 * be set before a block is drawn.
 */
#include "testprint/JetHoleTestBase.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/NozzleBlockLabel.h"

JetHoleTestBase::JetHoleTestBase(TestPrintHost* host, TaskItem* task, double scale, int startX,
                                 const GlyphSet* glyphs, bool clearVerticalErrors)
    : CTestPrintBase(host, task, startX, glyphs), m_dScale(scale) {
    if (clearVerticalErrors) task->m_bBoardGen3 = 0;
}

int JetHoleTestBase::ColumnCount() const {
    const CGlobalParam& p = *m_pParam;
    const bool whiteBeside = p.WhiteColorNo != 0 && p.WhiteHeadVerPos == 0;
    switch (p.ColorNo) {
        case 4: return 4;
        case 5: return whiteBeside ? 5 : 4;
        case 6: return 6;
        case 7: return whiteBeside ? 7 : 6;
        case 8: return whiteBeside ? 8 : m_nColourNum;
        case 10: return whiteBeside ? 10 : 6;
        default: return p.ColorNo > 0 ? p.ColorNo : 1;
    }
}

int JetHoleTestBase::RowBytesOf(int k, int extraBytes) const {
    k = k > 0 ? k : 1;
    // Gaps lie only between blocks, and the division drops a part byte: two blocks of 100 with a
    // gap of 10 are 210 dots, 26 bytes before extraBytes.
    return (k * BlockSize() + m_nChannelGap * (k - 1)) / 8 + extraBytes;
}

int JetHoleTestBase::LabelGroup(int c, int k) const {
    return m_pParam->PrintHeadRowCWCMode == 1 && c >= m_nColourNum ? k - 2 : k;
}

bool JetHoleTestBase::SameHeadLevel(int c1, int g1, int c2, int g2) const {
    CGlobalParam& p = *m_pParam;
    const int h1 = p.FindHeadIndex(c1, g1), h2 = p.FindHeadIndex(c2, g2);
    if (h1 < 0 || h2 < 0) return false;
    const auto level = [&](int h) {
        const auto i = static_cast<std::size_t>(h);
        // A head past the end of HeadLevelList counts as level 0.
        return i < p.HeadLevelList.size() ? p.HeadLevelList[i] : 0;
    };
    return level(h1) == level(h2);
}

bool JetHoleTestBase::ThreeSizeHead(bool withKm1024a) const {
    const std::string& m = m_strHeadModel;
    return m == "Kyocera-KJ4A" || m == "Ricoh Gen5" || m == "Ricoh Gen6" ||
           (withKm1024a && m == "KM1024a");
}

void JetHoleTestBase::DrawDashes(int c, int k) {
    const int H = m_pParam->HeadHoleNo;
    CDataTransfer& rows = Channel(c);
    for (int n = 0; n < H; ++n) {
        // Nozzle 0 takes the rightmost column and nozzle 3 the leftmost: with dashes of 12 and
        // gaps of 4 they start at +48 and +0, and nozzle 4 is back at +48.
        const int from = m_nBlockX + (3 - n % 4) * (m_nDashLen + m_nDashGap);
        rows.DrawHorizontalLine(k, n, from, from + m_nDashLen - 1);
    }
}

void JetHoleTestBase::DrawSolid(int c, int k, int x, int w) {
    const int H = m_pParam->HeadHoleNo;
    CDataTransfer& rows = Channel(c);
    for (int n = 0; n < H; ++n) rows.DrawHorizontalLine(k, n, x, x + w - 1);
}

void JetHoleTestBase::DrawBlockLabel(int c, int k, int first, int last, int group, int step) {
    if (m_nPass < 0) {
        NozzleBlockLabel::Place(*this, c, k, first, last, c, group, step);
        return;
    }
    // Place can ask through this which group a channel prints in a pass; the answer comes from the
    // derived class's GroupOfPass.
    const NozzleBlockLabel::Passes passes{m_nPass,
                                          [this](int q, int ch) { return GroupOfPass(q, ch); }};
    NozzleBlockLabel::Place(*this, c, k, first, last, c, group, step, &passes);
}

void JetHoleTestBase::DrawGreyBlock(int c, int k, bool withKm1024a) {
    const CGlobalParam& p = *m_pParam;
    const int H = p.HeadHoleNo;
    const int b = Bits();
    const int d = m_nDashLen;
    const int x = m_nBlockX;
    DrawDashes(c, k);
    CDataTransfer& rows = Channel(c);
    // The last dash column ends one column before x0, so the grey run joins it without a gap.
    const int x0 = x + 3 * m_nDashGap + 4 * d;
    for (int n = 0; n < H; ++n) {
        if (ThreeSizeHead(withKm1024a)) {
            int t = 4 * d / 3;
            // Each third is rounded up to a multiple of b: d = 16 with b = 2 gives 21, raised to
            // 22, so the three parts take 66 columns.
            if (t % b != 0) t += b - t % b;
            rows.DrawHorizontalLine(k, n, x0, x0 + t - 1);
            rows.DrawDashedLine(k, n, x0 + t, x0 + 2 * t - 1, b, 1);
            rows.DrawDashedLine(k, n, x0 + 2 * t, x0 + 3 * t - 1, b, 0);
        } else {
            rows.DrawHorizontalLine(k, n, x0, x0 + 2 * d - 1);
            rows.DrawDashedLine(k, n, x0 + 2 * d, x0 + 4 * d - 1, b, 0);
        }
    }
    if (p.IsDebug == 1)
        for (int level = 0; level < 3; ++level)
            rows.DrawVerticalLineLevel(k, x + 3 * m_nDashGap + 8 * d + 16 * (level + 1), 0, H - 1,
                                       level);
    // The marks start one dash gap to the right of the last debug line, whether or not those lines
    // are drawn.
    DrawGreyMarks(c, k, x + 4 * m_nDashGap + 8 * d + 48);
    DrawBlockLabel(c, k, x0, x0 + 4 * d - 1, LabelGroup(c, k));
}
