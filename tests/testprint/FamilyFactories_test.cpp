// The seven families' factories: the pattern job each type gets, the scale
// and resolution rules, and the types a family does not print.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/FamilyJobRow.h"
#include "testprint/FamilyTestFactory.h"
#include "testprint/TestFactoryRegistry.h"
#include "testprint/TestPrintRequest.h"
#include "TestPaths.h"
#include "testprint/TestPrintTexts.h"

namespace {

using FamilyFactoriesTest = TestPrintTest;

// Ownership moves from the registry's base pointer to the derived type, so callers can reach
// JobOf, Serves and the m_ fields directly. An unknown name is only recorded as a failed EXPECT:
// the null still comes back, as dynamic_cast of null is null, and a caller that goes on must check
// it first.
std::unique_ptr<FamilyTestFactory> Family(const char* name) {
    std::unique_ptr<CTestFactroryBase> f = TestFactoryRegistry::Create(name);
    EXPECT_NE(f, nullptr) << name;
    return std::unique_ptr<FamilyTestFactory>(dynamic_cast<FamilyTestFactory*>(f.release()));
}

// The markers are negative so that none can be taken for a real dpi or index. The job test
// compares xDpi with kReq alone and expects the calibration resolution for whatever else stands in
// that column.
constexpr int kReq = -2;  // X resolution column "request"
constexpr int kCali = -3; // X resolution column "calibration"
// Expected as 2, the value the job test puts into p.Resolution. Rows without this marker are
// checked against index 0, so the column holds kStore or 0.
constexpr int kStore = -4;  // resolution index = the store's Resolution
// Expected as 4, the PASS index the job test asks for. It differs from the fixed 0 and 1 of the
// other rows, so a job that took its PASS from the wrong place would show.
constexpr int kAsked = -5;  // PASS index = the request's

// One expected job, filled by position. The width is in bytes per row at scale 1, that is at the
// calibration resolution: {"CxWhiteHeadHoriArray", 1, 512, 960, kReq, ...} means 512 rows of 960
// bytes, which become 1920 bytes when 1440 dpi is asked for on a 720 dpi model.
struct JobCase {
    const char* factory;
    int type, rows, width, xDpi, direction, resolutionIndex, passIndex;
};

// Every listed type of every family.
constexpr JobCase kJobCases[] = {
    {"CxWhiteHeadHoriArray", 0, 960, 800, kReq, 0, 0, 1},
    {"CxWhiteHeadHoriArray", 1, 512, 960, kReq, 0, 0, 1},
    {"CxWhiteHeadHoriArray", 5, 1536, 1200, kCali, 0, 0, 0},
    {"CxWhiteHeadHoriArray", 6, 1024, 650, kCali, 0, 0, 0},
    {"CxWhiteHeadHoriArray", 9, 512, 800, kCali, 1, 0, 0},
    {"CxWhiteHeadHoriArray", 10, 1536, 650, kReq, 0, kStore, 1},
    {"CxWhiteHeadHoriArray", 14, 1280, 800, kReq, 0, 0, 1},
    {"CKM1024TestFactroty", 0, 2048, 800, kReq, 0, 0, 1},
    {"CPolarisTestFactory", 0, 2048, 800, kReq, 0, 0, 1},
    {"CPolarisTestFactory", 1, 1024, 960, kReq, 0, 0, 1},
    {"CPolarisTestFactory", 5, 1024, 1200, kCali, 0, 0, 1},
    {"CPolarisTestFactory", 6, 2048, 650, kCali, 0, 0, 1},
    {"CPolarisTestFactory", 9, 1536, 800, kCali, 1, 0, 1},
    {"CPolarisTestFactory", 14, 1024, 800, kReq, 0, 0, 1},
    {"CPolarisTestFactory", 16, 1024, 800, kCali, 0, 0, 1},
    {"CEightColorTestFactrory", 0, 2048, 800, kReq, 0, 0, 1},
    {"CEightColorTestFactrory", 1, 1024, 960, kReq, 0, 0, 1},
    {"CEightColorTestFactrory", 2, 2048, 700, kCali, 0, 0, kAsked},
    {"CEightColorTestFactrory", 3, 512, 500, kCali, 0, 0, kAsked},
    {"CEightColorTestFactrory", 4, 1024, 650, kCali, 0, 0, kAsked},
    {"CEightColorTestFactrory", 15, 1024, 650, kCali, 0, 0, kAsked},
    {"CEightColorTestFactrory", 5, 1024, 1200, kCali, 0, 0, 1},
    {"CEightColorTestFactrory", 6, 1024, 650, kCali, 0, 0, 0},
    {"CEightColorTestFactrory", 9, 1536, 800, kCali, 1, 0, 1},
    {"CEightColorTestFactrory", 10, 1536, 650, kReq, 0, kStore, 1},
    {"CEightColorTestFactrory", 14, 1024, 800, kReq, 0, 0, 1},
    {"CTwoBitTestFactroty", 0, 2048, 800, kReq, 0, 0, 1},
    {"CTwoBitTestFactroty", 1, 1024, 960, kReq, 0, 0, 1},
    {"CTwoBitTestFactroty", 6, 1024, 650, kCali, 0, 0, 0},
    {"CTwoBitTestFactroty", 14, 1024, 800, kReq, 0, 0, 1},
    {"CRowCrossTestFactrory", 0, 2048, 800, kReq, 0, 0, 1},
    {"CRowCrossTestFactrory", 1, 1024, 960, kReq, 0, 0, 1},
    {"CRowCrossTestFactrory", 5, 1024, 1200, kCali, 0, 0, 1},
    {"CRowCrossTestFactrory", 6, 1024, 650, kCali, 0, 0, 0},
    {"CRowCrossTestFactrory", 9, 512, 800, kCali, 1, 0, 0},
    {"CRowCrossTestFactrory", 14, 1024, 800, kReq, 0, 0, 1},
    {"CWCVTestFactroty", 0, 2048, 800, kReq, 0, 0, 1},
    {"CWCVTestFactroty", 1, 1024, 960, kReq, 0, 0, 1},
    {"CWCVTestFactroty", 2, 2048, 700, kCali, 0, 0, kAsked},
    {"CWCVTestFactroty", 3, 512, 500, kCali, 0, 0, kAsked},
    {"CWCVTestFactroty", 4, 512, 650, kCali, 0, 0, kAsked},
    {"CWCVTestFactroty", 5, 1024, 1200, kCali, 0, 0, 1},
    {"CWCVTestFactroty", 6, 2048, 650, kCali, 0, 0, 1},
    {"CWCVTestFactroty", 14, 1024, 800, kReq, 0, 0, 1},
};

TEST_F(FamilyFactoriesTest, EveryListedTypeGetsItsJobAtTheRequestedOrCalibrationResolution) {
    CGlobalParam& p = Model("KM1024i_8C.ini");  // CaliResolutionX 720
    // The stored resolution index 2 and speed 3 differ from the other values a job could carry, so
    // the checks below can tell that they came from the store.
    p.Resolution = 2;
    p.Speed = 3;
    // Asked at 1440 dpi: the request types print at twice the calibration
    // resolution and twice its width, the others ignore it.
    for (const JobCase& c : kJobCases) {
        SCOPED_TRACE(std::string(c.factory) + " type " + std::to_string(c.type));
        auto f = Family(c.factory);
        ASSERT_NE(f, nullptr);
        // SetupTest leaves the job untouched for a type the family does not list, so a missing row
        // is caught here by name rather than as a string of wrong numbers. ASSERT ends the whole
        // test, not just this case.
        ASSERT_NE(f->JobOf(c.type), nullptr);
        f->m_nResolution = 1440;
        f->m_nPassIndex = 4;
        // -1 stands for a speed not given, which is why each type must end up with the store's 3.
        f->m_nSpeedIndex = -1;
        f->SetupTest(c.type);
        const bool request = c.xDpi == kReq;
        EXPECT_EQ(f->m_Task.m_nRows, c.rows);
        EXPECT_EQ(f->m_Task.m_nPrintXDpi, request ? 1440 : 720);
        // The scale is the print's X resolution over the calibration's: 1440 / 720 = 2.0 for
        // request types, 720 / 720 = 1.0 for the rest.
        EXPECT_DOUBLE_EQ(f->m_dScale, request ? 2.0 : 1.0);
        EXPECT_EQ(f->m_Task.m_nBytesPerRow, request ? 2 * c.width : c.width);
        // The Y resolution stays the printer's own, even for the types whose X resolution follows
        // the request.
        EXPECT_EQ(f->m_Task.m_nPrintYDpi, p.PrinterResolution);
        EXPECT_EQ(f->m_Task.m_nDirectionIndex, c.direction);
        EXPECT_EQ(f->m_Task.m_nResolutionIndex, c.resolutionIndex == kStore ? 2 : 0);
        EXPECT_EQ(f->m_Task.m_nPassIndex, c.passIndex == kAsked ? 4 : c.passIndex);
        EXPECT_EQ(f->m_Task.m_nSpeedIndex, 3);
    }
}

TEST_F(FamilyFactoriesTest, RequestValuesNotGivenFallBackToTheStore) {
    CGlobalParam& p = Model("KM1024i_8C.ini");
    p.Speed = 1;
    // The first line of fields is what the request asks for, the next what the job must hold after
    // SetupTest.
    struct Case {
        const char* factory;
        int type, resolution, passIndex, speedIndex;
        int xDpi, bytesPerRow, wantPass, wantSpeed;
    };
    // Zero means "not given" for the resolution only. In the last row speed index 0 is a real
    // choice and wins over the store's 1, just as the 2 of the second row does; only -1 falls
    // back. The PASS index 2 reaches the job because type 3 is a step type, while types 0 and 1
    // keep their fixed 1.
    const Case cases[] = {
        // Not given (-1) or nonsense (0): the calibration resolution, r = 1.
        {"CEightColorTestFactrory", 0, -1, -1, -1, 720, 800, 1, 1},
        {"CPolarisTestFactory", 0, 0, -1, 2, 720, 800, 1, 2},
        // 540 dpi: r = 0.75, int(0.75 x 960) = 720.
        {"CRowCrossTestFactrory", 1, 540, -1, -1, 540, 720, 1, 1},
        // The step types take the request's PASS index, 0 when not given.
        {"CWCVTestFactroty", 4, -1, -1, -1, 720, 650, 0, 1},
        {"CWCVTestFactroty", 3, -1, 2, 0, 720, 500, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.factory) + " type " + std::to_string(c.type));
        auto f = Family(c.factory);
        f->m_nResolution = c.resolution;
        f->m_nPassIndex = c.passIndex;
        f->m_nSpeedIndex = c.speedIndex;
        f->SetupTest(c.type);
        EXPECT_EQ(f->m_Task.m_nPrintXDpi, c.xDpi);
        EXPECT_EQ(f->m_Task.m_nBytesPerRow, c.bytesPerRow);
        EXPECT_EQ(f->m_Task.m_nPassIndex, c.wantPass);
        EXPECT_EQ(f->m_Task.m_nSpeedIndex, c.wantSpeed);
    }
}

