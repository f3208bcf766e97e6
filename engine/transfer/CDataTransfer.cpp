// Init of a transfer object: binding, rows, head records and the windows.
// The geometry steps live in CDataTransferGeometry.cpp, the zones and
// feather windows in CDataTransferZones.cpp.

#include "engine/transfer/CDataTransfer.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/CPrint.h"
#include "engine/JobWhiteChoice.h"
#include "engine/TaskItem.h"
#include "engine/transfer/HeadModelTables.h"

void CDataTransfer::Init(CPrint* job, TaskItem* task, CLoadData* loader, int channel, bool jobFlag,
                         double arcExtraMm) {
    m_pJob = job;
    m_pTask = task;
    m_pLoader = loader;
    m_nChannel = channel;
    m_bJobFlag = jobFlag ? 1 : 0;
    m_pParam = job->m_pParam;
    CGlobalParam& p = *m_pParam;
    m_dArcExtraMm = arcExtraMm;
    // At least one bit per dot, even when the task gives 0.
    m_nBitsPerPixel = std::max(task->m_nBitsPerDot, 1);
    m_strHeadModel = p.HeadManufacturer;
    m_nMaxLevel = p.GetMaxHeadLevel();
    m_bBlankChannel = 0;
    m_bStrip = p.Strip;
    // Without a loader, as for test patterns, blanks are not ignored and the used width is 0.
    m_bIgnoreBlank = loader != nullptr ? p.IgnoreBlank : 0;
    m_nUsedWidth = loader != nullptr ? task->m_nWidthDots : 0;

    InitResolutions();
    m_nDirection = 1;
    m_bBidirectional = task->m_nDirectionIndex != 1 ? 1 : 0;
    InitLineBytes();
    m_nHeadNozzles = p.HeadHoleNo;
    m_nGroups = p.GroupNo;
    m_nPass = task->m_nPassValue;
    // With 1000 nozzles, 2 groups and 4 passes the step is 500 rows; a pass value of 0 gives 0
    // instead of a division by zero.
    m_nStepRows = m_nPass != 0 ? p.HeadHoleNo * p.GroupNo / m_nPass : 0;
    m_dMmPerPulseX = p.MmPerPulseX;
    m_dMmPerPulseY = p.GetMmPerPulseY();
    m_dMmPerPulseZ = p.MmPerPulseZ;
    m_dMmPerPulseS = p.MmPerPulseS;
    m_nOverlapRows = job->m_nOverlapRows;

    const auto groups = static_cast<std::size_t>(std::max(p.GroupNo, 0));
    // Every group starts as if it followed a blank, with no earlier start column (-1).
    m_pFirstAfterBlank.assign(groups, 1);
    m_pLastStart.assign(groups, -1);

    InitSpread();
    InitRowsAndStrips();
    InitCaliMargins();
    InitStripPositions();
    InitWhiteShiftRows();
    InitVerOffsetRows();
    // The zone quantities come before the head records and the feather
    // windows, which both read them.
    InitColumnQuantities();
    AllocateRows();
    BuildHeadRecords();
    // Must follow BuildHeadRecords, which replaces the records; this call gives the new ones their
    // windows.
    ComputeBandGeometryForWidth(m_nLineBytes);

    const FeatherSetting& feather = job->m_Feather;
    if (feather.FeatherMode != 0) {
        const auto mode = static_cast<std::size_t>(feather.FeatherMode);
        // The mode doubles as an index into the lines list. A negative mode or one past the list's
        // end gives 0 lines, and the windows are still computed.
        const int lines = feather.FeatherMode > 0 && mode < feather.FeatherLinesList.size()
                              ? feather.FeatherLinesList[mode]
                              : 0;
        ComputeMaskWindows(lines);
    }
    m_nFillFirstRow = -1;
    m_nFillLastRow = -1;
    m_bFourWhiteLayout =
        p.GroupNo == 4 && m_nMaxLevel == 1 && p.WhiteColorNo == 4 && p.WhiteHeadVerPos != 0 ? 1 : 0;
}

void CDataTransfer::InitColumnQuantities() {
    const CGlobalParam& p = *m_pParam;
    m_nColumnNozzles = p.GroupNo * p.HeadHoleNo;
    // Integer division: for 1000 nozzles the thirds end at 333, 666 and 999, leaving one nozzle
    // past the last boundary, while the fifths end exactly at 1000.
    const int third = m_nColumnNozzles / 3;
    const int fifth = m_nColumnNozzles / 5;
    for (int k = 0; k < 3; ++k) m_nThird[k] = (k + 1) * third;
    for (int k = 0; k < 5; ++k) m_nFifth[k] = (k + 1) * fifth;
    // A top level of 1 means two levels: 2000 nozzles in 4 groups give 1000 rows and 2 groups per
    // level.
    m_nLevels = m_nMaxLevel + 1;
    m_nLevelRows = m_nColumnNozzles / m_nLevels;
    m_nLevelGroups = p.GroupNo / m_nLevels;
}

