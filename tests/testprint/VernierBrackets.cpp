#include "VernierBrackets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "InkedBytes.h"
#include "boardsim/media/SimMediaImage.h"
#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "engine/transfer/CDataTransfer.h"
#include "engine/transfer/PlacedGlyph.h"
#include "testprint/CTestPrintBase.h"
#include "testprint/VernierPlacement.h"

namespace {

// Fewer ticks than a scale's least (2 x 8 + 1) and more than the numbers
// under one half of the largest (10): a row of signs that repeat under the
// ticks is no scale.
constexpr int kMinTicks = 11;
// Runs a tick may take: two box lines, a centre bar and two side bars.
constexpr int kMaxShape = 8;
// Rows a scale shows on at least: a stray row of repeating marks is none.
constexpr long kMinRows = 3;

// The runs of set bits of a row of bytes, as columns less `origin`. Rows
// are wide and mostly blank: blank stretches are stepped over 64 bytes at a
// time, and inked bytes are read eight at a time, a run at a time.
std::vector<std::pair<int, int>> RowRuns(const unsigned char* row, long bytes, long origin) {
    std::vector<std::pair<int, int>> runs;
    for (long b = 0; b < bytes; b += 8) {
        if (b % 64 == 0 && b + 64 <= bytes) {
            std::uint64_t words[8];
            std::memcpy(words, row + b, sizeof words);
            std::uint64_t any = 0;
            for (std::uint64_t w : words) any |= w;
            if (any == 0) {
                b += 56;
                continue;
            }
        }
        // The next eight bytes, the first one's high bit the word's highest.
        std::uint64_t word = 0;
        for (long k = 0; k < 8 && b + k < bytes; ++k)
            word |= static_cast<std::uint64_t>(row[b + k]) << (56 - 8 * k);
        while (word != 0) {
            const int at = __builtin_clzll(word);
            const std::uint64_t rest = ~(word << at);
            const int length = rest == 0 ? 64 - at : __builtin_clzll(rest);
            const int x = static_cast<int>(8 * b + at - origin);
            if (!runs.empty() && runs.back().second == x - 1)
                runs.back().second = x + length - 1;
            else
                runs.emplace_back(x, x + length - 1);
            word = at + length >= 64 ? 0 : word & (~std::uint64_t{0} >> (at + length));
        }
    }
    return runs;
}

std::string Span(long a, long b) { return std::to_string(a) + ".." + std::to_string(b); }

// Clears the heads' rows, the only rows the judge reads, in the bytes that
// may hold ink: those of the columns drawn since the rows were made, when
// known, or else the whole row. A row already blank is left alone: a band
// is tens of megabytes, most of it pages never written, and zeroing them
// all would fault every page in.
void ClearHeadRows(CDataTransfer& ch, const DrawExtent* drawn) {
    if (ch.m_ppRows == nullptr) return;
    const auto [from, to] =
        drawn != nullptr ? InkedBytes(ch, *drawn) : std::pair<long, long>{0, ch.m_nRowBytes};
    if (from >= to) return;
    const auto bytes = static_cast<std::size_t>(to - from);
    const std::vector<unsigned char> blank(bytes, 0);
    for (const auto& head : ch.m_pHeads)
        for (int r : head.m_pNozzleRow) {
            if (r < 0 || r >= ch.m_nBandRows) continue;
            unsigned char* inked = ch.m_ppRows[r] + from;
            if (std::memcmp(inked, blank.data(), bytes) != 0) std::memset(inked, 0, bytes);
        }
}

}  // namespace

