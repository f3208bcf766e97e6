#include "testprint/CxWhiteHeadHoriArray.h"

#include "testprint/TestPrintRequest.h"

// Nozzle checks and horizontal patterns.
#include "testprint/CxWhiteHeadJetHoleTest.h"
#include "testprint/CxWhiteSmartTest.h"
#include "testprint/CxWhiteTestHori.h"

// Vertical, bidirectional, tilt, step and Y-motor patterns.
#include "testprint/CKonicaVertCorrectTest.h"
#include "testprint/CxWhiteTestBidiEffect.h"
#include "testprint/CxWhiteLeanCheck.h"
#include "testprint/CxWhiteVertTest.h"

namespace {

// Type, rows, bytes per row at the calibration resolution, X resolution,
// direction index, resolution index from the store, PASS index.
constexpr FamilyTypeJob kWhiteHeadHoriJobs[] = {
    {kTestHorizontal, 960, 800, JobXDpi::Request, 0, false, 1},
    {kTestQuickHorizontal, 512, 960, JobXDpi::Request, 0, false, 1},
    {kTestVertical, 1536, 1200, JobXDpi::Cali, 0, false, 0},
    {kTestNozzleCheck, 1024, 650, JobXDpi::Cali, 0, false, 0},
    {kTestHeadTilt, 512, 800, JobXDpi::Cali, 1, false, 0},
    {kTestVerticalCorrection, 1536, 650, JobXDpi::Request, 0, true, 1},
    {kTestBidirectional, 1280, 800, JobXDpi::Request, 0, false, 1},
};

// The class each type creates; null while the program does not print it.
constexpr FamilyClassRow kClasses[] = {
    // horizontal alignment: CxWhiteTestHori
    {kTestHorizontal, &MakeTest<CxWhiteTestHori>},
    // quick horizontal: CxWhiteSmartTest
    {kTestQuickHorizontal, &MakeTest<CxWhiteSmartTest>},
    // head arrangement: CxWhiteVertTest
    {kTestVertical, &MakeTest<CxWhiteVertTest>},
    // nozzle check: CxWhiteHeadJetHoleTest
    {kTestNozzleCheck, &MakeTest<CxWhiteHeadJetHoleTest>},
    // head tilt: CxWhiteLeanCheck
    {kTestHeadTilt, &MakeTest<CxWhiteLeanCheck>},
    // vertical correction: CKonicaVertCorrectTest
    {kTestVerticalCorrection, &MakeTest<CKonicaVertCorrectTest>},
    // bidirectional effect: CxWhiteTestBidiEffect
    {kTestBidirectional, &MakeTest<CxWhiteTestBidiEffect>},
};

}  // namespace

std::span<const FamilyTypeJob> CxWhiteHeadHoriArray::Jobs() const { return kWhiteHeadHoriJobs; }

std::span<const FamilyClassRow> CxWhiteHeadHoriArray::Classes() const { return kClasses; }
