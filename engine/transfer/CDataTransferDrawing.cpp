// The drawing surface of the test patterns: lines, dashes, glyph blocks and
// the band set-up of a test pass. Patterns compute their positions from the
// head's nozzle count and the job's width, and some labels start left of the
// image; every write is therefore clipped here, so that no pattern can reach
// outside a row, into another head's rows or into the strips. What each
// call asked for, clipped or not, is noted in the draw extent: the test print
// framework sizes the job by it.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "config/CGlobalParam.h"
#include "engine/transfer/CDataTransfer.h"

namespace {

// Nozzles from a head's nozzle n to the one whose band row lies `leadRows`
// further up the media (band rows run down it; nozzles one pitch apart).
int LeadNozzles(const std::vector<int>& rows, int leadRows) {
    if (leadRows == 0 || rows.size() < 2 || rows[0] == rows[1]) return 0;
    const double pitch = rows[0] - rows[1];
    return static_cast<int>(std::lround(leadRows / pitch));
}

// Bits `from` to `to` (0 the leftmost) of one byte.
unsigned char BitsOfByte(long from, long to) {
    return static_cast<unsigned char>((0xFFu >> from) & (0xFFu << (7 - to)));
}

}  // namespace

int CDataTransfer::LeadOffRows(int g) const {
    if (g < 0 || g >= static_cast<int>(m_pHeads.size())) return 0;
    const std::vector<int>& rows = m_pHeads[static_cast<std::size_t>(g)].m_pNozzleRow;
    if (rows.size() < 2 || rows[0] == rows[1]) return 0;
    return m_nLeadRows - LeadNozzles(rows, m_nLeadRows) * (rows[0] - rows[1]);
}

int CDataTransfer::DrawRowOfNozzle(int g, int n) const {
    if (g < 0 || g >= static_cast<int>(m_pHeads.size())) return -1;
    const std::vector<int>& rows = m_pHeads[static_cast<std::size_t>(g)].m_pNozzleRow;
    n += LeadNozzles(rows, m_nLeadRows);
    if (n < 0 || n >= static_cast<int>(rows.size())) return -1;
    const int r = rows[static_cast<std::size_t>(n)];
    return r >= 0 && r < m_nBandRows ? r : -1;
}

void CDataTransfer::NoteOffNozzle(int g, int n, long dots) {
    // A nozzle the head has whose band row lies outside the band: the
    // head's place in the band (its level and print order) is at fault.
    int bandRow = DrawExtent::kNoBandRow;
    if (g >= 0 && g < static_cast<int>(m_pHeads.size())) {
        const std::vector<int>& rows = m_pHeads[static_cast<std::size_t>(g)].m_pNozzleRow;
        if (n >= 0 && n < static_cast<int>(rows.size()))
            bandRow = rows[static_cast<std::size_t>(n)];
    }
    m_drawExtent.AddOffNozzle(g, n, dots, m_nChannel, bandRow);
}

bool CDataTransfer::IsDrawableBit(long bit) const {
    if (bit < 0 || bit >= 8L * m_nRowBytes) return false;
    const long byte = bit / 8;
    const long leftStrip = m_nImageStart - m_nLeftStripBytes;
    const long imageEnd = static_cast<long>(m_nImageStart) + m_nLineBytes;
    if (byte >= leftStrip && byte < m_nImageStart) return false;
    if (byte >= imageEnd && byte < imageEnd + m_nRightStripBytes) return false;
    return true;
}

void CDataTransfer::SetDrawBit(int row, long bit) {
    if (row < 0 || row >= m_nBandRows || m_ppRows == nullptr || !IsDrawableBit(bit)) return;
    m_ppRows[row][bit / 8] |= m_BitMask[bit % 8];
}

void CDataTransfer::DrawVerticalLine(int g, int x, int nFirst, int nLast) {
    DrawVerticalLineLevel(g, x, nFirst, nLast, 2);
}

