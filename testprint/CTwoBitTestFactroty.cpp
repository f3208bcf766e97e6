#include "testprint/CTwoBitTestFactroty.h"

#include "testprint/TestPrintRequest.h"

// Nozzle checks and horizontal patterns.
#include "testprint/CTwoBitHoriSmartTest.h"
#include "testprint/CTwoBitJetHoleTest.h"
#include "testprint/CTwoBitTestHori.h"

// Vertical, bidirectional, tilt, step and Y-motor patterns.
#include "testprint/CTwoBitTestBidiEffect.h"

namespace {

// Type, rows, bytes per row at the calibration resolution, X resolution,
// direction index, resolution index from the store, PASS index.
constexpr FamilyTypeJob kTwoBitJobs[] = {
    {kTestHorizontal, 2048, 800, JobXDpi::Request, 0, false, 1},
    {kTestQuickHorizontal, 1024, 960, JobXDpi::Request, 0, false, 1},
    {kTestNozzleCheck, 1024, 650, JobXDpi::Cali, 0, false, 0},
    {kTestBidirectional, 1024, 800, JobXDpi::Request, 0, false, 1},
};

// The class each type creates; null while the program does not print it.
constexpr FamilyClassRow kClasses[] = {
    // horizontal alignment: CTwoBitTestHori
    {kTestHorizontal, &MakeTest<CTwoBitTestHori>},
    // quick horizontal: CTwoBitHoriSmartTest
    {kTestQuickHorizontal, &MakeTest<CTwoBitHoriSmartTest>},
    // nozzle check: CTwoBitJetHoleTest
    {kTestNozzleCheck, &MakeTest<CTwoBitJetHoleTest>},
    // bidirectional effect: CTwoBitTestBidiEffect
    {kTestBidirectional, &MakeTest<CTwoBitTestBidiEffect>},
};

}  // namespace

std::span<const FamilyTypeJob> CTwoBitTestFactroty::Jobs() const { return kTwoBitJobs; }

std::span<const FamilyClassRow> CTwoBitTestFactroty::Classes() const { return kClasses; }
