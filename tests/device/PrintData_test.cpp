// Print data to the stand-in's cards: pieces of at most 16 MiB, the tail
// padded to the transfer unit, waits while the card is busy, stopping and
// resetting the pipe, two cards with their planes, and the registers set
// before a print.

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <sstream>

#include "ProtocolFixture.h"
#include "device/DeviceMessageCode.h"

namespace {

constexpr int kMiB = 1 << 20;

// Byte i is seed + 13 * i + i / 256, cut to eight bits. Byte 256 is therefore seed + 1, not seed,
// so neighbouring blocks of 256 bytes differ and a swapped or repeated one shows. The pattern
// starts over after 64 KiB.
std::vector<uint8_t> Pattern(std::size_t size, uint8_t seed) {
    std::vector<uint8_t> data(size);
    for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(seed + i * 13 + i / 256);
    return data;
}

class PrintDataTest : public ProtocolTest {
protected:
    // Keeps the part of each matching trace line after the tag, such as "8388608 taken 8388608":
    // the bytes offered, then the bytes the card took. A trace file that cannot be opened gives an
    // empty list.
    std::vector<std::string> DataWrites(int card) const {
        std::ifstream in(tracePath);
        std::vector<std::string> lines;
        const std::string tag = "card" + std::to_string(card) + " data-write ";
        for (std::string line; std::getline(in, line);) {
            const auto at = line.find(tag);
            if (at != std::string::npos) lines.push_back(line.substr(at + tag.size()));
        }
        return lines;
    }

    // A pass whose line commands make the board print what it has.
    void PrintOnePass(int columns) {
        PassRecord pass;
        pass.columnCount = columns;
        pass.travel = 1000;
        pass.passFeed = 10;
        board->SendPassCommands(&pass);
    }

    // A card whose pipe holds 1 MiB and drains hardly at all, and a band of
    // 8 MiB sent to it on another thread.
    std::future<int> StartStalledTransfer() {
        Connect(1, [](boardsim::BoardSimOptions& o) {
            o.pipeSize = kMiB;
            o.dataRate = 1000;
        });
        // A member, not a local, because the sending thread reads it after this function has
        // returned. It must not be resized until the future is done.
        stalled.assign(8 * kMiB, 1);
        // The async policy is needed: a deferred call would not start until get(), and the tests
        // that wait for the card's counter to move would loop for ever.
        return std::async(std::launch::async, [this] {
            return board->SendPrintData(stalled.data(), static_cast<int>(stalled.size()), nullptr);
        });
    }

