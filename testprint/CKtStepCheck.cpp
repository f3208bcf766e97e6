/*
 * Turns the pass choice, feather row and step table set into a feed and a pass count, then prints
 * one stair per pass on the reference colours. The constructor sets the row width and calls
 * ApplyStepChoice, which has to run again after a new choice and before PreparePrint spreads the
 * passes sideways. A refusal leaves zero passes, and GetPassStep then answers with the full height
 * of all groups.
 */
#include "testprint/CKtStepCheck.h"

#include <algorithm>
#include <cstdlib>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

CKtStepCheck::CKtStepCheck(TestPrintHost* host, TaskItem* task, double scale, int startX,
                           const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    switch (m_pParam->ColorNo) {
        case 4: case 6: case 8: case 10: task->m_nBytesPerRow = Scaled(750); break;
        case 5: task->m_nBytesPerRow = Scaled(850); break;
        case 7: task->m_nBytesPerRow = Scaled(1100); break;
        default: break;
    }
    // Virtual calls made here resolve to this class, so a derived CwcSteps counts only when
    // ApplyStepChoice runs again after construction.
    ApplyStepChoice();
}

void CKtStepCheck::Refuse(const std::string& why) {
    // The first reason stands, so the zero-pass case can hand in m_strRefusal itself and only
    // clear the pass count.
    if (m_strRefusal.empty()) m_strRefusal = why;
    m_nPassNum = 0;
}

// The steps and pass count follow the step table set and feather row the
// step dialog chose; settings whose formulas divide by zero are refused.
void CKtStepCheck::ApplyStepChoice() {
    CGlobalParam& p = *m_pParam;
    m_strRefusal.clear();
    const int pass = PassItem();
    if (pass == 0) return Refuse(m_strRefusal);
    const int NG = p.HeadHoleNo * p.GroupNo;
    const std::vector<int>& feathers = p.StepPass_FeatherLinesList;
    const int f = m_nStepFeatherIndex;
    const bool featherKnown = f >= 0 && f < static_cast<int>(feathers.size());
    const int F = featherKnown ? std::max(feathers[static_cast<std::size_t>(f)], 0) : 0;
    if (CwcSteps()) {
        // Feather index 0 means no feather under this rule and passes even with an empty list; any
        // other index must exist.
        if (f != 0 && !featherKnown) return Refuse(StepRefusal(f, {}));
        const int raw = std::atoi(p.ToTalPassList[static_cast<std::size_t>(m_pTask->m_nPassIndex)].c_str());
        // Integer arithmetic: 1 would give 1 and is raised to 2, 2 gives 3 and 4 gives 6. With NG
        // 1024 and 4, A is 1009, the step 168 and the pass count 6.
        const int d = 3 * raw / 2 == 1 ? 2 : 3 * raw / 2;
        const int A = NG - 15;
        m_nStep = std::max(f != 0 ? (A - F) / d : A / d, 0);
        if (m_nStep == 0) return Refuse(StepRefusal(f, "step = 0"));
        m_nPassNum = A / m_nStep;
        m_nDivisor = d;
    } else {
        if (!featherKnown) return Refuse(StepRefusal(f, {}));
        double boost = 0.125;
        switch (p.FeatherBoostMode) {
            case 0: boost = 0; break;
            case 2: boost = 0.2; break;
            case 3: boost = 0.33; break;
            default: break;
        }
        // The feather rows, plus a share of them set by the boost mode, come off the head height.
        // NG 1024, F 100 and boost 0.125 leave 912 rows, a step of 228 at 4 passes.
        const int R = NG - F - static_cast<int>(F * boost);
        m_nStep = std::max(R / pass, 0);
        double q = static_cast<double>(R) / pass;
        m_nPassNum = pass;
        m_nDivisor = pass;
        const int divisors[] = {1, 1, 2, 3, 5};
        // Sets 0 and 1 leave the step undivided, and a set out of range counts as 0.
        const int T = m_nStepTableSet >= 0 && m_nStepTableSet <= 4 ? m_nStepTableSet : 0;
        if (T >= 2) {
            const int div = divisors[T];
            if (m_nStep / div <= 0)
                return Refuse(StepRefusal(f, "step = " + std::to_string(m_nStep) + " / " + std::to_string(div)));
            // A divided step needs more passes to cover the head: 228 with set 3 becomes 76, and
            // 1024 / 76 gives 13 passes. The check above keeps this divisor from being zero.
            m_nPassNum = NG / (m_nStep / div);
            q /= div;
            m_nStep = static_cast<int>(q);
        }
        if (m_nStep <= 0) return Refuse(StepRefusal(f, "step = " + std::to_string(m_nStep)));
    }
    // A single pass has no second stair to compare with.
    if (m_nPassNum <= 1)
        return Refuse(StepRefusal(m_nStepFeatherIndex, "step = " + std::to_string(m_nStep) + ", passes = " +
                                                           std::to_string(m_nPassNum)));
}

