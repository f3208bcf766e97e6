// The band geometry of a transfer object: resolutions, line width, spread of
// the heads, rows, strips, calibration margins and the extra rows for the
// white and vertical offsets.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "config/CGlobalParam.h"
#include "config/LookupFunctions.h"
#include "engine/JobWhiteChoice.h"
#include "engine/LineResolution.h"
#include "engine/TaskItem.h"
#include "engine/transfer/CDataTransfer.h"
#include "engine/transfer/HeadModelTables.h"

namespace {

// The loop that uses this starts at 1, so it adds five offsets, for indexes 1 to 5.
constexpr int kSheetOffsets = 6;

// An index outside the list reads as 0, so a short settings list adds no width, gap or error.
int ListEntry(const std::vector<int>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : 0;
}

// Millimetres as bytes of 1-bit data at dpi.
int MmToBytes(double mm, double dpi) { return static_cast<int>(mm / 25.4 * dpi * 0.125); }

}  // namespace

bool CDataTransfer::InterleaveMode() const { return m_pTask->m_nInterpIndex != 0; }

// Has to run before the other Init methods that read m_dResX, m_dResY, m_nInterlace or
// m_dCaliResY. The vertical resolutions are a whole factor times the real printer resolution, not
// the requested dpi: factor 2 at a real 150 gives 300.
void CDataTransfer::InitResolutions() {
    const CGlobalParam& p = *m_pParam;
    m_dResX = m_pTask->m_nPrintXDpi;
    m_nInterlace = InterlaceFactor(m_pTask->m_nPrintYDpi, p.PrinterResolution);
    m_dResY = m_nInterlace * p.RealPrinterResolution;
    m_dCaliResX = p.CaliResolutionX;
    m_dCaliResY = InterlaceFactor(p.CaliResolutionY, p.PrinterResolution) * p.RealPrinterResolution;
}

void CDataTransfer::InitLineBytes() {
    const CGlobalParam& p = *m_pParam;
    const TaskItem& t = *m_pTask;
    const int copies = t.m_nHoriCopies;
    // Both cut bounds are inclusive: bytes 10 to 59 make 50.
    const int image = t.m_bCut != 0 ? t.m_nCutLastByte - t.m_nCutFirstByte + 1 : t.m_nBytesPerRow;
    if (copies <= 1) {
        m_nLineBytes = image;
        return;
    }
    const int xDpi = t.m_nPrintXDpi;
    if (p.OriginPrintStyle == 1 && p.Origin == 1) {
        // Several media sheets: every sheet's offset, whatever the copy count.
        const double imageMm = xDpi > 0 ? t.m_nBytesPerRow * 8.0 / xDpi * 25.4 : 0.0;
        int sum = 0;
        for (int i = 1; i < kSheetOffsets; ++i) {
            const int paper = ListEntry(p.PaperWidthList, i - 1);
            const int gap = ListEntry(p.MultiTaskGapHoriList, i);
            // With a paper width, the offset runs from the image's end to the next sheet: paper
            // 300 mm, image 200 mm and gap 10 mm give 110 mm, or 324 bytes at 600 dpi. A paper
            // width of 0 leaves just the gap. Each offset is cut to whole bytes before it is
            // summed.
            const int mm = paper == 0 ? gap : static_cast<int>(paper - imageMm + gap);
            sum += MmToBytes(mm, xDpi);
        }
        m_nLineBytes = copies * t.m_nBytesPerRow + sum;
        return;
    }
    std::vector<int> gaps(static_cast<std::size_t>(copies));
    std::vector<int> gapBytes(static_cast<std::size_t>(copies));
    ComputeCopyOffsets(gaps.data(), gapBytes.data(), copies, 1, xDpi);
    int sum = 0;
    for (int bytes : gapBytes) sum += bytes;
    // Three copies of 100 bytes with gapBytes of 0, 10 and 10 give 320.
    m_nLineBytes = sum + copies * image;
}

void CDataTransfer::InitSpread() {
    CGlobalParam& p = *m_pParam;
    const double mm = p.GetMaxHeadHoriPos() + HeadSpreadExtraMm(m_strHeadModel);
    int bits = static_cast<int>(mm / 25.4 * m_dResX);
    if (m_nBitsPerPixel > 1) bits *= m_nBitsPerPixel;
    // The added byte covers the remainder lost in the division, and is there even when nothing
    // remains: 1200 bits give 151 bytes, not 150.
    m_nSpreadBytes = bits / 8 + 1;
}

