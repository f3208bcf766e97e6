#pragma once

// The test-pattern family of the layouts whose heads of one group are
// shifted against each other down the paper (the VerOffset list).

#include "testprint/CTestFactroryBase.h"

class CVerOffsetTestFactroty : public CTestFactroryBase {
public:
    bool Serves(int type) const override;
    void SetupTest(int type) override;
    void RunTest(int type) override;
};
