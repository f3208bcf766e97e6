/*
 * Draws short horizontal segments whose band row moves, pass after pass, by the same m_nStep that
 * GetPassStep returns as the feed, so a feed that is off shows as a break between them.
 * ApplyStepChoice settles the step and the number of passes, or refuses the job. PreparePrint
 * comes after it, because the sideways shift between passes is derived from that number.
 */
#include "testprint/CVerOffsetStepCheck.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

CVerOffsetStepCheck::CVerOffsetStepCheck(TestPrintHost* host, TaskItem* task, double scale,
                                         int startX, const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    task->m_nBytesPerRow = Scaled(600);
    ApplyStepChoice();
}

// Keeps the first reason given, so a later refusal cannot hide it, and leaves no passes to print.
void CVerOffsetStepCheck::Refuse(const std::string& why) {
    if (m_strRefusal.empty()) m_strRefusal = why;
    m_nPassNum = 0;
}

// The step follows the feather row the step dialog chose; a row outside the
// list or a step of no rows is refused rather than printed as a flat line.
void CVerOffsetStepCheck::ApplyStepChoice() {
    const CGlobalParam& p = *m_pParam;
    m_strRefusal.clear();
    const int pass = PassItem();
    if (pass == 0) return Refuse(m_strRefusal);
    const std::vector<int>& feathers = p.StepPass_FeatherLinesList;
    const int f = m_nStepFeatherIndex;
    if (f < 0 || f >= static_cast<int>(feathers.size()))
        return Refuse(StepRefusal(f, {}));
    // The rows of all groups less the feather are shared among the passes: 512 nozzles, 2 groups,
    // a feather of 24 and 4 passes give (1024 - 24) / 4 = 250.
    const int q = (p.HeadHoleNo * p.GroupNo - feathers[static_cast<std::size_t>(f)]) / pass;
    m_nStep = static_cast<int>(q + 0.5);
    m_nPassNum = pass;
    if (m_nStep <= 0) return Refuse(StepRefusal(f, "step = " + std::to_string(m_nStep)));
}

void CVerOffsetStepCheck::PreparePrint() {
    m_nSegmentLen = Scaled(500);
    m_nColumnPitch = Scaled(800);
    // Spreads the passes over about 330 unscaled dots: 4 passes shift by 110 each, so the last
    // starts at 330. A single pass needs no shift and would divide by zero.
    m_nPassShift = m_nPassNum > 1 ? static_cast<int>((330 / (m_nPassNum - 1)) * m_dScale) : 0;
}

int CVerOffsetStepCheck::SegmentRow(int b, int k) {
    CGlobalParam& p = *m_pParam;
    const int last = Channel(k).GetLastRow();
    if (p.PrintVer <= 2) return last - b * m_nStep;
    const int tenth = m_nStep / 10;
    const int E = p.GetColorVerErrOffset(k, 0);
    // The colour offset counts only up to a tenth of the step, so the row stays at or above last -
    // b * m_nStep: with a step of 250, E = 40 gives exactly that row and E = 10 gives 15 rows
    // less.
    return last + std::min(tenth, E) - b * m_nStep - tenth;
}

void CVerOffsetStepCheck::DrawSegments(int k, int row, int x) {
    if (row < 0) return;
    CDataTransfer& band = Channel(k);
    band.DrawHorizontalLineRaw(row, x, x + m_nSegmentLen);
    band.DrawHorizontalLineRaw(row, x + m_nColumnPitch, x + m_nColumnPitch + m_nSegmentLen);
}

void CVerOffsetStepCheck::DrawPassPattern(int b, int k) {
    if (k != Role(0) && k != Role(1)) return;
    const int row = SegmentRow(b, k);
    const int x = b * m_nPassShift + (k != Role(0) ? 2 * m_nColumnPitch : 0);
    DrawSegments(k, row, x);
    if (m_pParam->NewTestPicNotUse != 0) return;
    for (int i = 1; i <= 4; ++i) DrawSegments(k, row - i * m_nMarkSpacing, x);
}

int CVerOffsetStepCheck::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    return pass >= 0 && pass < m_nPassNum ? m_nStep : p.HeadHoleNo * p.GroupNo;
}

// The step check is read on the channels of roles 0 and 1 only.
bool CVerOffsetStepCheck::PrintsChannel(int c) const { return HoldsRole(c, 2); }
