#include "testprint/CFourWhiteVertTest.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/VernierPlacement.h"

CFourWhiteVertTest::CFourWhiteVertTest(TestPrintHost* host, TaskItem* task, double scale,
                                       int startX, const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    const CGlobalParam& p = *m_pParam;
    if (p.GroupNo == 2) m_nPassNum = p.ColorNo == 6 ? 3 : 4;
    if (p.GroupNo == 4) m_nPassNum = 3;
    switch (p.ColorNo) {
        case 4: task->m_nBytesPerRow = Scaled(480); break;
        case 5: case 6: task->m_nBytesPerRow = Scaled(720); break;
        case 10: task->m_nBytesPerRow = Scaled(1000); break;
        default: task->m_nBytesPerRow = Scaled(900); break;
    }
}

void CFourWhiteVertTest::PreparePrint() {
    const bool small = m_pParam->HeadHoleNo == 128;
    m_nBlockW = Scaled(400);
    m_nBlockShift = Scaled(150);
    m_nBars = small ? 4 : 6;
    m_nBarSpacing = small ? 13 : 23;
    m_nBarExtra = 2;
    m_nFirstBar = 3;
    m_nBlockStart = 0;
    m_nBarLen = Scaled(200);
    m_nOverlap = Scaled(60);
    m_nRows = small ? 7 : 10;
    m_nRowPitch = small ? 8 : 13;
    m_nFirstRow = 5;
    m_nGroupGap = Scaled(150);
    m_nSolidGap = Scaled(100);
    m_nSolidW = Scaled(480);
}

bool CFourWhiteVertTest::FourGroups() const {
    const CGlobalParam& p = *m_pParam;
    return p.GroupNo == 4 && (p.ColorNo == 8 || p.ColorNo == 10);
}

int CFourWhiteVertTest::ColourRoleOf(int k) const {
    for (int r = 0; r < 4; ++r)
        if (Role(r) == k) return r;
    return -1;
}

void CFourWhiteVertTest::DrawBars(int c, int g, int u, int height) {
    for (int j = 0; j < m_nBars; ++j) {
        const int n = j * (m_nBarSpacing + m_nBarExtra) + m_nFirstBar;
        for (int h = 0; h < height; ++h) Channel(c).DrawHorizontalLine(g, n + h, u, u + m_nBlockW);
    }
}

void CFourWhiteVertTest::DrawShortBar(int c, int g, int x) {
    for (int j = 0; j < m_nRows; ++j)
        Channel(c).DrawHorizontalLine(g, j * m_nRowPitch + m_nFirstRow, x, x + m_nBarLen);
}

CFourWhiteVertTest::ChannelSet CFourWhiteVertTest::SetOf(bool white) const {
    const int Nc = m_nColourNum;
    return {white ? Role(6) : Role(0), white ? m_pParam->WhiteColorNo : Nc, white ? Nc : 0};
}

LabelRowPlan CFourWhiteVertTest::ShortBarLabels(bool white) const {
    const auto [ref, n, first] = SetOf(white);
    const int half = m_nBlockW - m_nBlockShift;
    const int labelShift = (m_nBlockW - 8 * m_nLabelGlyphW) / 2;
    const int step = m_nBarLen - m_nOverlap;
    const int K = half * (2 * n + 1) + m_nBlockStart + m_nBlockShift + m_nGroupGap;
    const int second = m_nGroupGap + m_nOverlap + (2 * n - 1) * step;  // F + L
    // The reference channel's bars and each tested channel's stand a short
    // step apart, less than a label's width: the tested channels' labels
    // take the next row, where the head has room for it and the base line.
    LabelRowPlan plan(*this, ShortBarLabelNozzle(), m_pParam->HeadHoleNo - 1 - m_nRowPitch,
                      m_nBlockW);
    for (int i = 0; i < n; ++i) {
        plan.AddLabel(K + i * 2 * step + labelShift, ref, 0);
        plan.AddLabel(K + i * 2 * step + second + labelShift, ref, 1);
    }
    for (int k = first; k < first + n; ++k) {
        if (k == ref) continue;
        const int M = K + (2 * (k - first) - 1) * step;
        plan.AddLabel(M + labelShift, k, 0);
        plan.AddLabel(M + second + labelShift, k, 1);
    }
    return plan;
}

