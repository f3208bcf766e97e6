#include "testprint/CEightColorTestFactrory.h"

#include "testprint/TestPrintRequest.h"

// Nozzle checks and horizontal patterns.
#include "testprint/CEightColorHoriSmartTest.h"
#include "testprint/CEightColorJetHoleTest.h"
#include "testprint/CEightColorTestHori.h"

// Vertical, bidirectional, tilt, step and Y-motor patterns.
#include "testprint/CEightColorTestBidiEffect.h"
#include "testprint/CEightColorStepCheck.h"
#include "testprint/CEightColorStepSmartTest.h"
#include "testprint/CEightColorStepTest.h"
#include "testprint/CEightColorVertCorrectTest.h"
#include "testprint/CEightColorVertTest.h"
#include "testprint/CEightColorLeanCheck.h"

namespace {

// Type, rows, bytes per row at the calibration resolution, X resolution,
// direction index, resolution index from the store, PASS index.
constexpr FamilyTypeJob kEightColorJobs[] = {
    {kTestHorizontal, 2048, 800, JobXDpi::Request, 0, false, 1},
    {kTestQuickHorizontal, 1024, 960, JobXDpi::Request, 0, false, 1},
    {kTestStep, 2048, 700, JobXDpi::Cali, 0, false, kPassOfRequest},
    {kTestQuickStep, 512, 500, JobXDpi::Cali, 0, false, kPassOfRequest},
    {kTestStepCheck, 1024, 650, JobXDpi::Cali, 0, false, kPassOfRequest},
    {kTestFullStepCheck, 1024, 650, JobXDpi::Cali, 0, false, kPassOfRequest},
    {kTestVertical, 1024, 1200, JobXDpi::Cali, 0, false, 1},
    {kTestNozzleCheck, 1024, 650, JobXDpi::Cali, 0, false, 0},
    {kTestHeadTilt, 1536, 800, JobXDpi::Cali, 1, false, 1},
    {kTestVerticalCorrection, 1536, 650, JobXDpi::Request, 0, true, 1},
    {kTestBidirectional, 1024, 800, JobXDpi::Request, 0, false, 1},
};

// The class each type creates; null while the program does not print it.
constexpr FamilyClassRow kClasses[] = {
    // horizontal alignment: CEightColorTestHori
    {kTestHorizontal, &MakeTest<CEightColorTestHori>},
    // quick horizontal: CEightColorHoriSmartTest
    {kTestQuickHorizontal, &MakeTest<CEightColorHoriSmartTest>},
    // media step: CEightColorStepTest
    {kTestStep, &MakeTest<CEightColorStepTest>},
    // quick media step: CEightColorStepSmartTest
    {kTestQuickStep, &MakeTest<CEightColorStepSmartTest>},
    // step check: CEightColorStepCheck
    {kTestStepCheck, &MakeTest<CEightColorStepCheck>},
    // step check: CEightColorStepCheck
    {kTestFullStepCheck, &MakeTest<CEightColorStepCheck>},
    // head arrangement: CEightColorVertTest
    {kTestVertical, &MakeTest<CEightColorVertTest>},
    // nozzle check: CEightColorJetHoleTest
    {kTestNozzleCheck, &MakeTest<CEightColorJetHoleTest>},
    // head tilt: CEightColorLeanCheck
    {kTestHeadTilt, &MakeTest<CEightColorLeanCheck>},
    // vertical correction: CEightColorVertCorrectTest
    {kTestVerticalCorrection, &MakeTest<CEightColorVertCorrectTest>},
    // bidirectional effect: CEightColorTestBidiEffect
    {kTestBidirectional, &MakeTest<CEightColorTestBidiEffect>},
};

}  // namespace

std::span<const FamilyTypeJob> CEightColorTestFactrory::Jobs() const { return kEightColorJobs; }

std::span<const FamilyClassRow> CEightColorTestFactrory::Classes() const { return kClasses; }
