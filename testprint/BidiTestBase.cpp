#include "testprint/BidiTestBase.h"

#include <algorithm>

#include "config/CGlobalParam.h"

namespace {

// The bands of a 512-nozzle head: reference, upper, middle and lower.
constexpr int kBands512[8] = {0, 511, 20, 120, 160, 352, 392, 492};

}  // namespace

BidiTestBase::BidiTestBase(TestPrintHost* host, TaskItem* task, double scale, int startX,
                           const GlyphSet* glyphs, bool keepVerErrFlag)
    : FlagKeepingTestBase(host, task, scale, startX, glyphs, keepVerErrFlag) {}

void BidiTestBase::SetBands(std::initializer_list<int> listed) {
    const int H = m_pParam->HeadHoleNo;
    if (std::find(listed.begin(), listed.end(), H) != listed.end() && m_Lines.SetBandsForHead(H)) {
        m_nRefFirst = 0;
        m_nRefLast = H - 1;
        return;
    }
    ScaleBands(kBands512);
}

void BidiTestBase::ScaleBands(const int (&rows512)[8]) {
    const int H = m_pParam->HeadHoleNo;
    const auto at = [&](int k) { return std::clamp(rows512[k] * H / 512, 0, std::max(H - 1, 0)); };
    m_nRefFirst = at(0);
    m_nRefLast = rows512[1] == 511 ? H - 1 : at(1);
    m_Lines.bandA[0] = at(2), m_Lines.bandA[1] = at(3);
    m_Lines.bandB[0] = at(4), m_Lines.bandB[1] = at(5);
    m_Lines.bandC[0] = at(6), m_Lines.bandC[1] = at(7);
    m_Lines.bandsSet = H > 0;
}

void BidiTestBase::DrawReferenceLine(int i, bool bars) {
    BidiLineGeometry line = m_Lines;
    line.markStep = 1;
    if (!bars) line.markWidth = 0;
    bidi_lines::DrawMarkedLine(*this, line, 0, 0, m_Lines.LineX(i), m_nRefFirst, m_nRefLast);
}

void BidiTestBase::DrawLineLabel(int c, int g, int i, int labelChannel, int labelGroup, int row) {
    const int top = row >= 0 ? row : m_pParam->HeadHoleNo - m_nLabelGlyphH - 5;
    DrawLabel(c, g, m_Lines.LineX(i) - 4 * m_nLabelGlyphW - Scaled(20), top, labelChannel,
              labelGroup);
}

bidi_lines::LineLabel BidiTestBase::LineLabelOf(int i, int labelChannel, int labelGroup, int c,
                                                int g) const {
    return {m_Lines.LineX(i) - 4 * m_nLabelGlyphW - Scaled(20), labelChannel, labelGroup, c, g};
}

void BidiTestBase::DrawLineLabels(int c, const std::vector<bidi_lines::LineLabel>& labels) {
    bidi_lines::DrawLabels(*this, labels, c, m_pParam->HeadHoleNo - m_nLabelGlyphH - 5, 5);
}

bool BidiTestBase::WhiteApart() const {
    return m_pParam->WhiteColorNo != 0 && m_pParam->WhiteHeadVerPos != 0;
}

int BidiTestBase::GroupsPerLevel() const {
    return std::max(m_pParam->GroupNo / (m_nMaxHeadLevel + 1), 1);
}
