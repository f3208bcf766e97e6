#include "testprint/CVerOffsetTestHori.h"

#include <algorithm>
#include <cmath>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "engine/transfer/CDataTransfer.h"
#include "testprint/CKonicaTestHori.h"
#include "testprint/CKtTestHori.h"

CVerOffsetTestHori::CVerOffsetTestHori(TestPrintHost* host, TaskItem* task, double scale,
                                       int startX, const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    m_Vernier.pLabelBands = &LabelBands();
    const CGlobalParam& p = *m_pParam;
    if (OddLayout())
        m_nPassNum = 18;
    else
        m_nPassNum = p.GroupNo == 1 ? 8 : p.GroupNo == 2 ? 14 : p.GroupNo == 3 ? 24 : 16;
    switch (p.ColorNo) {
        case 6: task->m_nBytesPerRow = Scaled(1200); break;
        case 4: task->m_nBytesPerRow = Scaled(800); break;
        case 8: task->m_nBytesPerRow = Scaled(1600); break;
        default: break;
    }
    VernierScaleState& v = m_Vernier;
    v.nHalfTicks = 10;
    v.nTickPitch = Scaled(140);
    v.nTickWidth = Scaled(60);
    v.nLabelShiftA = 10 * v.nTickPitch;
    v.nLabelShiftB = Scaled(35);
    v.nFirstColumn = Scaled(50);
    v.nColumnGap = Scaled(300);
    v.nMarkWidth = p.NewTestPicNotUse == 0 ? Scaled(10) : 0;
    v.dScale = m_dScale;
    v.bNumbered = true;
    v.nScaleMode = 0;
    v.nRowOrigin = 0;
    v.nColumnOrigin = v.nFirstColumn;
    v.nLabelMode = 0;
    v.nLabelChannel = 0;
    v.nLabelNumber = 0;
    // Every channel of the longer list has a scale column of its own: a row
    // too narrow for them all would print the last ones past the job's edge,
    // and those heads could not be read.
    const std::size_t lists = std::max(m_NoOffsetChannels.size(), m_OffsetChannels.size());
    const int columns = std::max(static_cast<int>(lists), OddLayout() ? 2 : 0);
    task->m_nBytesPerRow = std::max(task->m_nBytesPerRow, (v.ColumnX(columns) + 7) / 8);
}

bool CVerOffsetTestHori::OddLayout() const {
    return m_pParam->ColorNo == 5 || m_pParam->ColorNo == 7;
}

// The scale rows are the same for every head but the 128-nozzle one.
void CVerOffsetTestHori::PreparePrint() {
    VernierScaleState& v = m_Vernier;
    const bool small = m_pParam->HeadHoleNo == 128;
    v.nLowerFirst = small ? 5 : 24;
    v.nLowerLast = small ? 20 : 48;
    v.nUpperFirst = small ? 30 : 72;
    v.nUpperLast = small ? 45 : 96;
    v.nRefFirst = small ? 10 : 36;
    v.nRefLast = small ? 40 : 84;
    v.bRowsSet = true;
}

void CVerOffsetTestHori::Ref(int k, const std::vector<int>& list, int m) {
    if (k != Role(0)) return;
    VernierScaleState& v = m_Vernier;
    v.bNumbered = true;
    v.nScaleMode = 2;
    v.nLabelMode = 2;
    v.nRowOrigin = 0;
    // Five or seven channels feed a row of scales' rows between two rows;
    // the others a head's share, room enough.
    v.nMarkRowsEnd = OddLayout() ? std::min(CKtTestHori::RowsOfScaleRow(*this, v),
                                            OtherLevelMarksRow(k))
                                 : 0;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        v.nColumnOrigin = v.ColumnX(i);
        v.nLabelChannel = list[static_cast<std::size_t>(i)];
        v.nLabelNumber = m;
        CKonicaTestHori::DrawVernierScale(*this, v, k, 0);
    }
}

