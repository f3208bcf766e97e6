/*
 * Builds a table from plane row to nozzle run once, in the constructor, and answers every later
 * question from it. AddHead walks a head's data bits and slots, turns each slot into a nozzle and
 * claims the plane row for it; the constructor then drops contested rows and renumbers the rest.
 * Locate applies a run's offsets to a single column, and Trace and TracePart call it for the set
 * bits of a band. The transfer object is read only during construction, so it must already be
 * prepared for the pass by then.
 */
#include "engine/transfer/PassInverse.h"

#include <algorithm>
#include <string>

#include "config/CGlobalParam.h"
#include "engine/JobWhiteChoice.h"
#include "engine/TaskItem.h"
#include "engine/transfer/CDataTransfer.h"
#include "engine/transfer/HeadModelTables.h"
#include "engine/transfer/ListEntry.h"
#include "engine/transfer/StaggerTables.h"

namespace {

constexpr int kKyoceraHalf = 664;

// The nozzle position f (nozzle index + PreBlankHoleNo) that the model puts
// into slot s; `upper` is the data bit above the head's own (the second
// Kyocera half). -1 when no f lands there.
int NozzleOfSlot(const std::string& model, int s, bool upper, bool usb16) {
    // Slot 10 carries nozzle position 10 on the head's own bit and 674 on the upper one, so one
    // slot serves both halves.
    if (model == "Kyocera-KJ4A") return upper ? s + kKyoceraHalf : (s < kKyoceraHalf ? s : -1);
    if (upper) return -1;
    if (model == "Polaris512") {
        // Slots 4k and 4k + 1 hold f = 2k and 2k + 1 (f below 128); slots
        // 4k + 2 and 4k + 3 hold f = 2k + 128 and 2k + 129. With the USB
        // channels at 16 bits the two slots of each pair trade places.
        if (usb16) s ^= 1;
        // Slot 6 gives k = 1 and remainder 2, hence f = 130; with usb16 it is first turned into
        // slot 7, hence f = 131.
        const int k = s / 4;
        switch (s % 4) {
            case 0: return 2 * k < 128 ? 2 * k : -1;
            case 1: return 2 * k + 1 < 128 ? 2 * k + 1 : -1;
            case 2: return 2 * k + 128;
            default: return 2 * k + 129;
        }
    }
    if (model == "SG1024-2C") return 4 * (s / 4) + 3 - s % 4;  // each four run backwards
    // Slot 255 gives f = 510, slot 256 gives 1 and slot 257 gives 3.
    if (model == "KM1024a") return s < 256 ? 2 * s : 2 * (s - 255) - 1;  // even f first, then odd
    if ((model == "KM1024" || model == "Xaar382") && usb16) return s ^ 1;
    return s;
}

}  // namespace

PassInverse::PassInverse(const CDataTransfer& object, int card, int planeRowBytes) {
    const CGlobalParam& p = *object.m_pParam;
    const int slots = p.HeadHoleNo + p.PreBlankHoleNo + p.PostBlankHoleNo;
    m_runOfRow.assign(static_cast<std::size_t>(std::max(slots, 0)) * std::max(p.OutputBitWidth, 0),
                      -1);
    const int colours = p.ColorNo - p.WhiteColorNo;
    // White channels are numbered after the colours: with ColorNo 6, WhiteColorNo 2 and one white
    // in use, channel 4 is placed and channel 5 leaves the table without runs.
    const bool white = object.m_nChannel >= colours;
    if (white && object.m_nChannel > colours + p.NumOfWhiteInUse - 1) return;  // not in use
    for (int g = 0; g < object.m_nGroups; ++g) AddHead(object, g, card, planeRowBytes);
    // Rows two nozzles claim keep no run: neither source is the right one.
    std::vector<NozzleRun> kept;
    // The first claimant's run is still in m_runs when its row turns shared, so the runs are
    // copied over selectively and the indices rewritten to match. A row claimed three times still
    // counts once.
    for (std::size_t r = 0; r < m_runOfRow.size(); ++r) {
        if (m_runOfRow[r] == -2) ++m_shared;
        if (m_runOfRow[r] < 0) continue;
        kept.push_back(m_runs[static_cast<std::size_t>(m_runOfRow[r])]);
        m_runOfRow[r] = static_cast<int>(kept.size()) - 1;
    }
    for (int& index : m_runOfRow)
        if (index == -2) index = -1;
    m_runs = std::move(kept);
}

