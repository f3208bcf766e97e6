#include "testprint/CWCVTestBidiEffect.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/CKonicaTestBidiEffect.h"
#include "testprint/CTwoBitTestBidiEffect.h"

namespace {

// The kinds of channel a pass draws, and how.
enum class Kind { White, Colour, Varnish };
enum class Op { Upper, Lower, Reference, Labels, None };

struct WcvPass {
    Op op;
    Kind kind;
};

constexpr WcvPass kPasses[15] = {
    {Op::Upper, Kind::White},   {Op::Lower, Kind::White},   {Op::Upper, Kind::White},
    {Op::Lower, Kind::White},   {Op::Reference, Kind::Colour}, {Op::None, Kind::Colour},
    {Op::Upper, Kind::Colour},  {Op::Lower, Kind::Colour},  {Op::Upper, Kind::Colour},
    {Op::Lower, Kind::Colour},  {Op::Upper, Kind::Varnish}, {Op::Lower, Kind::Varnish},
    {Op::Upper, Kind::Varnish}, {Op::Lower, Kind::Varnish}, {Op::Labels, Kind::Colour},
};

}  // namespace

CWCVTestBidiEffect::CWCVTestBidiEffect(TestPrintHost* host, TaskItem* task, double scale,
                                       int startX, const GlyphSet* glyphs)
    : BidiTestBase(host, task, scale, startX, glyphs, false) {
    const CGlobalParam& p = *m_pParam;
    const int b = std::max(task->m_nBitsPerDot, 1);
    m_nPassNum = 15;
    m_Lines.pitch = b * Scaled(200);
    m_Lines.firstColumn = b * Scaled(200);
    m_Lines.markWidth = p.NewTestPicNotUse == 0 ? Scaled(10) : 0;
    m_Lines.markStep = b;
    const int o = p.PrintHeadRowCWCMode == 1 ? p.GroupNo * m_nColourNum + 2 * p.WhiteColorNo
                                             : p.GroupNo * p.ColorNo;
    task->m_nBytesPerRow = ((o - 1) * m_Lines.pitch + m_Lines.firstColumn) / 8 + 50;
}

void CWCVTestBidiEffect::PrepareBands(BidiTestBase& t) { t.SetBands({128, 256, 320, 382, 512}); }

void CWCVTestBidiEffect::PreparePrint() { PrepareBands(*this); }

int CWCVTestBidiEffect::WhiteCount() const {
    const CGlobalParam& p = *m_pParam;
    return p.PrintHeadRowWCVMode == 1 && p.ColorNo == 12 && p.WhiteColorNo == 8 ? 4 : 2;
}

// The ruler's flank bars are drawn at every column.
void CWCVTestBidiEffect::DrawReferenceLines(BidiTestBase& t, int c) {
    CTwoBitTestBidiEffect::DrawReferenceLines(t, c, true);
}

void CWCVTestBidiEffect::DrawLabels(int c) {
    const CGlobalParam& p = *m_pParam;
    if (p.PrintHeadRowCWCMode == 1) {
        CKonicaTestBidiEffect::DrawBidiLabelsCwc(*this, m_Lines, c, m_dScale);
        return;
    }
    if (c != 0) return;
    const int N = p.GroupNo;
    const int L = m_nMaxHeadLevel;
    const int d = N == 3 && L == 2 ? 1 : N == 6 && L == 2 ? 2 : 0;
    std::vector<bidi_lines::LineLabel> labels;
    for (int i = 0; i < p.ColorNo; ++i)
        for (int k = 0; k < N; ++k) labels.push_back(LineLabelOf(i * N + k, i, k, 0, d));
    DrawLineLabels(0, labels);
}

bool CWCVTestBidiEffect::PrintsChannel(int c) const {
    if (c < 0 || c >= m_pParam->ColorNo) return false;
    return c < m_nColourNum || m_pParam->PrintHeadRowCWCMode == 1 || !WhiteApart();
}

void CWCVTestBidiEffect::DrawPassPattern(int pass, int c) {
    if (pass < 0 || pass >= 15) return;
    const WcvPass& what = kPasses[pass];
    const int C = m_nColourNum;
    const int v = WhiteCount();
    const Kind kind = c < C ? Kind::Colour : c < C + v ? Kind::White : Kind::Varnish;
    switch (what.op) {
        case Op::Reference: DrawReferenceLines(*this, c); break;
        case Op::Labels: DrawLabels(c); break;
        case Op::Upper:
            if (kind == what.kind) CTwoBitTestBidiEffect::DrawUpperLines(*this, c, 0);
            break;
        case Op::Lower:
            if (kind == what.kind) CTwoBitTestBidiEffect::DrawLowerLines(*this, c, 0);
            break;
        case Op::None: break;
    }
}

int CWCVTestBidiEffect::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    return pass == 3 || pass == 9 ? p.GroupNo * p.HeadHoleNo : 0;
}
