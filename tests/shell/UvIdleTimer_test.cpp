// The UV lamps' idle switch-off: ticks counted while the machine stands
// ready with a lamp lit, armed by the first ready tick, and the lamps
// switched off with a message at half an hour.

#include "shell/UvIdleTimer.h"

#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"

#include "LateAnswer.h"
#include "MachineTestSupport.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

namespace {

class UvIdleTimerTest : public MachineTest {
protected:
    UvIdleTimerTest() {
        previous = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string&, unsigned) {
                boxes.push_back(text);
                return platform::IDOK;
            });
    }
    ~UvIdleTimerTest() override { platform::SetMessageBoxHandler(std::move(previous)); }

    void LampsAnswer(bool answer, int mode, int right, int left) {
        board->OnCommand([=](int code, const std::vector<int>&) {
            if (code != 3551 || !answer) return;
            g_deviceReply.lampStatus[0] = static_cast<uint8_t>(mode);
            g_deviceReply.lampStatus[1] = static_cast<uint8_t>(right);
            g_deviceReply.lampStatus[2] = static_cast<uint8_t>(left);
            ReplyWait::Post(MSG_LAMP_STATUS, g_deviceReply);
        });
    }

    platform::ScopedClockScale fast{100};
    UvIdleTimer timer{*machine};
    std::vector<std::string> boxes;
    platform::MessageBoxHandler previous;
};

TEST_F(UvIdleTimerTest, LitLampsStandingReadyAreSwitchedOffAfterHalfAnHour) {
    Put(MS_READY, TXT_READY);
    LampsAnswer(true, 2, 50, 0);
    timer.TickV3();  // arms
    EXPECT_EQ(g_uvIdleLimit, 1800);
    EXPECT_TRUE(board->Calls().empty());
    for (int i = 0; i < 179; ++i) timer.TickV3();
    EXPECT_EQ(g_uvIdleTicks, 179);
    EXPECT_TRUE(boxes.empty());
    board->ClearCalls();
    timer.TickV3();
    EXPECT_EQ(board->Calls(), (std::vector<std::string>{"3551 -1 -1 -1 -1 0", "3550 2 0 0 -1 0"}));
    EXPECT_EQ(boxes, (std::vector<std::string>{platform::LoadStringRes(41446)}));
    EXPECT_EQ(g_uvIdleTicks, 0);
    EXPECT_EQ(g_uvIdleLimit, 0);
}

// The lamps' state is the lamp query's own answer's: a late answer to another
// query (the inputs') comes first, while the reply block still tells the
// lamps off from before; the lamp answer, lamps burning, after it. A tick
// that took the first for its own would start the count again and leave
// the lamps burning.
TEST_F(UvIdleTimerTest, OnlyTheLampsOwnAnswerTellsWhetherTheyBurn) {
    Put(MS_READY, TXT_READY);
    LampsAnswer(true, 2, 0, 0);
    timer.TickV3();  // arms
    g_uvIdleTicks = 179;
    stelmar_test::LateAnswers answers;
    board->OnCommand([&answers](int code, const std::vector<int>&) {
        if (code != 3551) return;
        answers.Answer(MSG_INPUTS, MSG_LAMP_STATUS, [] {
            g_deviceReply.lampStatus[0] = 2;
            g_deviceReply.lampStatus[1] = 50;
            g_deviceReply.lampStatus[2] = 0;
        });
    });
    board->ClearCalls();
    timer.TickV3();
    answers.Join();
    board->OnCommand({});
    EXPECT_EQ(board->Calls(), (std::vector<std::string>{"3551 -1 -1 -1 -1 0", "3550 2 0 0 -1 0"}));
    EXPECT_EQ(g_uvIdleTicks, 0);
}

TEST_F(UvIdleTimerTest, CountStartsAgainWhenTheMachineWorksOrTheLampsAreOff) {
    Put(MS_READY, TXT_READY);
    LampsAnswer(true, 1, 40, 40);
    timer.TickV3();
    timer.TickV3();
    timer.TickV3();
    EXPECT_EQ(g_uvIdleTicks, 2);
    Put(MS_PRINTING, TXT_PRINTING);
    timer.TickV3();
    EXPECT_EQ(g_uvIdleTicks, 0);
    Put(MS_READY, TXT_READY);
    timer.TickV3();
    LampsAnswer(true, 1, 0, 0);
    timer.TickV3();
    EXPECT_EQ(g_uvIdleTicks, 0) << "lamps off";
    // A tick without an answer leaves the count.
    LampsAnswer(true, 1, 40, 0);
    timer.TickV3();
    LampsAnswer(false, 0, 0, 0);
    timer.TickV3();
    EXPECT_EQ(g_uvIdleTicks, 1);
    // Offline and connecting change nothing.
    Put(MS_OFFLINE, TXT_OFFLINE);
    timer.TickV3();
    EXPECT_EQ(g_uvIdleTicks, 1);
}

TEST_F(UvIdleTimerTest, OlderBoardsTickEverySecond) {
    Put(MS_READY, TXT_READY);
    timer.Tick();
    EXPECT_EQ(g_uvIdleLimit, 1800);
    // The older board's lamp state reaches no reply value: no query is
    // sent for it and a lamp is never switched off on a guess, however long
    // the machine stands ready.
    board->OnCommand([](int code, const std::vector<int>&) {
        if (code == 5001) ReplyWait::Post(MSG_LAMP_STATUS_LEGACY, g_deviceReply);
    });
    g_uvIdleTicks = 1800;
    timer.Tick();
    EXPECT_TRUE(board->Calls().empty());
    Put(MS_CLEANING, TXT_CLEANING);
    g_uvIdleTicks = 5;
    timer.Tick();
    EXPECT_EQ(g_uvIdleTicks, 0);
}

}  // namespace
