// A channel's band rows into the staging plane, nozzle by nozzle. Each
// nozzle's row is copied (only the bytes its run reads), masked, checked
// against the white-print zones and copied as one bit run into its slot row.

#include <algorithm>
#include <cstring>
#include <vector>

#include "config/CGlobalParam.h"
#include "engine/CPrint.h"
#include "engine/JobWhiteChoice.h"
#include "engine/TaskItem.h"
#include "engine/mask/PassMaskSet.h"
#include "engine/transfer/BitCopy.h"
#include "engine/transfer/CKonicaTransfer.h"
#include "engine/transfer/ListEntry.h"
#include "engine/transfer/StaggerTables.h"
#include "engine/transfer/StagingPlane.h"

namespace {


// Remainder that stays in 0 to m - 1 for a negative a, where the plain operator would give a
// negative index: Mod(-1, 4) is 3. m must be positive.
int Mod(int a, int m) { return (a % m + m) % m; }

// The column-interleave mask of pass i, for even and odd bytes of a row.
struct ColumnMask {
    unsigned char even = 0xFF;
    unsigned char odd = 0xFF;
};

// Over a full cycle of passes the masks cover each pixel exactly once. Pass 1 of 4 gives 0x44 at
// one bit per pixel and 0x30 at two, the second pixel of four in both cases. Other pass counts
// keep the default 0xFF, which masks nothing.
ColumnMask InterleaveMask(int passValue, int pass, int bitsPerPixel) {
    const bool two = bitsPerPixel == 2;
    const auto same = [](int m) {
        return ColumnMask{static_cast<unsigned char>(m), static_cast<unsigned char>(m)};
    };
    switch (passValue) {
        case 2:
            return same(two ? (Mod(pass, 2) == 0 ? 0xCC : 0x33) : (Mod(pass, 2) == 0 ? 0xAA : 0x55));
        case 4:
            return same(two ? 0xC0 >> (2 * Mod(pass, 4)) : 0x88 >> Mod(pass, 4));
        case 8: {
            if (!two) return same(0x80 >> Mod(pass, 8));
            // Whole pixels: pixel x prints on pass x mod 8, as in the other
            // pass counts; a byte holds four pixels, so the pattern spans two.
            const int k = Mod(pass, 8);
            const auto pixel = static_cast<unsigned char>(0xC0 >> (2 * (k % 4)));
            // For k = 5 the pixel mask is 0x30 and lands in the odd byte: the sixth pixel of the
            // eight that two bytes hold.
            return k < 4 ? ColumnMask{pixel, 0} : ColumnMask{0, pixel};
        }
        default:
            return ColumnMask{};
    }
}

// Which of the two shrink widths the unused tail of the task's rows adds to.
struct ShrinkPadRule {
    bool multiOrigin;
    bool mirror;
    int rowMode;  // -1: either
    bool toLeft;  // true: J (WhiteShrinkLeft), false: Kr
};

// The six rules cover every combination of the flags, so the order does not matter. With
// multi-origin in use, row mode turns the side round; without it the mirror flag alone decides.
constexpr ShrinkPadRule kShrinkPad[] = {
    {true, false, 0, true},  {true, false, 1, false}, {true, true, 0, false},
    {true, true, 1, true},   {false, false, -1, true}, {false, true, -1, false},
};

bool PadGoesLeft(bool multiOrigin, bool mirror, bool rowMode) {
    for (const ShrinkPadRule& rule : kShrinkPad)
        if (rule.multiOrigin == multiOrigin && rule.mirror == mirror &&
            (rule.rowMode < 0 || (rule.rowMode == 1) == rowMode))
            return rule.toLeft;
    return true;
}

// The zone test a white-print style keeps a row by.
enum class Zone { Half, Style4, Style5, Style6, Style7 };
enum class OilRule {
    KeepsRow,    // an oil channel always keeps its rows
    AlwaysFlag,  // oil (channel and mode) sets the test's always flag
    OwnKind,     // an oil channel tests its own kind, always with OilInkPrintMode 1
};

// Ties a style to its zone test and to the argument that test gets for a colour or a white
// channel. The argument means the wanted half for Half, a white flag for styles 4 and 5, and the
// zone kind for styles 6 and 7.
struct WhiteKeepRule {
    int style;
    Zone zone;
    int colourArg;
    int whiteArg;
    OilRule oil;
};

constexpr WhiteKeepRule kWhiteKeep[] = {
    {2, Zone::Half, 1, 0, OilRule::KeepsRow},      {3, Zone::Half, 0, 1, OilRule::KeepsRow},
    {4, Zone::Style4, 0, 1, OilRule::AlwaysFlag},  {5, Zone::Style5, 0, 1, OilRule::AlwaysFlag},
    {6, Zone::Style6, 0, 1, OilRule::OwnKind},     {7, Zone::Style7, 0, 1, OilRule::OwnKind},
};
// Must stay equal to the oil case in the style 6 and style 7 zone tests.
constexpr int kOilKind = 2;

// Clears part of a row, cut to the bytes lo to hi that were copied for this nozzle. A span that
// falls wholly outside them does nothing.
void ZeroSpan(unsigned char* row, int from, int to, int lo, int hi) {
    from = std::max(from, lo);
    to = std::min(to, hi);
    if (from < to) std::memset(row + from, 0, static_cast<std::size_t>(to - from));
}

}  // namespace

