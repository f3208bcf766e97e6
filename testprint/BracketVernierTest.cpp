#include "testprint/BracketVernierTest.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

BracketVernierTest::BracketVernierTest(TestPrintHost* host, TaskItem* task, double scale,
                                       int startX, const GlyphSet* glyphs)
    : CTestPrintBase(host, task, startX, glyphs), m_dScale(scale), m_bands(glyphs) {
    m_nMarkRowsEnd = m_pParam->HeadHoleNo;
}

int BracketVernierTest::BoxByte(int x) const {
    const int bit = x + DrawShiftBits();
    return bit >= 0 ? bit / 8 : -((-bit + 7) / 8);
}

const GlyphSet* BracketVernierTest::NumbersFor(int pitch) const {
    // Boxes whose columns lie a pitch apart start at least pitch / 8 bytes
    // apart.
    for (const GlyphSet* set : m_bands.Sets())
        if (set->Band().numberW <= pitch / 8) return set;
    return m_bands.Sets().empty() ? nullptr : m_bands.Sets().back();
}

const GlyphSet* BracketVernierTest::LabelBetween(int left, int right, int gap) const {
    for (const GlyphSet* set : m_bands.Sets()) {
        const int w = set->Band().labelW;
        const int first = BoxByte(right - gap - 8 * w);
        if (first >= BoxByte(left + 7) && first + w <= BoxByte(right)) return set;
    }
    return nullptr;
}

bool BracketVernierTest::WhiteBeside() const {
    return m_pParam->WhiteColorNo != 0 && m_pParam->WhiteHeadVerPos == 0;
}

int BracketVernierTest::RowBytesOf(int k, int extraBytes) const {
    k = k > 0 ? k : 1;
    const int scale = 2 * m_nHalfTicks * m_nTickPitch + m_nBoxW;
    return (k * scale + (k - 1) * m_nScaleGap + 2 * m_nMargin) / 8 + extraBytes;
}

void BracketVernierTest::SetBlock(int n, const char* entries) {
    std::vector<std::string>& block = m_Blocks[static_cast<std::size_t>(n)];
    block.clear();
    std::istringstream in(entries);
    for (std::string e; in >> e;) block.push_back(e);
}

void BracketVernierTest::FillBlockPairs(const char* even, const char* odd, int groups) {
    const auto fill = [](std::string text, int g) {
        for (std::size_t at; (at = text.find('#')) != std::string::npos;)
            text.replace(at, 1, std::to_string(g));
        return text;
    };
    for (int g = 0; g < groups && 2 * g + 1 < kBlocks; ++g) {
        SetBlock(2 * g, fill(even, g).c_str());
        SetBlock(2 * g + 1, fill(odd, g).c_str());
    }
}

std::vector<std::pair<int, int>> BracketVernierTest::DrawnEntries(int n) const {
    std::vector<std::pair<int, int>> drawn;
    if (n < 0 || n >= kBlocks) return drawn;
    const std::vector<std::string>& block = m_Blocks[static_cast<std::size_t>(n)];
    const int count = std::min(static_cast<int>(block.size()), m_nEntries);
    for (int i = 0; i < count; ++i) {
        int c = 0, j = 0;
        const std::string index = m_pParam->ChannelEntryNameToIndex(block[static_cast<std::size_t>(i)]);
        CGlobalParam::ParseIntPair(index, c, j);
        // A name the layout has no channel for keeps its place but draws
        // nothing (-1).
        if (c < 0 || c >= static_cast<int>(m_pTransfers.size()) || c >= m_pParam->ColorNo) c = -1;
        drawn.emplace_back(c, j);
    }
    return drawn;
}

bool BracketVernierTest::PrintsChannel(int c) const {
    if (c < 0 || c >= m_pParam->ColorNo) return false;
    const std::vector<PlanRow> plan = PlanRows();
    if (!plan.empty()) {
        // The plan's rows in its passes: the reference head prints the
        // references, every head of a block its brackets (the reference
        // head no upper ones); fitting them to the heads moves scales, not
        // heads.
        const int passes = PlanPasses();
        for (const PlanRow& row : plan) {
            if (row.pass >= passes) continue;
            for (const auto& [channel, g] : DrawnEntries(row.block)) {
                if (channel < 0) continue;
                if (row.kind == 'R' && c == kReferenceChannel) return true;
                if (row.kind == 'R' || channel != c || g >= m_pParam->GroupNo) continue;
                if (row.kind == 'L' || !(c == kReferenceChannel && g == 0)) return true;
            }
        }
        return false;
    }
    bool any = false;
    for (int n = 0; n < kBlocks; ++n)
        for (const auto& [channel, g] : DrawnEntries(n)) {
            if (channel < 0 || g >= m_pParam->GroupNo) continue;
            if (channel == c) return true;
            any = true;
        }
    return any && c == 0;
}