void CDataTransfer::DrawVerticalLineLevel(int g, int x, int nFirst, int nLast, int level) {
    const long bit = DrawBitOf(x);
    const bool twoBits = m_nBitsPerPixel == 2;
    const bool first = level >= 1;
    const bool second = twoBits && level != 1;
    if (nFirst > nLast || (!first && !second)) return;
    m_drawExtent.AddColumns(first ? x : x + 1L, second ? x + 1L : x);
    const int nozzles = g >= 0 && g < static_cast<int>(m_pHeads.size())
                            ? static_cast<int>(m_pHeads[static_cast<std::size_t>(g)].m_pNozzleRow.size())
                            : 0;
    const int from = std::max(nFirst, 0);
    const int to = std::min(nLast, nozzles - 1);
    const long outside = static_cast<long>(nLast) - nFirst + 1 - std::max(to - from + 1, 0);
    NoteOffNozzle(g, nFirst < 0 || nozzles == 0 ? nFirst : nLast, outside);
    if (from > to) return;
    // One column down many rows: where it lands in a row, and whether it
    // may, is the same for every row.
    const std::vector<int>& rows = m_pHeads[static_cast<std::size_t>(g)].m_pNozzleRow;
    const int lead = LeadNozzles(rows, m_nLeadRows);
    const bool drawFirst = first && m_ppRows != nullptr && IsDrawableBit(bit);
    const bool drawSecond = second && m_ppRows != nullptr && IsDrawableBit(bit + 1);
    const long firstByte = bit / 8, secondByte = (bit + 1) / 8;
    const unsigned char firstMask = drawFirst ? m_BitMask[bit % 8] : 0;
    const unsigned char secondMask = drawSecond ? m_BitMask[(bit + 1) % 8] : 0;
    for (int n = from; n <= to; ++n) {
        const int at = n + lead;
        const int r = at >= 0 && at < nozzles ? rows[static_cast<std::size_t>(at)] : -1;
        if (r < 0 || r >= m_nBandRows) {
            NoteOffNozzle(g, n, 1);
            continue;
        }
        if (drawFirst) m_ppRows[r][firstByte] |= firstMask;
        if (drawSecond) m_ppRows[r][secondByte] |= secondMask;
    }
}

void CDataTransfer::DrawVerticalLineRaw(int x, int rFirst, int rLast) {
    // Band rows in the frame of the heads that print latest: a run over the
    // band's rows (a solid block) keeps the rows the band still holds.
    const auto inBand = [this](int r) { return r >= 0 && r < m_nBandRows; };
    if (m_nLeadRows != 0) {
        const int from = rFirst - m_nLeadRows, to = rLast - m_nLeadRows;
        rFirst = inBand(rFirst) ? std::max(from, 0) : from;
        rLast = inBand(rLast) ? std::min(to, m_nBandRows - 1) : to;
    }
    const long bit = DrawBitOf(x);
    if (rFirst > rLast) return;
    m_drawExtent.AddColumns(x, m_nBitsPerPixel == 2 ? x + 1L : x);
    if (rFirst < 0)
        m_drawExtent.AddOffNozzle(-1, rFirst, std::min(rLast, -1) - rFirst + 1L, m_nChannel);
    if (rLast >= m_nBandRows) {
        const int from = std::max(rFirst, m_nBandRows);
        m_drawExtent.AddOffNozzle(-1, from, rLast - from + 1L, m_nChannel);
    }
    if (m_ppRows == nullptr) return;
    const bool drawFirst = IsDrawableBit(bit);
    const bool drawSecond = m_nBitsPerPixel == 2 && IsDrawableBit(bit + 1);
    const long firstByte = bit / 8, secondByte = (bit + 1) / 8;
    const unsigned char firstMask = drawFirst ? m_BitMask[bit % 8] : 0;
    const unsigned char secondMask = drawSecond ? m_BitMask[(bit + 1) % 8] : 0;
    for (int r = std::max(rFirst, 0); r <= std::min(rLast, m_nBandRows - 1); ++r) {
        if (drawFirst) m_ppRows[r][firstByte] |= firstMask;
        if (drawSecond) m_ppRows[r][secondByte] |= secondMask;
    }
}

