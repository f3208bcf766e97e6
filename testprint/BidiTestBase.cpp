/*
 * Sets the nozzle bands of bidirectional line tests and finds places for the labels beside the
 * lines. Collision checks compare bytes across and media rows along the feed, the rows counted
 * back from the pass's last one so that heads of different channels can be compared. The bands
 * have to be set before reference lines are drawn, because the line, its marks and the label
 * checks read the shared m_Lines. Placed labels are matched to their tops by index, so checking
 * and drawing need the same list, in the same order, that the places were made from.
 */
#include "testprint/BidiTestBase.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/transfer/CDataTransfer.h"

namespace {

// Nozzle rows kept between two rows of labels.
constexpr int kLabelGap = 5;

// The byte holding column x, as the row buffer counts.
long ByteOf(long x) { return x >= 0 ? x / 8 : -((-x + 7) / 8); }

// The media rows nozzles first .. last of channel c's head g take in a pass,
// counted from the pass's last media row (every channel's band ends there);
// false when the head has none of them.
bool PassRows(const CTestPrintBase& t, int c, int g, int first, int last, long* top, long* bottom) {
    if (c < 0 || c >= static_cast<int>(t.m_pTransfers.size())) return false;
    const CDataTransfer& band = *t.m_pTransfers[static_cast<std::size_t>(c)];
    if (g < 0 || g >= static_cast<int>(band.m_pHeads.size())) return false;
    const std::vector<int>& rows = band.m_pHeads[static_cast<std::size_t>(g)].m_pNozzleRow;
    bool any = false;
    // Clipping to the head lets a range that lies only partly on it still report the rows it has.
    for (int n = std::max(first, 0); n <= std::min(last, static_cast<int>(rows.size()) - 1); ++n) {
        const int r = rows[static_cast<std::size_t>(n)];
        if (r < 0 || r >= band.m_nBandRows) continue;
        // The band's last row becomes -1 and earlier rows lie further below zero: row 590 of a
        // 600-row band gives -10.
        const long m = static_cast<long>(r) - band.m_nBandRows;
        *top = any ? std::min(*top, m) : m;
        *bottom = any ? std::max(*bottom, m) : m;
        any = true;
    }
    return any;
}

// The bands of a 512-nozzle head: reference, upper, middle and lower.
constexpr int kBands512[8] = {0, 511, 20, 120, 160, 352, 392, 492};

}  // namespace

BidiTestBase::BidiTestBase(TestPrintHost* host, TaskItem* task, double scale, int startX,
                           const GlyphSet* glyphs, bool keepVerErrFlag)
    : FlagKeepingTestBase(host, task, scale, startX, glyphs, keepVerErrFlag) {}

void BidiTestBase::SetBands(std::initializer_list<int> listed) {
    const int H = m_pParam->HeadHoleNo;
    // SetBandsForHead also accepts heads larger than its table, so the list is what sends an
    // unlisted large head to the scaled bands.
    if (std::find(listed.begin(), listed.end(), H) != listed.end() && m_Lines.SetBandsForHead(H)) {
        m_nRefFirst = 0;
        m_nRefLast = H - 1;
        return;
    }
    ScaleBands(kBands512);
}

void BidiTestBase::ScaleBands(const int (&rows512)[8]) {
    const int H = m_pParam->HeadHoleNo;
    // The division rounds down, so 352 becomes 176 on a 256-nozzle head, and the clamp keeps each
    // result on the head.
    const auto at = [&](int k) { return std::clamp(rows512[k] * H / 512, 0, std::max(H - 1, 0)); };
    m_nRefFirst = at(0);
    // Scaling 511 would stop short on a larger head (1024 nozzles give 1022), so this value stands
    // for the last nozzle itself.
    m_nRefLast = rows512[1] == 511 ? H - 1 : at(1);
    m_Lines.bandA[0] = at(2), m_Lines.bandA[1] = at(3);
    m_Lines.bandB[0] = at(4), m_Lines.bandB[1] = at(5);
    m_Lines.bandC[0] = at(6), m_Lines.bandC[1] = at(7);
    m_Lines.bandsSet = H > 0;
}