void BracketVernierTest::DrawBars(int c, int g, int x, int first, int last) {
    const int e = m_nBarHalf, b = m_nBoxW, d = m_nMultiplier;
    if (e <= 0) return;
    CDataTransfer& rows = Channel(c);
    for (int k = b / 2 - e; k < b / 2 + e; k += d) rows.DrawVerticalLine(g, x + k, first, last);
    if (e / 2 <= 0) return;
    const int left = x + static_cast<int>(-1.5 * e);
    const int right = left + b - static_cast<int>(-2.5 * e);
    for (int k = 0; k < e / 2; k += d) {
        rows.DrawVerticalLine(g, left + k, first, last);
        rows.DrawVerticalLine(g, right + k, first, last);
    }
}

void BracketVernierTest::DrawTick(int c, int g, int x, int first, int last, int bracketRow) {
    CDataTransfer& rows = Channel(c);
    rows.DrawVerticalLine(g, x, first, last);
    rows.DrawVerticalLine(g, x + m_nBoxW, first, last);
    if (bracketRow >= 0) rows.DrawHorizontalLine(g, bracketRow, x, x + m_nBoxW);
    DrawBars(c, g, x, first, last);
}

void BracketVernierTest::DrawVernierScale(int c, int g) {
    if (c < 0 || c >= static_cast<int>(m_pTransfers.size())) return;
    const int H = m_nHalfTicks, B = m_nBase;
    const auto& N = m_Nozzles;
    const bool upper = m_nStyle == kUpper;
    if (m_bReference && m_nStyle == kReference)
        NoteScale(true, c, g, m_nX0, B + N[4], B + N[5]);
    else if (!m_bReference && (upper || m_nStyle == kLower))
        NoteScale(false, c, g, m_nX0, B + N[upper ? 0 : 2], B + N[upper ? 1 : 3]);
    for (int i = 0; i <= 2 * H; ++i) {
        if (m_bReference && m_nStyle == kReference) {
            const int x = m_nX0 + i * m_nTickPitch;
            DrawTick(c, g, x, B + N[4], B + N[5], -1);
            if (i == H) continue;
            // Numbers wider than the tick pitch take the smaller digits.
            const GlyphScope numbers(*this, NumbersFor(m_nTickPitch));
            auto digit = ReadDigitGlyph(i < H, i < H ? H - i : i - H);
            const int row = m_nNumberRow >= 0 ? m_nNumberRow : N[3] + 5 + GlyphRowShift();
            Channel(c).MergeBlockToRows(g, x + m_nBoxW / 2 - 4 * m_nNumberGlyphW, B + row,
                                       digit.get(), m_nNumberGlyphW, m_nNumberGlyphH);
        } else if (!m_bReference && (m_nStyle == kUpper || m_nStyle == kLower)) {
            const int x = m_nX0 + i * m_nTickPitch + (H - i) * m_nShift;
            DrawTick(c, g, x, B + N[upper ? 0 : 2], B + N[upper ? 1 : 3], B + N[upper ? 0 : 3]);
        }
    }
    if (m_nLabelMode != 2) return;
    int x = 0, row = 0;
    const GlyphScope label(*this, PlaceLabel(&x, &row));
    MergeLabel(c, g, x, B + row, m_nLabelChannel, m_nLabelDigit);
}

int BracketVernierTest::GlyphRowShift() {
    if (m_nGlyphRowShift >= 0) return m_nGlyphRowShift;
    // The brackets a pass draws after feeds stand over the reference rows
    // of an earlier pass, as far short as the feeds between fall of their
    // steps: the numbers and labels keep their rows clear of the brackets'
    // by the most any feeds fall short.
    m_nGlyphRowShift = MostFeedShortfall();
    return m_nGlyphRowShift;
}

