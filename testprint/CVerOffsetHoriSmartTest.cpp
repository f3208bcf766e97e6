/*
 * Prints solid bars for comparing heads: an upper and a lower bar of a tested head and, in the
 * colour columns, a labelled reference bar from channel 0, group 0. PreparePrint must run before a
 * pass is drawn, since it sets the bar width, pitch and overlap. DrawPassPattern picks one of
 * three layouts by ColorNo, and all of them place their bars through Bar, which turns a range into
 * nozzle numbers. PrintsChannel repeats the layouts' choice of channels and has to change with
 * them.
 */
#include "testprint/CVerOffsetHoriSmartTest.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/TestPrintTexts.h"

CVerOffsetHoriSmartTest::CVerOffsetHoriSmartTest(TestPrintHost* host, TaskItem* task,
                                                 double scale, int startX, const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    const CGlobalParam& p = *m_pParam;
    if (p.ColorNo == 5 || p.ColorNo == 7)
        m_nPassNum = 8;
    else
        m_nPassNum = p.GroupNo == 1 ? 2 : p.GroupNo == 2 ? 6 : p.GroupNo == 3 ? 8 : 4;
    task->m_nBytesPerRow = p.ColorNo == 6 ? Scaled(700) : p.ColorNo == 8 ? Scaled(800) : Scaled(500);
    // The bars' nozzle numbers are divided by the group count.
    if (p.GroupNo < 1) {
        m_strRefusal = test_print_texts::Needs("GroupNo", "≥ 1", p.GroupNo);
        m_nPassNum = 0;
    }
}

void CVerOffsetHoriSmartTest::PreparePrint() {
    m_nGap = m_besideLabels.GapFor(*this, Scaled(80));
    m_nBarW = Scaled(400);
    m_nFifth = m_pParam->HeadHoleNo / 5;
    m_nPitch = m_nBarW + m_nGap;
}

void CVerOffsetHoriSmartTest::DrawNozzleBar(int x, int firstNozzle, int lastNozzle, int c, int g,
                                            int labelChannel, int labelSuffix) {
    const CGlobalParam& p = *m_pParam;
    // DrawFourRoles asks for group 1 even on a job with one group; such bars are dropped here.
    if (c < 0 || c >= p.ColorNo || g < 0 || g >= p.GroupNo) return;
    m_besideLabels.DrawBar(*this, x, firstNozzle, lastNozzle, c, g, labelChannel, labelSuffix,
                           m_nBarW, m_nGap);
}

void CVerOffsetHoriSmartTest::Bar(Range range, int x, int c, int g, int labelChannel,
                                  int labelSuffix) {
    const CGlobalParam& p = *m_pParam;
    // With two groups of 512 nozzles BH is 1024 and m_nFifth 102: the upper bar covers 0 to 443,
    // the lower 580 to 1023 and the reference 256 to 768, so the reference overlaps both.
    const int BH = p.GroupNo * p.HeadHoleNo;
    switch (range) {
        case Range::Upper:
            return DrawNozzleBar(x, 0, BH / 3 + m_nFifth, c, g, labelChannel, labelSuffix);
        case Range::Lower:
            return DrawNozzleBar(x, 2 * BH / 3 - m_nFifth, BH - 1, c, g, labelChannel, labelSuffix);
        case Range::Reference:
            return DrawNozzleBar(x, BH / 4, 3 * BH / 4, c, g, labelChannel, labelSuffix);
    }
}

void CVerOffsetHoriSmartTest::DrawEightChannels(int pass, int k) {
    const int G = m_pParam->GroupNo;
    const bool offsetSet = pass >= 2;
    const std::vector<int>& set = offsetSet ? m_OffsetChannels : m_NoOffsetChannels;
    const int n = static_cast<int>(set.size());
    const bool refs = (pass == 0 || pass == 2) && k == 0;
    // Passes 2 and 3 come out as -2 and -1 and draw no head bars; pass 2 prints just the
    // references of the offset set.
    const int barPass = offsetSet ? pass - 4 : pass;  // 0 upper, 1 lower
    for (int i = 0; i < G; ++i)
        for (int j = 0; j < n; ++j) {
            // Columns run group by group: with four channels in the set, the third channel of
            // group 1 stands at 1 * 4 + 2 = 6 pitches.
            const int x = (i * n + j) * m_nPitch;
            const int c = set[static_cast<std::size_t>(j)];
            if (c == k && (barPass == 0 || barPass == 1))
                Bar(barPass == 0 ? Range::Upper : Range::Lower, x, k, i);
            if (refs) Bar(Range::Reference, x, 0, 0, c, i);
        }
}