void PassInverse::AddHead(const CDataTransfer& object, int g, int card, int planeRowBytes) {
    const CGlobalParam& p = *object.m_pParam;
    const std::string& model = object.m_strHeadModel;
    if (g >= static_cast<int>(object.m_pHeads.size())) return;
    const HeadRowRecord& head = object.m_pHeads[static_cast<std::size_t>(g)];
    const int h = head.m_nHead;
    if (h < 0) return;
    int b = Entry(p.MergeBit, 2 * h + 1);
    if (p.OutputCardNum >= 2) {
        // A head belongs to one card only; on the second card its bit is then counted from zero
        // again.
        if ((b >= kSecondCardBit) != (card != 0)) return;
        if (card != 0) b -= kSecondCardBit;
    }
    if (b < 0 || Entry(p.IsPrinted, h) == 0) return;

    const int W = p.OutputBitWidth;
    const int nozzles = p.HeadHoleNo;
    const int slots = p.HeadHoleNo + p.PreBlankHoleNo + p.PostBlankHoleNo;
    const bool usb16 = p.UsbChannelsMode == 1 && W == 16;
    const int bits = std::max(object.m_nBitsPerPixel, 1);
    // Reverse passes start n - 1 before the last position: with m_nCurRevLast 999 and n = 200, t
    // is 800.
    const int n = object.m_nPrintColumns;
    const int xDpi = object.m_pTask->m_nPrintXDpi;
    const bool reversed = IsNozzleOrderReversed(model, h, g, object.m_nGroups, object.m_nMaxLevel);
    const bool rowsReversed = JobWhiteChoice::RowMode(*object.m_pJob) != 0;

    // Where every run of the head starts reading, before the model's stagger.
    int t = object.m_nDirection == 1 ? head.m_nCurFwdFirst : head.m_nCurRevLast - n + 1;
    if (p.OfflineDebugMode == 1 && p.IsMakeLog == 1) t = 0;
    // Widened before multiplying, so that long rows cannot overflow an int.
    const int64_t rowBits = int64_t{object.m_nRowBytes} * 8;
    const int64_t planeBits = int64_t{planeRowBytes} * 8;

    // The second bit, b + 1, yields nozzles only for the Kyocera model; NozzleOfSlot returns -1
    // there for the others.
    for (int c = b; c <= b + 1 && c < W; ++c) {
        for (int s = 0; s < slots; ++s) {
            const int f = NozzleOfSlot(model, s, c != b, usb16);
            const int j = f - p.PreBlankHoleNo;
            if (f < 0 || j < 0 || j >= nozzles) continue;
            // The nozzle table read in the model's order, from the other end
            // with the white rows.
            const int V = reversed ? nozzles - 1 - j : j;
            // The two reversals cancel out: with 512 nozzles, j = 10 reads entry 501 under either
            // one and entry 10 under both.
            const int index = rowsReversed ? nozzles - 1 - V : V;
            if (index < 0 || index >= static_cast<int>(head.m_pNozzleRow.size())) continue;
            const int row = head.m_pNozzleRow[static_cast<std::size_t>(index)];
            if (row < 0 || row >= object.m_nBandRows) continue;

            // The Kyocera stagger moves the source start, whereas the other staggered models move
            // the destination u. At 300 dpi a stagger of 108 becomes 54 pixels, or 108 bits at two
            // bits per pixel.
            int from = std::max(t, 0);
            if (model == "Kyocera-KJ4A")
                from = std::max(
                    t - bits * static_cast<int>(xDpi / 600.0 * KyoceraSourceStagger(j, h) + 0.5), 0);
            const int u =
                p.OfflineDebugMode == 1 ? 0 : NozzleStaggerPixels(model, j, g, xDpi) * bits;
            // The run ends at whichever limit comes first: 800 row bits read from 700 leave 100,
            // even if n is 200. Empty runs are skipped before they can claim a plane row.
            const auto count = static_cast<int>(std::min<int64_t>({n, rowBits - from, planeBits - u}));
            if (count <= 0) continue;

            const std::size_t planeRow = static_cast<std::size_t>(s) * W + c;
            if (planeRow >= m_runOfRow.size()) continue;
            int& slot = m_runOfRow[planeRow];
            // The table is common to all heads of the channel, so a clash between two heads is
            // caught just like one within a head.
            if (slot != -1) {
                slot = -2;
                continue;
            }
            slot = static_cast<int>(m_runs.size());
            m_runs.push_back({static_cast<int>(planeRow), g, j, row, from, u, count});
        }
    }
}

