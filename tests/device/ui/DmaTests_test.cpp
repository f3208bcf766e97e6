// The DMA tests of the PCIe debug dialog against the board stand-in: the
// stand-in's loopback modes, the packet test's files and messages, the file
// loopback with its output file and result lines, and the counter stream.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "PcieDebugTestSupport.h"
#include "device/FrameHex.h"
#include "device/PcieCard.h"
#include "device/ui/DmaLoopbackTest.h"
#include "device/ui/DmaPacketTest.h"
#include "device/ui/DmaTransfer.h"
#include "device/ui/IncValStream.h"
#include "device/ui/PcieDebugGlobals.h"
#include "platform/Clock.h"

namespace {

constexpr uint32_t kDebugControl = 0x10;
constexpr uint32_t kDdrLoop = 287;
constexpr uint32_t kFiberLoop = 286;
constexpr uint32_t kResetAll = 31;

// The text must have at least three bytes, since begin() + 3 would otherwise pass the end; the
// caller asserts the size first.
std::string ToHexPrefix(const std::string& bytes) {
    return ToHex(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 3), 3);
}

class DmaTest : public PcieDebugTest {
protected:
    void SetUp() override {
        StartBoard();
        card = g_pcieDeviceList.GetDevice(0);
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->SetTransferUnit(128, true));
        ASSERT_TRUE(card->SetTransferUnit(128, false));
        // The event is global; a signal left by an earlier test could otherwise make Wait(0)
        // succeed here.
        g_evtDmaTestDone.Reset();
    }

    // The reset comes first so that data still held from before is not read back as part of the
    // new loop.
    void Loop(uint32_t mode = kDdrLoop) {
        card->WriteRegister(0x08, kResetAll);
        card->WriteRegister(kDebugControl, mode);
    }

    static std::vector<uint8_t> RandomBytes(std::size_t size) {
        std::mt19937 random(7);
        std::vector<uint8_t> bytes(size);
        for (auto& b : bytes) b = static_cast<uint8_t>(random());
        return bytes;
    }

    // Runs one packet test to its end and returns the last message the host holds, or an empty
    // text if it holds none. All calls in a test share the host.
    std::string PacketTest(int direction, int sizeKB, int count, int type) {
        DmaPacketTestRequest r;
        r.direction = direction;
        r.sizeKB = sizeKB;
        r.count = count;
        r.dataType = type;
        r.path = DmaPacketTest::FilePath(direction);
        DmaPacketTest::Run(*card, r, host);
        const auto messages = host.Messages();
        return messages.empty() ? std::string() : messages.back();
    }

    PcieCard* card = nullptr;
    RecordingHost host;
};

TEST_F(DmaTest, TheStandInLoopsDataBackInBothLoopModes) {
    const std::vector<uint8_t> data = RandomBytes(4096);
    for (uint32_t mode : {kDdrLoop, kFiberLoop}) {
        Loop(mode);
        EXPECT_EQ(DmaTransfer::ReadIntPending(*card), DmaTransfer::kEmpty);
        EXPECT_EQ(DmaTransfer::Write(*card, data.data(), 4096).bytes, 4096u);
        EXPECT_EQ(DmaTransfer::ReadIntPending(*card), 0) << "data waits to be read back";
        std::vector<uint8_t> back(8192);
        // Asks for twice what the loop holds: a short read is still ok, and bytes tells how much
        // of the buffer is valid.
        const DmaTransfer::Result r = DmaTransfer::Read(*card, back.data(), 8192);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.bytes, 4096u);
        back.resize(4096);
        EXPECT_EQ(back, data);
        EXPECT_EQ(DmaTransfer::ReadIntPending(*card), DmaTransfer::kEmpty);
    }
    // The loop holds 4 MiB: beyond that the card is busy; a reset empties it.
    std::vector<uint8_t> big(4u << 20, 1);
    EXPECT_EQ(DmaTransfer::Write(*card, big.data(), 4u << 20).bytes, 4u << 20);
    EXPECT_EQ(DmaTransfer::ReadIntPending(*card), DmaTransfer::kBusy);
    EXPECT_EQ(DmaTransfer::Write(*card, big.data(), 128).bytes, 0u);
    card->WriteRegister(0x08, kResetAll);
    EXPECT_EQ(DmaTransfer::ReadIntPending(*card), DmaTransfer::kEmpty);
    // Another debug control value ends the loop: reads give zeros again.
    card->WriteRegister(kDebugControl, 0);
    EXPECT_EQ(DmaTransfer::Write(*card, data.data(), 4096).bytes, 4096u);
    // Filled with 0xAA so that zeros afterwards prove the read wrote them.
    std::vector<uint8_t> zeros(4096, 0xAA);
    EXPECT_EQ(DmaTransfer::Read(*card, zeros.data(), 4096).bytes, 4096u);
    EXPECT_EQ(zeros, std::vector<uint8_t>(4096, 0));
}

