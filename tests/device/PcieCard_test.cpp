// Finding the cards and using one, against the board stand-in.

#include "device/PcieCard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "boardsim/BoardSim.h"
#include "boardsim/SimTestSupport.h"
#include "device/PcieDeviceList.h"

namespace {

class PcieCardTest : public ::testing::Test {
protected:
    // The reference returned is good until the next Start replaces the board. The start is checked
    // with EXPECT because ASSERT cannot be used in a function that returns a value.
    boardsim::BoardSim& Start(std::vector<int> numbers) {
        boardsim::BoardSimOptions o;
        o.deviceFolder = devices.Path();
        o.deviceNumbers = std::move(numbers);
        board = std::make_unique<boardsim::BoardSim>(o);
        EXPECT_TRUE(board->Start());
        return *board;
    }

    TempDeviceFolder devices;
    std::unique_ptr<boardsim::BoardSim> board;
};

TEST_F(PcieCardTest, ListsTheCardsInTheOrderOfTheirNumbers) {
    // Given out of order so the two orders differ: 3 lands in slot 0 and 7 in slot 1, while index
    // registers follow the order given here.
    Start({7, 3});
    PcieDeviceList list("\\\\.\\VornPCIe_");
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Name(0), "\\\\.\\\\\\.\\VornPCIe_03");
    EXPECT_EQ(list.Name(1), "\\\\.\\\\\\.\\VornPCIe_07");
    ASSERT_NE(list.GetDevice(0), nullptr);
    EXPECT_EQ(list.GetDevice(0), list.GetDevice(0)) << "one card per slot";
    EXPECT_EQ(list.GetDevice(2), nullptr);
    uint32_t index = 0;
    ASSERT_TRUE(list.GetDevice(1)->ReadRegister(VIRTEX5_CARD_INDEX, &index));
    EXPECT_EQ(index, 1u) << "VornPCIe_07 is the stand-in's first card";
}

TEST_F(PcieCardTest, RescanFollowsCardsThatComeAndGo) {
    PcieDeviceList list("\\\\.\\VornPCIe_");
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetDevice(0), nullptr);
    Start({0, 1});
    EXPECT_EQ(list.Rescan(), 2);
    board->DropCard(0);
    EXPECT_EQ(list.Rescan(), 1);
    // Slots are positions, not card numbers: with card 00 gone, card 01 moves from slot 1 to slot
    // 0.
    EXPECT_EQ(list.Name(0), "\\\\.\\\\\\.\\VornPCIe_01");
    board->Stop();
    EXPECT_EQ(list.Rescan(), 0);
}

TEST_F(PcieCardTest, ASharedCardOutlivesARescan) {
    Start({0});
    PcieDeviceList list("\\\\.\\VornPCIe_");
    std::shared_ptr<PcieCard> held = list.ShareDevice(0);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held.get(), list.GetDevice(0));
    EXPECT_EQ(list.Rescan(), 1);
    // held keeps the old card alive, so the new one cannot reuse its address and comparing
    // pointers is meaningful. A plain pointer from GetDevice has no such hold across a rescan.
    EXPECT_NE(list.GetDevice(0), held.get()) << "the rescan opened the card anew";
    uint32_t index = 0;
    EXPECT_TRUE(held->ReadRegister(VIRTEX5_CARD_INDEX, &index)) << "the holder's card still works";
}

TEST_F(PcieCardTest, ReadsAndWritesRegisters) {
    auto& sim = Start({0});
    PcieCard card("\\\\.\\VornPCIe_00");
    ASSERT_TRUE(card.IsOpen());
    EXPECT_TRUE(card.WriteRegister(VIRTEX5_HEAD_TYPE, 0x13));
    EXPECT_EQ(sim.Card(0).PeekRegister(0x40), 0x13u);
    uint32_t value = 0;
    ASSERT_TRUE(card.ReadRegister(VIRTEX5_HEAD_TYPE, &value));
    EXPECT_EQ(value, 0x13u);
    ASSERT_TRUE(card.ReadRegister(VIRTEX5_CARD_INDEX, &value));
    EXPECT_EQ(value, 1u);
    EXPECT_TRUE(card.WriteRegister(0x10, 5, 1));
    ASSERT_TRUE(card.ReadRegister(0x10, &value, 1));
    EXPECT_EQ(value, 5u);

    uint8_t bars[40];
    ASSERT_TRUE(card.GetBarInfo(bars));
    uint64_t bar0 = 0;
    // Copied rather than read through a cast pointer, because the byte buffer need not be aligned
    // for a 64-bit value.
    std::memcpy(&bar0, bars, sizeof bar0);
    EXPECT_NE(bar0, 0u);
}