// The job is filled with marker values before SetupTest, so a write to the rows, width, scale or
// speed would show. The speed matters as well: the fallback to the store must not run for a type
// that has no job.
TEST_F(FamilyFactoriesTest, AnUnlistedTypeLeavesTheJobAsItWas) {
    Model("KM1024i_8C.ini");
    struct Case {
        const char* factory;
        int type;
    };
    // The KM1024 family prints type 0 only; WCV has no full-step check.
    for (const Case& c : {Case{"CKM1024TestFactroty", 6}, Case{"CKM1024TestFactroty", 1},
                          Case{"CWCVTestFactroty", 15}, Case{"CTwoBitTestFactroty", 5},
                          Case{"CxWhiteHeadHoriArray", 16}}) {
        SCOPED_TRACE(std::string(c.factory) + " type " + std::to_string(c.type));
        auto f = Family(c.factory);
        f->m_Task.m_nRows = 7;
        f->m_Task.m_nBytesPerRow = 11;
        f->m_dScale = 1.5;
        f->m_Task.m_nSpeedIndex = 5;
        f->SetupTest(c.type);
        EXPECT_EQ(f->m_Task.m_nRows, 7);
        EXPECT_EQ(f->m_Task.m_nBytesPerRow, 11);
        EXPECT_DOUBLE_EQ(f->m_dScale, 1.5);
        EXPECT_EQ(f->m_Task.m_nSpeedIndex, 5);
        // Serves must agree with the job table here: what has no job is not offered either.
        EXPECT_FALSE(f->Serves(c.type));
    }
}

