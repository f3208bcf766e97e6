// Band preparation per pass: the band moves on by the rows the media moved,
// the loader writes the entering rows, the strip is refreshed and, with blank
// skipping, each head's inked column range shrinks to the inked part.

#include <algorithm>
#include <ctime>
#include <utility>
#include <vector>

#include "config/CGlobalParam.h"
#include "config/LookupFunctions.h"
#include "engine/JobWhiteChoice.h"
#include "engine/TaskItem.h"
#include "engine/load/CLoadData.h"
#include "engine/transfer/CDataTransfer.h"
#include "platform/Random.h"

namespace {

// Readies one channel's band for a pass by moving row pointers instead of copying rows.
// PrepareBand fixes the order: RotateRows frees rows at the band's end and tells ComposeRows where
// the loader starts writing, then the strip is painted over the composed rows. UpdateBlankWindow
// must run before UpdateCurrentRanges, which reads its margins and blank flags. The ranges also
// depend on the pass before, through the last start, the after-blank flag and the current columns
// kept per head, so passes have to be prepared in printing order.
constexpr int kSheetOffsets = 6;

// An index outside the list yields 0, so a configured list that is too short counts as no gap or
// no width.
int ListEntry(const std::vector<int>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : 0;
}

// The factor 0.125 turns dots into bytes at eight dots a byte, and the cast truncates toward zero:
// 254 mm at 720 dpi is 7200 dots, so 900 bytes.
int MmToBytes(double mm, double dpi) { return static_cast<int>(mm / 25.4 * dpi * 0.125); }

// The rows a band rotation exchanges (i from `from` to `to`, inclusive) and
// the row from which the loader writes, by AdjustHoleMode.
struct RotationRule {
    int mode;
    bool removed;          // mode 0 only: the job removed nozzles
    int startOffsets;      // i starts at feedRows + this many o (or removed rows)
    int endOffsets;        // i ends at N - 1 - this many o
    int firstRowOffsets;   // n = N - feedRows - this many o
};

// With N = 100, feedRows = 20 and o = 4, mode 1 exchanges i from 24 to 95 and the loader writes
// from row 76; mode 0 without removed nozzles uses 20 to 99 and row 80.
constexpr RotationRule kRotations[] = {
    {0, false, 0, 0, 0}, {0, true, 1, 0, 0}, {1, false, 1, 1, 1},
    {2, false, 0, 1, 1}, {3, false, 1, 0, 0},
};

// Bytes of a strip by StripThickness; thicknesses past the table take the
// thinnest pattern.
constexpr unsigned char kStripPatterns[3][4] = {
    {0xFF, 0xFF, 0xFF, 0xFF},
    {0xC3, 0x3C, 0xCC, 0x33},
    {0x40, 0x10, 0x04, 0x01},
};

}  // namespace

int CDataTransfer::PrepareBand(int feedRows, int loadedLines, int removedNozzles) {
    // The feed is stored as given; only the copies passed to rotation and composing are clamped to
    // the band.
    m_nFeedRows = feedRows;
    int firstNewRow = 0;
    RotateRows(std::clamp(feedRows, 0, m_nBandRows), removedNozzles, &firstNewRow);
    const int result = ComposeRows(firstNewRow, std::clamp(feedRows, 0, m_nBandRows), loadedLines);
    if (m_bStrip != 0) {
        // With UVLampCtrl at 1 the fill follows loadedLines, so a pass that loaded nothing writes
        // zeros into the strip of its entering rows.
        const int fill = m_pParam->UVLampCtrl == 1 ? loadedLines : 1;
        RandomStripFill(feedRows, fill, 0, m_ppRows);
        if (m_ppRowsSecond != nullptr) RandomStripFill(feedRows, fill, 0, m_ppRowsSecond);
        if (m_ppRowsThird != nullptr) RandomStripFill(feedRows, fill, 0, m_ppRowsThird);
    }
    if (m_bIgnoreBlank != 0 && m_pLoader != nullptr) UpdateBlankWindow();
    UpdateCurrentRanges();
    return result;
}

// Swapping upwards shifts each row feedRows places towards row 0 and carries the old first rows to
// the end, where they are reused. Six rows abcdef with a feed of 2 become cdefab. The ascending
// order matters, since each swap builds on the one before, and no buffer is lost because pointers
// are only exchanged.
void CDataTransfer::RotateSet(unsigned char** set, int from, int to, int feedRows) {
    if (set == nullptr) return;
    // Starting no lower than feedRows keeps the index i - feedRows from going negative.
    for (int i = std::max(from, feedRows); i <= to && i < m_nBandRows; ++i)
        std::swap(set[i - feedRows], set[i]);
}

