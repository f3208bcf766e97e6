// The Konica family's factory: the pattern job each type describes, the
// types it prints, and its row in the registry the starters name it by.

#include <gtest/gtest.h>

#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CKonicaTestFactroty.h"
#include "testprint/TestFactoryRegistry.h"
#include "testprint/TestPrintRequest.h"

namespace {

using KonicaFactoryTest = TestPrintTest;

TEST_F(KonicaFactoryTest, SetupTestDescribesEachPatternJob) {
    struct Case {
        int type;
        int rows, direction;
        bool storeResolution;
        int xDpi;        // the job's X resolution for a request of 1440 dpi
        int bytesPerRow; // before the test class sets its own
    };
    // CaliResolutionX 400: a request of 1440 dpi scales by 3.6.
    const Case cases[] = {
        {kTestHorizontal, 2048, 0, false, 1440, 2880},
        {kTestQuickHorizontal, 1024, 0, false, 1440, 3456},
        {kTestVertical, 1024, 0, false, 400, 1200},
        {kTestNozzleCheck, 2048, 0, false, 400, 650},
        {kTestHeadTilt, 1536, 1, false, 400, 800},
        {kTestVerticalCorrection, 1536, 0, true, 1440, 2340},
        {kTestBidirectional, 1024, 0, false, 1440, 2880},
    };
    CGlobalParam& p = Model("Polaris512_CMYK4G.ini");
    ASSERT_EQ(p.CaliResolutionX, 400);
    p.Resolution = 3;
    p.Speed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CKonicaTestFactroty f;
        f.m_nResolution = 1440;
        f.m_nSpeedIndex = -1;
        f.SetupTest(c.type);
        EXPECT_EQ(f.m_Task.m_nRows, c.rows);
        EXPECT_EQ(f.m_Task.m_nDirectionIndex, c.direction);
        EXPECT_EQ(f.m_Task.m_nResolutionIndex, c.storeResolution ? 3 : 0);
        EXPECT_EQ(f.m_Task.m_nPrintXDpi, c.xDpi);
        EXPECT_DOUBLE_EQ(f.m_dScale, c.xDpi / 400.0);
        EXPECT_EQ(f.m_Task.m_nBytesPerRow, c.bytesPerRow);
        EXPECT_EQ(f.m_Task.m_nWidthDots, 8 * c.bytesPerRow);
        EXPECT_EQ(f.m_Task.m_nPassIndex, 1);
        EXPECT_EQ(f.m_Task.m_nSpeedIndex, 1);
        EXPECT_EQ(f.m_Task.m_nPrintYDpi, p.PrinterResolution);
    }
    // A request's own speed index wins over the store's.
    CKonicaTestFactroty f;
    f.m_nSpeedIndex = 0;
    f.m_nResolution = 400;
    f.SetupTest(kTestHorizontal);
    EXPECT_EQ(f.m_Task.m_nSpeedIndex, 0);
    EXPECT_EQ(f.m_Task.m_nBytesPerRow, 800);
}

TEST_F(KonicaFactoryTest, TypesOutsideTheTableLeaveTheTaskAndAreNotPrinted) {
    Model("Polaris512_CMYK4G.ini");
    for (int type : {2, 3, 4, 7, 8, 11, 12, 13, 15, 16, 17}) {
        CKonicaTestFactroty f;
        f.m_Task.m_nRows = 77;
        f.m_Task.m_nBytesPerRow = 33;
        f.SetupTest(type);
        EXPECT_EQ(f.m_Task.m_nRows, 77) << type;
        EXPECT_EQ(f.m_Task.m_nBytesPerRow, 33) << type;
        EXPECT_FALSE(f.Serves(type)) << type;
    }
    CKonicaTestFactroty f;
    EXPECT_TRUE(f.Serves(kTestHorizontal));
}

TEST_F(KonicaFactoryTest, TheRegistryMakesTheFamilyByItsName) {
    Model("Polaris512_CMYK4G.ini");
    EXPECT_TRUE(TestFactoryRegistry::Knows("CKonicaTestFactroty"));
    auto f = TestFactoryRegistry::Create("CKonicaTestFactroty");
    ASSERT_NE(f, nullptr);
    EXPECT_NE(dynamic_cast<CKonicaTestFactroty*>(f.get()), nullptr);
}

}  // namespace