TEST_F(FamilyFactoriesTest, WcvPrintsItsStepTestsWithTheKtClasses) {
    Model("KM1024i_8C.ini");
    auto f = Family("CWCVTestFactroty");
    for (int type : {kTestStep, kTestQuickStep, kTestStepCheck}) EXPECT_TRUE(f->Serves(type)) << type;
    // The white-row family prints its vertical correction with the Konica class.
    EXPECT_TRUE(Family("CxWhiteHeadHoriArray")->Serves(kTestVerticalCorrection));
}

// A listed job is not enough to print. The nozzle check has its row in the table above, yet
// PrintTest must return false for it, with the same single message as for an unlisted type.
TEST_F(FamilyFactoriesTest, ATypeWithoutItsClassPrintsNothingAndSaysSo) {
    CGlobalParam& p = Model("KM1024i_8C.ini");
    p.OfflineDebugMode = 1;
    // The KM1024 family's one type is drawn by a class of its own; a type it
    // does not list is answered the same way.
    for (int type : {kTestNozzleCheck, kTestVerticalCorrection}) {
        SCOPED_TRACE(type);
        // The host is shared by both rounds, so the old message has to go or the count of one
        // below would fail in the second.
        host.messages.clear();
        auto f = Family("CKM1024TestFactroty");
        f->m_strGlyphFolder = stelmar_test::BinDir();
        EXPECT_FALSE(f->PrintTest(&host, type, -1, -1, -1, -1));
        // ASSERT rather than EXPECT, since the next line reads messages[0] and an empty list has
        // no such element.
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0], test_print_texts::NoPattern());
        EXPECT_EQ(frame.state, PrintFrame::kOffline);
    }
}