// The pointer leads into m_runs and is valid only as long as this object is.
const NozzleRun* PassInverse::RunOfPlaneRow(int planeRow) const {
    if (planeRow < 0 || planeRow >= static_cast<int>(m_runOfRow.size())) return nullptr;
    const int index = m_runOfRow[static_cast<std::size_t>(planeRow)];
    return index >= 0 ? &m_runs[static_cast<std::size_t>(index)] : nullptr;
}

// Outputs are written only on success. With planeFirst 40, sourceFirst 700 and count 100, column
// 45 gives bit 705 and column 140 fails.
bool PassInverse::Locate(int planeRow, int column, int* row, int* bit) const {
    const NozzleRun* run = RunOfPlaneRow(planeRow);
    if (run == nullptr || column < run->planeFirst || column >= run->planeFirst + run->count)
        return false;
    *row = run->sourceRow;
    *bit = run->sourceFirst + (column - run->planeFirst);
    return true;
}

std::vector<PrintedHeadBit> PassInverse::Trace(const NozzleWordLayout& layout, const uint8_t* band,
                                               std::size_t bandBytes) const {
    std::vector<PrintedHeadBit> traced;
    if (!layout.Valid() || band == nullptr || bandBytes < layout.BandBytes()) return traced;
    TracePart(layout, band, layout.BandBytes(), 0, &traced);
    return traced;
}

void PassInverse::TracePart(const NozzleWordLayout& layout, const uint8_t* part, std::size_t partBytes,
                            std::size_t firstByte, std::vector<PrintedHeadBit>* traced) const {
    // firstByte is checked before the subtraction, which would otherwise wrap around as an
    // unsigned value.
    if (!layout.Valid() || (part == nullptr && partBytes > 0) || firstByte > layout.BandBytes() ||
        partBytes > layout.BandBytes() - firstByte)
        return;
    // Byte by byte, as the units are little-endian: byte k of a unit holds
    // bits 8k .. 8k + 7. Bands are mostly blank, so zero bytes are skipped.
    const std::size_t positionBytes = layout.PositionBytes();
    const int unitBytes = layout.BytesPerUnit();
    for (std::size_t j = 0; j < partBytes; ++j) {
        if (part[j] == 0) continue;
        const std::size_t i = firstByte + j;
        // With 64-byte positions and 4-byte units, byte 137 lies in position 2, unit 2, and holds
        // bits 8 to 15 of that unit.
        const auto position = static_cast<int>(i / positionBytes);
        const auto inPosition = static_cast<int>(i % positionBytes);
        const int unit = inPosition / unitBytes;
        const NozzleWordSource src = LocateNozzleUnit(layout, position, unit);
        for (int k = 0; k < 8; ++k) {
            if (((part[j] >> k) & 1) == 0) continue;
            const int bit = 8 * (inPosition % unitBytes) + k;
            const int planeRow = src.slot * layout.wordBits + bit;
            int row = 0, column = 0;
            if (!Locate(planeRow, src.column, &row, &column)) continue;
            // Locate has just succeeded for this row, so the pointer is not null.
            const NozzleRun& run = *RunOfPlaneRow(planeRow);
            traced->push_back({position, unit, bit, run.group, run.nozzle, row, column});
        }
    }
}
