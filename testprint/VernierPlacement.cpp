#include "testprint/VernierPlacement.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "config/CGlobalParam.h"
#include "testprint/CTestPrintBase.h"
#include "testprint/TestPrintTexts.h"

bool VernierScaleNote::operator<(const VernierScaleNote& o) const {
    return std::tie(pass, reference, channel, group, x0, nFirst, nLast) <
           std::tie(o.pass, o.reference, o.channel, o.group, o.x0, o.nFirst, o.nLast);
}

bool VernierScaleNote::operator==(const VernierScaleNote& o) const {
    return !(*this < o) && !(o < *this);
}

namespace {

// Media rows of a noted scale.
struct Rows {
    long first = 0, last = 0;
    bool Meets(const Rows& o) const { return first <= o.last && o.first <= last; }
    // Rows both hold, less those the feeds' pulses may round one pass's
    // scale onto the next's (a row or two, a nozzle of the heads apart).
    long Shared(const Rows& o) const { return std::min(last, o.last) - std::max(first, o.first); }
};

}  // namespace

namespace vernier_placement {

int LagRows(CTestPrintBase& t, int c, int) {
    if (c < 0 || c >= static_cast<int>(t.m_pTransfers.size())) return 0;
    return t.Channel(c).HeadLagRows();
}

std::string Check(CTestPrintBase& t, std::vector<VernierScaleNote> notes) {
    // A pattern draws its pass once per channel: one note a scale.
    std::sort(notes.begin(), notes.end());
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
    if (notes.empty()) return {};
    int passes = 0;
    for (const VernierScaleNote& n : notes) passes = std::max(passes, n.pass + 1);
    // As the plan moves the media: the step corrections make up for the
    // machine's slip, and a calibrated machine moves the planned rows.
    const std::vector<long> fed = t.FedRowsBefore(passes, true);
    // The media rows a scale prints on: nozzle n of a head prints on row
    // fed + row(n) - band rows - lag; false for a scale off its head (the
    // framework refuses that as a pattern off the heads).
    const auto rowsOf = [&](const VernierScaleNote& n, Rows* r) {
        if (n.channel < 0 || n.channel >= static_cast<int>(t.m_pTransfers.size())) return false;
        const CDataTransfer& ch = t.Channel(n.channel);
        if (n.group < 0 || n.group >= static_cast<int>(ch.m_pHeads.size())) return false;
        const std::vector<int>& rows = ch.m_pHeads[static_cast<std::size_t>(n.group)].m_pNozzleRow;
        const int first = std::max(n.nFirst, 0);
        const int last = std::min(n.nLast, static_cast<int>(rows.size()) - 1);
        if (first > last) return false;
        const long at =
            fed[static_cast<std::size_t>(n.pass)] - ch.m_nBandRows - LagRows(t, n.channel, n.group);
        const int a = rows[static_cast<std::size_t>(first)],
                  b = rows[static_cast<std::size_t>(last)];
        r->first = at + std::min(a, b);
        r->last = at + std::max(a, b);
        return true;
    };
    // Rows from one nozzle of the reference head to the next.
    long step = 1;
    if (!t.m_pTransfers.empty() && !t.Channel(0).m_pHeads.empty()) {
        const std::vector<int>& r = t.Channel(0).m_pHeads.front().m_pNozzleRow;
        if (r.size() >= 2) step = std::max(step, static_cast<long>(std::abs(r[1] - r[0])));
    }
    std::vector<Rows> rows(notes.size());
    std::vector<bool> known(notes.size(), false);
    for (std::size_t i = 0; i < notes.size(); ++i) known[i] = rowsOf(notes[i], &rows[i]);
    using namespace test_print_texts;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const VernierScaleNote& b = notes[i];
        if (b.reference || !known[i]) continue;
        bool over = false;
        for (std::size_t j = 0; j < notes.size() && !over; ++j)
            over = notes[j].reference && known[j] && notes[j].x0 == b.x0 && rows[j].Meets(rows[i]);
        if (!over)
            return Text(kBracketsApart, {t.HeadName(b.channel, b.group)});
        for (std::size_t j = i + 1; j < notes.size(); ++j) {
            const VernierScaleNote& o = notes[j];
            if (o.reference || !known[j] || o.x0 != b.x0 ||
                (o.channel == b.channel && o.group == b.group) ||
                rows[j].Shared(rows[i]) < 2 * step)
                continue;
            return Text(kBracketsOverOne, {t.HeadName(b.channel, b.group), t.HeadName(o.channel, o.group)});
        }
    }
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const VernierScaleNote& r = notes[i];
        if (!r.reference || !known[i]) continue;
        bool read = false;
        for (std::size_t j = 0; j < notes.size() && !read; ++j)
            read = !notes[j].reference && known[j] && notes[j].x0 == r.x0 && rows[j].Meets(rows[i]);
        if (!read) return Text(kBareReference, {std::to_string(r.x0), std::to_string(r.pass)});
    }
    return {};
}

}  // namespace vernier_placement
