/*
 * Follows a test print's glyphs onto a model of the media and reports those that other ink
 * touches, that lose dots or that stand too close to their neighbours. NoteGlyphs turns each
 * placed glyph into a box of media rows with the dots it wants, and Seal then sorts the boxes,
 * which the searches by Near rely on. For each pass, ClearRowsRead empties the band bytes under
 * the boxes before drawing, and LayPass afterwards adds what was drawn to the dots seen. Faults
 * compares wanted and seen dots once the passes are laid. Throughout, band row r of a channel lies
 * on media row fedRows + r - (band rows + lag).
 */
#include "boardsim/media/SimBitCount.h"
#include "GlyphMedia.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "InkedBytes.h"
#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "engine/transfer/CDataTransfer.h"
#include "testprint/CTestPrintBase.h"
#include "testprint/GlyphLayout.h"
#include "testprint/VernierPlacement.h"

GlyphMedia::GlyphMedia(CTestPrintBase& t) : m_t(t) {
    // The smaller count keeps Channel(c) within both the task's planes and the transfers.
    // m_bandEnd and m_lag are filled together and share the channel as index.
    const int channels = std::min(t.m_pTask->m_nPlanes, static_cast<int>(t.m_pTransfers.size()));
    for (int c = 0; c < channels; ++c) {
        m_bandEnd.push_back(t.Channel(c).m_nBandRows);
        m_lag.push_back(vernier_placement::LagRows(t, c, 0));
    }
    if (channels > 0) m_imageByte = t.Channel(0).m_nImageStart;
    // The stand-in's rows of a feed: its pulses at the Y pulse's length, in
    // rows of the job's Y resolution.
    CGlobalParam& p = *t.m_pParam;
    // Millimetres to inches to rows: 0.0254 mm a pulse at 720 dpi is 0.72 rows.
    m_rowsPerPulse = p.GetMmPerPulseY() / 25.4 * t.m_pTask->m_nPrintYDpi;
}

long GlyphMedia::RowsOfPulses(long pulses) const {
    // Rounding happens once a call, so feeds converted one by one can drift from their total: at
    // 0.72 rows a pulse, 100 pulses are 72 rows, but 100 single pulses round to 1 row each.
    return std::lround(static_cast<double>(pulses) * m_rowsPerPulse);
}

void GlyphMedia::NoteGlyphs(const std::vector<PlacedGlyph>& placed, int pass, long fedRows) {
    for (const PlacedGlyph& g : placed) Note(g, pass, fedRows);
}

void GlyphMedia::Seal() {
    // Near searches by binary search on the top row, so a box noted after this point would break
    // the order. The two maxima below bound how far back a search must reach.
    std::stable_sort(m_boxes.begin(), m_boxes.end(),
                     [](const Box& a, const Box& b) { return a.top < b.top; });
    for (const Box& b : m_boxes) m_tallestBox = std::max(m_tallestBox, b.bottom - b.top + 1);
    for (std::size_t c = 0; c < m_bandEnd.size(); ++c)
        m_tallestBand = std::max(m_tallestBand, m_bandEnd[c] + m_lag[c]);
}

std::pair<std::size_t, std::size_t> GlyphMedia::Near(long first, long last) const {
    const auto byTop = [](const Box& b, long row) { return b.top < row; };
    // A box that reaches row first can start at most m_tallestBox - 1 rows above it. With a
    // tallest box of 40, rows 100..199 take the tops 61..199. The result is a half-open index
    // range and may hold shorter boxes that end before first, so callers still have to check or
    // clamp the rows.
    const auto from =
        std::lower_bound(m_boxes.begin(), m_boxes.end(), first - m_tallestBox + 1, byTop);
    const auto to = std::lower_bound(from, m_boxes.end(), last + 1, byTop);
    return {static_cast<std::size_t>(from - m_boxes.begin()),
            static_cast<std::size_t>(to - m_boxes.begin())};
}