    std::string tracePath;
    std::vector<uint8_t> stalled;
};

TEST_F(PrintDataTest, ABandGoesOutInPiecesOfAtMostSixteenMiB) {
    tracePath = home.PathOf("trace.txt");
    Connect(1, [&](boardsim::BoardSimOptions& o) { o.tracePath = tracePath; });
    model->SetKeepPassData(false);
    // 40 MiB is 16 + 16 + 8, so three writes are expected and the last is the short one.
    const std::vector<uint8_t> band(40 * kMiB, 0x5A);
    EXPECT_EQ(board->SendPrintData(band.data(), static_cast<int>(band.size()), nullptr), 40 * kMiB);
    sim->Stop();  // closes the trace
    EXPECT_EQ(DataWrites(0),
              (std::vector<std::string>{"16777216 taken 16777216", "16777216 taken 16777216",
                                        "8388608 taken 8388608"}));
}

TEST_F(PrintDataTest, ATailShortOfTheUnitGoesOutPaddedWithZeros) {
    Connect();
    const std::vector<uint8_t> band = Pattern(1000, 1);
    // The result counts the caller's bytes and leaves out the padding. With a unit of 128, 1000 is
    // 7 units and 104 bytes; 24 zeros fill the eighth, which makes the 1024 the card counts.
    EXPECT_EQ(board->SendPrintData(band.data(), 1000, nullptr), 1000);
    EXPECT_EQ(sim->Card(0).DataTaken(), 1024u);
    PrintOnePass(1);
    ASSERT_TRUE(model->WaitForPasses(1, std::chrono::seconds(2)));
    const std::vector<uint8_t> printed = model->Passes()[0].data[0].Bytes();
    ASSERT_EQ(printed.size(), 1024u);
    EXPECT_TRUE(std::equal(band.begin(), band.end(), printed.begin()));
    EXPECT_TRUE(
        std::all_of(printed.begin() + 1000, printed.end(), [](uint8_t b) { return b == 0; }));

    // An empty band sends nothing at all, not one unit of padding, so the counter stays at 1024.
    EXPECT_EQ(board->SendPrintData(band.data(), 0, nullptr), 0);
    EXPECT_EQ(sim->Card(0).DataTaken(), 1024u);
}

TEST_F(PrintDataTest, ABusyCardIsWaitedForUntilItTakesTheRest) {
    tracePath = home.PathOf("trace.txt");
    Connect(1, [&](boardsim::BoardSimOptions& o) {
        o.tracePath = tracePath;
        o.pipeSize = kMiB;
        o.dataRate = 40 * 1000 * 1000;
    });
    // Six times what the pipe holds but below the 16 MiB limit for a piece, so more than one write
    // can only come from the card taking part of it.
    const std::vector<uint8_t> band = Pattern(6 * kMiB, 7);
    EXPECT_EQ(board->SendPrintData(band.data(), static_cast<int>(band.size()), nullptr), 6 * kMiB);
    // The pass waits for its whole band, which drains from the card's pipe
    // while the program reads the card.
    model->SetColumnBytes(6 * kMiB);
    PrintOnePass(1);
    ASSERT_TRUE(Await(MSG_PASS_DONE, 5000));
    EXPECT_TRUE(model->Passes()[0].data[0].Bytes() == band) << "every byte, in order";
    sim->Stop();
    const auto writes = DataWrites(0);
    EXPECT_GT(writes.size(), 2u) << "the card took the band in parts";
}

TEST_F(PrintDataTest, StopEndsATransferThatWaitsForTheCard) {
    // The loop waits until the pipe is within 4096 bytes of full, so the stop arrives when the
    // transfer is all but stuck and not while it still runs freely.
    auto sending = StartStalledTransfer();
    while (sim->Card(0).DataTaken() < static_cast<uint64_t>(kMiB - 4096))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    board->StopSendingPrintData();
    // get() comes before the counter is read, as the sender has then finished. The two counts can
    // be equal because 8 MiB is a whole number of units and needs no padding.
    const int sent = sending.get();
    EXPECT_LT(sent, 8 * kMiB);
    EXPECT_EQ(static_cast<uint64_t>(sent), sim->Card(0).DataTaken());
}

TEST_F(PrintDataTest, PipeResetStopsTheTransferAndDropsWhatTheCardHolds) {
    auto sending = StartStalledTransfer();
    while (sim->Card(0).DataTaken() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    board->ResetDevicePipe();
    EXPECT_LT(sending.get(), 8 * kMiB);
    EXPECT_EQ(sim->Card(0).PeekRegister(0x1C), 0u) << "nothing buffered after the reset";
    const auto writes = sim->Card(0).RegisterWrites();
    ASSERT_GE(writes.size(), 3u);
    // Opening the board and the transfer may write registers too, so only the last three writes
    // are compared. The size check above keeps these subtractions from going below zero.
    const std::vector<std::pair<uint32_t, uint32_t>> tail = {
        {writes[writes.size() - 3].offset, writes[writes.size() - 3].value},
        {writes[writes.size() - 2].offset, writes[writes.size() - 2].value},
        {writes.back().offset, writes.back().value}};
    EXPECT_EQ(tail,
              (std::vector<std::pair<uint32_t, uint32_t>>{{0x08, 0x18}, {0x28, 0}, {0x28, 0}}));

    // The stop stays set, yet the next transfer sends: it clears it first.
    sim->SetDataRate(0);
    // 4096 is 32 units of 128, so no padding is involved here.
    EXPECT_EQ(board->SendPrintData(stalled.data(), 4096, nullptr), 4096);
}

TEST_F(PrintDataTest, TwoCardsGetTheirOwnPlanes) {
    Connect(2);
    // Different seeds make the planes differ, so data sent to the wrong card fails the comparison.
    const std::vector<uint8_t> plane0 = Pattern(3000, 1);
    const std::vector<uint8_t> plane1 = Pattern(3000, 99);
    // The size is that of one plane and the result counts one plane as well: 3000, not 6000. Each
    // card takes 3072 bytes, which is 24 units.
    EXPECT_EQ(board->SendPrintData(plane0.data(), 3000, plane1.data()), 3000);
    model->SetColumnBytes(3072 / 4);
    PrintOnePass(4);
    ASSERT_TRUE(model->WaitForPasses(1, std::chrono::seconds(2)));
    const boardsim::SimPass pass = model->Passes()[0];
    ASSERT_TRUE(pass.onCard[0] && pass.onCard[1]);
    const std::vector<uint8_t> card0 = pass.data[0].Bytes(), card1 = pass.data[1].Bytes();
    // Each card prints the padding too, so it holds more than the 3000 bytes compared below.
    ASSERT_GE(card0.size(), plane0.size());
    ASSERT_GE(card1.size(), plane1.size());
    EXPECT_TRUE(std::equal(plane0.begin(), plane0.end(), card0.begin()));
    EXPECT_TRUE(std::equal(plane1.begin(), plane1.end(), card1.begin()));

    // Without the second plane the band goes to card 0 alone.
    EXPECT_EQ(board->SendPrintData(plane0.data(), 1024, nullptr), 1024);
    // The counter adds up over transfers and printing does not reset it, hence 3072 + 1024 on card
    // 0. Card 1 stays where the first band left it.
    EXPECT_EQ(sim->Card(0).DataTaken(), 3072u + 1024u);
    EXPECT_EQ(sim->Card(1).DataTaken(), 3072u);
}

TEST_F(PrintDataTest, ALostCardEndsTheTransferWithADmaError) {
    home.Write("Test/.keep", "");
    Connect();
    // The error line is expected in the log even with debugging off.
    param->IsDebug = 0;
    sim->DropCard(0);
    const std::vector<uint8_t> band(4096, 1);
    EXPECT_EQ(board->SendPrintData(band.data(), 4096, nullptr), 0);
    EXPECT_NE(CommandLog().find("DMA ERROR!"), std::string::npos);
}

TEST_F(PrintDataTest, HeadTypeAndBitOrderRegisters) {
    home.Write("Test/.keep", "");
    Connect();
    param->HeadManufacturer = "KM512i";
    param->BitsPerPixel = 2;
    param->OutputBitWidth = 32;
    board->SetHeadType(-1);
    EXPECT_EQ(sim->Card(0).PeekRegister(0x40), 0x13u);
    EXPECT_EQ(sim->Card(0).PeekRegister(0xA0), 1u);
    // The whole list is compared, so this also shows that nothing but the head type frame has been
    // sent so far. The second call below looks only at the last frame, as this one is still in the
    // list.
    EXPECT_EQ(Received(0), std::vector<std::string>{WithCrc("55 30 0A 11 F0 02")});

    param->HeadManufacturer = "Kyocera-KJ4A";
    param->OutputBitWidth = 64;
    board->SetHeadType(1);
    EXPECT_EQ(sim->Card(0).PeekRegister(0x40), 0x01u);
    EXPECT_EQ(sim->Card(0).PeekRegister(0xA0), 3u);
    EXPECT_EQ(Received(0).back(), WithCrc("55 30 0A 11 F0 01"));

    param->IsDebug = 1;
    // The argument acts as on or off: 5 puts 1 in the register, not 5.
    board->SetReverseBitSel(5);
    EXPECT_EQ(sim->Card(0).PeekRegister(0x5C), 1u);
    board->SetReverseBitSel(0);
    EXPECT_EQ(sim->Card(0).PeekRegister(0x5C), 0u);
    const std::string log = CommandLog();
    EXPECT_NE(log.find("Set REVERSE_BIT_SEL 0x01"), std::string::npos);
    EXPECT_NE(log.find("Set REVERSE_BIT_SEL 0x00"), std::string::npos);
}

}  // namespace
