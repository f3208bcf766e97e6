// The board object's variants: which one the board type makes, the
// time-outs they keep, and what each operation gives where a variant does
// not serve it.

#include <gtest/gtest.h>

#include <memory>

#include "device/BoardTestSupport.h"
#include "device/CKtPCIE.h"
#include "device/CKtUSB.h"

namespace {

// Exercises the board object through its public calls: the factory's choice by board type, the
// time-outs it limits, and the results of operations that the variant or board type does not
// serve. The settings object param is shared state: a test fills it, then builds the board, and
// some tests change the board type afterwards to show that a live object follows it. Results are
// checked as plain return values, and in the PCIe case also through the simulated card, where
// frames and unread messages show whether anything was really sent or read.
class BoardVariantsTest : public BoardTest {};

// The type must match as a whole: "UV_PCIE" lacks the "_V3" and gives no PCIe variant, and the
// empty string gives neither. Both casts are checked on each row, so a type that produced the
// wrong variant fails twice.
TEST_F(BoardVariantsTest, TheBoardTypeChoosesTheVariant) {
    struct Case {
        const char* type;
        bool pcie;
        bool usb;
    };
    const Case cases[] = {{"UV_PCIE_V3", true, false},
                          {"UV_USB", false, true},
                          {"UV_USB_V3", false, true},
                          {"", false, false},
                          {"UV_PCIE", false, false}};
    int owner = 0;
    for (const Case& c : cases) {
        param->OutputInterface = c.type;
        std::unique_ptr<CVornDeviceInterface> board(CVornDeviceInterface::Create(&owner));
        EXPECT_EQ(dynamic_cast<CKtPCIE*>(board.get()) != nullptr, c.pcie) << c.type;
        EXPECT_EQ(dynamic_cast<CKtUSB*>(board.get()) != nullptr, c.usb) << c.type;
        // Only the USB variant hands back the owner pointer given to Create; the PCIe variant
        // reports null although it got the same pointer.
        if (c.usb) {
            EXPECT_EQ(board->Owner(), &owner);
        }
        if (c.pcie) {
            EXPECT_EQ(board->Owner(), nullptr);
        }
    }
}

// Values outside a range move to its nearer end: 5000 to 30000 for commands, 100000 to 150000 for
// one-way data, 80000 to 120000 for two-way data. So 40000 becomes 30000 and 100 becomes 5000,
// while the last two rows, inside or on the lower limit, stay.
TEST_F(BoardVariantsTest, TimeOutsAreKeptWithinTheirRangesInTheStoreToo) {
    struct Case {
        int command, unbidi, bidi;
        int wantCommand, wantUnbidi, wantBidi;
    };
    const Case cases[] = {
        {100, 0, 0, 5000, 100000, 80000},
        {40000, 200000, 130000, 30000, 150000, 120000},
        {7000, 120000, 90000, 7000, 120000, 90000},
        {5000, 100000, 80000, 5000, 100000, 80000},
    };
    for (const Case& c : cases) {
        param->CommandTimeout = c.command;
        param->DataTimeoutUnbidi = c.unbidi;
        param->DataTimeoutBidi = c.bidi;
        CKtPCIE pcie;
        EXPECT_EQ(pcie.CommandTimeout(), c.wantCommand);
        EXPECT_EQ(pcie.DataTimeoutUnbidi(), c.wantUnbidi);
        EXPECT_EQ(pcie.DataTimeoutBidi(), c.wantBidi);
        EXPECT_EQ(param->CommandTimeout, c.wantCommand);
        EXPECT_EQ(param->DataTimeoutUnbidi, c.wantUnbidi);
        EXPECT_EQ(param->DataTimeoutBidi, c.wantBidi);
        // The PCIe board has already written the limited value back to the settings. Without
        // restoring the raw one, the USB board would start from a value in range and its own
        // limiting would go untested.
        param->CommandTimeout = c.command;
        CKtUSB usb;
        EXPECT_EQ(usb.CommandTimeout(), c.wantCommand);
    }
}

TEST_F(BoardVariantsTest, ThePcieVariantOnAnotherBoardTypeSendsNothing) {
    auto& sim = StartBoard();
    CKtPCIE board;
    board.RescanDevices();
    ASSERT_EQ(board.GetConnectState(), kConnected);
    sim.QueueMessage(0, {0x55, 0x20, 0x01, 0x03, 0x20});

    // The type changes only after the connection is up, so the results below come from the type
    // check and not from a missing board.
    param->OutputInterface = "UV_USB";
    uint8_t raw[16] = {};
    // A length of -1 cannot come from a real read, so finding it again proves that the output was
    // left alone.
    int length = -1;
    EXPECT_EQ(board.SendCommand(3000), 1);
    EXPECT_EQ(board.SendPrintSetup(), 1);
    EXPECT_EQ(board.SendPassCommands(nullptr), 1);
    EXPECT_EQ(board.MoveFeed(), 0);
    EXPECT_EQ(board.MoveFeedFromRecord(nullptr), 0);
    EXPECT_EQ(board.SendMotionCommand(3240, 0, 0), 0);
    EXPECT_EQ(board.ReadDeviceMessage(nullptr, raw, &length), 0);
    EXPECT_EQ(length, -1);
    EXPECT_EQ(board.MessageBuffer()[0], 0);
    EXPECT_TRUE(sim.Frames(0).empty());
    EXPECT_EQ(sim.Card(0).PeekRegister(0x30), 4u) << "the message stays unread";
    EXPECT_EQ(board.GetConnectState(), kConnected) << "the cards stay open";
}

TEST_F(BoardVariantsTest, TheUsbVariantsWithoutABoardGiveTheirFixedResults) {
    // No USB board serves the device folder: the board is not connected,
    // the transport takes nothing, so frames that must be taken whole fail
    // and counts are 0.
    struct Row {
        const char* type;
        // One expected value serves two calls in the last two columns: legacy for the pass start
        // and the step, feed for both feed moves. The two types differ only in the first two
        // columns, -1 against 1.
        int printSetup, passCommands, legacy, feed;
    };
    for (const Row& r : {Row{"UV_USB", -1, -1, -1, -1}, Row{"UV_USB_V3", 1, 1, -1, -1}}) {
        param->OutputInterface = r.type;
        CKtUSB board;
        board.RescanDevices();
        board.ResetDevice();
        EXPECT_EQ(board.OpenDevice(), 0) << r.type;
        EXPECT_EQ(board.GetConnectState(), kNotConnected) << r.type;
        EXPECT_EQ(board.SendPrintSetup(), r.printSetup) << r.type;
        EXPECT_EQ(board.SendPassCommands(nullptr), r.passCommands) << r.type;
        EXPECT_EQ(board.SendLegacyPassStart(nullptr), r.legacy) << r.type;
        EXPECT_EQ(board.SendLegacyStep(nullptr), r.legacy) << r.type;
        EXPECT_EQ(board.MoveFeed(), r.feed) << r.type;
        EXPECT_EQ(board.MoveFeedFromRecord(nullptr), r.feed) << r.type;
        EXPECT_EQ(board.SendMotionCommand(3240, 1, 0), 0) << r.type;
        EXPECT_EQ(board.SendXaarHeadCommand(3207, nullptr, 0, nullptr), 0) << r.type;
        uint8_t data[16] = {};
        EXPECT_EQ(board.SendPrintData(data, sizeof data, nullptr), 0) << r.type;
        // Reading gives its own code here, unlike the PCIe variant on a foreign board type, which
        // returns 0.
        EXPECT_EQ(board.ReadDeviceMessage(nullptr, data, nullptr), kMsgNotConnected) << r.type;
        EXPECT_EQ(board.SendWaveCommand(384, data, 0, 0), 0) << r.type;
        // These calls have no result to compare; they only have to return when no device was ever
        // opened.
        board.ResetDevicePipe();
        board.StopSendingPrintData();
        board.ReleaseDevice();
    }
    param->OutputInterface = "UV_USB_V3";
    CKtUSB v3;
    EXPECT_EQ(v3.SendDataCommand(3545, nullptr, 0), 0);
    EXPECT_EQ(v3.SendDataCommand(276, nullptr, 0), -1);
    // The same object now refuses 3545, which it took with result 0 a moment ago: the board type
    // is read at the call, not kept from construction.
    param->OutputInterface = "UV_USB";
    EXPECT_EQ(v3.SendDataCommand(3545, nullptr, 0), -1);
}

// The start values matter for arithmetic: the line length of a pass is divided by bitsPerPixel, so
// 1 is a usable start and 0 would not be.
TEST_F(BoardVariantsTest, TheCurrentPassRecordStartsAsTheEngineExpects) {
    CKtPCIE board;
    EXPECT_EQ(board.m_curPass.directionByte, 1);
    EXPECT_EQ(board.m_curPass.cylinderSign, 1);
    EXPECT_EQ(board.m_curPass.bitsPerPixel, 1);
    EXPECT_EQ(board.m_curPass.columnCount, 0);
    EXPECT_EQ(board.m_curPass.feed, 0);
    EXPECT_EQ(board.m_nPrintResX, 0);
}

}  // namespace
