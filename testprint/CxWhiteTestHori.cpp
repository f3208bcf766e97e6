#include "testprint/CxWhiteTestHori.h"

#include <algorithm>
#include <cmath>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

namespace {

// Colour roles at scale positions 0 .. 3 of even and odd blocks.
constexpr int kEvenRoles[4] = {0, 1, 4, 6};
constexpr int kOddRoles[4] = {2, 3, 5, 7};

}  // namespace

CxWhiteTestHori::CxWhiteTestHori(TestPrintHost* host, TaskItem* task, double scale, int startX,
                                 const GlyphSet* glyphs)
    : BracketVernierTest(host, task, scale, startX, glyphs) {
    const CGlobalParam& p = *m_pParam;
    const int G = p.GroupNo;
    m_nPassNum = G == 1 ? 8 : G == 3 ? 24 : 16;
    m_nMargin = Scaled(20);
    m_nScaleGap = Scaled(150);
    m_nBarHalf = p.NewTestPicNotUse == 0 ? Scaled(6) : 0;
    task->m_bBoardGen3 = 0;
    switch (p.ColorNo) {
        case 5: task->m_nBytesPerRow = Scaled(800); break;
        case 6: case 10: task->m_nBytesPerRow = Scaled(900); break;
        case 7: task->m_nBytesPerRow = Scaled(920); break;
        case 8: task->m_nBytesPerRow = Scaled(1120); break;
        default: break;
    }
    // The row must hold the last scale position (with ColorNo 5 the white
    // one ends beyond the table's width): widen the job to it.
    SetGeometry();
    const int end = m_nMargin + LastPosition() * m_nSpacing + 2 * m_nHalfTicks * m_nTickPitch +
                    m_nBoxW + 2 * m_nBarHalf;
    task->m_nBytesPerRow = std::max(task->m_nBytesPerRow, end / 8 + 2);
}

void CxWhiteTestHori::SetGeometry() {
    const int H = m_pParam->HeadHoleNo;
    if (H == 128)
        m_Nozzles = {5, 20, 30, 45, 10, 40};
    else
        m_Nozzles = {24, 48, 72, 96, 36, 84};
    m_nHalfTicks = 9;
    m_nTickPitch = Scaled(90);
    m_nShift = 1;
    m_nBoxW = Scaled(25);
    m_nSpacing = 2 * m_nHalfTicks * m_nTickPitch + m_nScaleGap;
    m_bReference = true;
    m_nStyle = kUpper;
    m_nBase = 0;
    m_nX0 = m_nMargin;
    m_nLabelMode = 0;
    m_nLabelChannel = 0;
    m_nLabelDigit = 0;
}

void CxWhiteTestHori::PreparePrint() {
    SetGeometry();
    // A block's feed leaves its scales the rows of the label after the
    // lower brackets.
    m_nMarkRowsEnd = m_Nozzles[3] + m_nLabelGlyphH;
}

int CxWhiteTestHori::LastPosition() const {
    if (m_pParam->WhiteColorNo >= 1) return 3;
    return m_nColourNum == 6 ? 2 : 1;
}

int CxWhiteTestHori::RoleAt(int k, int i) const {
    const CGlobalParam& p = *m_pParam;
    if (i == 2 && m_nColourNum != 6) return -1;
    if (i == 3 && p.WhiteColorNo < (k % 2 == 0 ? 1 : 2)) return -1;
    return (k % 2 == 0 ? kEvenRoles : kOddRoles)[i];
}

void CxWhiteTestHori::DrawReferenceRow(int k) {
    const int ref = Role(0);
    m_bReference = true;
    m_nStyle = kReference;
    m_nLabelMode = 2;
    m_nBase = 0;
    for (int i = 0; i < 4; ++i) {
        const int role = RoleAt(k, i);
        if (role < 0 || Role(role) < 0) continue;
        m_nX0 = ScaleStart(i);
        m_nLabelChannel = Role(role);
        m_nLabelDigit = k / 2;
        DrawVernierScale(ref, 0);
    }
}

void CxWhiteTestHori::DrawTestPass(int k, int channel, bool upper) {
    m_bReference = false;
    m_nStyle = upper ? kUpper : kLower;
    m_nLabelMode = upper ? 0 : 1;
    m_nBase = 0;
    for (int i = 0; i < 4; ++i) {
        const int role = RoleAt(k, i);
        if (role < 0 || Role(role) != channel) continue;
        // The reference head has no upper brackets.
        if (upper && k == 0 && i == 0) continue;
        m_nX0 = ScaleStart(i);
        DrawVernierScale(channel, k / 2);
    }
}

bool CxWhiteTestHori::PrintsChannel(int c) const {
    if (c < 0 || c >= m_pParam->ColorNo || m_nPassNum <= 0) return false;
    if (c == Role(0)) return true;
    for (int k = 0; k < 4 && k / 2 < m_pParam->GroupNo; ++k)
        for (int i = 0; i < 4; ++i) {
            const int role = RoleAt(k, i);
            if (role < 0 || Role(role) != c) continue;
            const bool lower = 4 * k + 3 < m_nPassNum;
            const bool upper = 4 * k + 2 < m_nPassNum && !(k == 0 && i == 0);
            if (lower || upper) return true;
        }
    return false;
}

void CxWhiteTestHori::DrawPassPattern(int pass, int channel) {
    if (pass >= 16) return;
    const int k = pass / 4;
    switch (pass % 4) {
        case 0: DrawReferenceRow(k); break;
        case 2: DrawTestPass(k, channel, true); break;
        case 3: DrawTestPass(k, channel, false); break;
        default: break;
    }
}

int CxWhiteTestHori::GetPassStep(int pass) {
    if (pass % 4 != 3) return 0;
    const int G = m_pParam->GroupNo;
    const auto& N = m_Nozzles;
    const int planned = (N[3] + m_nLabelGlyphH) * G;
    // The reference numbers stand below the lower brackets, shifted by the
    // feeds' shortfall, and the label between +1 and -1 with them where the
    // row after has no room: on small heads they reach further than the
    // planned feed, over the lowest ink of the block before (its brackets'
    // first nozzle). The feed holds them with a blank row, the shortfall of
    // the feeds that they shift by and of this one counted.
    const int numbers = N[3] + 5 + std::max(m_nNumberGlyphH, m_nLabelGlyphH) - N[0] + 1;
    if (numbers * G <= planned) return planned;
    const int feeds = std::max((m_nPassNum - 1) / 4, 1);
    const auto mostShortfall = [&](int step) {
        long most = 0;
        for (int k = 1; k <= feeds; ++k) {
            const long moved = std::lround(RowsOfPulses(k * static_cast<long>(PassStepToDevice(step))));
            most = std::max(most, k * static_cast<long>(step) - moved);
        }
        return static_cast<int>(most);
    };
    int step = std::max(planned, numbers * G);
    // The shortfall grows with the step: a few rounds reach a step that
    // holds its own.
    for (int round = 0; round < 4; ++round) {
        const int s = mostShortfall(step);
        const int need = std::max(planned, (numbers + s) * G + s);
        if (need <= step) break;
        step = need;
    }
    return step;
}