LabelRowPlan CFourWhiteVertTest::BlockLabels(bool white) const {
    const auto [ref, n, first] = SetOf(white);
    const int half = m_nBlockW - m_nBlockShift;
    const int labelShift = (m_nBlockW - 8 * m_nLabelGlyphW) / 2;
    // The reference channel's block rows and each channel's own stand half
    // a block apart, less than labels that read apart: the channels' own
    // labels take the next row, where the head has room for it.
    LabelRowPlan plan(*this, LabelNozzle(), m_pParam->HeadHoleNo - 1, m_nBlockW);
    for (int i = 0; i <= n; ++i) plan.AddLabel(i * 2 * half + m_nBlockStart + labelShift, ref, 0);
    for (int q = 0; q < n; ++q)
        plan.AddLabel(m_nBlockStart + (2 * q + 1) * half + labelShift, first + q, 1);
    return plan;
}

void CFourWhiteVertTest::DrawBlocks(int k, bool white) {
    const int Nc = m_nColourNum;
    const int ref = white ? Role(6) : Role(0);
    const int n = white ? m_pParam->WhiteColorNo : Nc;
    const bool inSet = white ? k >= Nc : k < Nc;
    if (!inSet && k != ref) return;
    const int q = white ? k - Nc : k;
    const int half = m_nBlockW - m_nBlockShift;
    const int labelShift = (m_nBlockW - 8 * m_nLabelGlyphW) / 2;
    const int h0 = m_nBlockStart;
    const int step = m_nBarLen - m_nOverlap;
    const int K = half * (2 * n + 1) + h0 + m_nBlockShift + m_nGroupGap;
    const int L = m_nOverlap + (2 * n - 1) * step;
    const int F = m_nGroupGap;
    const LabelRowPlan labels = ShortBarLabels(white);
    const LabelRowPlan blockLabels = BlockLabels(white);
    const auto shortBar = [&](int g, int x, int labelChannel) {
        DrawShortBar(k, g, x);
        labels.Draw(*this, k, g, x + labelShift, labelChannel, g);
    };
    if (k == ref) {
        for (int i = 0; i <= n; ++i) {
            const int u = i * 2 * half + h0;
            DrawBars(k, 0, u, 3);
            blockLabels.Draw(*this, k, 0, u + labelShift, ref, 0);
        }
        for (int i = 0; i < n; ++i) {
            const int M = K + i * 2 * step;
            shortBar(0, M, ref);
            shortBar(1, M + F + L, ref);
        }
    } else {
        const int M = K + (2 * q - 1) * step;
        shortBar(0, M, k);
        shortBar(1, M + F + L, k);
    }
    if (inSet) {
        const int u = h0 + (2 * q + 1) * half;
        DrawBars(k, 1, u, 2);
        blockLabels.Draw(*this, k, 1, u + labelShift, k, 1);
    }
    const int base = ShortBarLabelNozzle() + m_nRowPitch + labels.Height();
    Channel(k).DrawHorizontalLine(0, base, K, K + L);
    Channel(k).DrawHorizontalLine(1, base, K + L + F, K + 2 * L + F);
}

int CFourWhiteVertTest::BlocksTopNozzle(bool white) const {
    return std::max(LabelNozzle() + BlockLabels(white).Height(),
                    ShortBarLabelNozzle() + m_nRowPitch + ShortBarLabels(white).Height());
}

