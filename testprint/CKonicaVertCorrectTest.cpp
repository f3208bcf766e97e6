/*
 * Compares one tested channel with the reference channel in each pass, the tested marks stepping a
 * row at a time. The constructor fixes the number of passes, TestedChannel turns a pass into a
 * channel, and PrintsChannel walks that mapping to tell which heads take part. PreparePrint has to
 * run before drawing, LabelRow or GetPassStep, since they read the geometry it fills.
 */
#include "testprint/CKonicaVertCorrectTest.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

CKonicaVertCorrectTest::CKonicaVertCorrectTest(TestPrintHost* host, TaskItem* task, double scale,
                                               int startX, const GlyphSet* glyphs)
    : KonicaTestBase(host, task, scale, startX, glyphs, true) {
    const CGlobalParam& p = *m_pParam;
    const bool whiteInRow = p.WhiteColorNo > 0 && p.WhiteHeadVerPos == 0;
    // From pass 3 on the tested channel is the pass plus one, so a count above three ends at the
    // channel of the same number: 5 passes reach channel 5, 7 reach channel 7. An unlisted layout
    // gets no pass and keeps the task's row width.
    switch (p.ColorNo) {
        case 4: case 12: m_nPassNum = 3; break;
        case 5: m_nPassNum = whiteInRow ? 4 : 3; break;
        case 6: case 10: m_nPassNum = 5; break;
        case 7: m_nPassNum = 6; break;
        case 8: m_nPassNum = p.WhiteHeadVerPos == 0 ? 7 : p.WhiteColorNo == 2 ? 5 : 3; break;
        default: m_nPassNum = 0; break;
    }
    switch (p.ColorNo) {
        case 4: case 5: case 6: case 7: case 8: case 10: case 12:
            task->m_nBytesPerRow = Scaled(650);
            break;
        default:
            break;
    }
}

void CKonicaVertCorrectTest::PreparePrint() {
    VertVernierGeometry& v = m_Vernier;
    v.X0 = 0;
    v.lines = 5;
    m_nTested = Role(0);
    if (Groups() == 1) {
        v.O = 30, v.Sp = 15, v.Lm = Scaled(100), v.Bv = Scaled(20), v.n = 10;
    } else if (Layout(2, 1)) {
        v.O = 30, v.Sp = 10, v.Lm = Scaled(50), v.Bv = Scaled(50) / 5, v.n = 5;
    } else {
        v.O = 40, v.Sp = 10, v.Lm = Scaled(100), v.Bv = Scaled(100) / 5, v.n = 10;
    }
    v.Gv = Scaled(60);
}

void CKonicaVertCorrectTest::DrawTestedMarks(CTestPrintBase& t, const VertVernierGeometry& g, int c) {
    if (c < 0 || c >= static_cast<int>(t.m_pTransfers.size())) return;
    CDataTransfer& band = t.Channel(c);
    const int R = band.m_nBandRows;
    // Mark i lies n - i rows from the reference row: with n = 5 the offsets run from +5 at i = 0
    // through 0 at i = 5 to -5 at i = 10.
    for (int i = 0; i <= 2 * g.n; ++i) {
        const int x = g.ReferenceX(i) + g.Lm - g.Bv;
        for (int j = 0; j < g.lines; ++j)
            band.DrawHorizontalLineRaw(g.ReferenceRow(R, j) + g.n - i, x, x + g.Lm);
    }
}

int CKonicaVertCorrectTest::TestedChannel(int pass) const {
    // The first three passes test roles 1 to 3, the later ones channels 4 to 7.
    switch (pass) {
        case 0: return Role(1);
        case 1: return Role(2);
        case 2: return Role(3);
        case 3: case 4: case 5: case 6: return pass + 1;
        default: return -1;
    }
}

int CKonicaVertCorrectTest::LabelRow() const {
    const VertVernierGeometry& v = m_Vernier;
    const int height = 5 * v.Sp + v.O;
    if (Groups() == 1 || Layout(2, 1) || Layout(3, 2)) return 2 * height;
    return height;
}

bool CKonicaVertCorrectTest::PrintsChannel(int c) const {
    if (c < 0 || c >= m_pParam->ColorNo) return false;
    if (c == Role(0)) return true;
    for (int pass = 0; pass < m_nPassNum; ++pass)
        if (TestedChannel(pass) == c) return true;
    return false;
}

void CKonicaVertCorrectTest::DrawPassPattern(int pass, int channel) {
    const int tested = TestedChannel(pass);
    if (tested < 0) return;
    if (channel == tested) DrawTestedMarks(channel);
    m_nTested = tested;
    if (channel == Role(0))
        vernier_reference::DrawReferenceMarks(*this, m_Vernier, channel, m_nTested, LabelRow());
}

int CKonicaVertCorrectTest::GetPassStep(int) {
    const VertVernierGeometry& v = m_Vernier;
    // With Sp = 10 and O = 40 one group takes 90 rows plus the label height. The corrections below
    // bring one group, six groups, and four groups on several levels to two such heights each.
    int step = Groups() * (5 * v.Sp + v.O + m_nLabelGlyphH);
    if (Groups() == 4 && m_nMaxHeadLevel != 0) step /= 2;
    if (Groups() == 1) step *= 2;
    if (Groups() == 6) step /= 3;
    return step;
}
