/*
 * Prints labelled reference lines and then lines from the heads of every level at the same
 * columns, so that the two can be compared. PreparePrint must run before any drawing, because it
 * fixes the row bands and the label glyphs that the drawing methods read. The early passes, drawn
 * by channel 0 alone, carry one level's labels each with a feed between levels; the last four
 * repeat the heads' lines without a feed, alternating upper and lower bands.
 */
#include "testprint/CEightColorTestBidiEffect.h"

#include <utility>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/GlyphLayout.h"

namespace {

// The family's own bands for 512-nozzle heads.
constexpr int kEightColorBands512[8] = {30, 501, 40, 140, 170, 362, 392, 492};

// Two passes for each level from 0 to L, plus four for the heads' lines: L = 2 gives 6 + 4 = 10.
// DrawPassPattern counts back from this total, so the two must change together.
int PassesOfLevel(int L) {
    switch (L) {
        case 1: return 8;
        case 2: return 10;
        case 3: return 12;
        default: return 6;
    }
}

}  // namespace

CEightColorTestBidiEffect::CEightColorTestBidiEffect(TestPrintHost* host, TaskItem* task,
                                                     double scale, int startX,
                                                     const GlyphSet* glyphs)
    : BidiTestBase(host, task, scale, startX, glyphs, false) {
    const CGlobalParam& p = *m_pParam;
    m_nPassNum = PassesOfLevel(m_nMaxHeadLevel);
    m_Lines.pitch = Scaled(200);
    m_Lines.firstColumn = Scaled(100);
    m_Lines.markWidth = p.NewTestPicNotUse == 0 ? Scaled(10) : 0;
    const int n = GroupsPerLevel();
    task->m_nBytesPerRow =
        (m_Lines.firstColumn + (n * p.ColorNo - 1) * m_Lines.pitch) / 8 + 10;
}

void CEightColorTestBidiEffect::PreparePrint() {
    const int H = m_pParam->HeadHoleNo;
    // These three head sizes go through SetBands; any other size scales the table for 512 nozzles.
    if (H == 128 || H == 256 || H == 382) {
        SetBands({128, 256, 382});
    } else {
        ScaleBands(kEightColorBands512);
    }
    ChooseLabelGlyphs();
}

// Columns between a line's flank bar and the next line's, one blank column
// kept on each side.
int CEightColorTestBidiEffect::LabelRoom() const {
    // A pitch of 200 and bars 10 wide leave 200 - 80 - 2 = 118 columns.
    const int W = m_Lines.markWidth;
    return m_Lines.pitch - 8 * W - 2;
}

void CEightColorTestBidiEffect::ChooseLabelGlyphs() {
    const GlyphSet* set = SideLabelGlyphs(LabelRoom());
    // When no set fits the room, the job's own glyphs are used, even if they are wider.
    m_pLabelGlyphs = set != nullptr ? set : m_pGlyphs;
}

int CEightColorTestBidiEffect::LabelColumn(int x, int labelChannel, int labelGroup) const {
    const glyph_layout::Band& b =
        m_pLabelGlyphs != nullptr ? m_pLabelGlyphs->Band() : glyph_layout::BandFor(0);
    int letter = 0, digit = 0;
    LabelLetterAndDigit(labelChannel, labelGroup, 2, &letter, &digit);
    // Numbers from 10 up move the label right by one digit, so that the tens digit does not run
    // into the flank bar. digitW is in bytes, hence the 8.
    const int tens = digit >= 10 ? 8 * b.digitW : 0;
    return GlyphColumnAfter(x + 4 * m_Lines.markWidth + 1) + tens;
}

void CEightColorTestBidiEffect::DrawSideLabel(int c, int x, int labelChannel, int labelGroup) {
    // Has to be a named local: a temporary would be destroyed before DrawLabel runs.
    const GlyphScope labels(*this, m_pLabelGlyphs);
    DrawLabel(c, 0, LabelColumn(x, labelChannel, labelGroup), 0, labelChannel, labelGroup);
}

