#pragma once

// The transfer form of the older boards (PrintVer below 3): the same band
// geometry, with converters that read the head records' 16-bit bit masks.

#include "engine/transfer/CDataTransfer.h"

class CSpectroTransfer : public CDataTransfer {
public:
    CSpectroTransfer() = default;
    ~CSpectroTransfer() override = default;
};
