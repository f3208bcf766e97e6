/*
 * Gathers the pass settings of a transfer object and the memory of a staging plane into a job for
 * the nozzle-word converter. The single-card and two-card calls share this step and differ in the
 * card count and the converter method used.
 */
#include "engine/transfer/StagingTranspose.h"

#include "config/CGlobalParam.h"
#include "engine/PrintState.h"
#include "engine/transfer/CDataTransfer.h"
#include "engine/transfer/HeadModelTables.h"
#include "engine/transfer/StagingPlane.h"

#include "engine/transfer/NozzleWordConverter.h"

namespace {

// The job only borrows the plane and band pointers, so both must outlive the conversion. Slots
// include the blank ones before and after the nozzles, as the plane's rows do.
NozzleWordJob JobOf(const CDataTransfer& object, const StagingPlane& stage, void* band,
                    std::size_t bandBytes, int cards) {
    const CGlobalParam& p = *object.m_pParam;
    const int W = p.OutputBitWidth;
    const int slots = p.HeadHoleNo + p.PreBlankHoleNo + p.PostBlankHoleNo;
    const int bits = object.m_nBitsPerPixel > 1 ? object.m_nBitsPerPixel : 1;
    NozzleWordJob job;
    // The values are positional and must follow the field order of the layout. Only the lowest bit
    // of the interleave pass counts, so passes 1 and 3 behave alike.
    job.layout = {W,
                  SlotsPerPosition(object.m_strHeadModel, slots, W),
                  object.m_nPrintColumns,
                  bits,
                  ChooseNozzleUnitForm(W, bits, cards),
                  object.m_nDirection != 1,
                  object.InterleaveMode(),
                  g_nInterleavePass.load() & 1};
    job.stage = stage.Data();
    job.rowStride = static_cast<std::size_t>(stage.RowBytes());
    job.stageBytes = stage.Bytes();
    job.band = static_cast<uint8_t*>(band);
    job.bandBytes = bandBytes;
    return job;
}

}  // namespace

bool TransposeStagingPlane(const CDataTransfer& object, const StagingPlane& stage, void* band,
                           std::size_t bandBytes) {
    return NozzleWordConverter().Convert(JobOf(object, stage, band, bandBytes, 1));
}

bool TransposeStagingPlanes(const CDataTransfer& object, const StagingPlane& stage1, void* band1,
                            const StagingPlane& stage2, void* band2, std::size_t bandBytes) {
    // Both jobs use the same bandBytes, so each band must hold at least that many.
    return NozzleWordConverter().ConvertCards(JobOf(object, stage1, band1, bandBytes, 2),
                                              JobOf(object, stage2, band2, bandBytes, 2));
}