void GlyphMedia::Note(const PlacedGlyph& g, int pass, long fedRows) {
    if (g.channel < 0 || g.channel >= static_cast<int>(m_bandEnd.size()) || g.bytesPerRow <= 0)
        return;
    // A glyph without a single dot has nothing to lose or to crowd, so it gets no box.
    if (std::all_of(g.bytes.begin(), g.bytes.end(), [](unsigned char b) { return b == 0; })) return;
    Box b;
    b.channel = g.channel;
    b.pass = pass;
    b.firstByte = g.firstByte;
    b.bytes = g.bytesPerRow;
    b.rows = g.rows;
    b.glyph = g.bytes;
    const auto u = static_cast<std::size_t>(g.channel);
    const long end = m_bandEnd[u] + m_lag[u];
    bool any = false;
    for (int r : g.rows) {
        // A negative row is one the glyph does not print on. The others need not be adjacent: the
        // box spans from the lowest to the highest media row, and rows in between want no ink.
        // With end = 520 and fedRows = 1000, band row 20 lies on media row 500.
        if (r < 0) continue;
        const long m = fedRows + r - end;
        b.top = any ? std::min(b.top, m) : m;
        b.bottom = any ? std::max(b.bottom, m) : m;
        any = true;
    }
    if (!any) return;
    // Drawn again by a later channel's call of the same pass: one glyph
    // (the boxes of a pass are the last ones noted).
    for (auto o = m_boxes.rbegin(); o != m_boxes.rend() && o->pass == pass; ++o)
        if (o->Same(b)) return;
    const auto size = static_cast<std::size_t>(b.bottom - b.top + 1) * b.bytes;
    b.want.assign(size, 0);
    b.seen.assign(size, 0);
    for (std::size_t i = 0; i < g.rows.size(); ++i) {
        if (g.rows[i] < 0) continue;
        const long m = fedRows + g.rows[i] - end;
        for (int k = 0; k < b.bytes; ++k)
            b.want[static_cast<std::size_t>(m - b.top) * b.bytes + k] |=
                g.bytes[i * static_cast<std::size_t>(b.bytes) + k];
    }
    // Finds the ink's own bounds inside the box, as blank margins in a glyph count as space
    // between neighbours. The highest bit is the leftmost column: 0x18 in byte 10 has its ink from
    // 80 + 3 = 83 to 87 - 3 = 84. A right edge below the left one means no ink so far.
    for (long m = b.top; m <= b.bottom; ++m)
        for (int k = 0; k < b.bytes; ++k) {
            const unsigned char bits = b.want[static_cast<std::size_t>(m - b.top) * b.bytes + k];
            if (bits == 0) continue;
            const long first = 8 * (b.firstByte + k) + std::countl_zero(bits);
            const long last = 8 * (b.firstByte + k) + 7 - std::countr_zero(bits);
            const bool none = b.inkRight < b.inkLeft;
            b.inkTop = none ? m : std::min(b.inkTop, m);
            b.inkBottom = m;
            b.inkLeft = none ? first : std::min(b.inkLeft, first);
            b.inkRight = none ? last : std::max(b.inkRight, last);
        }
    Classify(b);
    m_boxes.push_back(std::move(b));
}

void GlyphMedia::Classify(Box& b) const {
    const int rows = static_cast<int>(b.rows.size());
    // The digit width found here sets the blank space Crowding asks for. Only a single digit is
    // marked as a piece that may join the next glyph into one word.
    if (b.bytes == glyph_layout::kSmallDigitW && rows == glyph_layout::kSmallDigitH) {
        b.digitColumns = 8 * glyph_layout::kSmallDigitW;
        b.digitPiece = true;
        return;
    }
    const glyph_layout::Band& job = glyph_layout::BandFor(m_t.m_pTask->m_nPrintXDpi);
    const auto fits = [&](const glyph_layout::Band& band) {
        if (rows == band.labelH && b.bytes == band.digitW) {
            b.digitColumns = 8 * band.digitW;
            b.digitPiece = true;
        } else if (rows == band.labelH &&
                   (b.bytes == band.labelW || b.bytes == band.labelW + band.digitW)) {
            b.digitColumns = 8 * band.digitW;
        } else if (rows == band.numberH && b.bytes == band.numberW) {
            // A number is three digits wide. Multiplying before dividing keeps the columns of a
            // width that three does not divide: 10 bytes give 80 / 3 = 26, not 24.
            b.digitColumns = 8 * band.numberW / 3;
        }
        return b.digitColumns > 0;
    };
    // The job's own resolution goes first, because the same glyph size could also match another
    // band with a different digit width.
    if (fits(job)) return;
    for (const glyph_layout::Band& band : glyph_layout::kBands)
        if (fits(band)) return;
}

