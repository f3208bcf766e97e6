// Where a channel's rows go in the staging plane: the slot and data bit of
// each nozzle, and the Kyocera heads' source stagger.

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "engine/transfer/CDataTransfer.h"
#include "engine/transfer/HeadModelTables.h"
#include "engine/transfer/StaggerTables.h"
#include "engine/transfer/StagingPlane.h"

int CDataTransfer::GetStagingRowIndex(int j, const StagingPlane& stage, int W, int bit) const {
    const CGlobalParam& p = *m_pParam;
    const NozzleSlot place = StagingSlot(m_strHeadModel, j + p.PreBlankHoleNo, p.UsbChannelsMode, W);
    const int dataBit = bit + place.bitOffset;
    if (place.slot < 0 || dataBit < 0 || dataBit >= W) return -1;
    const int64_t row = static_cast<int64_t>(place.slot) * W + dataBit;
    return row < stage.Rows() ? static_cast<int>(row) : -1;
}

unsigned char* CDataTransfer::GetStagingRow(int j, StagingPlane& stage, int W, int bit) const {
    const int row = GetStagingRowIndex(j, stage, W, bit);
    return row >= 0 ? stage.Row(row) : nullptr;
}

int CDataTransfer::AdjustSourceColumn(int t, int h, int j) const {
    if (m_strHeadModel != "Kyocera-KJ4A") return std::max(t, 0);
    // The real quotient: at 720 dpi nozzle 0 of an even head reads 317
    // columns ahead, as the 264 columns of 600 dpi scale.
    const int columns =
        static_cast<int>(m_pTask->m_nPrintXDpi / 600.0 * KyoceraSourceStagger(j, h) + 0.5);
    return std::max(t - m_nBitsPerPixel * columns, 0);
}
