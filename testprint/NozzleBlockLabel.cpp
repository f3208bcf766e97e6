/*
 * Draws nozzle-check blocks and sets each head's label into the solid run so that it stays
 * readable. Place picks the label's nozzle rows, blanks the block where other passes' labels lie,
 * chooses a glyph set and copies the glyphs last. When several passes share the block's columns,
 * PassLabels turns nozzles into media rows and gives out the boxes in pass order. It works from
 * the whole pass plan and not from the pass being drawn, so calls for different passes reach the
 * same boxes without storing them, as long as groupOf answers the same.
 */
#include "testprint/NozzleBlockLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/CTestPrintBase.h"
#include "testprint/GlyphBands.h"
#include "testprint/GlyphSet.h"

namespace {

// Rows of the media kept blank between two labels' boxes.
constexpr long kLabelMargin = 2;

// Media rows the media has moved before each pass, as the board moves it:
// the feeds' pulses, in rows of the job's Y resolution.
std::vector<long> FedRows(CTestPrintBase& t) {
    // Millimetres per pulse become inches, then rows: 0.0254 mm per pulse at 600 dpi is 0.6 rows.
    const double perPulse = t.m_pParam->GetMmPerPulseY() / 25.4 * t.m_pTask->m_nPrintYDpi;
    std::vector<long> fed;
    long pulses = 0;
    for (int q = 0; q < t.m_nPassNum; ++q) {
        // Stored before this pass's own feed is added, so entry 0 is 0. Rounding the running total
        // instead of each feed keeps rounding errors from adding up.
        fed.push_back(std::lround(static_cast<double>(pulses) * perPulse));
        pulses += t.PassStepToDevice(t.GetPassStep(q));
    }
    return fed;
}

// The media row of nozzle n of channel c's head g in a pass fed `fed` rows
// (a band's last row meets the media's row fed - 1).
const std::vector<int>* HeadRows(CTestPrintBase& t, int c, int g) {
    if (c < 0 || c >= static_cast<int>(t.m_pTransfers.size())) return nullptr;
    CDataTransfer& ch = t.Channel(c);
    if (g < 0 || g >= static_cast<int>(ch.m_pHeads.size())) return nullptr;
    const std::vector<int>& rows = ch.m_pHeads[static_cast<std::size_t>(g)].m_pNozzleRow;
    // A table shorter than the head is refused because PassLabels indexes it up to HeadHoleNo - 1.
    return rows.size() >= static_cast<std::size_t>(t.m_pParam->HeadHoleNo) && !rows.empty()
               ? &rows
               : nullptr;
}

// The end (exclusive) of the last whole byte of a run that ends at column
// last.
int WholeBytesEnd(int last) {
    // Rounds down to a multiple of 8 on both sides of zero, where plain division would truncate
    // towards zero: last = 20 gives 16, last = -4 gives -8.
    return last + 1 >= 0 ? (last + 1) / 8 * 8 : -((-(last + 1) + 7) / 8 * 8);
}

}  // namespace

int NozzleBlockLabel::Column(const CTestPrintBase& t, int first, int last, bool tens) {
    const int tensW = tens ? 8 * t.m_nDigitW : 0;
    const int width = tensW + 8 * t.m_nLabelGlyphW;
    const int from = CTestPrintBase::GlyphColumnAfter(first);
    const int end = WholeBytesEnd(last);
    // Half the spare room goes to the left, rounded down to whole bytes: 40 spare columns leave 16
    // on the left and 24 on the right.
    if (end - from >= width) return from + (end - from - width) / 16 * 8 + tensW;
    return from + tensW;
}

const GlyphSet* NozzleBlockLabel::LabelSet(const CTestPrintBase& t, int first, int last,
                                           bool tens) {
    if (!tens) return nullptr;
    // The columns the run's whole bytes give, or a label of the job's size
    // without a tens digit where that is wider.
    const int from = CTestPrintBase::GlyphColumnAfter(first);
    const int end = WholeBytesEnd(last);
    const int room = std::max(end - from, 8 * t.m_nLabelGlyphW);
    const std::vector<const GlyphSet*>& sets = t.LabelBands().Sets();
    // The first set that fits wins, so the list must run from wide to narrow for that to be the
    // widest. If none fits, the last one is used all the same.
    for (const GlyphSet* set : sets)
        if (8 * (set->Band().labelW + set->Band().digitW) <= room)
            return set == sets.front() ? nullptr : set;
    return sets.empty() ? nullptr : sets.back();
}