const GlyphSet* BracketVernierTest::PlaceLabel(int* x, int* row) {
    const int H = m_nHalfTicks, p = m_nTickPitch;
    const auto& N = m_Nozzles;
    const auto column = [&](int labelW) {
        return m_nX0 + H * p + Scaled(35) - Scaled(20) - 4 * labelW;
    };
    // The label by the centre tick is wider than the room the numbers +1
    // and -1 leave it: it stands in a row of its own, right after the
    // numbers' row, where the rows before the next row of scales hold it.
    *row = m_nLabelRow >= 0 ? m_nLabelRow : N[3] + 5 + GlyphRowShift() + m_nNumberGlyphH;
    if (m_nLabelRow >= 0 || *row + m_nLabelGlyphH <= m_nMarkRowsEnd) {
        *x = column(m_nLabelGlyphW);
        return nullptr;
    }
    // Where they do not, it stands in the numbers' row, between +1 and -1,
    // as large as the room there lets it.
    *row = N[3] + 5 + GlyphRowShift();
    const GlyphSet* numbers = NumbersFor(p);
    const int numberW = numbers != nullptr ? numbers->Band().numberW : m_nNumberGlyphW;
    const int plus = m_nX0 + (H - 1) * p + m_nBoxW / 2 - 4 * numberW;
    const int minus = m_nX0 + (H + 1) * p + m_nBoxW / 2 - 4 * numberW;
    const bool tens = LabelHasTens(m_nLabelChannel, m_nLabelDigit);
    for (const GlyphSet* set : m_bands.Sets()) {
        const int w = set->Band().labelW;
        const int first = BoxByte(column(w));
        // A tens digit stands before the label's box.
        const int tensW = tens ? set->Band().digitW : 0;
        // A blank the eye sees on either side, so that the label and the
        // numbers read as words of their own.
        const int blankColumns = std::max(glyph_layout::LabelBlank(set->Band().digitW),
                                           glyph_layout::NumberBlank(numberW));
        const int blank = (blankColumns + 7) / 8;
        if (first - tensW >= BoxByte(plus) + numberW + blank &&
            first + w + blank <= BoxByte(minus)) {
            *x = column(w);
            return set;
        }
    }
    *x = column(m_nLabelGlyphW);
    return nullptr;
}

namespace {

// Passes past the plan's own a head's brackets may take, where the plan's
// feeds bring the media there only after its last pass.
constexpr int kSparePasses = 4;

}  // namespace

std::vector<BracketVernierTest::PlanRow> BracketVernierTest::PairRows(
    std::span<const BlockPair> pairs, int rowOffset, int farOffset) {
    std::vector<PlanRow> rows;
    for (const BlockPair& pair : pairs) {
        const int far = pair.far && pair.kind == 'R' ? farOffset : 0;
        rows.push_back({pair.pass, pair.kind, pair.block, rowOffset + far});
        rows.push_back({pair.pass, pair.kind, pair.block + 1, far});
    }
    return rows;
}

bool BracketVernierTest::BracketOffset(int c, int g, int pass, int refPass,
                                       const std::vector<long>& fed, int* offset) {
    const int channels = static_cast<int>(m_pTransfers.size());
    if (c < 0 || c >= channels || kReferenceChannel >= channels) return false;
    const CDataTransfer& head = Channel(c);
    const CDataTransfer& ref = Channel(kReferenceChannel);
    if (g < 0 || g >= static_cast<int>(head.m_pHeads.size()) || ref.m_pHeads.empty()) return false;
    const std::vector<int>& rows = head.m_pHeads[static_cast<std::size_t>(g)].m_pNozzleRow;
    const std::vector<int>& refRows = ref.m_pHeads.front().m_pNozzleRow;
    if (rows.size() < 2 || refRows.size() < 2) return false;
    const long step = refRows[1] - refRows[0];
    if (step == 0 || rows[1] - rows[0] != step) return false;
    if (pass < 0 || refPass < 0 || pass >= static_cast<int>(fed.size()) ||
        refPass >= static_cast<int>(fed.size()))
        return false;
    // Nozzle n of a head prints on media row fed + row(n) - band rows; the
    // head's nozzle that prints on the reference's nozzle-0 row, the heads'
    // rows taking turns (a difference of less than a nozzle) left aside.
    const long apart =
        fed[static_cast<std::size_t>(pass)] - fed[static_cast<std::size_t>(refPass)] +
        (rows[0] - head.m_nBandRows - vernier_placement::LagRows(*this, c, g)) -
        (refRows[0] - ref.m_nBandRows - vernier_placement::LagRows(*this, kReferenceChannel, 0));
    *offset = static_cast<int>(-apart / step);
    return true;
}

int BracketVernierTest::PlanPasses() const {
    const int own = m_nPlanPasses >= 0 ? m_nPlanPasses : m_nPassNum;
    int passes = own;
    for (const PlanRow& row : PlanRows())
        for (const auto& [c, j] : DrawnEntries(row.block))
            if (c >= 0 && j < m_pParam->GroupNo) passes = std::max(passes, row.pass + 1);
    return passes;
}