// Looks up the style's rule, adjusts its argument for oil channels and asks the zone test. A style
// without a rule, such as 0 or 1, keeps its rows.
bool CKonicaTransfer::KeepsRowForWhiteStyle(int V, int g) const {
    const CGlobalParam& p = *m_pParam;
    const bool white = IsWhiteChannel();
    const bool oilChannel = IsOilChannel(m_nChannel);
    const bool oil = oilChannel && p.OilInkPrintMode == 1;
    for (const WhiteKeepRule& rule : kWhiteKeep) {
        if (rule.style != JobWhiteChoice::Style(*m_pJob)) continue;
        int arg = white ? rule.whiteArg : rule.colourArg;
        int always = 0;
        if (white) {
            if (rule.oil == OilRule::KeepsRow && oil) return true;
            if (rule.oil == OilRule::AlwaysFlag && oil) always = 1;
            // An oil channel tests the oil zone whatever the mode; OilInkPrintMode 1 additionally
            // sets the always flag, which widens it to the whole divided column.
            if (rule.oil == OilRule::OwnKind && oilChannel) {
                arg = kOilKind;
                always = p.OilInkPrintMode == 1 ? 1 : 0;
            }
        }
        switch (rule.zone) {
            case Zone::Half:
                return IsNozzleInHalfZone(V, g, arg);
            case Zone::Style4:
                return IsNozzleInStyle4Zone(V, g, arg, always);
            case Zone::Style5:
                return IsNozzleInStyle5Zone(V, g, arg, always);
            case Zone::Style6:
                return IsNozzleInStyle6Zone(V, g, arg, always);
            case Zone::Style7:
                return IsNozzleInStyle7Zone(V, g, arg, always);
        }
    }
    return true;
}

