#pragma once

// The transfer form of the boards with PrintVer 3 and higher: each channel
// places its band rows into the job's staging plane (ConvertHeadRows), and
// object 0's final call transposes the plane into the board's nozzle words.

#include "engine/transfer/CDataTransfer.h"

class CKonicaTransfer : public CDataTransfer {
public:
    CKonicaTransfer() = default;
    ~CKonicaTransfer() override = default;

    bool ConvertWords16(uint16_t* band, int pass, StagingPlane* stage, int reserved) override;
    bool ConvertWords32(uint32_t* band, int pass, StagingPlane* stage, int reserved) override;
    bool ConvertWords24(unsigned char* band, int pass, StagingPlane* stage, int reserved) override;
    bool ConvertWords48(unsigned char* band, int pass, StagingPlane* stage, int reserved) override;
    bool ConvertWords64(uint64_t* band, int pass, StagingPlane* stage, int reserved) override;
    bool ConvertWords32Pair(uint32_t* band1, uint32_t* band2, int pass, StagingPlane* stage1,
                            StagingPlane* stage2, int reserved) override;

    // Places this channel's rows of the current band into the plane of card
    // 0 or 1, through the nozzle order, the pass and feather masks, the
    // white-print zones and the model's stagger. Always 0.
    int ConvertHeadRows(StagingPlane& stage, int pass, int card);

private:
    // One slot of any width: place (pass >= 0) or transpose (pass -1).
    bool ConvertSlot(void* band, int wordBits, int pass, StagingPlane* stage);
    // Whether the white-print style keeps the row of nozzle V of group g.
    bool KeepsRowForWhiteStyle(int V, int g) const;
};