void CDataTransfer::RotateRows(int feedRows, int removedNozzles, int* firstNewRow) {
    const CGlobalParam& p = *m_pParam;
    const int N = m_nBandRows;
    // The nozzle adjustment expressed in band rows, as neighbouring nozzles of the adjustment
    // count m_nInterlace rows each.
    const int o = p.AdjustHoleNo * m_nInterlace;
    // A mode outside 0 to 3 is handled as mode 0, so the table search below finds a match.
    const int mode = p.AdjustHoleMode >= 0 && p.AdjustHoleMode <= 3 ? p.AdjustHoleMode : 0;
    const bool removed = mode == 0 && removedNozzles > 0;
    const RotationRule* rule = &kRotations[0];
    for (const RotationRule& r : kRotations)
        if (r.mode == mode && r.removed == removed) rule = &r;
    const int startShift = removed ? removedNozzles * m_nInterlace : rule->startOffsets * o;
    const int from = feedRows + startShift;
    const int to = N - 1 - rule->endOffsets * o;
    *firstNewRow = std::max(N - feedRows - rule->firstRowOffsets * o, 0);
    RotateSet(m_ppRows, from, to, feedRows);
    if (mode != 0 || removed || p.IfPrintWhite != 1) return;
    const bool colour = !IsWhiteChannel();
    const int style = JobWhiteChoice::Style(*m_pJob);
    // These conditions mirror the switch in ComposeRows that picks the sets to write; a style
    // added to one needs its counterpart in the other.
    if (((style == 4 || style == 7) && colour) || style == 5)
        RotateSet(m_ppRowsSecond, from, to, feedRows);
    if (style == 5 && m_nChannel == 0) RotateSet(m_ppRowsThird, from, to, feedRows);
}

// Returns the result of the last compose call made, so a second or third set replaces the result
// of the first, and a null set among them makes it 0. Without a loader nothing is written.
int CDataTransfer::ComposeRows(int firstRow, int feedRows, int loadedLines) {
    if (m_pLoader == nullptr) return 0;
    const CGlobalParam& p = *m_pParam;
    const TaskItem& t = *m_pTask;
    const int copies = t.m_nHoriCopies;
    const int xDpi = t.m_nPrintXDpi;
    const int mirror = t.m_nMirrorIndex;

    // Bytes before each copy: the sheets' offsets, or the copies' gaps. The
    // array holds an entry for every copy (copies past the sixth sheet get
    // no offset of their own).
    std::vector<int> offsets(static_cast<std::size_t>(std::max(copies, kSheetOffsets)), 0);
    const bool sheets = copies >= 2 && p.OriginPrintStyle == 1 && p.Origin == 1;
    if (sheets) {
        // Image width from its row bytes at one bit per dot; a resolution of 0 gives width 0
        // instead of a division by zero.
        const double imageMm = xDpi > 0 ? t.m_nBytesPerRow * 8.0 / xDpi * 25.4 : 0.0;
        // Entry 0 stays 0 because the first copy needs no offset. Entries 1 to 5 are written even
        // for two copies, which is why the array never has fewer than six.
        for (int i = 1; i < kSheetOffsets; ++i) {
            const int gap = ListEntry(p.MultiTaskGapHoriList, i);
            const int paper = ListEntry(p.PaperWidthList, i - 1);
            int mm = 0;
            if (p.IfTypeset == 1 && p.TypesetStyle == 1) {
                // Half of both neighbouring paper widths plus the gap, less the image: widths 200
                // and 300, gap 10 and a 180 mm image give 80 mm. A gap of 0 means no offset at all
                // here.
                mm = gap == 0 ? 0
                              : (ListEntry(p.PaperWidthList, i) + paper) / 2 + gap -
                                    static_cast<int>(imageMm);
            } else {
                // What the previous sheet leaves beside the image, plus the gap: paper 300, image
                // 250 and gap 10 give 60 mm. Without a paper width the gap stands alone.
                mm = paper == 0 ? gap : static_cast<int>(paper - imageMm + gap);
            }
            offsets[static_cast<std::size_t>(i)] = MmToBytes(mm, xDpi);
        }
    } else if (copies >= 2) {
        std::vector<int> gaps(static_cast<std::size_t>(copies));
        ComputeCopyOffsets(gaps.data(), offsets.data(), copies, 1, xDpi);
    }

    const auto compose = [&](unsigned char** set, int channel, int fileIndex, bool forceWhite) {
        if (set == nullptr) return 0;
        if (copies < 2)
            return m_pLoader->ComposeHeadRowsSimple(set, firstRow, feedRows, m_nImageStart, channel,
                                                    loadedLines, mirror, fileIndex, forceWhite);
        return m_pLoader->ComposeHeadRows(set, firstRow, feedRows, m_nImageStart, channel, copies,
                                          offsets.data(), loadedLines, mirror, fileIndex,
                                          forceWhite);
    };
    int result = compose(m_ppRows, m_nChannel, 0, false);
    if (p.IfPrintWhite != 1) return result;
    const bool colour = !IsWhiteChannel();
    // Styles 4 and 7 take the second set from file index 1 on non-white channels; style 5 does so
    // on each channel and adds a forced-white third set on channel 0.
    switch (JobWhiteChoice::Style(*m_pJob)) {
        case 4:
        case 7:
            if (colour) result = compose(m_ppRowsSecond, m_nChannel, 1, false);
            break;
        case 5:
            result = compose(m_ppRowsSecond, m_nChannel, 1, false);
            if (m_nChannel == 0) result = compose(m_ppRowsThird, 0, 0, true);
            break;
        default:
            break;
    }
    return result;
}