// Digits of one number touch on purpose. The right glyph must start on the byte just after the
// left one, as with 3-byte digits at bytes 10 and 13, and share its channel, pass and band rows;
// the order of the arguments does not matter.
bool GlyphMedia::OneWord(const Box& a, const Box& b) {
    const Box& left = a.firstByte < b.firstByte ? a : b;
    const Box& right = a.firstByte < b.firstByte ? b : a;
    return left.digitPiece && left.firstByte + left.bytes == right.firstByte &&
           left.channel == right.channel && left.pass == right.pass && left.rows == right.rows &&
           left.digitColumns == right.digitColumns;
}

std::string GlyphMedia::Crowding(const Box& a, const Box& b) const {
    if (a.inkRight < a.inkLeft || b.inkRight < b.inkLeft || !a.InkRowsMeet(b) || OneWord(a, b))
        return {};
    // Half the wider digit is the least gap: 80 columns ask for 40. Ink ending at column 99 and
    // starting again at 120 leaves 20 blank, which is too little.
    const int need = std::max(a.digitColumns, b.digitColumns) / 2;
    const Box& left = a.inkLeft <= b.inkLeft ? a : b;
    const Box& right = a.inkLeft <= b.inkLeft ? b : a;
    const long blank = right.inkLeft - left.inkRight - 1;
    if (blank >= need) return {};
    return Where(left) + " stands " + std::to_string(std::max(blank, 0L)) +
           " blank columns before " + Where(right) + " (glyphs side by side read apart from " +
           std::to_string(need) + ")";
}

void GlyphMedia::LayPass(long fedRows) {
    // The pass number is a count of calls, so it matches the numbers given to NoteGlyphs only if
    // each pass is laid once, in order, starting from 0.
    const int pass = m_laid++;
    const auto [first, last] = Near(fedRows - m_tallestBand, fedRows - 1);
    // The bytes read were cleared before the pass was drawn (ClearRowsRead):
    // a channel's ink in them lies in the columns it has drawn since.
    std::vector<std::pair<long, long>> inked;
    for (std::size_t c = 0; c < m_bandEnd.size(); ++c) {
        const CDataTransfer& ch = m_t.Channel(static_cast<int>(c));
        inked.push_back(InkedBytes(ch, ch.GetDrawExtent()));
    }
    for (std::size_t i = first; i < last; ++i) {
        Box& b = m_boxes[i];
        for (std::size_t c = 0; c < m_bandEnd.size(); ++c) {
            CDataTransfer& ch = m_t.Channel(static_cast<int>(c));
            if (ch.m_ppRows == nullptr) continue;
            if (b.firstByte >= inked[c].second || b.firstByte + b.bytes <= inked[c].first) continue;
            // Band row r of this pass lies on media row fedRows + r - end.
            const long end = m_bandEnd[c] + m_lag[c];
            // The box's rows are cut to those the band covers. With fedRows = 1000, 512 band rows
            // and a lag of 8, end is 520 and the media rows are 480..991, which are band rows
            // 0..511, so r stays inside m_ppRows.
            const long from = std::max(b.top, fedRows - end);
            const long to = std::min(b.bottom, fedRows - 1 - m_lag[c]);
            for (long m = from; m <= to; ++m) {
                const long r = m - fedRows + end;
                const unsigned char* row = ch.m_ppRows[r];
                const std::size_t off = static_cast<std::size_t>(m - b.top) * b.bytes;
                bool other = false;
                for (int k = 0; k < b.bytes; ++k) {
                    const long at = b.firstByte + k;
                    if (at < 0 || at >= ch.m_nRowBytes) continue;
                    // Ink adds up over passes and channels, as on real media. Anything beyond the
                    // glyph's own dots also names its source, once for each pass and channel.
                    b.seen[off + k] |= row[at];
                    other = other || (row[at] & ~b.want[off + k]) != 0;
                }
                const std::pair<int, int> who{pass, static_cast<int>(c)};
                if (other &&
                    std::find(b.intruders.begin(), b.intruders.end(), who) == b.intruders.end())
                    b.intruders.push_back(who);
            }
        }
    }
}

bool GlyphMedia::Meets(long fedRows) const {
    const auto [first, last] = Near(fedRows - m_tallestBand, fedRows - 1);
    // Near has already limited the tops, so only the bottoms are left to test. The tallest band
    // stands in for every channel, so true means that a glyph may be reached, not that each
    // channel reaches it.
    for (std::size_t i = first; i < last; ++i)
        if (m_boxes[i].bottom >= fedRows - m_tallestBand) return true;
    return false;
}