void CDataTransfer::DrawHorizontalLine(int g, int n, int xFirst, int xLast) {
    const int r = DrawRowOfNozzle(g, n);
    if (r < 0 && xFirst <= xLast) {
        m_drawExtent.AddColumns(xFirst, xLast);
        NoteOffNozzle(g, n, static_cast<long>(xLast) - xFirst + 1);
        return;
    }
    LineOnRow(r, xFirst, xLast);
}

void CDataTransfer::DrawHorizontalLineRaw(int r, int xFirst, int xLast) {
    LineOnRow(r - m_nLeadRows, xFirst, xLast);
}

void CDataTransfer::LineOnRow(int r, int xFirst, int xLast) {
    if (xFirst > xLast) return;
    m_drawExtent.AddColumns(xFirst, xLast);
    if (r < 0 || r >= m_nBandRows)
        m_drawExtent.AddOffNozzle(-1, r, static_cast<long>(xLast) - xFirst + 1, m_nChannel);
    if (r < 0 || r >= m_nBandRows || m_ppRows == nullptr) return;
    const long base = DrawBitOf(0);
    const long first = std::max(static_cast<long>(xFirst) + base, 0L);
    const long last = std::min(static_cast<long>(xLast) + base, 8L * m_nRowBytes - 1);
    if (first > last) return;
    unsigned char* row = m_ppRows[r];
    // The strips' bytes are never drawn into: the line is laid a stretch
    // of drawable bytes at a time, whole bytes at once.
    const long leftStrip = m_nImageStart - m_nLeftStripBytes;
    const long imageEnd = static_cast<long>(m_nImageStart) + m_nLineBytes;
    const long strips[2][2] = {{leftStrip, m_nImageStart}, {imageEnd, imageEnd + m_nRightStripBytes}};
    const long lastByte = last / 8;
    for (long b = first / 8; b <= lastByte;) {
        long end = lastByte;
        bool inStrip = false;
        for (const auto& strip : strips) {
            if (b >= strip[0] && b < strip[1]) {
                b = strip[1];
                inStrip = true;
                break;
            }
            if (strip[0] > b && strip[0] < strip[1]) end = std::min(end, strip[0] - 1);
        }
        if (inStrip) continue;
        const long from = std::max(first, 8 * b), to = std::min(last, 8 * end + 7);
        if (b == end) {
            row[b] |= BitsOfByte(from % 8, to % 8);
        } else {
            row[b] |= BitsOfByte(from % 8, 7);
            if (end - b > 1) std::memset(row + b + 1, 0xFF, static_cast<std::size_t>(end - b - 1));
            row[end] |= BitsOfByte(0, to % 8);
        }
        b = end + 1;
    }
}

void CDataTransfer::DrawDashedLine(int g, int n, int xFirst, int xLast, int period, int phase) {
    const int r = DrawRowOfNozzle(g, n);
    const long base = DrawBitOf(0);
    long dots = 0;
    for (int x = xFirst; x <= xLast; ++x) {
        if (period > 0 && (phase == 0 || phase == 1) && x % period == phase) continue;
        m_drawExtent.AddColumns(x, x);
        ++dots;
        if (r >= 0) SetDrawBit(r, static_cast<long>(x) + base);
    }
    if (r < 0) NoteOffNozzle(g, n, dots);
}

void CDataTransfer::NoteBlockColumns(int x, const unsigned char* src, int bytes) {
    // The block starts at the byte that holds column x.
    const long startBit = DrawBitOf(x) / 8 * 8;
    for (int b = 0; b < bytes; ++b) {
        if (src[b] == 0) continue;
        int first = 0, last = 7;
        while ((src[b] & m_BitMask[first]) == 0) ++first;
        while ((src[b] & m_BitMask[last]) == 0) --last;
        const long at = startBit + 8L * b - DrawBitOf(0);
        m_drawExtent.AddColumns(at + first, at + last);
    }
}

