// The quick horizontal bars and the bidirectional lines of 2-bit jobs have a
// plan for some head layouts only; a layout without one would print its
// passes with nothing on them, so the pattern is refused with the no-pattern
// message instead.

#include <gtest/gtest.h>

#include <string>

#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CTestFactroryBase.h"
#include "testprint/CTwoBitHoriSmartTest.h"
#include "testprint/CTwoBitTestBidiEffect.h"
#include "testprint/TestPrintTexts.h"

namespace {

class TwoBitQuickRefusalTest : public TestPrintTest {
protected:
    // Whether any pass of the object puts ink in its rows.
    static bool AnyPassInks(CTestPrintBase& t, int channels) {
        bool inked = false;
        for (int pass = 0; pass < t.m_nPassNum; ++pass) {
            DrawPass(t, pass);
            for (int ch = 0; ch < channels; ++ch) inked = inked || !InkedDots(t.Channel(ch)).empty();
        }
        return inked;
    }
};

TEST_F(TwoBitQuickRefusalTest, BidirectionalLayoutsWithoutLinesAreRefused) {
    struct Case {
        const char* model;
        int groups;
        bool refused;
        int passes;
    };
    const Case cases[] = {
        {"Polaris512_4G_CMYK.ini", 4, true, 11},  // four groups in one row: no lines
        {"Polaris512_4G_CMYK.ini", 3, true, 11},
        {"Polaris512_CMYKW.ini", 2, false, 7},
        {"Polaris512_CMYKW.ini", 1, false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " G" + std::to_string(c.groups));
        CGlobalParam& p = Model(c.model);
        p.GroupNo = c.groups;
        p.HeadLevelList.assign(static_cast<std::size_t>(p.ColorNo * c.groups), 0);
        task.m_nPlanes = p.ColorNo;
        CTwoBitTestBidiEffect& t = Build<CTwoBitTestBidiEffect>();
        EXPECT_EQ(t.m_nPassNum, c.passes);
        EXPECT_EQ(t.RefusalReason(), c.refused ? test_print_texts::NoPattern() : "");
        EXPECT_EQ(AnyPassInks(t, p.ColorNo), !c.refused);
    }
}

TEST_F(TwoBitQuickRefusalTest, LayoutsWithoutAPlanAreRefused) {
    struct Case {
        const char* model;
        int groups;
        int level;  // every head's level
        bool refused;
        int passes;
    };
    const Case cases[] = {
        {"Polaris512_4G_CMYK.ini", 4, 0, true, 10},   // four groups in one row: no plan
        {"Polaris512_4G_CMYK.ini", 3, 0, true, 10},
        {"Polaris512_CMYKW.ini", 2, 0, false, 4},     // the pair plan
        {"Polaris512_CMYKW.ini", 1, 0, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " G" + std::to_string(c.groups));
        CGlobalParam& p = Model(c.model);
        p.GroupNo = c.groups;
        p.HeadLevelList.assign(static_cast<std::size_t>(p.ColorNo * c.groups), c.level);
        task.m_nPlanes = p.ColorNo;
        CTwoBitHoriSmartTest& t = Build<CTwoBitHoriSmartTest>();
        EXPECT_EQ(t.m_nPassNum, c.passes);
        EXPECT_EQ(t.RefusalReason(), c.refused ? test_print_texts::NoPattern() : "");
        // What a refused layout would have printed: nothing in any pass.
        EXPECT_EQ(AnyPassInks(t, p.ColorNo), !c.refused);
    }
}

}  // namespace
