#include "testprint/BidiLineGeometry.h"

#include <algorithm>
#include <numeric>

#include "config/CGlobalParam.h"
#include "testprint/CTestPrintBase.h"
#include "testprint/GlyphLayout.h"
#include "testprint/HeadSizeRow.h"

namespace {

struct BandRows {
    int headHoleNo;
    int a[2], b[2], c[2];
};

constexpr BandRows kBands[] = {
    {128, {5, 20}, {30, 95}, {105, 120}},
    {256, {14, 64}, {78, 178}, {192, 242}},
    {320, {10, 70}, {80, 240}, {250, 310}},
    {382, {20, 100}, {120, 262}, {282, 362}},
    {512, {20, 120}, {160, 352}, {392, 492}},
};

// The byte holding column x, counted as the row buffer counts (the pattern's
// shift is whole bytes).
int ByteOf(int x) { return x >= 0 ? x / 8 : -((-x + 7) / 8); }

}  // namespace

bool BidiLineGeometry::SetBandsForHead(int headHoleNo) {
    const BandRows* r = HeadSizeRow(kBands, headHoleNo);
    bandsSet = r != nullptr;
    if (!bandsSet) return false;
    bandA[0] = r->a[0], bandA[1] = r->a[1];
    bandB[0] = r->b[0], bandB[1] = r->b[1];
    bandC[0] = r->c[0], bandC[1] = r->c[1];
    return true;
}

void bidi_lines::DrawMarkedLine(CTestPrintBase& t, const BidiLineGeometry& b, int c, int g, int x,
                                int first, int last) {
    if (c < 0 || c >= static_cast<int>(t.m_pTransfers.size())) return;
    CDataTransfer& rows = t.Channel(c);
    const int d = b.markWidth;
    rows.DrawVerticalLine(g, x, first, last);
    const int step = b.markStep > 0 ? b.markStep : 1;
    for (int i = 0; i < d; i += step) {
        rows.DrawVerticalLine(g, x - 5 * d + i, first, last);
        rows.DrawVerticalLine(g, x + 4 * d + i, first, last);
    }
}

void bidi_lines::DrawBandsAB(CTestPrintBase& t, const BidiLineGeometry& b, int c, int g, int x) {
    if (!b.bandsSet) return;
    DrawMarkedLine(t, b, c, g, x, b.bandA[0], b.bandA[1]);
    DrawMarkedLine(t, b, c, g, x, b.bandB[0], b.bandB[1]);
}

void bidi_lines::DrawBandsBC(CTestPrintBase& t, const BidiLineGeometry& b, int c, int g, int x) {
    if (!b.bandsSet) return;
    DrawMarkedLine(t, b, c, g, x, b.bandB[0], b.bandB[1]);
    DrawMarkedLine(t, b, c, g, x, b.bandC[0], b.bandC[1]);
}

void bidi_lines::DrawRuler(CTestPrintBase& t, const BidiLineGeometry& b, int c, int count) {
    BidiLineGeometry plain = b;
    plain.markStep = 1;
    const int last = t.m_pParam->HeadHoleNo - 1;
    for (int i = 0; i < count; ++i) DrawMarkedLine(t, plain, c, 0, b.LineX(i), 0, last);
}

std::vector<int> bidi_lines::LabelRows(const CTestPrintBase& t, const std::vector<LineLabel>& labels) {
    struct Span {
        int first, end;  // bytes
    };
    std::vector<Span> spans;
    for (const LineLabel& l : labels) {
        int letter = 0, digit = 0;
        t.LabelLetterAndDigit(l.labelChannel, l.number, 2, &letter, &digit);
        const int first = ByteOf(l.column);
        spans.push_back({first - (digit >= 10 ? t.m_nDigitW : 0), first + t.m_nLabelGlyphW});
    }
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return spans[a].first < spans[b].first; });
    std::vector<int> rowOf(labels.size(), 0);
    std::vector<int> rowEnd;  // per row: the end of its rightmost box
    // Boxes side by side keep the blank that makes each read on its own.
    const int blank = (glyph_layout::LabelBlank(t.m_nDigitW) + 7) / 8;
    for (std::size_t i : order) {
        std::size_t r = 0;
        while (r < rowEnd.size() && rowEnd[r] + blank > spans[i].first) ++r;
        if (r == rowEnd.size()) rowEnd.push_back(spans[i].end);
        rowEnd[r] = std::max(rowEnd[r], spans[i].end);
        rowOf[i] = static_cast<int>(r);
    }
    return rowOf;
}

void bidi_lines::DrawLabels(CTestPrintBase& t, const std::vector<LineLabel>& labels, int c, int top,
                            int gap) {
    const std::vector<int> rows = LabelRows(t, labels);
    const int h = t.m_nLabelGlyphH;
    // The label pass is the last: where the feeds before it fall short of
    // their steps, its head's end stands that much over the lines' rows.
    top -= t.FeedShortfall(0, t.m_nPassNum - 1);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const LineLabel& l = labels[i];
        if (l.channel != c) continue;
        const int row = top - rows[i] * (h + gap);
        // A head too short for the row keeps the label in the first one.
        t.DrawLabel(c, l.group, l.column, row >= 0 ? row : top, l.labelChannel, l.number);
    }
}