void CEightColorTestBidiEffect::DrawLine(int c, int g, int x, int first, int last) {
    CDataTransfer& band = Channel(c);
    const int W = m_Lines.markWidth;
    band.DrawVerticalLine(g, x, first, last);
    // With W = 10 the bars cover x - 40 to x - 31 and x + 30 to x + 39; with W = 0 only the middle
    // line remains.
    for (int i = 0; i < W; ++i) {
        band.DrawVerticalLine(g, x - 4 * W + i, first, last);
        band.DrawVerticalLine(g, x + 3 * W + i, first, last);
    }
}

void CEightColorTestBidiEffect::DrawReferenceLine(int c, int x, int labelChannel, int labelGroup) {
    Channel(c).DrawVerticalLine(0, x, m_nRefFirst, m_nRefLast);
    DrawSideLabel(c, x, labelChannel, labelGroup);
}

// Reference pass 2j carries the labels of head level L - j.
void CEightColorTestBidiEffect::DrawReferencePass(int c, int j) {
    // Channel 0 prints the references for all channels, so the other channels have nothing to draw
    // here. With L = 2 and n = 2, pass j = 0 labels groups 4 and 5.
    if (c != 0) return;
    const int n = GroupsPerLevel();
    for (int i = 0; i < m_pParam->ColorNo; ++i)
        for (int k = 0; k < n; ++k)
            DrawReferenceLine(0, m_Lines.LineX(i * n + k), i, (m_nMaxHeadLevel - j) * n + k);
}

// Band B is in both the upper and the lower lines, so it is printed in all four line passes, while
// bands A and C get two each.
void CEightColorTestBidiEffect::DrawUpperLines(int c, int g, int x) {
    DrawLine(c, g, x, m_Lines.bandA[0], m_Lines.bandA[1]);
    DrawLine(c, g, x, m_Lines.bandB[0], m_Lines.bandB[1]);
}

void CEightColorTestBidiEffect::DrawLowerLines(int c, int g, int x) {
    DrawLine(c, g, x, m_Lines.bandB[0], m_Lines.bandB[1]);
    DrawLine(c, g, x, m_Lines.bandC[0], m_Lines.bandC[1]);
}

// Every level of channel c at the channel's own columns.
void CEightColorTestBidiEffect::DrawLines(int c, bool upper) {
    const int n = GroupsPerLevel();
    for (int l = 0; l <= m_nMaxHeadLevel; ++l)
        for (int k = 0; k < n; ++k) {
            const int x = m_Lines.LineX(c * n + k);
            if (upper) {
                DrawUpperLines(c, l * n + k, x);
            } else {
                DrawLowerLines(c, l * n + k, x);
            }
        }
}

void CEightColorTestBidiEffect::DrawPassPattern(int pass, int c) {
    const int P = m_nPassNum;
    if (pass < 0 || pass >= P) return;
    // With P = 8, passes 0 and 2 draw references, 1 and 3 stay blank, 4 and 6 draw upper lines, 5
    // and 7 lower ones.
    if (pass < P - 4) {
        if (pass % 2 == 0 && pass / 2 <= m_nMaxHeadLevel) DrawReferencePass(c, pass / 2);
        return;
    }
    DrawLines(c, (pass - (P - 4)) % 2 == 0);
}

int CEightColorTestBidiEffect::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    const int L = m_nMaxHeadLevel;
    if (L < 1 || L > 3) return 0;
    // The feed follows the blank pass of each level but the last, so the lines land on the rows of
    // the last reference: L = 2 feeds after passes 1 and 3, by 1024 rows for six groups of 512.
    const bool feeds = pass % 2 == 1 && pass < 2 * L;
    return feeds ? p.GroupNo * p.HeadHoleNo / (L + 1) : 0;
}
