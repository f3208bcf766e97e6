#include "testprint/BidiLineGeometry.h"

#include <algorithm>
#include <numeric>

#include "config/CGlobalParam.h"
#include "engine/transfer/CDataTransfer.h"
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

std::vector<int> bidi_lines::LabelRows(const CTestPrintBase& t, const std::vector<LineLabel>& labels,
                                       int top, int gap) {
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
    const int h = t.m_nLabelGlyphH;
    // The rows the head has for labels; a row past them takes the first.
    const int rows = top >= 0 && h + gap > 0 ? top / (h + gap) + 1 : 1;
    // The media rows of label i in row r (counted from the pass's end, where
    // every channel's band ends), as its head lands them; false when none
    // of its nozzles lies on the band.
    const auto media = [&](std::size_t i, int r, long* first, long* last) {
        const LineLabel& l = labels[i];
        if (l.channel < 0 || l.channel >= static_cast<int>(t.m_pTransfers.size())) return false;
        const CDataTransfer& ch = *t.m_pTransfers[static_cast<std::size_t>(l.channel)];
        const int from = r < rows ? top - r * (h + gap) : top;
        bool any = false;
        for (int n = from; n < from + h; ++n) {
            const int row = ch.DrawRowOfNozzle(l.group, n);
            if (row < 0) continue;
            const long m = static_cast<long>(row) - ch.m_nBandRows - ch.HeadLagRows();
            *first = any ? std::min(*first, m) : m;
            *last = any ? std::max(*last, m) : m;
            any = true;
        }
        return any;
    };
    struct Placed {
        std::size_t label;
        int row;
        bool known;
        long first, last;
    };
    std::vector<Placed> placed;
    std::vector<int> rowOf(labels.size(), 0);
    // Boxes side by side keep the blank that makes each read on its own.
    const int blank = (glyph_layout::LabelBlank(t.m_nDigitW) + 7) / 8;
    for (std::size_t i : order) {
        int r = 0;
        Placed here{i, 0, false, 0, 0};
        for (;; ++r) {
            here = {i, r, false, 0, 0};
            here.known = media(i, r, &here.first, &here.last);
            bool clear = true;
            for (const Placed& p : placed) {
                const bool meet = here.known && p.known
                                      ? here.first <= p.last && p.first <= here.last
                                      : p.row == r;
                // Labels taken from left to right: the one placed before
                // stands left of this one.
                if (meet && spans[p.label].end + blank > spans[i].first) clear = false;
            }
            // Past the head's rows a label takes the first row's nozzles.
            if (clear || r >= rows) break;
        }
        placed.push_back(here);
        rowOf[i] = r;
    }
    return rowOf;
}

void bidi_lines::DrawLabels(CTestPrintBase& t, const std::vector<LineLabel>& labels, int c, int top,
                            int gap) {
    // The label pass is the last: where the feeds before it fall short of
    // their steps, its head's end stands that much over the lines' rows.
    top -= t.FeedShortfall(0, t.m_nPassNum - 1);
    const std::vector<int> rows = LabelRows(t, labels, top, gap);
    const int h = t.m_nLabelGlyphH;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const LineLabel& l = labels[i];
        if (l.channel != c) continue;
        const int row = top - rows[i] * (h + gap);
        // A head too short for the row keeps the label in the first one.
        t.DrawLabel(c, l.group, l.column, row >= 0 ? row : top, l.labelChannel, l.number);
    }
}