void CDataTransfer::UpdateBlankWindow() {
    if (m_pLoader->IsLeadBlank()) {
        m_nLeftBlank = m_nRightBlank = 0;
        m_bPassBlank = 1;
        m_nExtraSpan = 0;
    } else {
        m_bPassBlank = 0;
        int left = 0, right = 0;
        m_pLoader->GetMinMargins(&left, &right);
        // Mirroring exchanges the image's sides, so its margins change sides too.
        if (m_pTask->m_nMirrorIndex == 1) std::swap(left, right);
        m_nLeftBlank = left;
        m_nRightBlank = right;
        // The skipped columns on the side where this pass begins: left when moving forward, right
        // in reverse.
        m_nExtraSpan = 8 * (m_nDirection == 1 ? m_nLeftBlank : m_nRightBlank);
    }
    m_bNextBlank = m_pLoader->IsNextLeadBlank() ? 1 : 0;
}

void CDataTransfer::UpdateCurrentRanges() {
    const bool skipping = m_bIgnoreBlank != 0 && m_pLoader != nullptr;
    const bool forward = m_nDirection == 1;
    // Margins are held in bytes and ranges in columns, so 5 blank bytes shorten a range by 40
    // columns.
    const int L = 8 * m_nLeftBlank;
    const int Rt = 8 * m_nRightBlank;
    for (int g = 0; g < m_nGroups; ++g) {
        HeadRowRecord& head = m_pHeads[static_cast<std::size_t>(g)];
        int& lastStart = m_pLastStart[static_cast<std::size_t>(g)];
        unsigned char& firstAfterBlank = m_pFirstAfterBlank[static_cast<std::size_t>(g)];
        if (!skipping) {
            head.m_nCurFwdFirst = head.m_nFwdFirst;
            head.m_nCurFwdLast = head.m_nFwdLast;
            head.m_nCurRevLast = head.m_nRevLast;
            head.m_nCurRevFirst = head.m_nRevFirst;
            // Without skipping, a one-directional band spans the first head's full reverse range.
            if (m_bBidirectional == 0 && g == 0)
                m_nBandSpan = m_pHeads[0].m_nRevLast - m_pHeads[0].m_nRevFirst + 1;
            continue;
        }
        if (m_bBidirectional == 0) {
            if (m_bPassBlank != 0) {
                head.m_nCurFwdFirst = head.m_nCurFwdLast = head.m_nFwdFirst;
                m_nBandSpan = 0;
                // The value -1 tells the next inked pass that there is no earlier start to
                // continue from.
                lastStart = -1;
                continue;
            }
            if (lastStart == -1) {
                head.m_nCurFwdFirst = head.m_nFwdFirst + L;
                m_bExtraSpan = 1;
                m_nExtraSpan = L;
            } else {
                head.m_nCurFwdFirst = lastStart;
                m_bExtraSpan = 0;
                m_nExtraSpan = 0;
            }
            head.m_nCurFwdLast = head.m_nFwdLast - Rt;
            // The start handed to the next pass. With a forward range of 100 to 1099, L = 40 and
            // Rt = 80, a pass after a blank one covers 140 to 1019; the next start is 140 and the
            // span 880, or 100 and 920 if the next pass is blank.
            lastStart = m_bNextBlank != 0 ? head.m_nFwdFirst : head.m_nFwdFirst + L;
            m_nBandSpan = head.m_nCurFwdLast - lastStart + 1;
            continue;
        }
        // A blank pass collapses the range to its starting column and marks the head, so that the
        // next inked pass starts from its own margin instead of from a stale end column.
        if (m_bPassBlank != 0) {
            if (forward)
                head.m_nCurFwdFirst = head.m_nCurFwdLast = head.m_nFwdFirst;
            else
                head.m_nCurRevLast = head.m_nCurRevFirst = head.m_nRevLast;
            firstAfterBlank = 1;
            continue;
        }
        if (forward) {
            if (firstAfterBlank == 0) {
                m_bExtraSpan = 0;
                // The start of the reverse pass before, moved into the forward window.
                head.m_nCurFwdFirst = head.m_nNegErr - head.m_nPosErr + head.m_nCurRevFirst;
                m_nExtraSpan = head.m_nCurFwdFirst - head.m_nFwdFirst;
            } else {
                m_bExtraSpan = 1;
                firstAfterBlank = 0;
                head.m_nCurFwdFirst = head.m_nFwdFirst + L;
                m_nExtraSpan = L;
            }
            // Before a blank pass the range runs to its full end; otherwise it stops at the last
            // inked byte.
            head.m_nCurFwdLast = m_bNextBlank != 0 ? head.m_nFwdLast : head.m_nFwdLast - Rt;
        } else {
            if (firstAfterBlank == 0) {
                m_bExtraSpan = 0;
                // The inverse of the forward shift: with m_nNegErr 30, m_nPosErr 10 and a forward
                // end of 1000, the reverse pass begins at 980.
                head.m_nCurRevLast = head.m_nPosErr - head.m_nNegErr + head.m_nCurFwdLast;
            } else {
                m_bExtraSpan = 1;
                firstAfterBlank = 0;
                head.m_nCurRevLast = head.m_nRevLast - Rt;
            }
            head.m_nCurRevFirst = m_bNextBlank != 0 ? head.m_nRevFirst : head.m_nRevFirst + L;
            m_nExtraSpan = head.m_nRevLast - head.m_nCurRevLast;
        }
    }
    if (m_bPassBlank != 0 && skipping) {
        m_nPrintColumns = 0;
        return;
    }
    if (m_pHeads.empty()) {
        m_nPrintColumns = 0;
        return;
    }
    // The first head's range gives the column count, both ends included.
    const HeadRowRecord& head = m_pHeads[0];
    m_nPrintColumns = forward ? head.m_nCurFwdLast - head.m_nCurFwdFirst + 1
                              : head.m_nCurRevLast - head.m_nCurRevFirst + 1;
}