// The registry finds families by these exact strings, so their uneven spellings are part of the
// key: "Factroty" and "Factrory" both occur and are not interchangeable.
TEST_F(FamilyFactoriesTest, EverySevenFamiliesAreKnownByName) {
    for (const char* name : {"CxWhiteHeadHoriArray", "CKM1024TestFactroty", "CPolarisTestFactory",
                             "CEightColorTestFactrory", "CTwoBitTestFactroty",
                             "CRowCrossTestFactrory", "CWCVTestFactroty"})
        EXPECT_TRUE(TestFactoryRegistry::Knows(name)) << name;
}

}  // namespace

namespace {

// Both job tables are known in one program: each family kind has its own
// row type (one definition each), and one file may use both.
static_assert(!std::is_same_v<FamilyTypeJob, FamilyJobRow>);

// The two row types hold similar numbers in a different order: the width 500 is third in
// FamilyTypeJob and fifth in FamilyJobRow, the direction 1 the other way round. Both are filled by
// position, so a row copied from one table to the other would put width and direction in each
// other's place.
TEST(FamilyJobTables, TheTwoRowKindsDescribeTheirOwnJobs) {
    const FamilyTypeJob typeJob{6, 2048, 500, JobXDpi::Cali, 1, false, kPassOfRequest};
    const FamilyJobRow row{6, 2048, 1, FamilyJobRow::XDpi::Cali, 500, FamilyJobRow::Pass::One};
    EXPECT_EQ(typeJob.width, row.baseWidth);
    EXPECT_EQ(typeJob.direction, row.direction);
}

}  // namespace
