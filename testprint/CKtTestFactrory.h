#pragma once

// The test-pattern family of the printers with PrintVer below 3, and of the
// platform level check of every printer.

#include "testprint/CTestFactroryBase.h"

class CKtTestFactrory : public CTestFactroryBase {
public:
    bool Serves(int type) const override;
    void SetupTest(int type) override;
    void RunTest(int type) override;
};