bool CKtStepCheck::CwcSteps() const {
    const CGlobalParam& p = *m_pParam;
    return p.PrintHeadRowCWCMode == 1 && (p.IfPrintWhite != 1 || p.WhiteStepCheckType == 0);
}

void CKtStepCheck::PreparePrint() {
    m_nLinePitch = 24;
    m_nLineLen = Scaled(500);
    m_nColumnPitch = Scaled(800);
    // The division is whole before the scale applies: 13 passes share 350 columns as 29 each.
    m_nPassShift = m_nPassNum > 1 ? static_cast<int>((m_nShiftSpan / (m_nPassNum - 1)) * m_dScale) : 0;
}

int CKtStepCheck::StairRow(int c, int k) const {
    CGlobalParam& p = *m_pParam;
    int y = m_pTransfers.at(static_cast<std::size_t>(c))->GetLastRow() - k * m_nStep;
    // The correction is zero at most, so it never pushes a stair past the last row: with step 228
    // an offset of 10 gives 10 - 22 = -12, and one of 30 gives 0.
    if (p.PrintVer > 2)
        y += std::min(m_nStep / 10, p.GetColorVerErrOffset(c, 0)) - m_nStep / 10;
    return y;
}

void CKtStepCheck::DrawStairColumn(int c, int k) {
    const int y = StairRow(c, k);
    const int x = 2 * c * m_nColumnPitch + k * m_nPassShift;
    const int lines = m_pParam->NewTestPicNotUse == 0 ? 5 : 1;
    CDataTransfer& rows = Channel(c);
    for (int column : {x, x + m_nColumnPitch})
        for (int l = 0; l < lines; ++l)
            if (y - 24 * l >= 0) rows.DrawHorizontalLineRaw(y - 24 * l, column, column + m_nLineLen);
}

void CKtStepCheck::DrawPassPattern(int k, int c) {
    const int T = m_nStepTableSet;
    for (int r = 0; r < 3; ++r) {
        if (Role(r) != c) continue;
        if (T < 2) {
            DrawStairColumn(c, k);
            continue;
        }
        // With a divided step only the first and last m_nDivisor passes print: of 13 passes with
        // divisor 4, 0 to 3 and 9 to 12. The later ones start four tenths of a line further right,
        // so both sets can be told apart.
        if (k >= m_nDivisor && k <= m_nPassNum - m_nDivisor - 1) return;
        const int y = StairRow(c, k);
        const int x = c * m_nColumnPitch + (k > m_nDivisor ? 4 * m_nLineLen / 10 : 0);
        for (int l = 0; l < 3; ++l)
            if (y - 24 * l >= 0) Channel(c).DrawHorizontalLineRaw(y - 24 * l, x, x + m_nLineLen);
    }
}

int CKtStepCheck::GetPassStep(int k) {
    return k >= 0 && k < m_nPassNum ? m_nStep : m_pParam->HeadHoleNo * m_pParam->GroupNo;
}

// The media step patterns are read on the three reference colours only.
bool CKtStepCheck::PrintsChannel(int c) const { return HoldsRole(c, 3); }
