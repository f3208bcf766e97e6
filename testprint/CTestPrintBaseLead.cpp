// Where the heads print a pattern in their own band rows while the white
// heads lead the colours (or follow them), the heads' marks land a lead
// apart from where the plan put them. A label or number of one head that
// takes the ink of a head of another lead then no longer reads: the pattern
// is refused before anything moves, with the heads and the lead named.

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "engine/transfer/CDataTransfer.h"
#include "engine/transfer/PlacedGlyph.h"
#include "testprint/CTestPrintBase.h"
#include "testprint/TestPrintTexts.h"
#include "testprint/VernierPlacement.h"

namespace {

// A glyph's box on the media: its bytes of the row, its media rows.
struct MediaBox {
    int channel = 0;
    int group = -1;
    long firstByte = 0;
    int bytes = 0;
    long top = 0, bottom = 0;
    std::vector<unsigned char> glyph;
    // The dots the box may hold on the media, (bottom - top + 1) x bytes:
    // its glyph's and those of the same glyph printed at the same place by
    // another head (to print it bolder).
    std::vector<unsigned char> allowed;
    bool Twin(const MediaBox& o) const {
        return firstByte == o.firstByte && bytes == o.bytes && glyph == o.glyph;
    }
    bool Meets(const MediaBox& o) const {
        return top <= o.bottom && o.top <= bottom && firstByte < o.firstByte + o.bytes &&
               o.firstByte < firstByte + bytes;
    }
};

// The boxes near a box on the media, through a grid of cells of media rows
// and row bytes: a pattern of many passes on small heads places a hundred
// thousand glyphs, too many to set each against every other.
class BoxGrid {
public:
    explicit BoxGrid(const std::vector<MediaBox>& boxes) {
        // Cells of a box's usual size: a box takes a few of them.
        long rows = 0, bytes = 0;
        for (const MediaBox& b : boxes) {
            rows += b.bottom - b.top + 1;
            bytes += b.bytes;
        }
        const auto n = static_cast<long>(std::max<std::size_t>(boxes.size(), 1));
        m_rows = std::max(1L, rows / n);
        m_bytes = std::max(1L, bytes / n);
        for (std::size_t i = 0; i < boxes.size(); ++i)
            ForCells(boxes[i], [&](std::uint64_t cell) { m_cells[cell].push_back(i); });
    }

    // The boxes whose cells the box takes (those it meets among them), in
    // their order.
    void Near(const MediaBox& box, std::vector<std::size_t>* near) const {
        near->clear();
        ForCells(box, [&](std::uint64_t cell) {
            const auto at = m_cells.find(cell);
            if (at != m_cells.end()) near->insert(near->end(), at->second.begin(), at->second.end());
        });
        std::sort(near->begin(), near->end());
        near->erase(std::unique(near->begin(), near->end()), near->end());
    }

private:
    template <typename Visit>
    void ForCells(const MediaBox& b, Visit visit) const {
        const long lastByte = b.firstByte + std::max(b.bytes, 1) - 1;
        for (long r = Cell(b.top, m_rows); r <= Cell(b.bottom, m_rows); ++r)
            for (long k = Cell(b.firstByte, m_bytes); k <= Cell(lastByte, m_bytes); ++k)
                visit(static_cast<std::uint64_t>(static_cast<std::uint32_t>(r)) << 32 |
                      static_cast<std::uint32_t>(k));
    }
    // Rows and bytes may lie before the media's start: cells round down.
    static long Cell(long at, long size) { return at >= 0 ? at / size : -((-at + size - 1) / size); }

    long m_rows = 1, m_bytes = 1;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> m_cells;
};

// The head group of channel c whose nozzles take band row r (-1: none).
int GroupOfBandRow(const CDataTransfer& ch, int r) {
    for (std::size_t g = 0; g < ch.m_pHeads.size(); ++g) {
        const std::vector<int>& rows = ch.m_pHeads[g].m_pNozzleRow;
        if (std::find(rows.begin(), rows.end(), r) != rows.end()) return static_cast<int>(g);
    }
    return -1;
}

}  // namespace

bool CTestPrintBase::LeadsApart() {
    const int channels = std::min(m_pTask->m_nPlanes, static_cast<int>(m_pTransfers.size()));
    for (int c = 1; c < channels; ++c)
        if (vernier_placement::LagRows(*this, c, 0) != vernier_placement::LagRows(*this, 0, 0)) return true;
    return false;
}