// Walks the channel's groups and their nozzles: find the source row and slot row, copy the needed
// bytes to a scratch row, mask them there and place the run in the plane. The band itself is never
// changed, so other nozzles and passes can read the same row.
int CKonicaTransfer::ConvertHeadRows(StagingPlane& stage, int pass, int card) {
    CGlobalParam& p = *m_pParam;
    const TaskItem& task = *m_pTask;
    CPrint& job = *m_pJob;
    // One scratch row serves all nozzles. Outside the bytes copied for the current nozzle it holds
    // leftovers, so nothing may be read from there.
    std::vector<unsigned char> temp(static_cast<std::size_t>(std::max(m_nRowBytes, 1)));

    const int W = p.OutputBitWidth;
    const int cards = p.OutputCardNum;
    const int colours = p.ColorNo - p.WhiteColorNo;
    // With ColorNo 8, WhiteColorNo 4 and NumOfWhiteInUse 2 the colours are channels 0 to 3 and the
    // last white is 5; channels 6 and 7 place nothing.
    const int lastWhite = colours + p.NumOfWhiteInUse - 1;
    const bool white = m_nChannel >= colours;
    const int bits = m_nBitsPerPixel > 1 ? m_nBitsPerPixel : 1;
    const int xDpi = task.m_nPrintXDpi;

    // White shrink widths, with the unused tail of the task's rows.
    int J = static_cast<int>(p.WhiteShrinkLeft / 25.4 * xDpi) * bits;
    // Millimetres to bits. The cast comes before the multiplication so that the width is whole
    // pixels: 12.7 mm at 600 dpi is 300 pixels, or 600 bits at two bits per pixel.
    int Kr = static_cast<int>(p.WhiteShrinkRight / 25.4 * xDpi) * bits;
    if (m_nUsedWidth > 0) {
        // Bits at the end of the task's rows that carry no image: 100 bytes holding 390 two-bit
        // pixels leave 800 - 780 = 20.
        const int pad = task.m_nBytesPerRow * 8 - m_nUsedWidth * bits;
        const bool multi = p.MultiOriginIfSupport == 1 && p.MultioriginIfInUse == 1;
        if (PadGoesLeft(multi, task.m_nMirrorIndex == 1, JobWhiteChoice::RowMode(*m_pJob) != 0))
            J += pad;
        else
            Kr += pad;
    }
    const bool shrinkChannel = white || (JobWhiteChoice::Style(*m_pJob) == 5 && m_nChannel == 0);
    const bool shrink = shrinkChannel && (J > 0 || Kr > 0) && task.m_bCut == 0;

    // WhiteSuperColor 1 lets white print its full data on each pass; feathering is not affected.
    const bool masking = !white || p.WhiteSuperColor != 1;
    const bool useMasks = task.m_nModeValue == 1 && job.m_bMaskFlag != 0;
    const ColumnMask columnMask = InterleaveMask(m_nPass, pass, m_nBitsPerPixel);
    const int maskSelector = m_nPass == 2 ? p.Mask2WValue : p.Mask4WValue;
    const uint8_t* maskPlane = job.m_masks.Plane(job.m_masks.m_nMaskPlane, white && maskSelector == 1);
    const int maskRowOffset = job.m_masks.m_nMaskRowOffset;
    // Byte of the row where column 0 of the mask plane lies. Bytes before it stay unmasked.
    const int maskStart = m_nImageStart - m_nLeftStripBytes;
    const bool feather = job.m_Feather.FeatherMode != 0 && (p.IfPrintWhite != 0 || !white);
    const bool whiteChecks = p.IfPrintWhite == 1 && m_bJobFlag == 0;
    const bool fromBitZero = p.OfflineDebugMode == 1 && p.IsMakeLog == 1;
    const bool forward = m_nDirection == 1;
    const int imageEnd = m_nImageStart + m_nLineBytes;
    const int64_t rowBits = int64_t{m_nRowBytes} * 8;
    const int64_t stageBits = int64_t{stage.RowBytes()} * 8;

    for (int g = 0; g < m_nGroups; ++g) {
        const int h = p.FindHeadIndex(m_nChannel, g);
        if (h < 0) continue;
        int b = Entry(p.MergeBit, 2 * h + 1);
        if (cards >= 2) {
            // With two cards each head belongs to one call: bits below kSecondCardBit go to card
            // 0, the others to card 1, rebased to start at 0 in that card's plane.
            if ((card == 0) != (b < kSecondCardBit)) continue;
            if (card != 0) b -= kSecondCardBit;
        }
        if (b < 0 || Entry(p.IsPrinted, h) == 0) continue;
        if (p.IfPrintWhite == 1 && m_bJobFlag == 0 && !white &&
            (p.PrintHeadRowCWCMode == 1 || p.IsSixGroupWhiteLayout(true))) {
            // Style 1 keeps levels 0 and 1, style 2 keeps level 1 and up. A blanked head still
            // goes through the nozzle loop and places zeros.
            const int level = Entry(p.HeadLevelList, h);
            if (p.CWCModeStyle == 1) m_bBlankChannel = level > 1 ? 1 : 0;
            if (p.CWCModeStyle == 2) m_bBlankChannel = level < 1 ? 1 : 0;
        }
        if (white && m_nChannel > lastWhite) continue;
        const HeadRowRecord& head = m_pHeads[static_cast<std::size_t>(g)];

        for (int j = 0; j < p.HeadHoleNo; ++j) {
            // GetNozzleSourceRow may change V, and the zone and feather tests use that value,
            // while the slot, source column and stagger go by the physical nozzle j.
            int V = j;
            const int row = GetNozzleSourceRow(g, j, h, &V);
            if (row < 0) continue;
            const unsigned char* source = SelectZoneRow(row, V, g, white ? 1 : 0, h);
            const int dstRow = GetStagingRowIndex(j, stage, W, b);
            if (source == nullptr || dstRow < 0) continue;

            // A reverse pass is given its last column, so the start is counted back, both ends
            // included: last 999 with 1000 columns starts at 0.
            int t = forward ? head.m_nCurFwdFirst : head.m_nCurRevLast - m_nPrintColumns + 1;
            if (fromBitZero) t = 0;
            // The shrink widths do not depend on the nozzle, so if they exceed the run there is
            // nothing to place for the channel and the call ends.
            if (shrink && m_nPrintColumns < J + Kr) return 0;
            const int64_t from = AdjustSourceColumn(t, h, j);
            // The source shift moves where reading starts; this one moves where the run lands in
            // the staging row. It is scaled to bits so that pixels stay whole.
            const int u = p.OfflineDebugMode == 1
                              ? 0
                              : NozzleStaggerPixels(m_strHeadModel, j, g, xDpi) * bits;
            // A run that would read past its row, or write past its staging
            // row, is cut there: the margins hold nothing beyond.
            const int64_t count =
                std::min<int64_t>({m_nPrintColumns, rowBits - from, stageBits - u});
            if (count <= 0) continue;

            // Only the bytes the run reads are copied and masked.
            const int lo = static_cast<int>(from / 8);
            // Rounded up to take in a partly used last byte: from 13 and count 20 read bits 13 to
            // 32, which lie in bytes 1 to 4, so lo is 1 and hi is 5.
            const int hi = static_cast<int>((from + count + 7) / 8);
            unsigned char* tmp = temp.data();
            // Copied to the same offset, so that m_nImageStart, imageEnd and the mask columns
            // apply to the scratch row unchanged.
            std::memcpy(tmp + lo, source + lo, static_cast<std::size_t>(hi - lo));
            if (feather) ApplyFeatherMask(g, V, tmp, h, job.m_featherSets);
            if (masking && task.m_nModeValue == 2) {
                // Parity comes from the byte's place in the row, not in the run, so staggered
                // nozzles keep the same pixel grid.
                for (int l = lo; l < hi; ++l) tmp[l] &= (l % 2 == 0) ? columnMask.even : columnMask.odd;
            } else if (masking && useMasks && maskPlane != nullptr) {
                // The mask row follows the band row, not the nozzle, and wraps at the plane's
                // height; Mod keeps it valid for a negative offset.
                const uint8_t* maskRow = maskPlane + static_cast<std::size_t>(Mod(row + maskRowOffset, PassMaskSet::kRows)) * PassMaskSet::kRowBytes;
                // The mask column is worked out once for the first byte and then stepped with a
                // wrap, so a run starting anywhere meets the same mask as its neighbours.
                const int first = std::max(lo, maskStart);
                int column = Mod(first - maskStart, PassMaskSet::kRowBytes);
                for (int l = first; l < hi; ++l) {
                    tmp[l] &= maskRow[column];
                    if (++column == PassMaskSet::kRowBytes) column = 0;
                }
            }
            // A refused row is zeroed rather than skipped, so the slot's old bits in the plane are
            // overwritten.
            if ((whiteChecks && !KeepsRowForWhiteStyle(V, g)) || m_bBlankChannel != 0)
                ZeroSpan(tmp, m_nImageStart, imageEnd, lo, hi);
            if (shrink) {
                // The first Kr bits of the image and its last J bits.
                const int leftBytes = std::min(Kr / 8, m_nLineBytes);
                ZeroSpan(tmp, m_nImageStart, m_nImageStart + leftBytes, lo, hi);
                // The high bit is the leftmost pixel. Kr = 20 clears two bytes and keeps the low
                // half of the third with 0x0F.
                if (Kr % 8 != 0 && leftBytes < m_nLineBytes)
                    tmp[m_nImageStart + leftBytes] &= static_cast<unsigned char>(0xFF >> (Kr % 8));
                const int rightBytes = std::min(J / 8, m_nLineBytes);
                ZeroSpan(tmp, imageEnd - rightBytes, imageEnd, lo, hi);
                // Mirror case at the right edge: J = 12 clears the last byte and keeps the high
                // half of the one before it with 0xF0.
                if (J % 8 != 0 && rightBytes < m_nLineBytes)
                    tmp[imageEnd - rightBytes - 1] &= static_cast<unsigned char>(0xFF << (J % 8));
            }
            CopyBits(tmp, from, stage.Row(dstRow), u, count);
            // Marks the written bytes, rounded outwards to whole ones: u = 13 and count = 20 mark
            // bytes 1 up to, but not including, 5.
            stage.MarkTouched(dstRow, u / 8, static_cast<int>((u + count + 7) / 8));
        }
    }
    return 0;
}
