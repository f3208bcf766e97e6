#include "testprint/CKonicaVertTest.h"

#include <vector>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/LabelRowPlan.h"

namespace {

// A comb at column x in group g: K lines on nozzles j x P + r0, x .. x + D.
void DrawComb(CTestPrintBase& t, const KonicaCombGeometry& m, int c, int g, int x) {
    for (int j = 0; j < m.K; ++j) t.Channel(c).DrawHorizontalLine(g, j * m.P + m.r0, x, x + m.D);
}

// The label's column in the slot from x.
int CombLabelColumn(const CTestPrintBase& t, const KonicaCombGeometry& m, int x) {
    return x + (m.V - 8 * t.m_nLabelGlyphW) / 2;
}

// The number a channel's own label shows in group g: the group, except that
// the white channels of a colour-white-colour row count their groups 2 and 3
// as their first two heads.
int OwnLabelNumber(const CTestPrintBase& t, int c, int g) {
    if (t.m_pParam->PrintHeadRowCWCMode == 1 && c >= t.m_nColourNum && (g == 2 || g == 3))
        return g - 2;
    return g;
}

}  // namespace

CKonicaVertTest::CKonicaVertTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                                 const GlyphSet* glyphs)
    : KonicaTestBase(host, task, scale, startX, glyphs) {
    m_nPassNum = 2;
    switch (m_pParam->ColorNo) {
        case 4: task->m_nBytesPerRow = Scaled(600); break;
        case 5: task->m_nBytesPerRow = Scaled(740); break;
        case 6: task->m_nBytesPerRow = Scaled(900); break;
        case 7: task->m_nBytesPerRow = Scaled(980); break;
        case 8: task->m_nBytesPerRow = Scaled(1200); break;
        default: break;
    }
}

void CKonicaVertTest::PreparePrint() {
    const bool small = m_pParam->HeadHoleNo == 128;
    KonicaCombGeometry& m = m_Comb;
    m.r0 = 5;
    m.D = Scaled(400);
    m.B = Scaled(150);
    m.P = small ? 8 : 13;
    m.S3 = Scaled(300);
    m.K = small ? 7 : 10;
    m.E = 0;
    m.V = Scaled(400);
    m_nBlockLen = Scaled(800);
    m_nBlockGap = Scaled(200);
    m_nThickLines = small ? 4 : 6;
    m_nThickGap = small ? 13 : 23;
    m_nThickAddend = 2;
    m_nThickFirst = 3;
    m_nThickBarW = Scaled(400);
    m_nThickOverlap = Scaled(150);
    m_nStairStep = Scaled(150);
    m_nStairOverlap = Scaled(50);
    m_nStairSteps = 8;
}

void CKonicaVertTest::DrawCombs(CTestPrintBase& t, const KonicaCombGeometry& m, int c,
                                std::span<const int> firstGroups, std::span<const int> secondGroups) {
    const CGlobalParam& p = *t.m_pParam;
    const int C = p.ColorNo;
    const int k = m.D - m.B;
    const int reference = t.Role(0);
    const int Dx = m.B + (2 * C - 1) * k;
    // Every comb's label, in the slot under its comb: (column of the comb,
    // label channel, number).
    struct CombLabel {
        int x, labelChannel, number;
    };
    std::vector<CombLabel> labels;
    // Block 1: the reference combs, and each other channel's between two
    // (the reference's labels first, so that they keep the first row).
    for (int g : firstGroups)
        for (int i = 0; i < C; ++i) labels.push_back({m.E + 2 * i * k, reference, g});
    for (int g : firstGroups)
        for (int a = 0; a < C; ++a)
            if (a != reference)
                labels.push_back({m.E + (2 * a - 1) * k, a, OwnLabelNumber(t, a, g)});
    // Block 2: neighbouring channels' combs overlap each other.
    for (int g : firstGroups)
        for (int a = 0; a < C; ++a)
            labels.push_back({Dx + m.S3 + m.E + a * k, a, OwnLabelNumber(t, a, g)});
    // Block 3: the second heads.
    for (int g : secondGroups)
        for (int a = 0; a < C; ++a)
            labels.push_back({Dx + k * (a + C) + 2 * m.S3 + m.E + m.B, a, OwnLabelNumber(t, a, g)});
    // Combs a step apart stand closer than labels that read apart: the
    // labels take rows, every channel laying the same plan.
    const int first = m.K * m.P + m.r0;
    LabelRowPlan plan(t, first, p.HeadHoleNo - 1 - m.P, m.V);
    for (const CombLabel& l : labels)
        plan.AddLabel(CombLabelColumn(t, m, l.x), l.labelChannel, l.number);
    const auto comb = [&](int g, int x, int labelChannel, int number) {
        DrawComb(t, m, c, g, x);
        plan.Draw(t, c, g, CombLabelColumn(t, m, x), labelChannel, number);
    };
    for (int g : firstGroups) {
        if (c == reference) {
            for (int i = 0; i < C; ++i) comb(g, m.E + 2 * i * k, reference, g);
        } else {
            comb(g, m.E + (2 * c - 1) * k, c, OwnLabelNumber(t, c, g));
        }
        t.Channel(c).DrawHorizontalLine(g, m.P + plan.Height() + first, m.E,
                                        m.E + m.B + (2 * C - 1) * k);
    }
    for (int g : firstGroups) comb(g, Dx + m.S3 + m.E + c * k, c, OwnLabelNumber(t, c, g));
    for (int g : secondGroups)
        comb(g, Dx + k * (c + C) + 2 * m.S3 + m.E + m.B, c, OwnLabelNumber(t, c, g));
}