void VernierBrackets::AddRow(const Source& s, long row, const std::vector<std::pair<int, int>>& b) {
    const std::size_t m = b.size();
    const auto width = [&](std::size_t i) { return b[i].second - b[i].first; };
    for (std::size_t j0 = 0; j0 < m;) {
        int bestTicks = 0, bestShape = 0, bestPitch = 0;
        for (std::size_t k = 1; k <= kMaxShape && j0 + k < m; ++k) {
            const int pitch = b[j0 + k].first - b[j0].first;
            // A tick narrower than its pitch.
            if (pitch <= b[j0 + k - 1].second - b[j0].first) continue;
            int ticks = 1;
            for (;; ++ticks) {
                const std::size_t at = j0 + ticks * k;
                if (at + k > m) break;
                bool same = true;
                for (std::size_t q = 0; q < k && same; ++q)
                    same = b[at + q].first == b[j0 + q].first + ticks * pitch &&
                           width(at + q) == width(j0 + q);
                if (!same) break;
            }
            if (ticks > bestTicks) {
                bestTicks = ticks;
                bestShape = static_cast<int>(k);
                bestPitch = pitch;
            }
        }
        if (bestTicks < kMinTicks) {
            ++j0;
            continue;
        }
        const std::size_t end = j0 + static_cast<std::size_t>(bestTicks * bestShape) - 1;
        m_rows[s].push_back({b[j0].first, b[end].second, bestTicks, bestPitch, row});
        j0 = end + 1;
    }
}

std::vector<std::string> VernierBrackets::Judge() {
    m_scales.clear();
    // The rows of a source that show one scale, near enough, make it.
    for (auto& [source, rows] : m_rows) {
        std::sort(rows.begin(), rows.end(), [](const RowScale& a, const RowScale& b) {
            return std::tie(a.first, a.pitch, a.ticks, a.row) <
                   std::tie(b.first, b.pitch, b.ticks, b.row);
        });
        for (std::size_t i = 0; i < rows.size();) {
            std::size_t j = i + 1;
            int last = rows[i].last;
            long count = 1;
            while (j < rows.size() && rows[j].first == rows[i].first &&
                   rows[j].pitch == rows[i].pitch && rows[j].ticks == rows[i].ticks &&
                   rows[j].row - rows[j - 1].row <= m_rowStep) {
                last = std::max(last, rows[j].last);
                ++count;
                ++j;
            }
            if (count >= kMinRows) {
                const RowScale& r = rows[i];
                Scale s;
                s.source = source;
                s.top = r.row;
                s.bottom = rows[j - 1].row;
                s.first = r.first;
                s.last = last;
                s.ticks = r.ticks;
                s.pitch = r.pitch;
                s.middle = r.first + r.ticks / 2 * r.pitch;
                m_scales.push_back(s);
            }
            i = j;
        }
    }
    int pitch = 0;
    for (const Scale& s : m_scales) pitch = std::max(pitch, s.pitch);
    for (Scale& s : m_scales) s.reference = s.pitch == pitch;

    std::vector<std::string> faults;
    if (m_scales.empty()) {
        faults.push_back("no scale on the media");
        return faults;
    }
    const auto over = [&](const Scale& bracket, const Scale& ref) {
        return ref.reference && !bracket.reference && ref.middle == bracket.middle &&
               ref.ticks == bracket.ticks && Meets(bracket, ref);
    };
    for (const Scale& b : m_scales) {
        if (b.reference) continue;
        bool read = false;
        const Scale* same = nullptr;  // the reference nearest in rows at its middle
        long distance = 0;
        for (const Scale& r : m_scales) {
            if (over(b, r)) read = true;
            if (!r.reference || r.middle != b.middle) continue;
            const long d = std::max(r.top - b.bottom, b.top - r.bottom);
            if (same == nullptr || d < distance) {
                same = &r;
                distance = d;
            }
        }
        if (read) continue;
        std::string why = Name(b) + " stand over no reference scale";
        if (same != nullptr)
            why += " (the reference of their middle tick, " + Name(*same) + ", lies " +
                   std::to_string(distance) + " rows " +
                   (same->top > b.bottom ? "after" : "before") + " them)";
        faults.push_back(why);
    }
    for (std::size_t i = 0; i < m_scales.size(); ++i) {
        const Scale& a = m_scales[i];
        if (a.reference) continue;
        for (std::size_t j = i + 1; j < m_scales.size(); ++j) {
            const Scale& b = m_scales[j];
            if (b.reference || a.source.SameHead(b.source) || a.middle != b.middle) continue;
            // More than a few rows: the feeds' pulses may round a row or two
            // of one pass's brackets onto the next's.
            if (std::min(a.bottom, b.bottom) - std::max(a.top, b.top) >= 2 * m_rowStep)
                faults.push_back(Name(a) + " and " + Name(b) + " stand over one another");
        }
    }
    for (const Scale& r : m_scales) {
        if (!r.reference) continue;
        bool read = false;
        for (const Scale& b : m_scales) read = read || over(b, r);
        if (!read) faults.push_back(Name(r) + " has no brackets over it");
    }
    return faults;
}