bool CFourWhiteVertTest::NozzleRows(int k, int g, int first, int last, int* lo, int* hi) {
    CDataTransfer& band = Channel(k);
    const int R = band.m_nBandRows;
    if (g < 0 || g >= static_cast<int>(band.m_pHeads.size())) return false;
    const std::vector<int>& rows = band.m_pHeads[static_cast<std::size_t>(g)].m_pNozzleRow;
    if (first < 0 || last >= static_cast<int>(rows.size())) return false;
    for (int n = first; n <= last; ++n) {
        const int r = rows[static_cast<std::size_t>(n)];
        if (r < 0 || r >= R) return false;
        *lo = std::min(*lo, r - R);
        *hi = std::max(*hi, r - R);
    }
    return true;
}

int CFourWhiteVertTest::FeedClearOfBlocks(bool white, int least) {
    const CGlobalParam& p = *m_pParam;
    // The set's heads, by its reference channel, or by its first channel
    // where no channel takes the reference's role (two white channels of
    // four): its blocks take the same rows.
    const auto [ref, count, first] = SetOf(white);
    const int k = ref >= 0 ? ref : count > 0 ? first : -1;
    if (m_pTransfers.empty() || k < 0 || k >= p.ColorNo) return least;
    const int top = std::min(std::max(BlocksTopNozzle(false), BlocksTopNozzle(true)),
                             p.HeadHoleNo - 1);
    int lo = Channel(k).m_nBandRows, hi = -lo;
    for (int g = 0; g < p.GroupNo; ++g) NozzleRows(k, g, 0, top, &lo, &hi);
    if (hi < lo) return least;
    // A head that prints later than the blocks' (white heads behind the
    // colours, or the colours behind whites ahead) lays its rows that many
    // rows further back; the blocks' own heads' lead lays them back too.
    int lead = 0;
    for (int c = 0; c < p.ColorNo; ++c) lead = std::max(lead, vernier_placement::LagRows(*this, c, 0));
    return std::max(least, hi - lo + 2 + lead - vernier_placement::LagRows(*this, k, 0));
}

int CFourWhiteVertTest::LabelNozzleClearOfBlocks(int k, int g, int wanted) {
    CDataTransfer& band = Channel(k);
    const int R = band.m_nBandRows;
    const int H = m_pParam->HeadHoleNo;
    const int lh = m_nLabelGlyphH;
    const auto span = [&](int h, int first, int last, int* lo, int* hi) {
        return NozzleRows(k, h, first, last, lo, hi);
    };
    // The blocks of the white channels, a feed back: each head group's
    // nozzles up to the blocks' labels and base line.
    std::vector<std::pair<int, int>> blocks;
    for (int h = 0; h < m_pParam->GroupNo; ++h) {
        int lo = R, hi = -R;
        if (span(h, 0, std::min(BlocksTopNozzle(), H - 1), &lo, &hi)) blocks.emplace_back(lo, hi);
    }
    const int feed = GetPassStep(1);
    const auto clear = [&](int n) {
        int lo = R, hi = -R;
        // Clear of the head's edge nozzles, where this pass draws its lines.
        if (n < 1 || n + lh > H - 1 || !span(g, n, n + lh - 1, &lo, &hi)) return false;
        for (const auto& [blo, bhi] : blocks)
            if (hi + feed + 1 >= blo && lo + feed - 1 <= bhi) return false;
        return true;
    };
    for (int d = 0; d < H; ++d)
        for (int n : {wanted - d, wanted + d})
            if (clear(n)) return n;
    return wanted;
}

