#pragma once

// The test-pattern family of the printer models whose heads of one colour
// stand in several head levels.

#include "testprint/CTestFactroryBase.h"

class CKonicaTestFactroty : public CTestFactroryBase {
public:
    bool Serves(int type) const override;
    void SetupTest(int type) override;
    void RunTest(int type) override;
};