int CDataTransfer::RandomStripFill(int rows, int fill, int group, unsigned char** rowSet) {
    const CGlobalParam& p = *m_pParam;
    // Each colour gets an equal share of the strip less one byte: 32 bytes over 8 colours leave 3.
    // A share of 0 paints nothing.
    const int e = p.ColorNo > 0 ? std::max(m_nStripTrueBytes / p.ColorNo - 1, 0) : 0;
    if (group != 0) return e;
    unsigned char** set = rowSet != nullptr ? rowSet : m_ppRows;
    if (set == nullptr || e == 0) return e;
    // Channels lie side by side in the strip: channel 2 with 3 bytes each and a strip at bit 160
    // starts at byte 26.
    const int left = m_nChannel * e + m_nLeftStripBit / 8;
    const int right = m_nChannel * e + m_nRightStripBit / 8;
    // Position 0 paints the left strip, 1 the right and other values both; a negative strip bit
    // switches its side off.
    const bool leftSide = m_nStripPos != 1 && m_nLeftStripBit >= 0;
    const bool rightSide = m_nStripPos != 0 && m_nRightStripBit >= 0;
    const int thickness = std::clamp(p.StripThickness, 0, 2);
    const unsigned char* pattern = kStripPatterns[thickness];
    platform::SRand(static_cast<unsigned>(std::time(nullptr)));
    // With UVLampCtrl at 1 only the entering rows are painted, so older rows keep their strip;
    // otherwise the whole band is repainted.
    const int firstRow = p.UVLampCtrl == 1 ? std::max(m_nBandRows - rows, 0) : 0;
    const auto paint = [&](unsigned char* row, int at) {
        for (int b = 0; b < e && at + b < m_nRowBytes; ++b)
            if (at + b >= 0) row[at + b] = fill != 0 ? pattern[platform::Rand() % 4] : 0;
    };
    for (int r = firstRow; r < m_nBandRows; ++r) {
        if (leftSide) paint(set[r], left);
        if (rightSide) paint(set[r], right);
    }
    return e;
}
