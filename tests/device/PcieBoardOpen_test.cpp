// Opening the board: which cards it takes, in which order, and what the
// connection state says when cards are missing or go away.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "device/BoardTestSupport.h"
#include "device/CKtPCIE.h"
#include "device/PcieCard.h"

namespace {

class PcieBoardOpenTest : public BoardTest {
protected:
    // Gives the last two characters of the card's name, so a name ending in VornPCIe_04 yields
    // "04". A missing card yields "none", which lets a failed expectation print instead of
    // crashing. The name must have at least two characters, or substr throws.
    static std::string NumberOf(PcieCard* card) {
        return card ? card->Name().substr(card->Name().size() - 2) : "none";
    }
};

TEST_F(PcieBoardOpenTest, NoCardMeansNotConnected) {
    CKtPCIE board;
    EXPECT_EQ(board.GetConnectState(), kNotConnected) << "nothing is opened at creation";
    board.RescanDevices();
    EXPECT_EQ(board.OpenDevice(), 0);
    EXPECT_EQ(board.GetConnectState(), kNotConnected);
    uint8_t frame[16] = {0x55};
    EXPECT_EQ(board.OutCom(frame, 16, 5000), 0);
    // Starts at -1 so that an untouched size can be told from a size of 0 written by InCom.
    int size = -1;
    EXPECT_EQ(board.InCom(frame, &size), 0);
    EXPECT_EQ(size, -1);
}

TEST_F(PcieBoardOpenTest, OneCardMachineTakesTheFirstListedCard) {
    // The cards are numbered 4 and 9 and their index registers read 2 and 1. By the two-card rule
    // card 09 would come first, so getting 04 shows that the rule is not applied.
    auto& sim = StartBoard(Options({4, 9}, {2, 1}));
    CKtPCIE board;
    board.RescanDevices();
    EXPECT_EQ(board.GetConnectState(), kConnected);
    EXPECT_EQ(NumberOf(board.Card0()), "04") << "the index register does not count here";
    EXPECT_EQ(board.Card1(), nullptr);
    EXPECT_EQ(sim.Card(0).Units().readUnit, 128);
    EXPECT_EQ(sim.Card(0).Units().writeUnit, 128);
    EXPECT_EQ(sim.Card(1).Units().writeUnit, 4) << "the second card is not touched";
}

TEST_F(PcieBoardOpenTest, TwoCardMachinesOrderTheCardsByTheirIndexRegister) {
    struct Case {
        uint32_t first, second;  // CARD_INDEX of the first and second listed card
        const char* card0;
    };
    // One rule fits all five rows: the first listed card is card 0 if it reads 1; otherwise the
    // second is, if it reads 1 or both read the same; otherwise the first.
    const Case cases[] = {
        {2, 1, "01"},                // the card reading 1 is card 0
        {1, 2, "00"}, {1, 1, "00"},  // both 1: the first listed
        {0, 0, "01"},                // both the same, not 1: the second listed
        {2, 3, "00"},                // neither is 1: the first listed
    };
    param->OutputCardNum = 2;
    param->IsDebug = 1;
    for (const Case& c : cases) {
        auto& sim = StartBoard(Options({0, 1}, {c.first, c.second}));
        CKtPCIE board;
        board.RescanDevices();
        EXPECT_EQ(board.GetConnectState(), kConnected) << c.first << "," << c.second;
        EXPECT_EQ(NumberOf(board.Card0()), c.card0) << c.first << "," << c.second;
        EXPECT_EQ(NumberOf(board.Card1()), std::string(c.card0) == "00" ? "01" : "00");
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(sim.Card(i).Units().readUnit, 128);
            EXPECT_EQ(sim.Card(i).Units().writeUnit, 128);
        }
        boards.clear();
    }
    const std::string log = CommandLog();
    // Only the last case has a 3, so the second line proves that case was logged; Device(n) counts
    // by listed position.
    EXPECT_NE(log.find("Device(0) VIRTEX5_CARD_INDEX: 2\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Device(1) VIRTEX5_CARD_INDEX: 3\r\n"), std::string::npos);
}

TEST_F(PcieBoardOpenTest, TwoCardMachineWithOneCardIsNotConnected) {
    StartBoard(Options({0}));
    param->OutputCardNum = 2;
    CKtPCIE board;
    board.RescanDevices();
    EXPECT_EQ(board.OpenDevice(), 0);
    EXPECT_EQ(board.GetConnectState(), kNotConnected);
    // The one card present is not kept as card 0: with a setting of 2, opening takes both or none.
    EXPECT_EQ(board.Card0(), nullptr);
}

// A rescan deletes the cards; the board object must not go on pointing at
// them. A board that is gone reads as not connected, and one that comes back
// is taken again.
TEST_F(PcieBoardOpenTest, ALostBoardReadsAsNotConnectedAfterARescan) {
    auto& sim = StartBoard(Options({0, 1}));
    param->OutputCardNum = 2;
    CKtPCIE board;
    board.RescanDevices();
    ASSERT_EQ(board.GetConnectState(), kConnected);

    sim.DropCard(1);
    board.RescanDevices();
    EXPECT_EQ(board.GetConnectState(), kNotConnected);
    EXPECT_EQ(board.Card0(), nullptr);
    EXPECT_EQ(board.Card1(), nullptr);

    // Card 0 is still there, so lowering the setting to 1 lets ResetDevice take it without a
    // separate rescan.
    param->OutputCardNum = 1;
    board.ResetDevice();
    EXPECT_EQ(board.GetConnectState(), kConnected);
    sim.DropCard(0);
    board.RescanDevices();
    EXPECT_EQ(board.GetConnectState(), kNotConnected);
    uint8_t frame[16] = {0x55, 0x20};
    EXPECT_EQ(board.OutCom(frame, 16, 5000), 0);

    sim.RestoreCard(0);
    sim.RestoreCard(1);
    param->OutputCardNum = 2;
    board.RescanDevices();
    EXPECT_EQ(board.GetConnectState(), kConnected);
}

TEST_F(PcieBoardOpenTest, TheConnectStateFollowsTheCardCountSetting) {
    StartBoard(Options({0}));
    CKtPCIE board;
    board.RescanDevices();
    EXPECT_EQ(board.GetConnectState(), kConnected);
    // No rescan comes between these changes: the state is worked out from the setting at each
    // call, with the same single card held.
    param->OutputCardNum = 2;
    EXPECT_EQ(board.GetConnectState(), kNotConnected);
    param->OutputCardNum = 3;
    EXPECT_EQ(board.GetConnectState(), kConnected) << "only a setting of 2 asks for card 1";
}

TEST_F(PcieBoardOpenTest, AFolderOthersCanReachIsRefusedAndNamedOnce) {
    StartBoard(Options({0}));
    ASSERT_EQ(::chmod(devices.Path().c_str(), 0755), 0);
    CKtPCIE board;
    board.RescanDevices();
    board.RescanDevices();
    EXPECT_EQ(board.GetConnectState(), kNotConnected);
    EXPECT_EQ(g_pcieDeviceList.Count(), 0);
    const std::string log = CommandLog();
    const std::string line = "The device folder " + devices.Path() + " is open to other users";
    const auto first = log.find(line);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "named once, not at every rescan";

    // The refusal is not remembered: the next rescan looks at the folder's mode again and takes
    // the card.
    ASSERT_EQ(::chmod(devices.Path().c_str(), 0700), 0);
    board.RescanDevices();
    EXPECT_EQ(board.GetConnectState(), kConnected);
}

}  // namespace