void BidiTestBase::DrawReferenceLine(int i, bool bars) {
    // The copy keeps the changed mark step and width out of m_Lines, which other lines and the
    // label checks still read.
    BidiLineGeometry line = m_Lines;
    line.markStep = 1;
    if (!bars) line.markWidth = 0;
    bidi_lines::DrawMarkedLine(*this, line, 0, 0, m_Lines.LineX(i), m_nRefFirst, m_nRefLast);
}

bidi_lines::LineLabel BidiTestBase::LineLabelOf(int i, int labelChannel, int labelGroup, int c,
                                                int g) const {
    // The glyph width counts bytes, so 4 times it is half the box in columns: the box's middle
    // falls Scaled(20) columns left of the line, before rounding to whole bytes.
    return {m_Lines.LineX(i) - 4 * m_nLabelGlyphW - Scaled(20), labelChannel, labelGroup, c, g};
}

void BidiTestBase::DrawLineLabels(int c, const std::vector<bidi_lines::LineLabel>& labels) {
    bidi_lines::DrawLabels(*this, labels, c, m_pParam->HeadHoleNo - m_nLabelGlyphH - kLabelGap,
                           kLabelGap);
}

bool BidiTestBase::LabelMeetsLine(int c, int g, const bidi_lines::LineLabel& l, int n,
                                  const std::vector<DrawnLine>& lines) const {
    long boxTop = 0, boxBottom = 0;
    if (!PassRows(*this, c, g, n, n + m_nLabelGlyphH - 1, &boxTop, &boxBottom)) return false;
    int letter = 0, digit = 0;
    LabelLetterAndDigit(l.labelChannel, l.number, 2, &letter, &digit);
    // The tens digit stands in front of the label's column, so a two-digit label widens its box to
    // the left.
    const long firstByte = ByteOf(l.column) - (digit >= 10 ? m_nDigitW : 0);
    const long endByte = ByteOf(l.column) + m_nLabelGlyphW;
    const long d = m_Lines.markWidth;
    for (const DrawnLine& line : lines) {
        // The line, its marks and the second bit of a two-bit dot.
        const long inkFirst = ByteOf(line.x - 5 * d);
        // With d = 4 and the line at column 100 the ink runs from column 80 to 120, bytes 10 to
        // 15. With d = 0 only the line and the column after it count.
        const long inkLast = ByteOf(line.x + std::max(5 * d - 1, 0L) + 1);
        if (inkLast < firstByte || inkFirst >= endByte) continue;
        long lineTop = 0, lineBottom = 0;
        if (PassRows(*this, line.channel, line.group, line.first, line.last, &lineTop,
                     &lineBottom) &&
            lineTop <= boxBottom && boxTop <= lineBottom)
            return true;
    }
    return false;
}

