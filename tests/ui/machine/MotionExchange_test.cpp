#include "ui/machine/MotionExchange.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "MotionStandIn.h"
#include "platform/StringTable.h"
#include "platform/qt/QtTestApp.h"
#include "ui/machine/CSystemSettingMotionControl.h"
#include "ui/machine/MotionPageIds.h"

namespace {

using namespace motion_page;
using Frames = std::vector<std::string>;

constexpr int kNotReady = 4156, kOutOfRange = 4157, kDone = 4158, kFailed = 4159;

class MotionExchangeTest : public MotionStandIn {
protected:
    void Open(const std::string& type) {
        page = OpenMotionPage(type);
        Received();
    }
    void TearDown() override {
        page.reset();
        MotionStandIn::TearDown();
    }
    void Type(int id, const QString& text) { page->Edit(id)->setText(text); }
    QString Shown(int id) { return page->Edit(id)->text(); }
    std::string Box(int id) { return platform::LoadStringRes(id); }

    std::unique_ptr<CSystemSettingMotionControl> page;
};

// The X and Y compensations go as commands to the V3 boards, byte for byte,
// and come back as they went.
TEST_F(MotionExchangeTest, V3BoardsTakeTheXAndYCompensationsAsCommands) {
    for (const char* type : {"UV_PCIE_V3", "UV_USB_V3"}) {
        SCOPED_TRACE(type);
        Open(type);
        Type(kXLeft, "10");
        Type(kXRight, "20");
        page->OnSetCompensation(MotionGroup::X);
        EXPECT_EQ(Received(), Frames{"55 20 08 53 F0 00 D0 07 E8 03 00 00 00 00 00"});
        EXPECT_EQ(model->Compensation(0), (std::array<int32_t, 2>{1000, 2000}));
        Type(kYFront, "5");
        Type(kYBehind, "7");
        page->OnSetCompensation(MotionGroup::Y);
        EXPECT_EQ(Received(), Frames{"55 20 08 53 F0 01 FA 00 5E 01 00 00 00 00 00"});
        EXPECT_EQ(boxes, (std::vector<std::string>{Box(kDone), Box(kDone)}));

        page->OnQueryCompensation(MotionGroup::X);
        page->OnQueryCompensation(MotionGroup::Y);
        EXPECT_EQ(Received(), (Frames{"55 20 0A 13 F0 00 00 00 00 00 00 00 00 00 00",
                                      "55 20 0A 13 F0 01 00 00 00 00 00 00 00 00 00"}));
        EXPECT_EQ(Shown(kXLeft), "10");
        EXPECT_EQ(Shown(kXRight), "20");
        EXPECT_EQ(Shown(kYFront), "5");
        EXPECT_EQ(Shown(kYBehind), "7");
        EXPECT_TRUE(page->Button(kXSet)->isEnabled());
        page.reset();
        StopBoard();
        boxes.clear();
        CGlobalParam::DestroyInstance();
    }
}

// The older board takes every group as a parameter block behind its prefix.
TEST_F(MotionExchangeTest, TheOlderBoardTakesEveryGroupAsABlock) {
    Open("UV_USB");
    Type(kXLeft, "10");
    Type(kXRight, "20");
    page->OnSetCompensation(MotionGroup::X);
    Type(kBeamUp, "1");
    Type(kBeamDown, "2");
    page->OnSetCompensation(MotionGroup::Beam);
    Type(kCarriageUp, "3");
    Type(kCarriageDown, "0");
    page->OnSetCompensation(MotionGroup::Carriage);
    EXPECT_EQ(Received(), (Frames{"FD 11 E8 03 D0 07", "FD 15 C8 00 90 01", "FD 17 58 02 00 00"}));
    EXPECT_EQ(model->Compensation(0), (std::array<int32_t, 2>{1000, 2000}));
    EXPECT_EQ(model->Compensation(2), (std::array<int32_t, 2>{200, 400}));
    EXPECT_EQ(model->Compensation(3), (std::array<int32_t, 2>{600, 0}));
    EXPECT_EQ(boxes, (std::vector<std::string>(3, Box(kDone))));

    model->SetCompensation(1, 1234, 250);
    page->OnQueryCompensation(MotionGroup::Y);
    page->OnQueryCompensation(MotionGroup::Carriage);
    EXPECT_EQ(Received(), (Frames{"FC 13", "FC 17"}));
    // 1234 pulses at 0.02 mm is 24.68 mm, shown as 24.
    EXPECT_EQ(Shown(kYFront), "24");
    EXPECT_EQ(Shown(kYBehind), "5");
    EXPECT_EQ(Shown(kCarriageUp), "3");
    EXPECT_EQ(Shown(kCarriageDown), "0");
}

// The V3 boards carry no parameter block: the board object sends nothing,
// the page says the set failed and gives the button back.
TEST_F(MotionExchangeTest, BlocksOnAV3BoardFailAtOnce) {
    Open("UV_PCIE_V3");
    Type(kBeamUp, "1");
    page->OnSetCompensation(MotionGroup::Beam);
    page->OnQueryCompensation(MotionGroup::Carriage);
    page->OnQuerySpeeds(false);
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(boxes, (std::vector<std::string>(3, Box(kFailed))));
    EXPECT_TRUE(page->Button(kBeamSet)->isEnabled());
}

TEST_F(MotionExchangeTest, CompensationsOutsideTheRangeOrSixteenBitsAreRefused) {
    Open("UV_USB");
    struct Case {
        const char* first;
        const char* second;
        double factor;
        const char* shownFirst;
        const char* shownSecond;
        int message;
    };
    const Case cases[] = {
        {"0", "100", 0.01, "0", "100", kDone},
        {"101", "5", 0.01, "0", "5", kOutOfRange},
        {"5", "101", 0.01, "5", "0", kOutOfRange},
        // 100 mm at 0.001 mm per pulse is 100000 pulses, beyond a block's 16 bits.
        {"100", "1", 0.001, "0", "1", kOutOfRange},
        {"65", "1", 0.001, "65", "1", kDone},
    };
    for (const Case& c : cases) {
        Store().MmPerPulseX = c.factor;
        Type(kXLeft, c.first);
        Type(kXRight, c.second);
        boxes.clear();
        page->OnSetCompensation(MotionGroup::X);
        EXPECT_EQ(boxes, std::vector<std::string>{Box(c.message)}) << c.first << " " << c.second;
        EXPECT_EQ(Shown(kXLeft), c.shownFirst);
        EXPECT_EQ(Shown(kXRight), c.shownSecond);
        EXPECT_EQ(Received().size(), c.message == kDone ? 1u : 0u);
    }
    // A negative value cannot be typed, but one from elsewhere is refused too.
    int first = -1;
    int second = 5;
    MotionExchange exchange(&frame, &Store());
    EXPECT_EQ(exchange.SetCompensation(MotionGroup::X, first, second).message, kOutOfRange);
    EXPECT_EQ(first, 0);
}

TEST_F(MotionExchangeTest, SpeedTablesGoEntryByEntryAndStopAtARefusal) {
    Open("UV_USB");
    for (int i = 0; i < 16; ++i) Type(kXSpeedFirst + i, QString::number(100 + i));
    Type(kXSpeedFirst, "25");
    Type(kXSpeedFirst + 15, "1400");
    page->OnSetSpeeds(false);
    const Frames sent = Received();
    ASSERT_EQ(sent.size(), 16u);
    EXPECT_EQ(sent[0], "FD 30 00 19 00");
    EXPECT_EQ(sent[15], "FD 30 0F 78 05");
    EXPECT_EQ(model->SpeedTable(false)[1], 101);
    EXPECT_EQ(boxes, std::vector<std::string>{Box(kDone)});

    // One entry below 25 refuses the whole table before anything goes.
    boxes.clear();
    Type(kXSpeedFirst + 3, "24");
    page->OnSetSpeeds(false);
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(boxes, std::vector<std::string>{Box(kOutOfRange)});

    // The board refuses entry 5: the rest is not sent, its box is emptied.
    boxes.clear();
    Type(kXSpeedFirst + 3, "103");
    model->FailBlockWrites(0x30, 5);
    page->OnSetSpeeds(false);
    EXPECT_EQ(Received().size(), 6u);
    EXPECT_EQ(boxes, std::vector<std::string>{"X5" + Box(kFailed)});
    EXPECT_TRUE(Shown(kXSpeedFirst + 5).isEmpty());
    EXPECT_EQ(Shown(kXSpeedFirst + 6), "106");
    // The table's frame is hidden and disabled as built; the button itself is given back.
    EXPECT_FALSE(page->Button(kXSpeedSet)->testAttribute(Qt::WA_ForceDisabled));

    // A query reads the table back entry by entry.
    model->FailBlockWrites(0);
    page->OnQuerySpeeds(true);
    EXPECT_EQ(Received(), (Frames{"FC 31 00", "FC 31 01", "FC 31 02", "FC 31 03"}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Shown(kYSpeedFirst + i), "25");
    EXPECT_TRUE(page->IsModified());
}

TEST_F(MotionExchangeTest, NothingGoesUnlessTheMachineIsReady) {
    Open("UV_PCIE_V3");
    frame.state = 10;
    Type(kXLeft, "5");
    page->OnSetCompensation(MotionGroup::X);
    page->OnQueryCompensation(MotionGroup::X);
    page->OnQuerySpeeds(false);
    page->OnSetSpeeds(true);
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(boxes, (std::vector<std::string>(4, Box(kNotReady))));
    EXPECT_EQ(Shown(kXLeft), "5");
    EXPECT_TRUE(page->Button(kXSet)->isEnabled());
}

// A board that does not answer is given up after five seconds; one that
// goes away ends the exchange without a word. The button comes back either way.
TEST_F(MotionExchangeTest, WaitsEndWithinTheirLimitOrWhenTheMachineGoesOffline) {
    Open("UV_PCIE_V3");
    platform::ScopedClockScale fast(50);
    sim->SetSilent(true);
    Type(kXLeft, "5");
    page->OnSetCompensation(MotionGroup::X);
    EXPECT_EQ(boxes, std::vector<std::string>{Box(kFailed)});
    EXPECT_TRUE(page->Button(kXSet)->isEnabled());

    boxes.clear();
    // The machine goes once the board has taken the command, while the page
    // waits for its answer.
    const std::size_t taken = sim->Frames(0).size();
    std::thread offline([this, taken] {
        EXPECT_TRUE(sim->WaitForFrames(0, taken + 1, stelmar_test::WaitBound(std::chrono::seconds(10))));
        frame.state = 0;
    });
    page->OnSetCompensation(MotionGroup::X);
    offline.join();
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(page->Button(kXSet)->isEnabled());
}

}  // namespace
