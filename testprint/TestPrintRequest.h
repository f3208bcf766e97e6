#pragma once

// What a caller hands the test-print thread: the pattern, the settings that
// override the store's (-1: the store decides) and the family that prints
// it. The thread owns the request and the factory once it has started.

#include <memory>

class CTestFactroryBase;
class TestPrintHost;

struct TestPrintRequest {
    int type = 0;          // the pattern (TestPatternType)
    int speedIndex = -1;   // -1: the store's Speed
    int passIndex = -1;    // PASS list index of the step tests; -1 = 0
    int resolution = -1;   // X resolution of the alignment tests; -1 = not given
    int bitsPerPixel = -1; // -1: the store's BitsPerPixel
    TestPrintHost* host = nullptr;
    std::unique_ptr<CTestFactroryBase> factory;
};

// The pattern ids.
enum TestPatternType : int {
    kTestHorizontal = 0,
    kTestQuickHorizontal = 1,
    kTestStep = 2,
    kTestQuickStep = 3,
    kTestStepCheck = 4,
    kTestVertical = 5,
    kTestNozzleCheck = 6,
    kTestPlatformLevel = 8,
    kTestHeadTilt = 9,
    kTestVerticalCorrection = 10,
    kTestBidirectional = 14,
    kTestFullStepCheck = 15,
    kTestYMotor = 16,
    kTestWholeFlatStep = 17,
};