void CDataTransfer::NoteOffNozzleRow(int g, int n, int x, const unsigned char* src, int bytes) {
    NoteBlockColumns(x, src, bytes);
    NoteOffNozzle(g, n, std::count_if(src, src + bytes, [](unsigned char b) { return b != 0; }));
}

void CDataTransfer::CopyBlockRow(int row, int x, const unsigned char* src, int bytes,
                                 BlockInk ink) {
    NoteBlockColumns(x, src, bytes);
    if (row < 0 || row >= m_nBandRows) {
        const long inked = std::count_if(src, src + bytes, [](unsigned char b) { return b != 0; });
        m_drawExtent.AddOffNozzle(-1, row, inked, m_nChannel);
    }
    if (row < 0 || row >= m_nBandRows || m_ppRows == nullptr) return;
    const long start = BlockStartByte(x);
    for (int b = 0; b < bytes; ++b) {
        const long at = start + b;
        if (at < 0 || !IsDrawableBit(8 * at)) continue;
        unsigned char& under = m_ppRows[row][at];
        under = ink == BlockInk::Replace ? src[b] : static_cast<unsigned char>(under | src[b]);
    }
}

bool CDataTransfer::IsInkedDot(int row, long bit) const {
    const unsigned char* r = m_ppRows[row];
    if (m_nBitsPerPixel != 2) return (r[bit / 8] & m_BitMask[bit % 8]) != 0;
    // A two-bit dot of any level.
    const long first = bit & ~1L;
    return (r[first / 8] & (m_BitMask[first % 8] | m_BitMask[first % 8 + 1])) != 0;
}

bool CDataTransfer::BoxOnSolidInk(int g, int x, int nFirst, int bytesPerRow, int rows) const {
    if (m_ppRows == nullptr || bytesPerRow <= 0) return false;
    // The box as the pattern placed it: from column x to the end of its
    // last byte (the copy starts at the byte that holds x; the columns of
    // that byte left of x lie outside the block when the label is placed at
    // the block's first column, and are cut out with the rest).
    const long from = std::max(DrawBitOf(x), 0L);
    const long end = std::min(8L * (BlockStartByte(x) + bytesPerRow), 8L * m_nRowBytes);
    bool solid = false;
    for (int i = 0; i < rows; ++i) {
        const int r = DrawRowOfNozzle(g, nFirst + i);
        if (r < 0) continue;  // off the head: nothing there to keep or cut
        for (long bit = from; bit < end; ++bit) {
            if (!IsDrawableBit(bit)) continue;
            if (!IsInkedDot(r, bit)) return false;
            solid = true;
        }
    }
    return solid;
}

bool CDataTransfer::NozzlesRunUp(int g) const {
    if (g < 0 || g >= static_cast<int>(m_pHeads.size())) return true;
    const std::vector<int>& rows = m_pHeads[static_cast<std::size_t>(g)].m_pNozzleRow;
    return rows.size() < 2 || rows[1] < rows[0];
}

int CDataTransfer::BlockRowNozzle(int g, int nFirst, int rows, int i) const {
    // The box keeps its nozzles; its rows are turned so that the block's
    // first row is the box's row nearest the media's top.
    return NozzlesRunUp(g) ? nFirst + rows - 1 - i : nFirst + i;
}

void CDataTransfer::LogGlyph(long firstByte, const unsigned char* block, int bytesPerRow,
                             std::vector<int> rows) {
    PlacedGlyph glyph;
    glyph.channel = m_nChannel;
    glyph.firstByte = firstByte;
    glyph.bytesPerRow = bytesPerRow;
    glyph.bytes.assign(block, block + rows.size() * static_cast<std::size_t>(bytesPerRow));
    glyph.rows = std::move(rows);
    m_pGlyphLog->push_back(std::move(glyph));
}