void CKonicaVertTest::DrawCombs(int c) {
    static constexpr int kFirst[] = {0};
    static constexpr int kSecond[] = {1};
    const bool second = m_nMaxHeadLevel + 1 < Groups();
    DrawCombs(*this, m_Comb, c, kFirst, second ? std::span<const int>(kSecond) : std::span<const int>());
}

void CKonicaVertTest::DrawSixGroupCombs(int c) {
    static constexpr int kFirst[] = {0, 2, 4};
    static constexpr int kSecond[] = {1, 3, 5};
    DrawCombs(*this, m_Comb, c, kFirst, kSecond);
}

void CKonicaVertTest::DrawChannelBlock(int c) {
    CGlobalParam& p = *m_pParam;
    const int colours = m_nColourNum;
    int m = c;
    if (c >= colours) {
        if (p.PrintHeadRowCWCMode == 1) m = c - colours;
        else if (p.WhiteHeadVerPos != 0 && p.WhiteHeadNoDummy == 1) m = c - colours;
    }
    m_nBlockX = m * (m_nBlockLen + m_nBlockGap);
    const int N = Nozzles() * Groups();
    CDataTransfer& band = Channel(c);
    const auto narrow = [&](int x, int from, int to) {
        for (int r = from; r <= to; ++r) band.DrawHorizontalLineRaw(r, x + 50, x + m_nBlockLen - 50);
    };
    const auto full = [&](int x, int from, int to) {
        for (int r = from; r <= to; ++r) band.DrawHorizontalLineRaw(r, x, x + m_nBlockLen - 1);
    };
    if (m_nMaxHeadLevel == 1) {
        if ((p.ColorNo == 5 || p.ColorNo == 7) && c == p.ColorNo - 1 && p.WhiteHeadVerPos != 0)
            return;
        narrow(m_nBlockX, 0, N / 2 - 1);
        full(m_nBlockX, N / 2, N - 1);
    } else if (m_nMaxHeadLevel == 2) {
        narrow(m_nBlockX, 0, N / 3 - 1);
        full(m_nBlockX, N / 3, 2 * N / 3 - 1);
        narrow(m_nBlockX, 2 * N / 3, N - 1);
        if (p.IsSixGroupWhiteLayout(true) && c == Role(0)) {
            for (int i = 0; i < p.WhiteColorNo; ++i) {
                const int x = m_nBlockX + (m_nBlockLen + m_nBlockGap) * (colours + i);
                narrow(x, 0, N / 3 - 1);
                narrow(x, 2 * N / 3, N - 1);
            }
        }
    }
}

void CKonicaVertTest::DrawPassPattern(int pass, int channel) {
    if (pass == 0) {
        if (Layout(6, 2)) DrawSixGroupCombs(channel);
        else DrawCombs(channel);
    } else if (pass == 1) {
        DrawChannelBlock(channel);
    }
}

int CKonicaVertTest::GetPassStep(int pass) {
    // Past the pass's rows and the heads' lead.
    const int N = Nozzles() * Groups() + MostLeadRows();
    return pass == 0 ? N + 10 : N;
}
