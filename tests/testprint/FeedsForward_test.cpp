// The media only moves forward under a test print: every FourWhite pattern,
// on layouts a model file can hold with the white heads behind, in and ahead
// of the colour heads, either prints with no pass feeding back or is refused
// through the family's road before anything moves, with a message that says
// why. The horizontal test's plan for four groups of eight or ten channels
// feeds the white position after the references: with the white heads ahead
// it is refused by its own reason.

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "LayoutSupport.h"
#include "TestPaths.h"
#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "platform/StringTable.h"
#include "testprint/CFourWhiteTestFactroty.h"
#include "testprint/CFourWhiteTestHori.h"
#include "testprint/CTestPrintBase.h"

namespace {

// The family with its printing replaced by a note of every pass's feed.
class FeedNotingFactory : public CFourWhiteTestFactroty {
public:
    std::function<void(CTestPrintBase&)> look;

protected:
    void PrintSized(CTestPrintBase& test) override { look(test); }
};

class FeedsForwardTest : public TestPrintTest {
protected:
    struct Outcome {
        bool printed = false;
        std::vector<int> feeds;  // of every pass, when printed
        std::vector<std::string> messages;
    };

    Outcome Print(const ModelLayout& l, int whiteHeadVerPos, int type) {
        CGlobalParam& p = Load(l.model);
        l.ApplyTo(p);
        if (whiteHeadVerPos != 0) p.WhiteHeadVerPos = whiteHeadVerPos;
        AsTestPrintThreadLeavesIt(p);
        Outcome out;
        FeedNotingFactory f;
        f.look = [&](CTestPrintBase& t) {
            out.printed = true;
            for (int pass = 0; pass < t.m_nPassNum; ++pass) out.feeds.push_back(t.GetPassStep(pass));
        };
        f.m_strGlyphFolder = stelmar_test::BinDir();
        host.messages.clear();
        f.PrintTest(&host, type, -1, -1, -1, -1);
        out.messages = host.messages;
        return out;
    }