TEST_F(PcieCardTest, TransferUnitsAboveTheMaximumAreRefused) {
    auto& sim = Start({0});
    // The short name opens the same card as the form with the leading device prefix.
    PcieCard card("VornPCIe_00");
    const TransferUnits start = card.Units();
    // Makes sure 128 lies within the write limit, so the later calls with 128 succeed on their
    // merits.
    ASSERT_GT(start.writeMax, 128);
    EXPECT_FALSE(card.SetTransferUnit(start.writeMax + 1, false));
    EXPECT_FALSE(card.SetTransferUnit(start.readMax + 1, true));
    EXPECT_EQ(card.Units().writeUnit, start.writeUnit);
    EXPECT_EQ(sim.Card(0).Units().writeUnit, start.writeUnit);
    ASSERT_TRUE(card.SetTransferUnit(128, false));
    ASSERT_TRUE(card.SetTransferUnit(128, true));
    EXPECT_EQ(sim.Card(0).Units().writeUnit, 128);
    EXPECT_EQ(sim.Card(0).Units().readUnit, 128);

    std::vector<uint8_t> data(512, 0x11);
    // Lengths must be whole units: 200 is 128 + 72 and is refused before anything is sent, while
    // 256 is two units. The same holds for reads below, where 100 fails and 128 passes.
    uint32_t length = 200;
    EXPECT_EQ(card.WriteData(data.data(), &length), -1);
    EXPECT_EQ(sim.Card(0).DataTaken(), 0u) << "nothing is written";
    length = 256;
    EXPECT_EQ(card.WriteData(data.data(), &length), 1);
    EXPECT_EQ(length, 256u);
    EXPECT_EQ(sim.Card(0).DataTaken(), 256u);
    length = 100;
    EXPECT_EQ(card.ReadData(data.data(), &length), -1);
    length = 128;
    EXPECT_EQ(card.ReadData(data.data(), &length), 1);
    EXPECT_EQ(length, 128u);
}

TEST_F(PcieCardTest, ACardThatDidNotOpenFailsEveryCall) {
    PcieCard card("VornPCIe_42");
    EXPECT_FALSE(card.IsOpen());
    // A value of 7 would be overwritten by a read that stored something before failing.
    uint32_t value = 7;
    EXPECT_FALSE(card.ReadRegister(VIRTEX5_CARD_INDEX, &value));
    EXPECT_EQ(value, 7u);
    EXPECT_FALSE(card.WriteRegister(VIRTEX5_HEAD_TYPE, 1));
    EXPECT_FALSE(card.SetTransferUnit(128, false));
    uint8_t data[128] = {};
    uint32_t length = sizeof data;
    EXPECT_EQ(card.WriteData(data, &length), -1) << "no unit is in force";
}

TEST_F(PcieCardTest, ACardThatDropsOffFailsInsteadOfHanging) {
    Start({0});
    PcieCard card("VornPCIe_00");
    // This write has to succeed first, so that the failures below come from the drop and not from
    // a card that never opened.
    ASSERT_TRUE(card.WriteRegister(VIRTEX5_HEAD_TYPE, 1));
    board->DropCard(0);
    uint32_t value = 0;
    EXPECT_FALSE(card.ReadRegister(VIRTEX5_HEAD_TYPE, &value));
    EXPECT_FALSE(card.WriteRegister(VIRTEX5_HEAD_TYPE, 1));
}

}  // namespace
