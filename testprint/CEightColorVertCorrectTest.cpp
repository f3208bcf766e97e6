#include "testprint/CEightColorVertCorrectTest.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

namespace {

// Passes by channel count: each pass after the first tests one more channel.
int PassCount(const CGlobalParam& p) {
    switch (p.ColorNo) {
        case 4: return 3;
        case 5: return p.WhiteColorNo > 0 && p.WhiteHeadVerPos == 0 ? 4 : 3;
        case 6: case 10: return 5;
        case 7: return 6;
        case 8: return p.WhiteHeadVerPos == 0 ? 7 : 3;
        default: return 0;
    }
}

}  // namespace

CEightColorVertCorrectTest::CEightColorVertCorrectTest(TestPrintHost* host, TaskItem* task,
                                                       double scale, int startX,
                                                       const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    const CGlobalParam& p = *m_pParam;
    VertVernierGeometry& v = m_Vernier;
    v.gap = Scaled(60);
    v.k = 5;
    if (p.GroupNo == 1) {
        v.n = 10;
        v.w = Scaled(100);
        v.d = Scaled(20);
        v.sp = 15;
        v.off = 30;
    } else if (p.GroupNo == 2 && m_nMaxHeadLevel == 1) {
        v.n = 5;
        v.w = Scaled(50);
        v.d = v.w / 5;
        v.sp = 10;
        v.off = 30;
    } else {
        v.n = 10;
        v.w = Scaled(100);
        v.d = v.w / 5;
        v.sp = 10;
        v.off = 40;
    }
    v.labelChannel = 0;
    v.left = 0;
    m_nPassNum = PassCount(p);
    task->m_nBytesPerRow = Scaled(650);
    // The vernier shows the error left after the stored corrections.
    task->m_bBoardGen3 = 1;
}

int CEightColorVertCorrectTest::LabelNozzle(const CTestPrintBase& t, const VertVernierGeometry& v) {
    const CGlobalParam& p = *t.m_pParam;
    const int L = t.m_nMaxHeadLevel;
    const bool twice = p.GroupNo == 1 || (p.GroupNo == 2 && L == 1) || (p.GroupNo == 3 && L == 2);
    return (twice ? 2 : 1) * (v.k * v.sp + v.off);
}

void CEightColorVertCorrectTest::DrawReferenceScale(CTestPrintBase& t, const VertVernierGeometry& v,
                                                    int c) {
    CDataTransfer& band = t.Channel(c);
    const int e = band.m_nBandRows;
    const int m = LabelNozzle(t, v);
    for (int i = 0; i <= 2 * v.n; ++i) {
        const int x = v.MarkX(i);
        for (int j = 0; j < v.k; ++j)
            band.DrawHorizontalLineRaw(VertVernierGeometry::LineRow(v, e, j), x, x + v.w);
        const int centre = x + v.w - v.d / 2;
        if (i == v.n) {
            t.DrawLabel(c, 0, centre - 4 * t.m_nLabelGlyphW, m, v.labelChannel, 0);
            continue;
        }
        const auto digits = i < v.n ? t.ReadDigitGlyph(true, v.n - i) : t.ReadDigitGlyph(false, i - v.n);
        if (digits)
            band.CopyBlockToRows(0, centre - 4 * t.m_nNumberGlyphW, m, digits.get(),
                                 t.m_nNumberGlyphW, t.m_nNumberGlyphH);
    }
}

void CEightColorVertCorrectTest::DrawPassPattern(int pass, int c) {
    if (pass < 0 || pass >= m_nPassNum) return;
    m_Vernier.labelChannel = pass + 1;
    if (c == 0) DrawReferenceScale(c);
}

int CEightColorVertCorrectTest::GetPassStep(int) {
    const CGlobalParam& p = *m_pParam;
    int F = p.GroupNo * (m_Vernier.k * m_Vernier.sp + m_Vernier.off + m_nLabelGlyphH);
    switch (p.GroupNo) {
        case 1: F *= 2; break;
        case 4: F /= 2; break;
        case 6: F /= 3; break;
        case 8: F /= 4; break;
        default: break;
    }
    return F;
}