    // The horizontal test's feeds as its plan has them, whatever the print
    // then makes of the layout.
    std::vector<int> PlannedFeeds(const ModelLayout& l, int whiteHeadVerPos) {
        CGlobalParam& p = Model(l.model);
        l.ApplyTo(p);
        if (whiteHeadVerPos != 0) p.WhiteHeadVerPos = whiteHeadVerPos;
        CFourWhiteTestHori t(&host, &task, 1.0, 0, &glyphs);
        std::vector<int> feeds;
        for (int pass = 0; pass < t.m_nPassNum; ++pass) feeds.push_back(t.GetPassStep(pass));
        return feeds;
    }
};

constexpr int kHorizontal = 0;
// Every type the family prints.
constexpr int kFourWhiteTypes[] = {kHorizontal, 1, 5, 6, 9, 14};
constexpr int kWhitesAheadOfFourGroups = 62495;
constexpr int kFeedsBack = 62496;

TEST_F(FeedsForwardTest, EveryFourWhitePatternFeedsForwardOrIsRefusedWithWhy) {
    struct Case {
        ModelLayout layout;
        int whiteHeadVerPos;  // 0: the layout's (whitePos x nozzles)
        bool horizontalRefused;
    };
    const Case cases[] = {
        // The sweep's find: four levels, two whites a head ahead.
        {{"KM1024i_6C2W_VerOffset.ini", 8, 4, 4, 2, -1, 1024}, 0, true},
        {{"KM1024i_8C.ini", 8, 4, 1, 4, -1, 512}, 0, true},
        {{"KM512_UVUSB.ini", 10, 4, 1, 4, -1, 256}, 0, true},
        // A few rows ahead: still backwards.
        {{"KM1024i_8C.ini", 8, 4, 1, 4, -1, 1024}, -10, true},
        {{"KM1024i_8C.ini", 8, 4, 1, 4, -1, 1024}, -100, true},
        // Behind or in the colours' row: the plan feeds forward.
        {{"KM1024i_8C.ini", 8, 4, 1, 4, 1, 512}, 0, false},
        {{"KM1024i_8C.ini", 8, 4, 2, 4, 0, 512}, 0, false},
        {{"KM512_UVUSB.ini", 10, 4, 1, 4, 1, 256}, 0, false},
        // Ahead on other group counts or channel counts: the whites print
        // first, fed half the white position.
        {{"KM1024i_6C2W_WhiteBehind.ini", 8, 2, 1, 2, -1, 512}, 0, false},
        {{"KM1024i_8C.ini", 6, 4, 1, 2, -1, 512}, 0, false},
        {{"Polaris512_CMYKW.ini", 5, 3, 1, 1, -1, 256}, 0, false},
    };
    // Layouts each type printed on: every type is looked at printing.
    std::vector<int> printedOn(std::size(kFourWhiteTypes), 0);
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < std::size(kFourWhiteTypes); ++i) {
            const int type = kFourWhiteTypes[i];
            SCOPED_TRACE(c.layout.Name() + " W " + std::to_string(c.whiteHeadVerPos) + " type " +
                         std::to_string(type));
            const Outcome out = Print(c.layout, c.whiteHeadVerPos, type);
            if (out.printed) {
                ++printedOn[i];
                EXPECT_TRUE(out.messages.empty());
                for (std::size_t pass = 0; pass < out.feeds.size(); ++pass) {
                    const int feed = out.feeds[pass];
                    EXPECT_TRUE(feed >= 0 || feed == CTestPrintBase::kYMotorMoveStep)
                        << "pass " << pass << " feeds " << feed << " rows";
                }
            } else {
                // Refused before anything moved, and told.
                ASSERT_EQ(out.messages.size(), 1u);
                EXPECT_FALSE(out.messages[0].empty());
            }
            if (type != kHorizontal) continue;
            if (c.horizontalRefused) {
                EXPECT_FALSE(out.printed);
                ASSERT_EQ(out.messages.size(), 1u);
                EXPECT_EQ(out.messages[0], platform::LoadStringRes(kWhitesAheadOfFourGroups));
                continue;
            }
            // The plan feeds forward; a layout whose brackets it cannot put
            // over their references is refused for that, not for a feed.
            if (!out.printed) {
                EXPECT_EQ(out.messages[0].find(platform::LoadStringRes(kWhitesAheadOfFourGroups)),
                          std::string::npos);
                const std::string feedsBack = platform::LoadStringRes(kFeedsBack);
                EXPECT_EQ(out.messages[0].find(feedsBack.substr(0, feedsBack.find("%1"))),
                          std::string::npos)
                    << out.messages[0];
            }
            const std::vector<int> feeds = PlannedFeeds(c.layout, c.whiteHeadVerPos);
            EXPECT_FALSE(feeds.empty());
            for (std::size_t pass = 0; pass < feeds.size(); ++pass)
                EXPECT_GE(feeds[pass], 0) << "pass " << pass;
        }
    }
    for (std::size_t i = 0; i < std::size(kFourWhiteTypes); ++i)
        EXPECT_GT(printedOn[i], 0) << "type " << kFourWhiteTypes[i] << " printed on no layout";
}

// Whatever class plans a feed back, the framework refuses it before anything
// moves and says which pass: a horizontal test whose second pass would take
// 7 rows back.
TEST_F(FeedsForwardTest, APlanThatFeedsBackIsRefusedBeforeAnythingMoves) {
    class BackFeeding : public CFourWhiteTestHori {
    public:
        using CFourWhiteTestHori::CFourWhiteTestHori;
        int GetPassStep(int pass) override {
            return pass == 1 ? -7 : CFourWhiteTestHori::GetPassStep(pass);
        }
    };
    class Factory : public FeedNotingFactory {
    public:
        void RunTest(int) override {
            RunObject(std::make_unique<BackFeeding>(m_pHost, &m_Task, m_dScale, m_nStartX, &m_Glyphs));
        }
    };
    CGlobalParam& p = Load("KM1024i_6C2W_WhiteBehind.ini");
    p.OfflineDebugMode = 1;
    bool printed = false;
    Factory f;
    f.look = [&](CTestPrintBase&) { printed = true; };
    f.m_strGlyphFolder = stelmar_test::BinDir();
    f.PrintTest(&host, kHorizontal, -1, -1, -1, -1);
    EXPECT_FALSE(printed);
    std::string expected = platform::LoadStringRes(kFeedsBack);
    expected.replace(expected.find("%1"), 2, "2");
    expected.replace(expected.find("%2"), 2, "7");
    EXPECT_EQ(host.messages, std::vector<std::string>{expected});
}

}  // namespace
