/*
 * Works out, for one head of a channel, the band row of each nozzle, the data bit masks and the
 * print window in both directions. Init derives everything from the settings, the task and the
 * owning transfer, whose last row and interlace must already be set. SetWindows comes after Init
 * because it subtracts the head position and errors that Init stores.
 */
#include "engine/transfer/HeadRowRecord.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/JobWhiteChoice.h"
#include "engine/TaskItem.h"
#include "engine/transfer/CDataTransfer.h"
#include "engine/transfer/ListEntry.h"

namespace {

// Rows a CWC layout's upper levels move up by when the solid-colour mode
// shifts them.
int SolidColorShift(int mode, int interlace) {
    if (mode == 1) return 1;
    if (mode == 2 || mode == 3) {
        if (interlace == 4) return 2;
        if (interlace == 6) return 3;
    }
    return 0;
}

}  // namespace

uint16_t BitMask16(int bit) {
    return bit >= 0 && bit < 16 ? static_cast<uint16_t>(1u << bit) : uint16_t{0};
}

void HeadRowRecord::Init(CDataTransfer* owner, TaskItem* task, int channel, int group,
                         bool noLoader) {
    m_pOwner = owner;
    m_pTask = task;
    m_pParam = owner->m_pParam;
    CGlobalParam& p = *m_pParam;
    m_nChannel = channel;
    m_nGroup = group;
    m_nBitsPerPixel = std::max(task->m_nBitsPerDot, 1);
    m_nHead = p.FindHeadIndex(channel, group);
    m_nGroups = p.GroupNo;
    m_nNozzles = p.HeadHoleNo;
    m_nLevel = Entry(p.HeadLevelList, m_nHead);
    const int h = m_nHead;

    // Horizontal position and errors.
    const int bits = m_nBitsPerPixel > 1 ? m_nBitsPerPixel : 1;
    const bool interleave = owner->InterleaveMode();
    const int t = owner->HoriTableIndex(JobWhiteChoice::RowMode(*owner->m_pJob) == 0);
    // The position is cut to whole dots before it is multiplied by the bits per dot, so it always
    // falls on a dot boundary. At 720 dpi and 2 bits, 25.4 mm gives 720 dots and 1440 bits.
    m_nHoriPos = static_cast<int>(Entry(p.HeadHoriPosList, h) / 25.4 * task->m_nPrintXDpi) * bits;
    m_nBidiErr = (channel >= 0 && channel < CalibrationRecord::kBidiErrCount
                      ? p.BidiErr[static_cast<std::size_t>(channel)]
                      : 0) *
                 bits;
    const int errFactor = (interleave ? 2 : 1) * bits;
    m_nPosErr = t >= 0 ? Entry(p.HoriPositiveErr[static_cast<std::size_t>(t)], h) * errFactor : 0;
    m_nNegErr = t >= 0 ? Entry(p.HoriNagetiveErr[static_cast<std::size_t>(t)], h) * errFactor : 0;

    // Data bit masks of the older form.
    const int partner = h >= 0 ? Entry(p.MergeBit, 2 * h) : -1;
    const int own = h >= 0 ? Entry(p.MergeBit, 2 * h + 1) : -1;
    m_bNoMerge = partner == -1 ? 1 : 0;
    m_wOwnBit = BitMask16(own);
    m_wMergeBit = m_bNoMerge != 0 ? uint16_t{0} : BitMask16(partner);

    // Nozzle rows.
    const int maxLevel = p.GetMaxHeadLevel();
    const int levels = maxLevel + 1;
    const int column = p.HeadHoleNo * p.GroupNo;
    m_nInterlace = owner->m_nInterlace;
    const int order = Entry(p.HeadPrintInkOrder, h);
    int levelInUse = m_nLevel;
    if (JobWhiteChoice::RowMode(*owner->m_pJob) != 0) {
        // Row mode mirrors the head within the nozzle column: both the level and the ink order are
        // counted from the opposite end.
        m_nVerPos = p.GetMaxHeadPrintInkOrder() + (column / levels) * (maxLevel - m_nLevel) - order;
        levelInUse = maxLevel - m_nLevel;
    } else {
        m_nVerPos = (column / levels) * m_nLevel + order;
    }
    // Rows count down from the band's last row. With 128 nozzles, 2 groups, 2 levels, interlace 4
    // and last row 1023, a level 1 head of order 0 has position 128, so nozzle 0 reads row 511 and
    // nozzle 1 row 507.
    int first = owner->m_nLastRow - m_nInterlace * m_nVerPos;
    if (p.PrintHeadRowCWCMode == 1 && p.IfPrintWhite != 1 && !noLoader &&
        p.Feather.FeatherMode != 0 && levelInUse > 1)
        first -= SolidColorShift(p.SolidColorMode, m_nInterlace);
    const int step = levels < 2 ? p.GroupNo * m_nInterlace : (p.GroupNo / levels) * m_nInterlace;
    m_nNozzleRowCount = p.HeadHoleNo;
    m_pNozzleRow.resize(static_cast<std::size_t>(std::max(p.HeadHoleNo, 0)));
    for (int n = 0; n < p.HeadHoleNo; ++n)
        m_pNozzleRow[static_cast<std::size_t>(n)] = first - n * step;

    // -1 marks the current windows as not yet set; SetWindows leaves them alone and fills the base
    // windows.
    m_nCurFwdFirst = m_nCurFwdLast = m_nCurRevLast = m_nCurRevFirst = -1;
}

// Both ends are inclusive, hence the 1 in each length. The forward window is anchored at its first
// bit and the reverse one at its last, each with its own error: first bit 1000, position 100,
// error 4 and 500 bits give 896 to 1395.
void HeadRowRecord::SetWindows(int windowFirstBit, int windowLastBit, int windowBits) {
    m_nFwdFirst = windowFirstBit - m_nHoriPos - m_nPosErr;
    m_nFwdLast = m_nFwdFirst + windowBits - 1;
    m_nRevLast = windowLastBit - m_nHoriPos - m_nNegErr;
    m_nRevFirst = m_nRevLast - windowBits + 1;
}