int VernierBrackets::References() const {
    return static_cast<int>(std::count_if(m_scales.begin(), m_scales.end(),
                                          [](const Scale& s) { return s.reference; }));
}

int VernierBrackets::Brackets() const { return static_cast<int>(m_scales.size()) - References(); }

std::string VernierBrackets::Name(const Scale& s) {
    std::string who = s.source.group >= 0 ? "head " + std::to_string(s.source.channel) + "," +
                                                std::to_string(s.source.group)
                                          : "channel " + std::to_string(s.source.channel);
    if (s.source.pass >= 0) who += " in pass " + std::to_string(s.source.pass);
    return std::string(s.reference ? "the reference scale of " : "the brackets of ") + who +
           " (columns " + Span(s.first, s.last) + ", media rows " + Span(s.top, s.bottom) + ")";
}

std::vector<std::string> VernierBracketFaults(CTestPrintBase& t, VernierBrackets* judged,
                                              const std::vector<DrawExtent>* drawn) {
    const TaskItem& task = *t.m_pTask;
    const int channels = std::min(task.m_nPlanes, static_cast<int>(t.m_pTransfers.size()));
    // Rows from one nozzle of a head to the next; where each head's band
    // ends on the media: with the first pass's band, but white heads behind
    // the colours (the colours, when the whites stand ahead) print that many
    // rows later, which a test print's band rows do not show.
    int step = 1;
    std::vector<long> bandEnd;
    for (int c = 0; c < channels; ++c) {
        const CDataTransfer& ch = t.Channel(c);
        bandEnd.push_back(ch.m_nBandRows + vernier_placement::LagRows(t, c, 0));
        for (const auto& head : ch.m_pHeads)
            if (head.m_pNozzleRow.size() >= 2)
                step = std::max(step, std::abs(head.m_pNozzleRow[1] - head.m_pNozzleRow[0]));
    }
    VernierBrackets own(step);
    VernierBrackets& v = judged != nullptr ? *judged : own;
    v = VernierBrackets(step);
    // The media rows as the stand-in's feeds move it: their pulses at the
    // Y pulse's length.
    const double rowsPerPulse = t.m_pParam->GetMmPerPulseY() / 25.4 * task.m_nPrintYDpi;
    std::vector<long> drift;
    std::vector<PlacedGlyph> placed;
    long pulses = 0, planned = 0;
    // Each pass into fresh rows, as the pass loop draws it: the heads' rows
    // (all that is read) are cleared once, and every row a pass inked is
    // cleared once read, in the bytes that may hold ink.
    for (int c = 0; c < channels; ++c) {
        const auto u = static_cast<std::size_t>(c);
        ClearHeadRows(t.Channel(c), drawn != nullptr && u < drawn->size() ? &(*drawn)[u] : nullptr);
    }
    for (int pass = 0; pass < t.m_nPassNum; ++pass) {
        const long fed = std::lround(static_cast<double>(pulses) * rowsPerPulse);
        drift.push_back(fed - planned);
        placed.clear();
        for (int c = 0; c < channels; ++c) {
            t.Channel(c).SetGlyphLog(&placed);
            t.DrawPassPattern(pass, c);
        }
        for (int c = 0; c < channels; ++c) t.Channel(c).SetGlyphLog(nullptr);
        // The glyphs' own dots are no ticks.
        for (const PlacedGlyph& g : placed) {
            if (g.channel < 0 || g.channel >= channels) continue;
            CDataTransfer& ch = t.Channel(g.channel);
            for (std::size_t i = 0; i < g.rows.size(); ++i) {
                const int r = g.rows[i];
                if (r < 0 || r >= ch.m_nBandRows) continue;
                for (int k = 0; k < g.bytesPerRow; ++k) {
                    const long at = g.firstByte + k;
                    if (at >= 0 && at < ch.m_nRowBytes)
                        ch.m_ppRows[r][at] &= static_cast<unsigned char>(
                            ~g.bytes[i * static_cast<std::size_t>(g.bytesPerRow) + k]);
                }
            }
        }
        for (int c = 0; c < channels; ++c) {
            CDataTransfer& ch = t.Channel(c);
            if (ch.m_ppRows == nullptr) continue;
            const auto [from, to] = InkedBytes(ch, ch.GetDrawExtent());
            if (from >= to) continue;
            const long origin = 8L * ch.m_nImageStart + t.DrawShiftBits() - 8L * from;
            for (std::size_t g = 0; g < ch.m_pHeads.size(); ++g)
                for (int r : ch.m_pHeads[g].m_pNozzleRow) {
                    if (r < 0 || r >= ch.m_nBandRows) continue;
                    unsigned char* inked = ch.m_ppRows[r] + from;
                    const auto runs = RowRuns(inked, to - from, origin);
                    if (runs.empty()) continue;
                    v.AddRow({c, static_cast<int>(g), pass},
                             fed + r - bandEnd[static_cast<std::size_t>(c)], runs);
                    std::memset(inked, 0, static_cast<std::size_t>(to - from));
                }
        }
        const int feed = t.GetPassStep(pass);
        pulses += t.PassStepToDevice(feed);
        planned += feed == CTestPrintBase::kYMotorMoveStep
                       ? std::lround(t.PassStepToDevice(feed) * rowsPerPulse)
                       : feed;
    }
    v.SetDrift(std::move(drift));
    return v.Judge();
}