TEST_F(DmaTest, WritePacketsAreKeptInTheirFile) {
    EXPECT_EQ(PacketTest(DmaPacketTestRequest::kWrite, 4, 1, DmaPacketTestRequest::kIncrease),
              "Write ok!\nPacket size = 4KB\nPacket num = 1\nTotal KB = 4");
    EXPECT_TRUE(g_evtDmaTestDone.Wait(0));
    const std::string written = home.Read("Test/DMA_Write.bin");
    ASSERT_EQ(written.size(), 4096u);
    for (std::size_t i = 0; i < written.size(); ++i)
        ASSERT_EQ(static_cast<uint8_t>(written[i]), i % 256) << i;
    EXPECT_EQ(board->Card(0).DataTaken(), 4096u);

    EXPECT_EQ(PacketTest(DmaPacketTestRequest::kWrite, 1, 3, DmaPacketTestRequest::kDecrease),
              "Write ok!\nPacket size = 1KB\nPacket num = 3\nTotal KB = 3");
    const std::string decreasing = home.Read("Test/DMA_Write.bin");
    ASSERT_EQ(decreasing.size(), 3072u);
    EXPECT_EQ(ToHexPrefix(decreasing), "FF FE FD");
    EXPECT_EQ(decreasing.substr(1024, 3), decreasing.substr(0, 3)) << "all packets alike";

    // A count of 0 is a valid run: it reports success and still empties the file, which held 3072
    // bytes.
    EXPECT_EQ(PacketTest(DmaPacketTestRequest::kWrite, 4, 0, DmaPacketTestRequest::kRandom),
              "Write ok!\nPacket size = 4KB\nPacket num = 0\nTotal KB = 0");
    EXPECT_EQ(home.Read("Test/DMA_Write.bin").size(), 0u);
}

TEST_F(DmaTest, ReadPacketsBringBackWhatTheLoopHolds) {
    Loop();
    EXPECT_EQ(PacketTest(DmaPacketTestRequest::kWrite, 8, 2, DmaPacketTestRequest::kRandom),
              "Write ok!\nPacket size = 8KB\nPacket num = 2\nTotal KB = 16");
    // Two packets of 8 KB take out exactly the 16 KB just written. The data type has no say in a
    // read: the file matches the random data.
    EXPECT_EQ(PacketTest(DmaPacketTestRequest::kRead, 8, 2, DmaPacketTestRequest::kIncrease),
              "Read ok!\nPacket size = 8KB\nPacket num = 2\nTotal KB = 16");
    EXPECT_EQ(home.Read("Test/DMA_Read.bin"), home.Read("Test/DMA_Write.bin"));
    // The loop is empty now: the first packet comes back short.
    EXPECT_EQ(PacketTest(DmaPacketTestRequest::kRead, 8, 2, DmaPacketTestRequest::kIncrease),
              "Read error!\nRead BYTE = 0\nPacket size = 8192\nIndex = 0");
    EXPECT_EQ(home.Read("Test/DMA_Read.bin").size(), 0u);
}