void CDataTransfer::BlockToRows(int g, int x, int nFirst, const unsigned char* block,
                                int bytesPerRow, int rows, BlockInk ink) {
    if (block == nullptr || bytesPerRow <= 0) return;
    if (m_pGlyphLog != nullptr && rows > 0) {
        std::vector<int> placed;
        for (int i = 0; i < rows; ++i)
            placed.push_back(DrawRowOfNozzle(g, BlockRowNozzle(g, nFirst, rows, i)));
        LogGlyph(BlockStartByte(x), block, bytesPerRow, std::move(placed));
    }
    for (int i = 0; i < rows; ++i) {
        const unsigned char* src = block + static_cast<std::size_t>(i) * bytesPerRow;
        const int n = BlockRowNozzle(g, nFirst, rows, i);
        const int r = DrawRowOfNozzle(g, n);
        if (r < 0) {
            NoteOffNozzleRow(g, n, x, src, bytesPerRow);
            continue;
        }
        CopyBlockRow(r, x, src, bytesPerRow, ink);
    }
}

void CDataTransfer::CopyBlockToRows(int g, int x, int nFirst, const unsigned char* block,
                                    int bytesPerRow, int rows) {
    BlockToRows(g, x, nFirst, block, bytesPerRow, rows, BlockInk::Replace);
}

void CDataTransfer::MergeBlockToRows(int g, int x, int nFirst, const unsigned char* block,
                                     int bytesPerRow, int rows) {
    BlockToRows(g, x, nFirst, block, bytesPerRow, rows, BlockInk::Add);
}

void CDataTransfer::LabelBlockToRows(int g, int x, int nFirst, const unsigned char* block,
                                     int bytesPerRow, int rows) {
    // One decision for the whole box: inside a solid block the label is cut
    // out of it; anywhere else a byte of ink under the box may be a tick, a
    // bar or a line, and keeps its dots.
    const bool knockOut = BoxOnSolidInk(g, x, nFirst, bytesPerRow, rows);
    BlockToRows(g, x, nFirst, block, bytesPerRow, rows, knockOut ? BlockInk::Replace : BlockInk::Add);
}

void CDataTransfer::CopyBlockToAllHeads(int x, int rFirst, const unsigned char* block,
                                        int bytesPerRow, int count) {
    if (block == nullptr || bytesPerRow <= 0) return;
    rFirst -= m_nLeadRows;
    const int groups = m_pParam != nullptr ? m_pParam->GroupNo : m_nGroups;
    // Band rows run down the media: block row i takes the box's i-th row of
    // every head from the top.
    if (m_pGlyphLog != nullptr && count > 0)
        for (int j = 0; j < groups; ++j) {
            std::vector<int> placed;
            for (int i = 0; i < count; ++i) {
                const int r = i * groups + rFirst + j;
                placed.push_back(r >= 0 && r < m_nBandRows ? r : -1);
            }
            LogGlyph(BlockStartByte(x), block, bytesPerRow, std::move(placed));
        }
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < groups; ++j)
            CopyBlockRow(i * groups + rFirst + j, x,
                         block + static_cast<std::size_t>(i) * bytesPerRow, bytesPerRow);
}

void CDataTransfer::ClearRows() {
    if (m_ppRows == nullptr) return;
    // The margins hold what labels drew left or right of the image in the
    // pass before; the strips stay as they are.
    const int margin = m_nImageStart - m_nLeftStripBytes;
    const int rightMargin = m_nImageStart + m_nLineBytes + m_nRightStripBytes;
    for (int r = 0; r < m_nBandRows; ++r) {
        unsigned char* row = m_ppRows[r];
        if (margin > 0) std::memset(row, 0, static_cast<std::size_t>(margin));
        if (m_nLineBytes > 0)
            std::memset(row + m_nImageStart, 0, static_cast<std::size_t>(m_nLineBytes));
        if (rightMargin < m_nRowBytes)
            std::memset(row + rightMargin, 0, static_cast<std::size_t>(m_nRowBytes - rightMargin));
    }
}

