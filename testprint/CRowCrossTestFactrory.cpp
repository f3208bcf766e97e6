#include "testprint/CRowCrossTestFactrory.h"

#include "testprint/TestPrintRequest.h"

// Nozzle checks and horizontal patterns.
#include "testprint/CRowCrossHoriSmartTest.h"
#include "testprint/CRowCrossJetHoleTest.h"
#include "testprint/CRowCrossTestHori.h"

// Vertical, bidirectional, tilt, step and Y-motor patterns.
#include "testprint/CRowCrossTestBidiEffect.h"
#include "testprint/CRowCrossLeanCheck.h"
#include "testprint/CRowCrossVertTest.h"

namespace {

// Type, rows, bytes per row at the calibration resolution, X resolution,
// direction index, resolution index from the store, PASS index.
constexpr FamilyTypeJob kRowCrossJobs[] = {
    {kTestHorizontal, 2048, 800, JobXDpi::Request, 0, false, 1},
    {kTestQuickHorizontal, 1024, 960, JobXDpi::Request, 0, false, 1},
    {kTestVertical, 1024, 1200, JobXDpi::Cali, 0, false, 1},
    {kTestNozzleCheck, 1024, 650, JobXDpi::Cali, 0, false, 0},
    {kTestHeadTilt, 512, 800, JobXDpi::Cali, 1, false, 0},
    {kTestBidirectional, 1024, 800, JobXDpi::Request, 0, false, 1},
};

// The class each type creates; null while the program does not print it.
constexpr FamilyClassRow kClasses[] = {
    // horizontal alignment: CRowCrossTestHori
    {kTestHorizontal, &MakeTest<CRowCrossTestHori>},
    // quick horizontal: CRowCrossHoriSmartTest
    {kTestQuickHorizontal, &MakeTest<CRowCrossHoriSmartTest>},
    // head arrangement: CRowCrossVertTest
    {kTestVertical, &MakeTest<CRowCrossVertTest>},
    // nozzle check: CRowCrossJetHoleTest
    {kTestNozzleCheck, &MakeTest<CRowCrossJetHoleTest>},
    // head tilt: CRowCrossLeanCheck
    {kTestHeadTilt, &MakeTest<CRowCrossLeanCheck>},
    // bidirectional effect: CRowCrossTestBidiEffect
    {kTestBidirectional, &MakeTest<CRowCrossTestBidiEffect>},
};

}  // namespace

std::span<const FamilyTypeJob> CRowCrossTestFactrory::Jobs() const { return kRowCrossJobs; }

std::span<const FamilyClassRow> CRowCrossTestFactrory::Classes() const { return kClasses; }