BidiTestBase::LabelPlaces BidiTestBase::PlaceLabelsClearOf(
    int c, int preferred, const std::vector<bidi_lines::LineLabel>& labels,
    const std::vector<DrawnLine>& lines) const {
    const int H = m_pParam->HeadHoleNo;
    const int h = m_nLabelGlyphH;
    const int step = h + kLabelGap;
    const int top = H - h - kLabelGap;
    const std::vector<int> rows = bidi_lines::LabelRows(*this, labels, top, kLabelGap);
    // Tests one row of channel c's labels as a whole, with their tops at nozzle n in group g; one
    // label that meets a line rules the position out.
    const auto clear = [&](int g, int row, int n) {
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (labels[i].channel == c && rows[i] == row &&
                LabelMeetsLine(c, g, labels[i], n, lines))
                return false;
        return true;
    };
    const int lastRow = rows.empty() ? 0 : *std::max_element(rows.begin(), rows.end());
    // As DrawLineLabels places them.
    std::vector<int> partTops;
    for (int r = 0; r <= lastRow; ++r)
        partTops.push_back(top - r * step >= 0 ? top - r * step : top);
    // Turns one top per row into one top per label, the form LabelPlaces holds.
    const auto tops = [&](const std::vector<int>& ofRow) {
        std::vector<int> t;
        for (int r : rows) t.push_back(ofRow[static_cast<std::size_t>(r)]);
        return t;
    };
    std::vector<int> order{preferred};
    for (int g = 0; g < m_pParam->GroupNo; ++g)
        if (g != preferred) order.push_back(g);
    for (int g : order) {
        bool all = true;
        for (int r = 0; r <= lastRow && all; ++r)
            all = clear(g, r, partTops[static_cast<std::size_t>(r)]);
        if (all) return {g, tops(partTops)};
    }
    // No group is clear at the default rows, so each row now slides toward nozzle 0. With 512
    // nozzles, 32-row labels and the gap of 5, row 0 starts at 475; if it comes clear at 470, row
    // 1 is tried from 433. A group counts only when every row finds a place.
    for (int g : order) {
        std::vector<int> found;
        int from = top;
        for (int r = 0; r <= lastRow; ++r) {
            int n = from;
            while (n >= 0 && !clear(g, r, n)) --n;
            if (n < 0) break;
            found.push_back(n);
            from = n - step;
        }
        if (static_cast<int>(found.size()) == lastRow + 1) return {g, tops(found)};
    }
    return {preferred, tops(partTops)};
}

bool BidiTestBase::PlacedLabelsClear(int c, const std::vector<bidi_lines::LineLabel>& labels,
                                     const LabelPlaces& places,
                                     const std::vector<DrawnLine>& lines) const {
    for (std::size_t i = 0; i < labels.size() && i < places.tops.size(); ++i)
        if (labels[i].channel == c &&
            LabelMeetsLine(c, places.group, labels[i], places.tops[i], lines))
            return false;
    return true;
}

void BidiTestBase::DrawPlacedLabels(int c, const std::vector<bidi_lines::LineLabel>& labels,
                                    const LabelPlaces& places) {
    // The group comes from places, not from the label's own entry, because the search may have
    // moved the labels to another head.
    for (std::size_t i = 0; i < labels.size() && i < places.tops.size(); ++i) {
        const bidi_lines::LineLabel& l = labels[i];
        if (l.channel == c)
            DrawLabel(c, places.group, l.column, places.tops[i], l.labelChannel, l.number);
    }
}

bool BidiTestBase::WhiteApart() const {
    return m_pParam->WhiteColorNo != 0 && m_pParam->WhiteHeadVerPos != 0;
}

int BidiTestBase::GroupsPerLevel() const {
    // The highest level counts from 0: 4 groups with m_nMaxHeadLevel 1 give 2 per level.
    return std::max(m_pParam->GroupNo / (m_nMaxHeadLevel + 1), 1);
}

const GlyphSet* BidiTestBase::SideLabelGlyphs(int room) {
    if (m_pGlyphs == nullptr || !m_pGlyphs->Loaded()) return nullptr;
    const bool tens = AnyLabelHasTens(m_pParam->GroupNo);
    // A box starts at a whole byte (up to 7 columns in).
    const auto fits = [&](const glyph_layout::Band& b) {
        // A label of 4 bytes with a tens digit of 2 needs 8 * 6 + 7 = 55 columns.
        return 8 * (b.labelW + (tens ? b.digitW : 0)) + 7 <= room;
    };
    if (fits(m_pGlyphs->Band())) return m_pGlyphs;
    // The job's own set leads the list, so a different front means the cached sets belong to
    // another glyph set and are read again.
    if (!m_sideBands || m_sideBands->Sets().front() != m_pGlyphs)
        m_sideBands = std::make_unique<GlyphBands>(m_pGlyphs);
    for (const GlyphSet* set : m_sideBands->Sets())
        if (fits(set->Band())) return set;
    return nullptr;
}