void CDataTransfer::FindInkedRows(int* first, int* last) {
    const CGlobalParam& p = *m_pParam;
    const int n = m_nBandRows;
    const int k = p.HeadHoleNo * p.GroupNo;
    *first = n - 1;
    *last = n - k;
    if (m_bStrip == 0 || m_ppRows == nullptr) return;
    const int e = p.ColorNo > 0 ? std::max(m_nStripTrueBytes / p.ColorNo - 1, 0) : 0;
    const bool leftSide = m_nStripPos != 1 && m_nLeftStripBit >= 0;
    const bool rightSide = m_nStripPos != 0 && m_nRightStripBit >= 0;
    const auto zero = [&](unsigned char* row, int stripBit) {
        const int at = m_nChannel * e + stripBit / 8;
        for (int b = 0; b < e; ++b)
            if (at + b >= 0 && at + b < m_nRowBytes) row[at + b] = 0;
    };
    bool found = false;
    for (int r = std::max(n - k, 0); r < n; ++r) {
        unsigned char* row = m_ppRows[r];
        if (leftSide) zero(row, m_nLeftStripBit);
        if (rightSide) zero(row, m_nRightStripBit);
        const bool inked =
            std::any_of(row, row + m_nRowBytes, [](unsigned char b) { return b != 0; });
        if (!inked) continue;
        *last = r;
        if (!found) *first = r;
        found = true;
    }
}

void CDataTransfer::RandomStripFillTest(int rows, int fill, int group) {
    if (m_nFillFirstRow > m_nFillLastRow || group != 0 || m_ppRows == nullptr) return;
    const int ver = m_pParam->PrintVer;
    if (ver != 4 && ver != 5) {
        RandomStripFill(rows, fill, 0, nullptr);
        return;
    }
    // The strip of the last `rows` rows: rows outside them, and when filling
    // rows outside the fill range, are painted into a scratch row instead.
    std::vector<unsigned char> scratch(static_cast<std::size_t>(std::max(m_nRowBytes, 1)));
    std::vector<unsigned char*> set(static_cast<std::size_t>(m_nBandRows), scratch.data());
    for (int r = std::max(m_nBandRows - rows, 0); r < m_nBandRows; ++r) {
        const bool inRange = r >= m_nFillFirstRow && r <= m_nFillLastRow;
        if (fill == 0 || inRange) set[static_cast<std::size_t>(r)] = m_ppRows[r];
    }
    RandomStripFill(rows, fill, 0, set.data());
}

void CDataTransfer::PrepareTestBand() {
    const CGlobalParam& p = *m_pParam;
    if (m_bStrip != 0) {
        const int k = p.HeadHoleNo * p.GroupNo;
        if (p.PrintVer == 4 || p.PrintVer == 5)
            RandomStripFillTest(k, 1, 0);
        else
            RandomStripFill(k, 1, 0, nullptr);
    }
    for (HeadRowRecord& head : m_pHeads) {
        head.m_nCurFwdFirst = head.m_nFwdFirst;
        head.m_nCurFwdLast = head.m_nFwdLast;
        head.m_nCurRevFirst = head.m_nRevFirst;
        head.m_nCurRevLast = head.m_nRevLast;
    }
    m_bExtraSpan = 0;
    if (m_pHeads.empty()) {
        m_nPrintColumns = 0;
        return;
    }
    const HeadRowRecord& head = m_pHeads[0];
    m_nPrintColumns = m_nDirection == 1 ? head.m_nCurFwdLast - head.m_nCurFwdFirst + 1
                                        : head.m_nCurRevLast - head.m_nCurRevFirst + 1;
}
