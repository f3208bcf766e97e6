// The board's threads take the store's settings with every frame they encode
// and every message they decode, while the operator may switch the printer
// model on the user-interface thread (a whole reload of the store).

#include "device/BoardSettings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <tuple>

#include "config/CGlobalParam.h"
#include "device/CKtUSB.h"
#include "device/DeviceReplyBlock.h"
#include "device/UsbLegacyEncoder.h"
#include "device/CommandLog.h"
#include "platform/TempProgramFolder.h"

namespace {

using Seen = std::tuple<int, int, int, int, int, int, int, int, HeadKind>;

Seen Fields(const BoardSettings& s) {
    return {s.outputCardNum, s.moveCardNum, s.handSpeedX, s.fastSpeedX, s.rasterRes,
            s.spaceBeforePic, s.uvLampExtendDis, s.minJetVoltage, s.head};
}

class BoardSettingsReloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        home.Write("stelmar.ini", "[SYSTEM]\r\nPrinterIni=m.ini\r\nPrinter=0\r\nIsDebug=0\r\n");
        home.Write("cfg/m.ini",
                   "[SYSTEM_LIST]\r\nPrinterList=P&Q\r\n"
                   "[P]\r\nOutputCardNum=1\r\nMoveCardNum=1\r\nHandSpeedX=6\r\nFastSpeedX=10\r\n"
                   "RasterRes=600\r\nSpaceBeforePic=0\r\nUVLampExtendDis=0\r\nMinJetVoltageVal=10\r\n"
                   "HeadManufacturer=KM1024i\r\n[P_LIST]\r\n"
                   "[Q]\r\nOutputCardNum=2\r\nMoveCardNum=2\r\nHandSpeedX=20\r\nFastSpeedX=40\r\n"
                   "RasterRes=1200\r\nSpaceBeforePic=50\r\nUVLampExtendDis=300\r\nMinJetVoltageVal=20\r\n"
                   "HeadManufacturer=Ricoh Gen5\r\n[Q_LIST]\r\n");
        // The two models' boards speak the two USB protocols.
        home.Write("cfg/usb.ini",
                   "[SYSTEM_LIST]\r\nPrinterList=P&Q\r\n"
                   "[P]\r\nOutputInterface=UV_USB\r\n[P_LIST]\r\n"
                   "[Q]\r\nOutputInterface=UV_USB_V3\r\n[Q_LIST]\r\n");
        CGlobalParam::DestroyInstance();
        param = CGlobalParam::GetInstance();
    }
    void TearDown() override { CGlobalParam::DestroyInstance(); }

    // As the system sheet sets a printer of the machine list.
    void SwitchTo(int printer) {
        param->Printer = printer;
        param->SaveSystemParam();
        param->ClearLists();
        param->LoadParam();
    }

    // Forty switches between the two models, each made while another thread
    // works: the next waits until that thread's count shows a step taken
    // after the last.
    void SwitchWhile(const std::atomic<int>& steps) {
        for (int i = 0; i < 40; ++i) {
            const int before = steps;
            while (steps == before) std::this_thread::yield();
            SwitchTo(i % 2 == 0 ? 1 : 0);
        }
    }

    TempProgramFolder home;
    CGlobalParam* param = nullptr;
};

TEST_F(BoardSettingsReloadTest, ACopyTakenWhileTheModelIsSwitchedIsOneModelsWhole) {
    const Seen first = Fields(BoardSettings::FromStore(*param));
    SwitchTo(1);
    const Seen second = Fields(BoardSettings::FromStore(*param));
    ASSERT_NE(first, second) << "the two models differ in every field the copy checks";
    SwitchTo(0);
    ASSERT_EQ(Fields(BoardSettings::FromStore(*param)), first);

    // A board thread: the copies a status reader takes, and the logging
    // choice it asks before each read.
    std::atomic<bool> done{false};
    std::atomic<int> copies{0};
    std::atomic<int> mixed{0};
    std::atomic<int> logging{0};
    std::thread board([&] {
        while (!done) {
            const Seen seen = Fields(BoardSettings::FromStore(*param));
            if (seen != first && seen != second) ++mixed;
            if (IsDebugLogging()) ++logging;
            // The older USB board's frames take their settings so too.
            const int res = UsbLegacySettings::FromStore(*param).rasterRes;
            if (res != 600 && res != 1200) ++mixed;
            ++copies;
        }
    });
    // Each switch is made while the board thread takes copies.
    SwitchWhile(copies);
    done = true;
    board.join();

    EXPECT_EQ(mixed, 0) << "a copy held fields of both models";
    EXPECT_EQ(logging, 0) << "command logging stayed off";
    EXPECT_EQ(Fields(BoardSettings::FromStore(*param)), first) << "the last switch went back";
}

// The USB board's reader asks the store which of its two protocols the board
// speaks before each message it reads (the status thread reads on and on),
// while the operator switches between a model of each.
TEST_F(BoardSettingsReloadTest, TheUsbBoardsProtocolIsAskedWholeWhileTheModelIsSwitched) {
    param->PrinterIni = "usb.ini";
    SwitchTo(0);
    ASSERT_EQ(param->OutputInterface, "UV_USB");
    CKtUSB board;  // not connected: each read asks the protocol, then ends
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::atomic<int> odd{0};
    std::thread reader([&] {
        while (!done) {
            DeviceReplyBlock reply{};
            uint8_t raw[64] = {};
            int length = 0;
            if (board.ReadDeviceMessage(&reply, raw, &length) != kMsgNotConnected) ++odd;
            ++reads;
        }
    });
    SwitchWhile(reads);
    done = true;
    reader.join();

    EXPECT_EQ(odd, 0) << "a board not connected reads as not connected";
    EXPECT_EQ(param->OutputInterface, "UV_USB") << "the last switch went back";
}

}  // namespace