void CVerOffsetHoriSmartTest::DrawOddChannels(int pass, int k) {
    const int white = Role(6);
    // Passes 0 to 3 serve group 0 and passes 4 to 7 group 1.
    const int g = pass < 4 ? 0 : 1;
    const int phase = pass % 4;  // 0, 1 the others' upper and lower, 2, 3 the white's
    const Range range = phase % 2 == 0 ? Range::Upper : Range::Lower;
    if (phase < 2 && k != white) Bar(range, k * m_nPitch, k, g);
    if (phase >= 2 && k == white) Bar(range, white * m_nPitch, k, g);
    if (phase == 0 && k == 0)
        for (int i = 0; i < m_nColourNum; ++i) Bar(Range::Reference, i * m_nPitch, 0, 0, i, g);
}

void CVerOffsetHoriSmartTest::DrawFourRoles(int pass, int k) {
    const int F = m_nPitch;
    if ((pass == 0 || pass == 2) && k == 0) {
        const int a = Role(pass == 0 ? 0 : 2);
        const int b = Role(pass == 0 ? 1 : 3);
        // The two roles alternate within group 0, then within group 1. The head bars below use the
        // same four columns, and each label names the head that the reference is compared with.
        Bar(Range::Reference, 0, 0, 0, a, 0);
        Bar(Range::Reference, F, 0, 0, b, 0);
        Bar(Range::Reference, 2 * F, 0, 0, a, 1);
        Bar(Range::Reference, 3 * F, 0, 0, b, 1);
    }
    if (pass != 0 && pass != 1 && pass != 4 && pass != 5) return;
    const Range range = pass % 2 == 0 ? Range::Upper : Range::Lower;
    const int a = Role(pass < 4 ? 0 : 2);
    const int b = Role(pass < 4 ? 1 : 3);
    if (k >= 0 && k == a) {
        Bar(range, 0, k, 0);
        Bar(range, 2 * F, k, 1);
    }
    if (k >= 0 && k == b) {
        Bar(range, F, k, 0);
        Bar(range, 3 * F, k, 1);
    }
}

bool CVerOffsetHoriSmartTest::PrintsChannel(int c) const {
    const int colorNo = m_pParam->ColorNo;
    if (c < 0 || c >= colorNo || m_nPassNum <= 0) return false;
    // Channel 0 prints even when it is in neither set, because the reference bars come from it.
    if (c == 0 || colorNo == 5 || colorNo == 7) return true;
    const auto in = [c](const std::vector<int>& set) {
        for (int k : set)
            if (k == c) return true;
        return false;
    };
    if (colorNo == 8) return in(m_NoOffsetChannels) || (in(m_OffsetChannels) && m_nPassNum > 4);
    if (c == Role(0) || c == Role(1)) return true;
    return (c == Role(2) || c == Role(3)) && m_nPassNum > 4;
}

void CVerOffsetHoriSmartTest::DrawPassPattern(int pass, int k) {
    const int C = m_pParam->ColorNo;
    if (C == 8)
        DrawEightChannels(pass, k);
    else if (C == 5 || C == 7)
        DrawOddChannels(pass, k);
    else
        DrawFourRoles(pass, k);
}

int CVerOffsetHoriSmartTest::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    const int GH = p.GroupNo * p.HeadHoleNo;
    switch (pass) {
        // No feed after passes 0 and 4 keeps the upper and lower bars of a set on the same band.
        case 0: case 2: case 4: case 5: return 0;
        // Two groups of 512 nozzles feed 1024 + 40 = 1064 rows, which leaves 40 rows between this
        // band and the next.
        case 1: return GH + 40;
        default: return GH;
    }
}