TEST_F(DmaTest, OnlyANegativeSizeOrOneNoCardCallCarriesIsRefused) {
    struct Case {
        int sizeKB;
        bool accepted;
    };
    // 4194303 KB is 4294966272 bytes and fits a 32-bit count; 4194304 KB is 2^32 bytes, one too
    // many.
    for (const Case c : {Case{0, true}, Case{1, true}, Case{16385, true}, Case{4194303, true},
                         Case{4194304, false}, Case{-1, false}, Case{-4, false}})
        EXPECT_EQ(DmaPacketTest::Accepts(c.sizeKB), c.accepted) << c.sizeKB;
    EXPECT_EQ(PacketTest(DmaPacketTestRequest::kWrite, -4, 1, 0), "");
    // A refused size ends the test before the file is made and without setting the event, so a
    // caller must not wait for it.
    EXPECT_FALSE(home.Exists("Test/DMA_Write.bin"));
    EXPECT_FALSE(g_evtDmaTestDone.Wait(0));
}

// Unlike a count of 0, a negative count posts no message, yet the file is created and the event
// set, so a waiting caller is released.
TEST_F(DmaTest, ANegativeCountGivesAnEmptyFileAndNoMessage) {
    for (int direction : {DmaPacketTestRequest::kWrite, DmaPacketTestRequest::kRead}) {
        EXPECT_EQ(PacketTest(direction, 4, -3, DmaPacketTestRequest::kIncrease), "");
        EXPECT_TRUE(g_evtDmaTestDone.Wait(0));
    }
    EXPECT_TRUE(host.Messages().empty());
    ASSERT_TRUE(home.Exists("Test/DMA_Write.bin"));
    EXPECT_EQ(home.Read("Test/DMA_Write.bin").size(), 0u);
    ASSERT_TRUE(home.Exists("Test/DMA_Read.bin"));
    EXPECT_EQ(home.Read("Test/DMA_Read.bin").size(), 0u);
    EXPECT_EQ(board->Card(0).DataTaken(), 0u);
}

TEST_F(DmaTest, PacketsLargerThanAPieceOfPrintDataAndEmptyOnesGoAsAsked) {
    // One KB more than the 16 MiB pieces of print data.
    EXPECT_EQ(PacketTest(DmaPacketTestRequest::kWrite, 16385, 1, DmaPacketTestRequest::kIncrease),
              "Write ok!\nPacket size = 16385KB\nPacket num = 1\nTotal KB = 16385");
    EXPECT_EQ(std::filesystem::file_size(home.PathOf("Test/DMA_Write.bin")), 16385u * 1024u);
    EXPECT_EQ(board->Card(0).DataTaken(), 16385u * 1024u);
    EXPECT_EQ(PacketTest(DmaPacketTestRequest::kWrite, 0, 3, DmaPacketTestRequest::kIncrease),
              "Write ok!\nPacket size = 0KB\nPacket num = 3\nTotal KB = 0");
    EXPECT_EQ(home.Read("Test/DMA_Write.bin").size(), 0u);
}

TEST_F(DmaTest, OutputPathPutsTheMarkIntoTheFileNameOnly) {
    struct Case {
        const char* path;
        const char* out;
    };
    // The mark goes before the last dot of the file name. A dot in a folder name such as v1.2 does
    // not count, but the leading dot of .hidden does, which puts the mark in front.
    const Case cases[] = {
        {"/data/image.prn", "/data/image_dmatest.prn"},
        {"/data/x.tar.gz", "/data/x.tar_dmatest.gz"},
        {"/data/v1.2/image", "/data/v1.2/image_dmatest"},
        {"image", "image_dmatest"},
        {"/data/.hidden", "/data/_dmatest.hidden"},
    };
    for (const Case& c : cases) EXPECT_EQ(DmaLoopbackTest::OutputPath(c.path), c.out) << c.path;
}