std::string CTestPrintBase::LeadMeetRefusal(const std::vector<std::vector<PlacedGlyph>>& glyphs) {
    const int channels = std::min(m_pTask->m_nPlanes, static_cast<int>(m_pTransfers.size()));
    // A channel's band row r lands on media row fed + r - end (the heads
    // that print later lay theirs that many rows back).
    std::vector<long> lag(static_cast<std::size_t>(std::max(channels, 0))), end(lag.size());
    bool apart = false;
    for (int c = 0; c < channels; ++c) {
        const auto u = static_cast<std::size_t>(c);
        lag[u] = vernier_placement::LagRows(*this, c, 0);
        end[u] = Channel(c).m_nBandRows + lag[u];
        apart = apart || lag[u] != lag[0];
    }
    if (!apart) return {};
    const std::vector<long> fed = FedRowsBefore(m_nPassNum);

    // The glyphs' boxes, from the measure's drawing without rows (a glyph
    // is noted wherever it lands).
    std::vector<MediaBox> boxes;
    for (int pass = 0; pass < m_nPassNum && static_cast<std::size_t>(pass) < glyphs.size(); ++pass) {
        const std::vector<PlacedGlyph>& placed = glyphs[static_cast<std::size_t>(pass)];
        const long at = fed[static_cast<std::size_t>(pass)];
        for (const PlacedGlyph& g : placed) {
            if (g.channel < 0 || g.channel >= channels || g.bytesPerRow <= 0) continue;
            if (std::all_of(g.bytes.begin(), g.bytes.end(), [](unsigned char b) { return b == 0; }))
                continue;
            MediaBox b;
            b.channel = g.channel;
            b.firstByte = g.firstByte;
            b.bytes = g.bytesPerRow;
            b.glyph = g.bytes;
            const long shift = at - end[static_cast<std::size_t>(g.channel)];
            bool any = false;
            for (int r : g.rows) {
                if (r < 0) continue;
                if (!any) b.group = GroupOfBandRow(Channel(g.channel), r);
                b.top = any ? std::min(b.top, r + shift) : r + shift;
                b.bottom = any ? std::max(b.bottom, r + shift) : r + shift;
                any = true;
            }
            if (!any) continue;
            b.allowed.assign(static_cast<std::size_t>(b.bottom - b.top + 1) * b.bytes, 0);
            for (std::size_t i = 0; i < g.rows.size(); ++i)
                if (g.rows[i] >= 0)
                    for (int k = 0; k < b.bytes; ++k)
                        b.allowed[static_cast<std::size_t>(g.rows[i] + shift - b.top) * b.bytes + k] |=
                            g.bytes[i * static_cast<std::size_t>(b.bytes) + k];
            boxes.push_back(std::move(b));
        }
    }
    if (boxes.empty()) return {};
    const auto lagOf = [&](int c) { return lag[static_cast<std::size_t>(c)]; };

    int intruder = -1, intruderGroup = -1;
    const MediaBox* met = nullptr;
    // Two glyphs of heads of another lead over one another; the same glyph
    // of another head at the same place is one glyph printed bolder.
    std::vector<MediaBox> own = boxes;
    const BoxGrid grid(own);
    std::vector<std::size_t> near;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        grid.Near(own[i], &near);
        for (const std::size_t j : near) {
            MediaBox& a = boxes[i];
            const MediaBox& b = own[j];
            if (i == j || lagOf(a.channel) == lagOf(b.channel) || !a.Meets(b)) continue;
            if (!a.Twin(b)) {
                if (met == nullptr) {
                    met = &a;
                    intruder = b.channel;
                    intruderGroup = b.group;
                }
                continue;
            }
            for (long m = std::max(a.top, b.top); m <= std::min(a.bottom, b.bottom); ++m)
                for (int k = 0; k < a.bytes; ++k)
                    a.allowed[static_cast<std::size_t>(m - a.top) * a.bytes + k] |=
                        b.allowed[static_cast<std::size_t>(m - b.top) * b.bytes + k];
        }
    }

    // Ink of a head of another lead in a glyph's box, of any pass: drawn
    // with rows this once (the print makes its transfers afresh); of each
    // channel's band only the bytes under such a box are cleared and read.
    const bool geometryOnly = m_bGeometryOnly;
    m_bGeometryOnly = false;
    if (met == nullptr) InitTransfers(0.0);
    struct Read {
        const MediaBox* box;
        long from, to, firstByte, lastByte;  // media rows; bytes [first, last)
    };
    std::vector<std::vector<Read>> reads(lag.size());
    // The boxes by their first media row, to find those a band's rows take.
    std::vector<std::size_t> byTop(boxes.size());
    long tallest = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        byTop[i] = i;
        tallest = std::max(tallest, boxes[i].bottom - boxes[i].top);
    }
    std::sort(byTop.begin(), byTop.end(),
              [&](std::size_t a, std::size_t b) { return boxes[a].top < boxes[b].top; });
    for (int pass = 0; pass < m_nPassNum && met == nullptr; ++pass) {
        const long at = fed[static_cast<std::size_t>(pass)];
        bool any = false;
        for (int c = 0; c < channels; ++c) {
            const CDataTransfer& ch = Channel(c);
            const auto u = static_cast<std::size_t>(c);
            reads[u].clear();
            const long first = at - end[u], last = first + ch.m_nBandRows - 1;
            near.clear();
            for (auto k = std::lower_bound(byTop.begin(), byTop.end(), first - tallest,
                                           [&](std::size_t i, long top) { return boxes[i].top < top; });
                 k != byTop.end() && boxes[*k].top <= last; ++k)
                near.push_back(*k);
            std::sort(near.begin(), near.end());
            for (const std::size_t i : near) {
                const MediaBox& b = boxes[i];
                if (lagOf(b.channel) == lag[u] || b.top > last || b.bottom < first) continue;
                const long from = std::clamp(b.firstByte, 0L, static_cast<long>(ch.m_nRowBytes));
                const long to = std::clamp(b.firstByte + b.bytes, 0L, static_cast<long>(ch.m_nRowBytes));
                if (from < to)
                    reads[u].push_back({&b, std::max(first, b.top), std::min(last, b.bottom), from, to});
            }
            any = any || !reads[u].empty();
        }
        if (!any) continue;
        for (int c = 0; c < channels; ++c) {
            CDataTransfer& ch = Channel(c);
            const long shift = end[static_cast<std::size_t>(c)] - at;
            for (const Read& r : reads[static_cast<std::size_t>(c)])
                for (long m = r.from; m <= r.to; ++m)
                    std::fill(ch.m_ppRows[m + shift] + r.firstByte, ch.m_ppRows[m + shift] + r.lastByte, 0);
            DrawPassPattern(pass, c);
        }
        for (int c = 0; c < channels && met == nullptr; ++c) {
            const CDataTransfer& ch = Channel(c);
            const long shift = end[static_cast<std::size_t>(c)] - at;
            for (const Read& r : reads[static_cast<std::size_t>(c)]) {
                for (long m = r.from; m <= r.to && met == nullptr; ++m) {
                    const unsigned char* row = ch.m_ppRows[m + shift];
                    const MediaBox& b = *r.box;
                    const std::size_t line = static_cast<std::size_t>(m - b.top) * b.bytes;
                    bool other = false;
                    for (long k = r.firstByte; k < r.lastByte && !other; ++k)
                        other = (row[k] & ~b.allowed[line + static_cast<std::size_t>(k - b.firstByte)]) != 0;
                    if (other) {
                        met = r.box;
                        intruder = c;
                        intruderGroup = GroupOfBandRow(ch, static_cast<int>(m + shift));
                    }
                }
                if (met != nullptr) break;
            }
        }
    }
    m_bGeometryOnly = geometryOnly;
    if (met == nullptr) return {};
    const long lead = *std::max_element(lag.begin(), lag.end()) - *std::min_element(lag.begin(), lag.end());
    return test_print_texts::Text(
        test_print_texts::kMarksMeetByLead,
        {std::to_string(lead), std::to_string(m_pParam->WhiteHeadVerPos),
         HeadName(intruder, std::max(intruderGroup, 0)), HeadName(met->channel, std::max(met->group, 0))});
}

bool CTestPrintBase::NozzleMediaRows(int c, int g, int first, int last, long* lo,
                                     long* hi) const {
    if (c < 0 || c >= static_cast<int>(m_pTransfers.size())) return false;
    const CDataTransfer& band = *m_pTransfers[static_cast<std::size_t>(c)];
    bool any = false;
    for (int n = first; n <= last; ++n) {
        const int row = band.DrawRowOfNozzle(g, n);
        if (row < 0) continue;
        const long m = static_cast<long>(row) - band.m_nBandRows - band.HeadLagRows();
        *lo = any ? std::min(*lo, m) : m;
        *hi = any ? std::max(*hi, m) : m;
        any = true;
    }
    return any;
}
