// The boards' firmware versions as the About dialog asks for them: which
// boards each board type asks, with which values, and what a board that
// does not answer leaves.

#include "shell/FirmwareVersions.h"

#include "LateAnswer.h"
#include "MachineTestSupport.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "platform/Clock.h"

namespace {

class FirmwareVersionsTest : public MachineTest {
protected:
    platform::ScopedClockScale fast{50};

    // Boards answer with their target number as the major version.
    std::string Query(std::vector<int> silentTargets = {}) {
        board->OnCommand([this, silentTargets](int code, const std::vector<int>& v) {
            if (code != 2900) return;
            if (std::find(silentTargets.begin(), silentTargets.end(), v[0]) != silentTargets.end())
                return;
            lastTarget = v[0];
            ReplyWait::Post(MSG_VERSION, g_deviceReply);
        });
        return FirmwareVersions::Query(board, *param, [this] {
            return std::array<uint8_t, 3>{static_cast<uint8_t>(lastTarget), 3, 2};
        });
    }
    std::atomic<int> lastTarget{0};
};

TEST_F(FirmwareVersionsTest, UsbBoardAsksEachBoardAndLeavesOutTheSilentOnes) {
    param->OutputInterface = "UV_USB_V3";
    param->MoveCardNum = 1;
    EXPECT_EQ(Query({32}),
              "MB_ROUTER:V16.03c\nMB_FIRE:V17.03c\nCB:V48.03c\nISB:V64.03c\nKB:V112.03c");
    EXPECT_EQ(board->Calls(),
              (std::vector<std::string>{"2900 16 -1 -1 -1 0", "2900 17 -1 -1 -1 0",
                                        "2900 32 -1 -1 -1 0", "2900 48 -1 -1 -1 0",
                                        "2900 64 -1 -1 -1 0", "2900 112 -1 -1 -1 0"}));
    board->ClearCalls();
    EXPECT_EQ(Query({16, 17, 32, 48, 64, 112}), "") << "no board: an empty text";
}

TEST_F(FirmwareVersionsTest, PcieBoardWithTwoCardsAndTwoHeadUnits) {
    param->OutputInterface = "UV_PCIE_V3";
    param->OutputCardNum = 2;
    param->MoveCardNum = 2;
    EXPECT_EQ(Query({34, 58}),
              "MB_ROUTER:V16.03c\nMB_FIRE:V17.03c\nCB:V48.03c\n\nMCB:V32.03c\nISB:V64.03c"
              "\nKB:V112.03c\n"
              "\n\nMB_ROUTER2:V16.03c\nMB_FIRE2:V17.03c\nCB2:V48.03c\n");
    const std::vector<std::string> expected = {
        "2900 16 0 0 0 0",    "2900 17 0 0 0 0",    "2900 48 -1 -1 -1 0",  "2900 58 -1 -1 -1 0",
        "2900 32 -1 -1 -1 0", "2900 64 -1 -1 -1 0", "2900 112 -1 -1 -1 0", "2900 34 -1 -1 -1 0",
        "2900 16 0 0 0 1",    "2900 17 0 0 0 1",    "2900 48 0 0 0 1",     "2900 58 0 0 0 1",
    };
    EXPECT_EQ(board->Calls(), expected);
}

TEST_F(FirmwareVersionsTest, SecondHeadUnitQueriesOnlyWithTwoUnits) {
    param->OutputInterface = "UV_PCIE_V3";
    param->OutputCardNum = 1;
    param->MoveCardNum = 1;
    Query();
    for (const std::string& call : board->Calls()) EXPECT_NE(call.rfind("2900 58", 0), 0u) << call;
    EXPECT_EQ(board->Calls().size(), 7u);
}

// Each board's line is its own answer's: a late answer to another query (the
// lamp's) comes before every version, and the version's only after it. A
// query that took the first for its own would show the board asked before.
TEST_F(FirmwareVersionsTest, EachLineIsTheBoardsOwnAnswerNotALateOneBeforeIt) {
    param->OutputInterface = "UV_USB_V3";
    param->MoveCardNum = 1;
    stelmar_test::LateAnswers answers;
    board->OnCommand([this, &answers](int code, const std::vector<int>& v) {
        if (code != 2900) return;
        const int target = v[0];
        answers.Answer(MSG_LAMP_STATUS, MSG_VERSION, [this, target] { lastTarget = target; });
    });
    const std::string text = FirmwareVersions::Query(board, *param, [this] {
        return std::array<uint8_t, 3>{static_cast<uint8_t>(lastTarget), 3, 2};
    });
    answers.Join();
    board->OnCommand({});
    EXPECT_EQ(text,
              "MB_ROUTER:V16.03c\nMB_FIRE:V17.03c\nMCB:V32.03c\nCB:V48.03c\nISB:V64.03c\nKB:V112.03c");
}

TEST_F(FirmwareVersionsTest, OtherBoardsAreNotAsked) {
    param->OutputInterface = "UV_USB";
    EXPECT_EQ(Query(), "");
    EXPECT_TRUE(board->Calls().empty());
}

}  // namespace