int CVerOffsetTestHori::OtherLevelMarksRow(int k) {
    const CGlobalParam& p = *m_pParam;
    int end = p.HeadHoleNo;
    if (k < 0 || k >= static_cast<int>(m_pTransfers.size())) return end;
    const std::vector<HeadRowRecord>& heads = Channel(k).m_pHeads;
    const int levels = m_nMaxHeadLevel + 1;
    const int step = std::max(levels < 2 ? p.GroupNo : p.GroupNo / levels, 1);
    const int first = m_Vernier.FirstMarkRow();
    // The media rows between the first reference row and the scales after
    // the feed, counted from the motor's pulses as they add up.
    const double rowsPerPulse = m_pParam->GetMmPerPulseY() / 25.4 * m_pTask->m_nPrintYDpi;
    const double before = static_cast<double>(PassStepToDevice(GetPassStep(1))) * rowsPerPulse;
    const double after = before + PassStepToDevice(GetPassStep(5)) * rowsPerPulse;
    const int fed = static_cast<int>(std::lround(after) - std::lround(before)) / step;
    const auto rowOf = [&](int g, int n) {
        const auto& rows = heads[static_cast<std::size_t>(g)].m_pNozzleRow;
        return n < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(n)] : -1;
    };
    // The second group's compared scales print after the feed; on a head
    // level of its own its rows stand a level's band rows from the
    // reference head's, and its first inked nozzle lands that many of the
    // reference head's nozzles further on, less the feed.
    for (int g = 1; g < std::min(p.GroupNo, 2) && g < static_cast<int>(heads.size()); ++g) {
        const int r0 = rowOf(0, 0), rg = rowOf(g, first);
        if (r0 < 0 || rg < 0) continue;
        const int lands = (r0 - rg) / step - fed;
        if (lands > m_Vernier.nUpperLast) end = std::min(end, lands);
    }
    return end;
}

void CVerOffsetTestHori::Mov(int k, const std::vector<int>& list, int mode, int g) {
    if (g >= m_pParam->GroupNo) return;
    VernierScaleState& v = m_Vernier;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        if (list[static_cast<std::size_t>(i)] != k) continue;
        v.bNumbered = false;
        v.nScaleMode = mode;
        v.nLabelMode = 0;
        v.nRowOrigin = 0;
        v.nColumnOrigin = v.ColumnX(i);
        CKonicaTestHori::DrawVernierScale(*this, v, k, g);
    }
}

void CVerOffsetTestHori::WhiteMov(int k, int mode) {
    CKtTestHori::DrawWhiteScales(*this, m_Vernier, k, mode);
}

void CVerOffsetTestHori::DrawOdd(int pass, int k) {
    const std::vector<int>& Z0 = m_NoOffsetChannels;
    const std::vector<int>& Z1 = m_OffsetChannels;
    switch (pass) {
        case 2: return Ref(k, Z0, 0);
        case 4:
            Mov(k, Z0, 0, 0);
            return WhiteMov(k, 0);
        case 5:
            Mov(k, Z0, 1, 0);
            return WhiteMov(k, 1);
        case 6: return Ref(k, Z0, 1);
        case 8: return Mov(k, Z0, 0, 1);
        case 9: return Mov(k, Z0, 1, 1);
        case 10: return Ref(k, Z1, 0);
        case 12: return Mov(k, Z1, 0, 0);
        case 13: return Mov(k, Z1, 1, 0);
        case 14: return Ref(k, Z1, 1);
        case 16: return Mov(k, Z1, 0, 1);
        case 17: return Mov(k, Z1, 1, 1);
        default: return;
    }
}

void CVerOffsetTestHori::DrawOther(int pass, int k) {
    const std::vector<int>& Z0 = m_NoOffsetChannels;
    const std::vector<int>& Z1 = m_OffsetChannels;
    switch (pass) {
        case 0: return Ref(k, Z0, 0);
        case 2: return Mov(k, Z0, 0, 0);
        case 3: return Mov(k, Z0, 1, 0);
        case 4: return Ref(k, Z0, 1);
        case 6: return Mov(k, Z0, 0, 1);
        case 7: return Mov(k, Z0, 1, 1);
        case 8: return Ref(k, Z1, 0);
        case 10:
            Ref(k, Z1, 1);
            return Mov(k, Z1, 0, 0);
        case 11: return Mov(k, Z1, 1, 0);
        case 12: return Mov(k, Z1, 0, 1);
        case 13: return Mov(k, Z1, 1, 1);
        default: return;
    }
}

void CVerOffsetTestHori::DrawPassPattern(int pass, int k) {
    if (OddLayout())
        DrawOdd(pass, k);
    else
        DrawOther(pass, k);
}

int CVerOffsetTestHori::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    const int GH = p.GroupNo * p.HeadHoleNo;
    if (OddLayout()) {
        if (pass == 1) return GH;
        if (pass == 5 || pass == 9 || pass == 13 || pass == 17)
            return (m_Vernier.nUpperLast + m_nLabelGlyphH) * p.GroupNo;
        return 0;
    }
    if (pass == 3 || pass == 7 || pass == 9) return GH / (m_nMaxHeadLevel + 1);
    if (pass == 11) return 512;
    return 0;
}