std::string BracketVernierTest::FitPlanToHeads() {
    if (m_nPlanPasses < 0) m_nPlanPasses = m_nPassNum;
    m_nPassNum = PlanPasses();
    const int passes = m_nPassNum;
    m_Placed.clear();
    const std::vector<PlanRow> plan = PlanRows();
    const int G = m_pParam->GroupNo, N = m_pParam->HeadHoleNo;
    const auto& Z = m_Nozzles;
    const int limit = passes + kSparePasses;
    // Without the heads' rows (no transfers yet) the plan is drawn as it
    // stands.
    bool rowsKnown = !m_pTransfers.empty();
    for (const auto& t : m_pTransfers) rowsKnown = rowsKnown && !t->m_pHeads.empty();
    // As the plan moves the media (the step corrections make up for slip).
    const std::vector<long> fed = rowsKnown ? FedRowsBefore(limit, true) : std::vector<long>{};
    m_bPlanFitted = rowsKnown;
    const auto rowOf = [&](int block, char kind) -> const PlanRow* {
        for (const PlanRow& row : plan)
            if (row.block == block && row.kind == kind && row.pass < passes) return &row;
        return nullptr;
    };
    const auto onHead = [N](int first, int last) { return first >= 0 && last <= N - 1; };
    for (const PlanRow& row : plan) {
        if (row.pass >= passes) continue;
        const auto entries = DrawnEntries(row.block);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto [c, j] = entries[i];
            if (c < 0) continue;
            const int entry = static_cast<int>(i);
            const bool refHead = c == kReferenceChannel && j == 0;
            // A reference names a head the layout has.
            if (row.kind == 'R') {
                if (j < G) m_Placed.push_back({row.pass, 'R', row.block, entry, row.base});
                continue;
            }
            const PlanRow* ref = rowOf(row.block, 'R');
            const PlanRow* upper = rowOf(row.block, 'U');
            const PlanRow* lower = rowOf(row.block, 'L');
            if (ref == nullptr || upper == nullptr || lower == nullptr || j >= G || fed.empty()) {
                if (!(row.kind == 'U' && refHead))
                    m_Placed.push_back({row.pass, row.kind, row.block, entry, row.base});
                continue;
            }
            // A head's upper and lower brackets are placed together: with
            // its upper row, the reference head's (which has no upper ones)
            // with its lower row.
            if (row.kind == 'U' ? refHead : !refHead) continue;
            const int lowerAfter = lower->pass - upper->pass;
            // The even passes (the reference's direction), the plan's first.
            std::vector<int> candidates;
            for (int q = 0; q < limit; q += 2) candidates.push_back(q);
            std::stable_sort(candidates.begin(), candidates.end(), [&](int x, int y) {
                return std::abs(x - upper->pass) < std::abs(y - upper->pass);
            });
            bool placed = false;
            for (int q : candidates) {
                const int q2 = q + lowerAfter;
                int up = 0, down = 0;
                if (q2 < 0 || q2 >= limit || !BracketOffset(c, j, q, ref->pass, fed, &up) ||
                    !BracketOffset(c, j, q2, ref->pass, fed, &down))
                    continue;
                const int upBase = ref->base + up, downBase = ref->base + down;
                if ((!refHead && !onHead(upBase + Z[0], upBase + Z[1])) ||
                    !onHead(downBase + Z[2], downBase + Z[3]))
                    continue;
                if (!refHead) m_Placed.push_back({q, 'U', row.block, entry, upBase});
                m_Placed.push_back({q2, 'L', row.block, entry, downBase});
                m_nPassNum = std::max(m_nPassNum, std::max(q, q2) + 1);
                placed = true;
                break;
            }
            // No pass brings them there: drawn as the plan has them, which
            // the framework refuses with the reason (its check of every
            // vernier's brackets, or of the heads' nozzles).
            if (!placed) {
                if (!refHead) m_Placed.push_back({upper->pass, 'U', row.block, entry, upper->base});
                m_Placed.push_back({lower->pass, 'L', row.block, entry, lower->base});
            }
        }
    }
    return {};
}

const std::vector<BracketVernierTest::PlacedScale>& BracketVernierTest::PlacedScales() {
    if (!m_bPlanFitted) FitPlanToHeads();
    return m_Placed;
}

void BracketVernierTest::DrawPlacedScales(int pass) {
    for (const PlacedScale& s : PlacedScales()) {
        if (s.pass != pass) continue;
        const auto entries = DrawnEntries(s.block);
        if (s.entry < 0 || s.entry >= static_cast<int>(entries.size())) continue;
        const auto [c, j] = entries[static_cast<std::size_t>(s.entry)];
        m_nBase = s.base;
        m_nX0 = ScaleStart(s.entry);
        m_bReference = s.kind == 'R';
        m_nStyle = s.kind == 'R' ? kReference : s.kind == 'U' ? kUpper : kLower;
        m_nLabelMode = s.kind == 'R' ? 2 : s.kind == 'U' ? 0 : 1;
        if (s.kind == 'R') {
            m_nLabelChannel = c;
            m_nLabelDigit = LabelDigitOf(c, j);
            DrawVernierScale(kReferenceChannel, 0);
        } else {
            DrawVernierScale(c, j);
        }
    }
}
