#include "testprint/VertLadder.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "testprint/CTestPrintBase.h"
#include "testprint/PatternDrawers.h"

namespace {

// Where each colour of the white layout marks the join of its two heads, in
// columns of the calibration resolution: on the last nozzle of head groups
// 0 and 1.
struct JoinTick {
    int role;
    int first0, last0, first1, last1;
};

constexpr JoinTick kJoinTicks[] = {
    {0, 100, 500, 2600, 3000},
    {1, 600, 1000, 3100, 3500},
    {2, 1100, 1500, 3600, 4000},
    {3, 1600, 2000, 4100, 4500},
};

// The white channel draws under all the ticks, on the first nozzles.
constexpr int kWhiteTick[4] = {0, 2100, 2500, 4600};

}  // namespace

void VertLadder::ThinBar(CTestPrintBase& t, const VertLadderGeometry& g, int c, int h, int x) {
    for (int j = 0; j < g.N; ++j) t.Channel(c).DrawHorizontalLine(h, g.R0 + j * g.L, x, x + g.W);
}

void VertLadder::ThickBar(CTestPrintBase& t, const VertLadderGeometry& g, int c, int h, int x,
                          int thickness) {
    for (int j = 0; j < g.Hc; ++j) {
        const int u = g.I + j * (g.G + g.E);
        for (int k = 0; k < thickness; ++k) t.Channel(c).DrawHorizontalLine(h, u + k, x, x + g.V);
    }
}

LabelRowPlan VertLadder::LabelPlan(const CTestPrintBase& t, int first, int pitch, int cell) {
    // Any channel's label of two digits stands its tens before the label.
    const bool tens = t.AnyLabelHasTens(std::max(t.m_pParam->GroupNo, 2));
    const int column = (cell - 8 * t.m_nLabelGlyphW) / 2;
    LabelRowPlan plan(t, first, t.m_pParam->HeadHoleNo, cell);
    for (int k = 0; k < 3; ++k) plan.Add(column + k * pitch, tens);
    return plan;
}

int VertLadder::LabelHeight(const CTestPrintBase& t, int first, int pitch, int cell) {
    return LabelPlan(t, first, pitch, cell).Height();
}

namespace {

// The label of the cell at x in the ladder's row of labels: a tested
// channel's (`second`) as the plan lays the one between two reference
// labels.
void DrawLadderLabel(CTestPrintBase& t, const VertLadderGeometry& g, int first, int pitch, int c,
                     int h, int x, int labelChannel, int digit, bool second) {
    const LabelRowPlan plan = VertLadder::LabelPlan(t, first, pitch, g.V);
    const int reference = VertLadder::LabelColumn(t, g, 0);
    plan.DrawLike(t, c, h, VertLadder::LabelColumn(t, g, x), reference + (second ? pitch : 0),
                  labelChannel, digit);
}

}  // namespace

void VertLadder::ThinLabel(CTestPrintBase& t, const VertLadderGeometry& g, int c, int h, int x,
                           int labelChannel, int digit, bool second) {
    if (g.N <= 0) return;
    DrawLadderLabel(t, g, g.Tl(), g.P(), c, h, x, labelChannel, digit, second);
}

int VertLadder::LabelColumn(const CTestPrintBase& t, const VertLadderGeometry& g, int x) {
    return x + (g.V - 8 * t.m_nLabelGlyphW) / 2;
}

void VertLadder::ThickLabel(CTestPrintBase& t, const VertLadderGeometry& g, int c, int h, int x,
                            int labelChannel, int digit, bool second) {
    if (g.Hc <= 0) return;
    DrawLadderLabel(t, g, g.Tt(), g.Q(), c, h, x, labelChannel, digit, second);
}

void VertLadder::ClosingLine(CTestPrintBase& t, const VertLadderGeometry& g, int c, int h, int x0,
                             int x1) {
    if (g.N <= 0) return;
    const int height = LabelHeight(t, g.Tl(), g.P(), g.V);
    t.Channel(c).DrawHorizontalLine(h, g.L + height + g.Tl(), x0, x1);
}

