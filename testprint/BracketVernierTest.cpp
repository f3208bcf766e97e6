#include "testprint/BracketVernierTest.h"

#include <algorithm>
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
            const bool upper = m_nStyle == kUpper;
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
        // Labels side by side stand half a label apart, so that each reads
        // as a word of its own.
        return m_nX0 + H * p + Scaled(35) - Scaled(20) - 4 * labelW +
               m_nLabelSlot * 8 * (labelW + labelW / 2);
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
    for (const GlyphSet* set : m_bands.Sets()) {
        const int w = set->Band().labelW;
        const int first = BoxByte(column(w));
        // A blank the eye sees on either side, so that the label and the
        // numbers read as words of their own.
        const int blankColumns = std::max(glyph_layout::LabelBlank(set->Band().digitW),
                                           glyph_layout::NumberBlank(numberW));
        const int blank = (blankColumns + 7) / 8;
        if (first >= BoxByte(plus) + numberW + blank && first + w + blank <= BoxByte(minus)) {
            *x = column(w);
            return set;
        }
    }
    *x = column(m_nLabelGlyphW);
    return nullptr;
}

void BracketVernierTest::DrawReferenceRow(int n, int base, int ref) {
    m_bReference = true;
    m_nStyle = kReference;
    m_nLabelMode = 2;
    m_nBase = base;
    const auto entries = DrawnEntries(n);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto [c, j] = entries[i];
        if (c < 0) continue;
        m_nX0 = ScaleStart(static_cast<int>(i));
        m_nLabelChannel = c;
        m_nLabelDigit = LabelDigitOf(c, j);
        DrawVernierScale(ref, 0);
    }
}

void BracketVernierTest::DrawUpperRow(int n, int base, int ref) {
    m_bReference = false;
    m_nStyle = kUpper;
    m_nLabelMode = 0;
    m_nBase = base;
    const auto entries = DrawnEntries(n);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto [c, j] = entries[i];
        if (c < 0 || (c == ref && j == 0)) continue;
        m_nX0 = ScaleStart(static_cast<int>(i));
        DrawVernierScale(c, j);
    }
}

void BracketVernierTest::DrawLowerRow(int n, int base) {
    m_bReference = false;
    m_nStyle = kLower;
    m_nLabelMode = 1;
    m_nBase = base;
    const auto entries = DrawnEntries(n);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto [c, j] = entries[i];
        if (c < 0) continue;
        m_nX0 = ScaleStart(static_cast<int>(i));
        DrawVernierScale(c, j);
    }
}