void CDataTransfer::AllocateRows() {
    const CGlobalParam& p = *m_pParam;
    // Converts the cylinder remainder to whole rows, dropping the fraction: 10 mm at 600 dpi is
    // 236 rows. A negative result adds no rows.
    const int cylinderRows =
        m_dArcExtraMm != 0.0 ? static_cast<int>(m_pTask->m_nPrintYDpi * m_dArcExtraMm / 25.4) : 0;
    m_nBandRows = m_nWhiteShiftRows + m_nVerOffsetRows + m_nNozzleRows + std::max(cylinderRows, 0);
    // A geometry-only job gets its row count but no buffers, so m_ppRows stays null.
    if (m_pJob != nullptr && m_pJob->m_bGeometryOnly) return;
    m_rows = RowSet(m_nBandRows, m_nRowBytes);
    m_ppRows = m_rows.Rows();
    if (p.IfPrintWhite != 1) return;
    const bool colour = !IsWhiteChannel();
    const int style = JobWhiteChoice::Style(*m_pJob);
    // Styles 4 and 7 give a second row set to colour channels only. Style 5 gives one to every
    // channel, and a third to channel 0 alone.
    if ((style == 4 || style == 7) && colour) m_rowsSecond = RowSet(m_nBandRows, m_nRowBytes);
    if (style == 5) {
        m_rowsSecond = RowSet(m_nBandRows, m_nRowBytes);
        if (m_nChannel == 0) m_rowsThird = RowSet(m_nBandRows, m_nRowBytes);
    }
    m_ppRowsSecond = m_rowsSecond.Rows();
    m_ppRowsThird = m_rowsThird.Rows();
}

void CDataTransfer::BuildHeadRecords() {
    // Starts from fresh records on each call; a negative group count gives none.
    m_pHeads.assign(static_cast<std::size_t>(std::max(m_nGroups, 0)), HeadRowRecord{});
    for (int g = 0; g < m_nGroups; ++g)
        m_pHeads[static_cast<std::size_t>(g)].Init(this, m_pTask, m_nChannel, g,
                                                   m_pLoader == nullptr);
}

void CDataTransfer::ComputeBandGeometryForWidth(int lineBytes) {
    // The rows were allocated for m_nLineBytes, so a wider request is cut to that and a negative
    // one becomes 0.
    const int width = std::clamp(lineBytes, 0, m_nLineBytes);
    const int margin = Margin();
    m_nImageStart = m_nLeftStripBytes + margin;
    int windowBytes = m_nRightStripBytes + width + m_nLeftStripBytes + margin;
    // The Kyocera staging rows are whole byte pairs; Init keeps the job's own
    // width even through the spread, a narrower width reads one margin byte.
    if (m_strHeadModel == "Kyocera-KJ4A" && windowBytes % 2 != 0) ++windowBytes;
    m_nWindowBits = 8 * windowBytes;
    m_nWindowFirstBit = 8 * (m_nSpreadBytes + m_nRightCaliBytes);
    // The last bit is inclusive: a window of 800 bits starting at bit 80 ends at bit 879.
    m_nWindowLastBit = m_nWindowFirstBit + m_nWindowBits - 1;
    for (HeadRowRecord& head : m_pHeads)
        head.SetWindows(m_nWindowFirstBit, m_nWindowLastBit, m_nWindowBits);
}

// Maps a nozzle to its band row in up to two flips: the head model's order, reported through V,
// then the white-row mode, used only for the lookup. With 1000 nozzles, a reversed head and that
// mode on, nozzle 0 reports V = 999 but reads entry 0.
int CDataTransfer::GetNozzleSourceRow(int g, int j, int h, int* V) const {
    if (g < 0 || g >= static_cast<int>(m_pHeads.size()) || j < 0 || j >= m_nHeadNozzles) {
        // V is set even on failure, here to the unflipped j.
        if (V != nullptr) *V = j;
        return -1;
    }
    const HeadRowRecord& head = m_pHeads[static_cast<std::size_t>(g)];
    const int order = IsNozzleOrderReversed(m_strHeadModel, h, g, m_nGroups, m_nMaxLevel)
                          ? m_nHeadNozzles - 1 - j
                          : j;
    if (V != nullptr) *V = order;
    const int index = JobWhiteChoice::RowMode(*m_pJob) != 0 ? m_nHeadNozzles - 1 - order : order;
    if (index < 0 || index >= static_cast<int>(head.m_pNozzleRow.size())) return -1;
    const int row = head.m_pNozzleRow[static_cast<std::size_t>(index)];
    // The row table may name rows outside the band; they become -1, so the caller must test the
    // result before indexing.
    return row >= 0 && row < m_nBandRows ? row : -1;
}
