#include "testprint/CWCVTestFactroty.h"

#include "testprint/TestPrintRequest.h"

// Nozzle checks and horizontal patterns.
#include "testprint/CWCVHoriSmartTest.h"
#include "testprint/CWCVJetHoleTest.h"
#include "testprint/CWCVTestHori.h"

// Vertical, bidirectional, tilt, step and Y-motor patterns.
#include "testprint/CWCVTestBidiEffect.h"
#include "testprint/CWCVVertTest.h"
#include "testprint/CKtStepCheck.h"
#include "testprint/CKtStepSmartTest.h"
#include "testprint/CKtStepTest.h"

namespace {

// Type, rows, bytes per row at the calibration resolution, X resolution,
// direction index, resolution index from the store, PASS index.
constexpr FamilyTypeJob kWcvJobs[] = {
    {kTestHorizontal, 2048, 800, JobXDpi::Request, 0, false, 1},
    {kTestQuickHorizontal, 1024, 960, JobXDpi::Request, 0, false, 1},
    {kTestStep, 2048, 700, JobXDpi::Cali, 0, false, kPassOfRequest},
    {kTestQuickStep, 512, 500, JobXDpi::Cali, 0, false, kPassOfRequest},
    {kTestStepCheck, 512, 650, JobXDpi::Cali, 0, false, kPassOfRequest},
    {kTestVertical, 1024, 1200, JobXDpi::Cali, 0, false, 1},
    {kTestNozzleCheck, 2048, 650, JobXDpi::Cali, 0, false, 1},
    {kTestBidirectional, 1024, 800, JobXDpi::Request, 0, false, 1},
};

// The class each type creates; null while the program does not print it.
constexpr FamilyClassRow kClasses[] = {
    // horizontal alignment: CWCVTestHori
    {kTestHorizontal, &MakeTest<CWCVTestHori>},
    // quick horizontal: CWCVHoriSmartTest
    {kTestQuickHorizontal, &MakeTest<CWCVHoriSmartTest>},
    // media step: CKtStepTest
    {kTestStep, &MakeTest<CKtStepTest>},
    // quick media step: CKtStepSmartTest
    {kTestQuickStep, &MakeTest<CKtStepSmartTest>},
    // step check: CKtStepCheck
    {kTestStepCheck, &MakeTest<CKtStepCheck>},
    // head arrangement: CWCVVertTest
    {kTestVertical, &MakeTest<CWCVVertTest>},
    // nozzle check: CWCVJetHoleTest
    {kTestNozzleCheck, &MakeTest<CWCVJetHoleTest>},
    // bidirectional effect: CWCVTestBidiEffect
    {kTestBidirectional, &MakeTest<CWCVTestBidiEffect>},
};

}  // namespace

std::span<const FamilyTypeJob> CWCVTestFactroty::Jobs() const { return kWcvJobs; }

std::span<const FamilyClassRow> CWCVTestFactroty::Classes() const { return kClasses; }