int CFourWhiteVertTest::SecondWhiteLabelNozzle(int k, int g, int first) {
    const int H = m_pParam->HeadHoleNo;
    const int lh = m_nLabelGlyphH;
    const bool below = m_nWhiteHeadVerPos >= 0;
    const int colourRow = below ? H - 1 : 0;
    const int whiteRow = below ? 0 : H - 1;
    // What the first marks pass laid in these rows, as the heads land: the
    // whites' labels and lines, and the colours' labels and lines.
    std::vector<std::pair<long, long>> taken;
    const auto take = [&](int c, int h, int from, int to) {
        long lo = 0, hi = 0;
        if (NozzleMediaRows(c, h, from, to, &lo, &hi)) taken.emplace_back(lo, hi);
    };
    // Every colour head lands where the first colour channel's does.
    const int colour = m_nColourNum > 0 ? 0 : -1;
    for (int h = 0; h < std::min(m_pParam->GroupNo, 2); ++h) {
        take(k, h, first, first + lh - 1);
        take(k, h, whiteRow, whiteRow);
        take(colour, h, colourRow, colourRow);
    }
    if (colour >= 0) {
        const int colourLabel = LabelNozzleClearOfBlocks(colour, 0, below ? 200 : 20);
        take(colour, 0, colourLabel, colourLabel + lh - 1);
    }
    const auto clear = [&](int n) {
        long lo = 0, hi = 0;
        if (n < 1 || n + lh > H - 1) return false;
        if (!NozzleMediaRows(k, g, n, n + lh - 1, &lo, &hi)) return false;
        for (const auto& [tlo, thi] : taken)
            if (hi + 1 >= tlo && lo - 1 <= thi) return false;
        return LabelNozzleClearOfBlocks(k, g, n) == n;
    };
    // The next rows into the head from the first labels.
    for (int d = lh + 1; d < H; ++d) {
        const int n = below ? first + d : first - d;
        if (clear(n)) return n;
    }
    return first;
}

void CFourWhiteVertTest::DrawWhiteMarks(int k, int ra, int rb, bool second) {
    const int H = m_pParam->HeadHoleNo;
    const int Lw4 = 4 * m_nLabelGlyphW;
    const bool below = m_nWhiteHeadVerPos >= 0;
    const int colourRow = below ? H - 1 : 0;
    const int whiteRow = below ? 0 : H - 1;
    // Where the feed after the blocks is shorter than the band, the labels
    // keep clear of the blocks' rows.
    const int wanted = below ? 20 : H - m_nLabelGlyphH - 21;
    int whiteLabel = LabelNozzleClearOfBlocks(k, 0, wanted);
    int whiteLabel1 = LabelNozzleClearOfBlocks(k, 1, wanted);
    // The second marks' whites label the same columns as the first marks'
    // whites: with no feed between the two passes their labels take the
    // next row into the head, clear of the first ones.
    if (second && GetPassStep(2) == 0) {
        whiteLabel = SecondWhiteLabelNozzle(k, 0, whiteLabel);
        whiteLabel1 = SecondWhiteLabelNozzle(k, 1, whiteLabel1);
    }
    const int colourLabel = LabelNozzleClearOfBlocks(k, 0, below ? 200 : 20);
    const int role = ColourRoleOf(k);
    if (role >= 0) {
        constexpr int kSegments[4][2] = {{0, 50}, {1, 1450}, {0, 2850}, {1, 4250}};
        for (const auto& [g, x] : kSegments)
            Channel(k).DrawHorizontalLine(g, colourRow, x + 300 * role, x + 200 + 300 * role);
    }
    if (k <= 3 && k < m_nColourNum) {
        for (int x : {300 * k + 150, 300 * k + 2950}) DrawLabel(k, 0, x - Lw4, colourLabel, k, 0);
        for (int x : {300 * k + 1550, 300 * k + 4350}) DrawLabel(k, 0, x - Lw4, colourLabel, k, 1);
    }
    const int firstX = k == ra ? 0 : k == rb ? 2800 : -1;
    if (firstX < 0) return;
    Channel(k).DrawHorizontalLine(0, whiteRow, firstX, firstX + 1200);
    Channel(k).DrawHorizontalLine(1, whiteRow, firstX + 1400, firstX + 2600);
    for (int o : {0, 300, 600}) {
        DrawLabel(k, 0, firstX + 300 + o - Lw4, whiteLabel, k, 0);
        DrawLabel(k, 1, firstX + 1700 + o - Lw4, whiteLabel1, k, 1);
    }
}