TEST_F(DmaTest, ALoopedFileComesBackWhole) {
    Loop();
    const std::vector<uint8_t> data = RandomBytes(3u << 20);
    const std::string path = home.Write("in/image.prn", std::string(data.begin(), data.end()));
    DmaLoopbackTest(*card, host, path).Run();
    EXPECT_TRUE(g_evtDmaTestDone.Wait(0));
    const std::string back = home.Read("in/image_dmatest.prn");
    ASSERT_EQ(back.size(), data.size()) << "the padding of the last piece is not kept";
    EXPECT_TRUE(back == std::string(data.begin(), data.end()));

    const auto status = host.Loopback();
    // Percentages come first and the result lines last, so the final percentage is second from the
    // end; this check keeps that index in range.
    ASSERT_GE(status.size(), 3u);
    EXPECT_EQ(status.front(), "0%");
    EXPECT_EQ(status[status.size() - 2], "100%");
    const std::string& lines = status.back();
    // rfind at position 0 tests for a prefix. The times vary from run to run, so only the fixed
    // text around them is compared.
    EXPECT_EQ(lines.rfind("DMA to device: (", 0), 0u) << lines;
    EXPECT_NE(lines.find("s)\r\nDMA from device: ("), std::string::npos) << lines;
    EXPECT_EQ(lines.substr(lines.size() - 2), "\r\n");
    EXPECT_EQ(host.refreshes, 1);
}

// With nothing moved, the time and the rate are both given as zero, and the output file is still
// created.
TEST_F(DmaTest, AnEmptyFileMovesNothing) {
    Loop();
    const std::string path = home.Write("empty.bin", "");
    DmaLoopbackTest(*card, host, path).Run();
    EXPECT_EQ(host.Loopback().back(),
              "DMA to device: (0.000s  0.00M/s)\r\nDMA from device: (0.000s  0.00M/s)\r\n");
    EXPECT_TRUE(home.Exists("empty_dmatest.bin"));
    EXPECT_EQ(board->Card(0).DataTaken(), 0u);
}

TEST_F(DmaTest, ALoopbackTestEndsWhenTheCardStopsTakingData) {
    platform::ScopedClockScale fast(20);
    const std::string path = home.Write("image.prn", std::string(1000, 'x'));
    // The card pointer stays in use after the drop. The first write takes nothing, so the error
    // line names 0 bytes, while the read line keeps its usual form.
    board->DropCard(0);
    DmaLoopbackTest(*card, host, path).Run();
    EXPECT_EQ(host.Loopback().back(),
              "DMA to device: error after 0 bytes\r\nDMA from device: (0.000s  0.00M/s)\r\n");
}

TEST_F(DmaTest, ALoopbackTestOfAMissingFileEndsSilently) {
    DmaLoopbackTest(*card, host, home.PathOf("nothing/image.prn")).Run();
    EXPECT_TRUE(host.Loopback().empty());
    // The event stays unset, so a caller must not wait for it after a file that could not be
    // opened.
    EXPECT_FALSE(g_evtDmaTestDone.Wait(0));
}

TEST_F(DmaTest, TheCounterStreamRunsUntilPrintEnd) {
    std::vector<uint8_t> buffer(IncValStream::kBuffer);
    uint8_t value = 0;
    // Each value fills four bytes, so a round of 00 to FF takes 1024 bytes. The buffer ends on FF,
    // which brings value back to 0 for the next one.
    IncValStream::Fill(buffer.data(), buffer.size(), value);
    EXPECT_EQ(ToHex(buffer, 9), "00 00 00 00 01 01 01 01 02");
    EXPECT_EQ(ToHex(std::vector<uint8_t>(buffer.end() - 4, buffer.end()), 4), "FF FF FF FF");
    EXPECT_EQ(value, 0) << "every buffer starts again at 00";

    // This is the only stop in the test: Run posts its count through the host, and at 3MB the
    // callback sets the flag from inside the run. By then 3 MiB have been taken, and no more
    // follow.
    host.onStreamCount = [](const std::string& text) {
        if (text == "3MB") g_bStopIncValSend = 1;
    };
    g_bStopIncValSend = 0;
    IncValStream::Run(*card, host);
    EXPECT_EQ(host.Stream(), (std::vector<std::string>{"0MB", "1MB", "2MB", "3MB"}));
    EXPECT_EQ(board->Card(0).DataTaken(), 3u << 20);
}

}  // namespace