std::vector<std::string> VernierBracketFaults(const std::vector<boardsim::SimMediaImage>& afterPass,
                                              int rowStep, VernierBrackets* judged) {
    VernierBrackets own(rowStep);
    VernierBrackets& v = judged != nullptr ? *judged : own;
    v = VernierBrackets(rowStep);
    std::vector<unsigned char> added;
    for (std::size_t pass = 0; pass < afterPass.size(); ++pass) {
        const boardsim::SimMediaImage& image = afterPass[pass];
        const boardsim::SimJobShape& shape = image.Shape();
        const auto bytes = static_cast<std::size_t>(std::max(shape.bytesPerRow, 0));
        added.resize(bytes);
        for (int c = 0; c < image.Channels(); ++c)
            for (int r = 0; r < shape.rows; ++r) {
                // The ink this pass added; a row no dot was set in is blank,
                // and is not read.
                if (!image.RowInked(c, r)) continue;
                const uint8_t* now = image.Row(c, r);
                const uint8_t* before = pass > 0 && afterPass[pass - 1].RowInked(c, r)
                                            ? afterPass[pass - 1].Row(c, r)
                                            : nullptr;
                for (std::size_t k = 0; k < bytes; ++k)
                    added[k] = static_cast<unsigned char>(now[k] &
                                                          (before != nullptr ? ~before[k] : 0xff));
                const auto runs = RowRuns(added.data(), static_cast<long>(bytes), 0);
                if (!runs.empty()) v.AddRow({c, -1, static_cast<int>(pass)}, r, runs);
            }
    }
    return v.Judge();
}
