#include "testprint/CPolarisTestFactory.h"

#include "testprint/TestPrintRequest.h"

// Nozzle checks and horizontal patterns.
#include "testprint/CPolarisHoriSmartTest.h"
#include "testprint/CPolarisJetHoleTest.h"
#include "testprint/CPolarisTestHoriNew.h"

// Vertical, bidirectional, tilt, step and Y-motor patterns.
#include "testprint/CPolarisTestBidiEffect.h"
#include "testprint/CTestYMotorCali.h"
#include "testprint/CPolarisLeanCheck.h"
#include "testprint/CPolarisVertTest.h"

namespace {

// Type, rows, bytes per row at the calibration resolution, X resolution,
// direction index, resolution index from the store, PASS index.
constexpr FamilyTypeJob kPolarisJobs[] = {
    {kTestHorizontal, 2048, 800, JobXDpi::Request, 0, false, 1},
    {kTestQuickHorizontal, 1024, 960, JobXDpi::Request, 0, false, 1},
    {kTestVertical, 1024, 1200, JobXDpi::Cali, 0, false, 1},
    {kTestNozzleCheck, 2048, 650, JobXDpi::Cali, 0, false, 1},
    {kTestHeadTilt, 1536, 800, JobXDpi::Cali, 1, false, 1},
    {kTestBidirectional, 1024, 800, JobXDpi::Request, 0, false, 1},
    {kTestYMotor, 1024, 800, JobXDpi::Cali, 0, false, 1},
};

// The class each type creates; null while the program does not print it.
constexpr FamilyClassRow kClasses[] = {
    // horizontal alignment: CPolarisTestHoriNew
    {kTestHorizontal, &MakeTest<CPolarisTestHoriNew>},
    // quick horizontal: CPolarisHoriSmartTest
    {kTestQuickHorizontal, &MakeTest<CPolarisHoriSmartTest>},
    // head arrangement: CPolarisVertTest
    {kTestVertical, &MakeTest<CPolarisVertTest>},
    // nozzle check: CPolarisJetHoleTest
    {kTestNozzleCheck, &MakeTest<CPolarisJetHoleTest>},
    // head tilt: CPolarisLeanCheck
    {kTestHeadTilt, &MakeTest<CPolarisLeanCheck>},
    // bidirectional effect: CPolarisTestBidiEffect
    {kTestBidirectional, &MakeTest<CPolarisTestBidiEffect>},
    // Y-motor calibration: CTestYMotorCali
    {kTestYMotor, &MakeTest<CTestYMotorCali>},
};

}  // namespace

std::span<const FamilyTypeJob> CPolarisTestFactory::Jobs() const { return kPolarisJobs; }

std::span<const FamilyClassRow> CPolarisTestFactory::Classes() const { return kClasses; }