void VertLadder::ReferenceSection(CTestPrintBase& t, const VertLadderGeometry& g, int c, int m,
                                  int h, int digit) {
    const int P = g.P();
    if (c == t.Role(0)) {
        for (int i = 0; i < m; ++i) {
            ThinBar(t, g, c, h, 2 * i * P);
            ThinLabel(t, g, c, h, 2 * i * P, c, digit);
        }
    } else if (c < m) {
        ThinBar(t, g, c, h, (2 * c - 1) * P);
        ThinLabel(t, g, c, h, (2 * c - 1) * P, c, digit, true);
    } else {
        return;
    }
    ClosingLine(t, g, c, h, 0, g.O + (2 * m - 1) * P);
}

void VertLadder::TwoRowLadder(CTestPrintBase& t, const VertLadderGeometry& g, int c,
                              bool groupsApart) {
    const CGlobalParam& p = *t.m_pParam;
    const int n = p.ColorNo;
    const int K = t.Role(0);
    const int Wt = t.Role(6);
    const int P = g.P();
    const int Q = g.Q();
    const int g0 = g.C + (2 * n + 1) * Q + g.Rt;
    const int f = g.O + (2 * n - 1) * P;
    const bool layoutA = (n == 5 || n == 7) && p.WhiteHeadVerPos != 0;
    if (!layoutA && p.GroupNo == 1) {
        ReferenceSection(t, g, c, n, 0, 0);
        return;
    }
    // Only a layout without white channels apart keeps its second heads
    // apart from the first.
    groupsApart = groupsApart && n != 5 && n != 7;
    if (layoutA && c == Wt) {
        JoinTicks(t, c);
        return;
    }
    // The thick section: the reference channel's bars on one head, every
    // channel's own bar on the second head between them.
    const int refHead = groupsApart ? 1 : 0;
    const int refBars = layoutA ? n : n + 1;
    if (c == K)
        for (int i = 0; i < refBars; ++i) {
            ThickBar(t, g, c, refHead, 2 * i * Q, 3);
            ThickLabel(t, g, c, 0, 2 * i * Q, K, 0);
        }
    const int second = groupsApart ? 2 : 1;
    const int x = (2 * c + 1) * Q;
    ThickBar(t, g, c, second, x, 2);
    if (second == 2) ThickBar(t, g, c, 3, x, 2);
    ThickLabel(t, g, c, second, x, c, second, true);
    // The two-head ladder: the same bars on both heads, C + f apart; the
    // tested channels' labels in the second row where they take two.
    const auto pair = [&](int at, bool tested) {
        ThinBar(t, g, c, 0, at);
        ThinBar(t, g, c, second, at + g.C + f);
        ThinLabel(t, g, c, 0, at, c, 0, tested);
        ThinLabel(t, g, c, second, at + g.C + f, c, second, tested);
    };
    if (c == K) {
        const int bars = layoutA ? n - 1 : n;
        for (int i = 0; i < bars; ++i) pair(g0 + 2 * i * P, false);
    } else {
        pair(g0 + (2 * c - 1) * P, true);
    }
    ClosingLine(t, g, c, 0, g0, g0 + f);
    ClosingLine(t, g, c, second, g0 + f + g.C, g0 + 2 * f + g.C);
    if (layoutA) JoinTicks(t, c);
}

void VertLadder::JoinTicks(CTestPrintBase& t, int c) {
    const int H = t.m_pParam->HeadHoleNo;
    CDataTransfer& band = t.Channel(c);
    if (c == t.Role(6)) {
        band.DrawHorizontalLine(0, 0, kWhiteTick[0], kWhiteTick[1]);
        band.DrawHorizontalLine(1, 0, kWhiteTick[2], kWhiteTick[3]);
        return;
    }
    for (const JoinTick& tick : kJoinTicks) {
        if (t.Role(tick.role) != c) continue;
        band.DrawHorizontalLine(0, H - 1, tick.first0, tick.last0);
        band.DrawHorizontalLine(1, H - 1, tick.first1, tick.last1);
    }
}

void VertLadder::StaircaseAndBlock(CTestPrintBase& t, const VertLadderGeometry& g, int a) {
    const int x0 = a * ((g.S - g.s) * g.steps + g.Gb + g.Bw);
    PatternDrawers::DrawStaircase(t, a, x0, g.S, g.s, g.Bw);
}

int VertLadder::LadderFeed(CTestPrintBase& t, int pass) {
    const CGlobalParam& p = *t.m_pParam;
    // Past the pass's rows and the heads' lead.
    return p.HeadHoleNo * p.GroupNo + (pass == 0 ? 10 : 0) + t.MostLeadRows();
}
