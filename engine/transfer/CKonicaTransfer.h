#pragma once

// The transfer form of the boards with PrintVer 3 and higher: the channel's
// rows go through the job's staging plane into nozzle words.

#include "engine/transfer/CDataTransfer.h"

class CKonicaTransfer : public CDataTransfer {
public:
    CKonicaTransfer() = default;
    ~CKonicaTransfer() override = default;
};