void CDataTransfer::InitRowsAndStrips() {
    const CGlobalParam& p = *m_pParam;
    m_nNozzleRows = p.HeadHoleNo * m_nInterlace * p.GroupNo;
    m_nLastRow = m_nNozzleRows - 1;
    double trueMm = p.StripTrueWidth;
    double stripMm = p.StripTrueWidth + p.StripWidth;
    // MmToBytes counts one bit per dot, so the width is scaled up first: 5 mm at 2 bits per pixel
    // is converted as 10 mm.
    if (m_nBitsPerPixel > 1) {
        trueMm *= m_nBitsPerPixel;
        stripMm *= m_nBitsPerPixel;
    }
    m_nStripTrueBytes = MmToBytes(trueMm, m_dResX);
    m_nStripBytes = MmToBytes(stripMm, m_dResX);
    // InitStripPositions sets only the sides that carry a strip, so both must be zero before it
    // runs.
    m_nLeftStripBytes = 0;
    m_nRightStripBytes = 0;
    m_nStripPos = m_pTask->m_bGroup != 0 ? 0 : p.StripPos;
}

// The tables are laid out speed by speed, each with one entry per horizontal resolution: with 4
// resolutions, index 1 at speed 2 is table 9. Interleaved jobs look up half their dpi. Callers
// must check for -1, which stands for no usable table.
int CDataTransfer::HoriTableIndex(bool clampInterleave) const {
    CGlobalParam& p = *m_pParam;
    const int xDpi = m_pTask->m_nPrintXDpi;
    const bool interleave = InterleaveMode();
    int t = p.FindHoriResolutionIndex(interleave ? xDpi / 2 : xDpi) +
            m_pTask->m_nSpeedIndex * static_cast<int>(p.HoriPrintResolutionList.size());
    // With clamping, an interleaved job whose sum is negative falls back to table 0 instead of
    // getting -1.
    if (interleave && clampInterleave) t = std::max(t, 0);
    return t >= 0 && t < kHoriErrLists ? t : -1;
}

void CDataTransfer::InitCaliMargins() {
    CGlobalParam& p = *m_pParam;
    m_nLeftCaliBytes = 0;
    m_nRightCaliBytes = 0;
    const int t = HoriTableIndex(true);
    if (t < 0) return;
    // Interleaved errors were looked up at half the dpi, so they are doubled, then scaled by the
    // bits of a pixel to become bit counts.
    const int factor = (InterleaveMode() ? 2 : 1) * (m_nBitsPerPixel > 1 ? m_nBitsPerPixel : 1);
    const auto table = static_cast<std::size_t>(t);
    const auto pair = [&](int h, int* neg, int* pos) {
        *neg = factor * ListEntry(p.HoriNagetiveErr[table], h);
        *pos = factor * ListEntry(p.HoriPositiveErr[table], h);
    };
    const int hmin = p.GetMinHeadHoriPosIndex();
    const int hmax = p.GetMaxHeadHoriPosIndex();
    if (hmin >= 0) {
        int neg = 0, pos = 0;
        pair(hmin, &neg, &pos);
        const int lo = std::min(neg, pos);
        // Only a negative error needs room on the left. An entry of -9 with factor 2 is 18 bits,
        // which takes 3 bytes.
        if (lo < 0) m_nLeftCaliBytes = std::abs(lo) / 8 + 1;
    }
    if (hmax >= 0) {
        int neg = 0, pos = 0;
        pair(hmax, &neg, &pos);
        const int hi = std::max(neg, pos);
        if (hi >= 1) m_nRightCaliBytes = hi / 8 + 1;
    }
}

