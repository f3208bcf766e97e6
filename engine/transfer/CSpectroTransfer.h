#pragma once

// The transfer form of the older boards (PrintVer below 3): the band rows
// become 16-bit nozzle words directly, one word per column and nozzle slot,
// one bit per head, read dot by dot through the head records. It ORs its
// heads' bits into the band, so the band is cleared before the first
// channel converts; the other widths convert nothing in this form.

#include <cstddef>
#include <cstdint>

#include "engine/transfer/CDataTransfer.h"

class CSpectroTransfer : public CDataTransfer {
public:
    CSpectroTransfer() = default;
    ~CSpectroTransfer() override = default;

    bool ConvertWords16(uint16_t* band, int pass, StagingPlane* stage, int reserved) override;
    bool ConvertWords32(uint32_t*, int, StagingPlane*, int) override { return true; }
    bool ConvertWords24(unsigned char*, int, StagingPlane*, int) override { return true; }
    bool ConvertWords48(unsigned char*, int, StagingPlane*, int) override { return true; }
    bool ConvertWords64(uint64_t*, int, StagingPlane*, int) override { return true; }
    bool ConvertWords32Pair(uint32_t*, uint32_t*, int, StagingPlane*, StagingPlane*,
                            int) override {
        return true;
    }

    // The same conversion into a band of `units` words (the job's band when
    // ConvertWords16 is called): words outside it are never written.
    bool ConvertInto(uint16_t* band, std::size_t units, int pass);

    // The slots of a column each nozzle of this store's heads takes: two
    // where the layout's rule spreads a 128-nozzle head's nozzles over twice
    // their slots, else one (heads that share a slot by twos included).
    static int SlotsPerNozzle(const CGlobalParam& p);

    // The dot of nozzle k's row at column E, through the job's pass mask at
    // mask column m.
    bool ReadDot(const HeadRowRecord& record, int E, int m, int k) const;
    bool ReadPlain(const HeadRowRecord& record, int E, int k) const;

    // The converters of the four head layouts.
    void ConvertFourColour(uint16_t* band, int pass);
    void ConvertSixColour(uint16_t* band, int pass);
    void ConvertFourColourThreeGroups(uint16_t* band, int pass);
    void ConvertFiveColour(uint16_t* band, int pass);

private:
    enum class Layout { FourColour, SixColour, FourThreeGroups, FiveColour };
    enum class WhiteForm { None, ForbidTail, Flipped };
    void RunConverter(Layout layout, uint16_t* band, int pass, WhiteForm white);
    void ConvertHead(Layout layout, int i, uint16_t* band, int pass, WhiteForm white);

    std::size_t m_nUnits = 0;  // words of the band being converted
};