void CFourWhiteVertTest::DrawSolidBlocks(int k) {
    const CGlobalParam& p = *m_pParam;
    const int rows = p.GroupNo * p.HeadHoleNo;
    const int pitch = m_nSolidGap + m_nSolidW;
    CDataTransfer& band = Channel(k);
    if (k < m_nColourNum) {
        const int x = k * pitch;
        for (int r = 0; r < rows / 2; ++r) band.DrawHorizontalLineRaw(r, x + 50, x + m_nSolidW - 50);
        for (int r = rows / 2; r < rows; ++r) band.DrawHorizontalLineRaw(r, x, x + m_nSolidW - 1);
        return;
    }
    const int x = (k - m_nColourNum) * pitch;
    for (int r = 0; r < rows; ++r) band.DrawHorizontalLineRaw(r, x, x + m_nSolidW - 1);
}

void CFourWhiteVertTest::DrawFourGroupMarks(int k) {
    const int H = m_pParam->HeadHoleNo;
    const int Lw4 = 4 * m_nLabelGlyphW;
    const int role = ColourRoleOf(k);
    if (role >= 0)
        for (int a = 0; a < 4; ++a)
            Channel(k).DrawHorizontalLine(2, H - 1, a * 1400 + 50 + 300 * role,
                                          a * 1400 + 250 + 300 * role);
    for (int w = 0; w < 4; ++w) {
        if (Role(6 + w) != k) continue;
        Channel(k).DrawHorizontalLine(0, 0, 1400 * w, 1400 * w + 1200);
        // Three copies of the label, a little more than a label apart: one
        // of two digits (its tens digit before it) takes the next row.
        LabelRowPlan labels(*this, 20, H - 1);
        for (int o : {0, 300, 600}) labels.AddLabel(1400 * w + 300 + o - Lw4, k, 0);
        for (int o : {0, 300, 600}) labels.Draw(*this, k, 0, 1400 * w + 300 + o - Lw4, k, 0);
    }
    if (k < m_nColourNum && Role(3) >= 0 && k <= Role(3))
        for (int x : {150, 2950, 1550, 4350})
            DrawLabel(k, 2, 300 * k + x - Lw4, H - m_nLabelGlyphH - 20, k, 2);
}

void CFourWhiteVertTest::DrawPassPattern(int pass, int k) {
    if (pass == 0) {
        DrawBlocks(k, false);
        return;
    }
    if (FourGroups()) {
        if (pass == 1) DrawSolidBlocks(k);
        if (pass == 2) DrawFourGroupMarks(k);
        return;
    }
    if (pass == 1) DrawBlocks(k, true);
    if (pass == 2) DrawWhiteMarks(k, Role(6), Role(7));
    if (pass == 3) DrawWhiteMarks(k, Role(8), Role(9), true);
}

int CFourWhiteVertTest::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    const int H = p.HeadHoleNo;
    const int GH = p.GroupNo * H;
    if (pass == 3) return 40;
    if (p.GroupNo == 4 && (p.ColorNo == 8 || p.ColorNo == 10)) {
        if (pass == 0) return 6 * H + 40;
        if (pass == 1) return 6 * H - (p.ColorNo == 8 ? 256 : 512);
        return 0;
    }
    if (m_nWhiteHeadVerPos >= 0) {
        if (pass == 0) return 2 * GH;
        // At least the blocks' rows, which on small heads are more than a
        // head's nozzles: the marks' labels then find rows clear of them.
        if (pass == 1) return FeedClearOfBlocks(true, H);
        if (pass == 2) return GH;
        return 0;
    }
    // The white blocks follow the colour ones without a feed where the
    // white heads' lead alone keeps them apart.
    if (pass == 0) return FeedClearOfBlocks(false, 0);
    return pass == 1 ? GH + 140 : 0;
}