void GlyphMedia::ClearRowsRead(int c, long fedRows) {
    const auto u = static_cast<std::size_t>(c);
    const long end = m_bandEnd[u] + m_lag[u];
    CDataTransfer& ch = m_t.Channel(c);
    if (ch.m_ppRows == nullptr) return;
    // The rows are worked out with the same formula as in LayPass. If the two differed, ink left
    // from an earlier pass would be read as this one's.
    const auto [first, last] = Near(fedRows - end, fedRows - 1 - m_lag[u]);
    for (std::size_t i = first; i < last; ++i) {
        const Box& b = m_boxes[i];
        const long from = std::max(b.top, fedRows - end);
        const long to = std::min(b.bottom, fedRows - 1 - m_lag[u]);
        // Only the box's bytes of a row are read.
        const long first = std::clamp<long>(b.firstByte, 0, ch.m_nRowBytes);
        // These byte bounds hide the index range of the same names outside the loop. Clamping both
        // ends to the row leaves an empty range for a box that lies wholly outside it.
        const long last = std::clamp<long>(b.firstByte + b.bytes, 0, ch.m_nRowBytes);
        for (long m = from; m <= to && first < last; ++m)
            std::memset(ch.m_ppRows[m - fedRows + end] + first, 0,
                        static_cast<std::size_t>(last - first));
    }
}

std::string GlyphMedia::Where(const Box& b) const {
    // Columns are counted from the image's start without the draw shift: byte 12 with the image at
    // byte 10 and a shift of 3 is column 8 x 2 - 3 = 13.
    const long column = 8 * (b.firstByte - m_imageByte) - m_t.DrawShiftBits();
    return "channel " + std::to_string(b.channel) + "'s " + std::to_string(b.bytes) + "x" +
           std::to_string(b.rows.size()) + " glyph of pass " + std::to_string(b.pass) +
           " (columns " + std::to_string(column) + ".." + std::to_string(column + 8 * b.bytes - 1) +
           ", media rows " + std::to_string(b.top) + ".." + std::to_string(b.bottom) + ")";
}

std::vector<std::string> GlyphMedia::Faults() const {
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        const Box& b = m_boxes[i];
        // A copy is widened with the dots of twins, so the box itself keeps its own for the other
        // comparisons.
        std::vector<unsigned char> want = b.want;
        const auto [near, far] = Near(b.top, b.bottom);
        for (std::size_t j = near; j < far; ++j) {
            const Box& o = m_boxes[j];
            if (j == i) continue;
            if (!b.Meets(o)) {
                // Each pair comes up from both sides, so pair faults are reported only for j > i.
                // Merging a twin's dots below is not limited in this way, because both boxes need
                // the other's dots.
                if (j > i)
                    if (std::string crowded = Crowding(b, o); !crowded.empty())
                        faults.push_back(std::move(crowded));
                continue;
            }
            if (!b.Twin(o)) {
                if (j > i) faults.push_back(Where(b) + " overlaps the box of " + Where(o));
                continue;
            }
            // The same glyph on another head's rows at the same place.
            for (long m = std::max(b.top, o.top); m <= std::min(b.bottom, o.bottom); ++m)
                for (int k = 0; k < b.bytes; ++k)
                    want[static_cast<std::size_t>(m - b.top) * b.bytes + k] |=
                        o.want[static_cast<std::size_t>(m - o.top) * o.bytes + k];
        }
        long extra = 0, missing = 0;
        for (std::size_t k = 0; k < want.size(); ++k) {
            // Wanted 0xF0 and seen 0x3C give two extra dots (0x0C) and two missing ones (0xC0).
            extra += boardsim::BitsSet(static_cast<unsigned char>(b.seen[k] & ~want[k]));
            missing += boardsim::BitsSet(static_cast<unsigned char>(want[k] & ~b.seen[k]));
        }
        // Intruders were noted against the box's own dots, before twins were merged, so a twin may
        // be among them. The list is therefore used only when extra dots remain.
        if (extra > 0) {
            std::string from;
            for (const auto& [pass, c] : b.intruders)
                from += (from.empty() ? " (from " : ", ") + std::string("pass ") +
                        std::to_string(pass) + " channel " + std::to_string(c);
            faults.push_back(Where(b) + ": " + std::to_string(extra) +
                             " dots of other ink in its box" + (from.empty() ? "" : from + ")"));
        }
        if (missing > 0)
            faults.push_back(Where(b) + ": " + std::to_string(missing) +
                             " of its dots not on the media");
    }
    return faults;
}
