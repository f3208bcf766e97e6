#pragma once

// The test-pattern family of the four-group layouts whose white ink runs in
// several white channels beside the colour channels.

#include "testprint/CTestFactroryBase.h"

class CFourWhiteTestFactroty : public CTestFactroryBase {
public:
    bool Serves(int type) const override;
    void SetupTest(int type) override;
    void RunTest(int type) override;
};