// Runs after line bytes, spread, strips and calibration margins are set, as it adds them up into
// m_nRowBytes. A strip bit of -1 means no strip on that side.
void CDataTransfer::InitStripPositions() {
    m_nLeftStripBit = -1;
    m_nRightStripBit = -1;
    const auto place = [this] {
        if (m_bStrip != 1) return;
        const int margin = Margin();
        if (m_nStripPos == 0) {
            m_nLeftStripBytes = m_nStripBytes;
            m_nLeftStripBit = 8 * margin;
        } else if (m_nStripPos == 1) {
            m_nRightStripBytes = m_nStripBytes;
            m_nRightStripBit = 8 * (margin + m_nLineBytes + m_nStripBytes - m_nStripTrueBytes);
        } else {
            m_nLeftStripBytes = m_nStripBytes;
            m_nRightStripBytes = m_nStripBytes;
            m_nLeftStripBit = 8 * margin;
            // The left strip pushes the image right, so the strip width counts twice here.
            m_nRightStripBit = 8 * (margin + m_nLineBytes + 2 * m_nStripBytes - m_nStripTrueBytes);
        }
    };
    place();
    // The Kyocera staging rows (the print window) are an even number of bytes,
    // with or without strips.
    if (m_strHeadModel == "Kyocera-KJ4A" &&
        (m_nLineBytes + Margin() + m_nLeftStripBytes + m_nRightStripBytes) % 2 != 0) {
        ++m_nSpreadBytes;
        // The bit positions were worked out with the old margin, so they are placed again after
        // the spread grows.
        place();
    }
    m_nRowBytes = m_nLineBytes + 2 * Margin() + m_nLeftStripBytes + m_nRightStripBytes;
}

// White channels come last: with 6 colours of which 2 are white, channels 4 and 5 are white.
bool CDataTransfer::IsWhiteChannel() const {
    return m_nChannel >= m_pParam->ColorNo - m_pParam->WhiteColorNo;
}

void CDataTransfer::InitWhiteShiftRows() {
    const CGlobalParam& p = *m_pParam;
    m_nWhiteShiftRows = 0;
    if (m_pLoader == nullptr || p.WhiteColorNo < 1 || m_dCaliResY <= 0.0) return;
    const int v = p.WhiteHeadVerPos;
    const bool white = IsWhiteChannel();
    bool shifted = false;
    // When white is printed in a non-zero style, the colour channels are shifted whatever the sign
    // of the head position. Otherwise the sign decides which group is shifted.
    if (p.IfPrintWhite == 1 && JobWhiteChoice::Style(*m_pJob) != 0)
        shifted = !white;
    else
        shifted = white ? v >= 0 : v < 0;
    if (shifted) m_nWhiteShiftRows = WhiteHeadRows();
}

// Scales the position from calibration rows to print rows: 100 at 300 dpi becomes 200 at 600. The
// sign is dropped, so callers must test it themselves.
int CDataTransfer::WhiteHeadRows() const {
    return m_dCaliResY > 0.0
               ? static_cast<int>(std::abs(m_pParam->WhiteHeadVerPos) * m_dResY / m_dCaliResY)
               : 0;
}

// Uses the sign rule alone, without the style case of InitWhiteShiftRows, so the two can differ
// for one channel.
int CDataTransfer::HeadLagRows() const {
    const CGlobalParam& p = *m_pParam;
    const int v = p.WhiteHeadVerPos;
    return p.WhiteColorNo >= 1 && (IsWhiteChannel() ? v >= 0 : v < 0) ? WhiteHeadRows() : 0;
}

void CDataTransfer::InitVerOffsetRows() {
    CGlobalParam& p = *m_pParam;
    int rows = 0;
    if (m_pTask->m_bBoardGen3 != 0) rows += m_nInterlace * p.GetColorVerErrOffset(m_nChannel, 0);
    if (m_pLoader != nullptr) {
        int o = p.GetHeadVerOffset(m_nChannel, 0);
        // A non-zero row mode measures the offset from the largest one: maximum 12 and offset 4
        // give 8. The PrintHeadRowWCVMode test comes after this so that its 0 wins.
        if (JobWhiteChoice::RowMode(*m_pJob) != 0) o = p.GetMaxVerOffset() - o;
        if (p.PrintHeadRowWCVMode == 1 && p.IfPrintWhite == 0) o = 0;
        rows += m_nInterlace * o;
    }
    if ((m_strHeadModel == "Ricoh Gen5" || m_strHeadModel == "Ricoh Gen6") &&
        p.RicohInternalShift == 1) {
        const int h = p.FindHeadIndex(m_nChannel, 0);
        const int want = JobWhiteChoice::RowMode(*m_pJob) != 0 ? 2 : 0;
        // Every fourth head moves by half an interlace step: heads 0, 4 and 8, or 2, 6 and 10 in a
        // non-zero row mode. Interlace 4 adds 2 rows, interlace 1 adds none.
        if (h >= 0 && h % 4 == want) rows += m_nInterlace / 2;
    }
    // Offsets below zero would take rows from the nozzles' own.
    m_nVerOffsetRows = std::max(rows, 0);
}
