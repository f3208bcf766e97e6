// The conversion slots of the staging-plane form: one call per channel
// places its rows; the final call on object 0 transposes the whole plane.

#include "engine/transfer/CKonicaTransfer.h"

#include "engine/CPrint.h"
#include "engine/transfer/StagingPlane.h"
#include "engine/transfer/StagingTranspose.h"

bool CKonicaTransfer::ConvertSlot(void* band, int wordBits, int pass, StagingPlane* stage) {
    (void)wordBits;
    if (stage == nullptr) return false;
    if (m_bPassBlank != 0) return true;
    if (pass >= 0) {
        ConvertHeadRows(*stage, pass, 0);
        return true;
    }
    // The band as the job sized it; the converter refuses a pass that would
    // not fit rather than write past it.
    const auto bytes = static_cast<std::size_t>(m_pJob->m_nBandBytes);
    return TransposeStagingPlane(*this, *stage, band, bytes);
}

bool CKonicaTransfer::ConvertWords16(uint16_t* band, int pass, StagingPlane* stage, int) {
    return ConvertSlot(band, 16, pass, stage);
}

bool CKonicaTransfer::ConvertWords32(uint32_t* band, int pass, StagingPlane* stage, int) {
    return ConvertSlot(band, 32, pass, stage);
}

bool CKonicaTransfer::ConvertWords24(unsigned char* band, int pass, StagingPlane* stage, int) {
    return ConvertSlot(band, 24, pass, stage);
}

bool CKonicaTransfer::ConvertWords48(unsigned char* band, int pass, StagingPlane* stage, int) {
    return ConvertSlot(band, 48, pass, stage);
}

bool CKonicaTransfer::ConvertWords64(uint64_t* band, int pass, StagingPlane* stage, int) {
    return ConvertSlot(band, 64, pass, stage);
}

bool CKonicaTransfer::ConvertWords32Pair(uint32_t* band1, uint32_t* band2, int pass,
                                         StagingPlane* stage1, StagingPlane* stage2, int) {
    if (stage1 == nullptr) return false;
    if (m_bPassBlank != 0) return true;
    if (pass >= 0) {
        ConvertHeadRows(*stage1, pass, 0);
        if (stage2 != nullptr) ConvertHeadRows(*stage2, pass, 1);
        return true;
    }
    if (stage2 == nullptr) return false;
    const auto bytes = static_cast<std::size_t>(m_pJob->m_nBandBytes);
    return TransposeStagingPlanes(*this, *stage1, band1, *stage2, band2, bytes);
}