std::vector<NozzleBlockLabel::Box> NozzleBlockLabel::PassLabels(CTestPrintBase& t, int c,
                                                                const GroupOfPass& groupOf) {
    const int H = t.m_pParam->HeadHoleNo;
    const int h = t.m_nLabelGlyphH;
    const std::vector<long> fed = FedRows(t);
    const long bandEnd = t.Channel(c).m_nBandRows;
    std::vector<Box> labels(fed.size());
    for (std::size_t q = 0; q < fed.size(); ++q) {
        const std::vector<int>* rows = HeadRows(t, c, groupOf(static_cast<int>(q), c));
        // A pass without a usable head keeps an unplaced box, which the later steps skip. The
        // height test also keeps the clamp below valid, as its upper bound H - h must not be
        // negative.
        if (rows == nullptr || h > H) continue;
        const auto boxAt = [&](int a) {
            const long r1 = fed[q] + (*rows)[static_cast<std::size_t>(a)] - bandEnd;
            const long r2 = fed[q] + (*rows)[static_cast<std::size_t>(a + h - 1)] - bandEnd;
            Box b;
            b.placed = true;
            b.nozzle = a;
            // Nozzle numbers may run either way along the media, so the two end rows are put in
            // order.
            b.top = std::min(r1, r2);
            b.bottom = std::max(r1, r2);
            return b;
        };
        const auto clear = [&](const Box& b) {
            // Only earlier passes count, so a label never moves for a later one. With the margin
            // of 2, a box ending at row 100 rules out tops up to 102 for a box below it.
            for (std::size_t o = 0; o < q; ++o)
                if (labels[o].placed && b.top <= labels[o].bottom + kLabelMargin &&
                    labels[o].top <= b.bottom + kLabelMargin)
                    return false;
            return true;
        };
        const int middle = H / 2 - h / 2;
        // The middle is the fallback: it stays when the search below finds no free place, even if
        // the boxes then overlap.
        labels[q] = boxAt(std::clamp(middle, 0, H - h));
        // Searches outwards from the middle, trying the lower nozzle number first at each
        // distance.
        for (int d = 0; d <= H; ++d) {
            const int below = middle - d, above = middle + d;
            if (below >= 0 && below + h <= H && clear(boxAt(below))) {
                labels[q] = boxAt(below);
                break;
            }
            if (above >= 0 && above + h <= H && clear(boxAt(above))) {
                labels[q] = boxAt(above);
                break;
            }
        }
    }
    return labels;
}

void NozzleBlockLabel::CutUnderOthers(CTestPrintBase& t, int c, int g, int pass, int first,
                                      int last, const std::vector<Box>& labels) {
    const std::vector<int>* rows = HeadRows(t, c, g);
    if (rows == nullptr || pass < 0 || pass >= static_cast<int>(labels.size())) return;
    const std::vector<long> fed = FedRows(t);
    const long bandEnd = t.Channel(c).m_nBandRows;
    // The columns of a label with or without a tens digit.
    const int from = std::min(Column(t, first, last, true) - 8 * t.m_nDigitW,
                              Column(t, first, last, false));
    const int to = std::max(Column(t, first, last, true), Column(t, first, last, false)) +
                   8 * t.m_nLabelGlyphW;
    const int bytes = (to - from) / 8;
    const std::vector<unsigned char> blank(static_cast<std::size_t>(bytes), 0);
    CDataTransfer& ch = t.Channel(c);
    for (std::size_t q = 0; q < labels.size(); ++q) {
        if (static_cast<int>(q) == pass || !labels[q].placed) continue;
        for (std::size_t n = 0; n < rows->size(); ++n) {
            const long m = fed[static_cast<std::size_t>(pass)] + (*rows)[n] - bandEnd;
            // One more row is blanked on each side of the box, so the other label does not touch
            // this block's dots.
            if (m >= labels[q].top - 1 && m <= labels[q].bottom + 1)
                ch.CopyBlockToRows(g, from, static_cast<int>(n), blank.data(), bytes, 1);
        }
    }
}

void NozzleBlockLabel::Place(CTestPrintBase& t, int c, int g, int first, int last,
                             int labelChannel, int number, int step, const Passes* passes) {
    if (labelChannel < 0) return;
    int nozzle = t.m_pParam->HeadHoleNo / 2 - t.m_nLabelGlyphH / 2;
    if (passes != nullptr && passes->groupOf) {
        // In the job's own label size, whose columns hold a smaller label's.
        const std::vector<Box> labels = PassLabels(t, c, passes->groupOf);
        // The cut comes before this pass's own label is copied, so it cannot erase that label
        // where boxes overlap.
        CutUnderOthers(t, c, g, passes->pass, first, last, labels);
        if (passes->pass >= 0 && passes->pass < static_cast<int>(labels.size()) &&
            labels[static_cast<std::size_t>(passes->pass)].placed)
            nozzle = labels[static_cast<std::size_t>(passes->pass)].nozzle;
    }
    // The glyphs, their sizes and the column below must all be read while this scope lives, so
    // that they belong to the same label set.
    const CTestPrintBase::GlyphScope scope(
        t, LabelSet(t, first, last, t.LabelHasTens(labelChannel, number, step)));
    auto tens = t.LabelTensGlyph(labelChannel, number, step);
    const int x = Column(t, first, last, tens != nullptr);
    CDataTransfer& rows = t.Channel(c);
    auto glyph = t.ReadColourLabelGlyph(labelChannel, number, step);
    rows.CopyBlockToRows(g, x, nozzle, glyph.get(), t.m_nLabelGlyphW, t.m_nLabelGlyphH);
    if (tens)
        rows.CopyBlockToRows(g, x - 8 * t.m_nDigitW, nozzle, tens.get(), t.m_nDigitW,
                             t.m_nLabelGlyphH);
}

void NozzleBlockLabel::DrawStandardBlock(CTestPrintBase& t, int c, int g, int x, int d, int s,
                                         bool remainderDashes, int step, const Passes* passes) {
    CDataTransfer& rows = t.Channel(c);
    const int H = t.m_pParam->HeadHoleNo;
    const int full = 4 * (H / 4);
    const int dashed = remainderDashes ? H : full;
    for (int n = 0; n < dashed; ++n) {
        const int from = x + (3 - (n < full ? n % 4 : n - full)) * (d + s);
        rows.DrawHorizontalLine(g, n, from, from + d - 1);
    }
    // The run starts right after the last dash column: d = 10 and s = 4 put the dashes at x, x +
    // 14, x + 28 and x + 42, and the run at x + 52 to x + 91.
    const int block = x + 3 * s + 4 * d;
    for (int n = 0; n < H; ++n) rows.DrawHorizontalLine(g, n, block, block + 4 * d - 1);
    Place(t, c, g, block, block + 4 * d - 1, c, g, step, passes);
}
