#pragma once

// The PCIe board object against the board stand-in on a private device
// folder, with a reader that plays the board status thread for the replies
// the head dialogs wait on: it sets the command-reply event, and the Xaar
// head's reply event.

#include <atomic>
#include <memory>
#include <thread>

#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/SimTestSupport.h"
#include "config/CGlobalParam.h"
#include "device/CKtPCIE.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/DeviceReplyBlock.h"
#include "device/ReplyWait.h"
#include "platform/Clock.h"

class StandInBoard {
public:
    // The store must name the board type "UV_PCIE_V3" before this is made;
    // a model with two output cards gets both.
    StandInBoard() {
        boardsim::BoardSimOptions options;
        options.deviceFolder = devices.Path();
        if (CGlobalParam::GetInstance()->OutputCardNum == 2) options.deviceNumbers = {0, 1};
        sim = std::make_unique<boardsim::BoardSim>(options);
        EXPECT_TRUE(sim->Start());
        model = boardsim::SimBoardModel::Install(*sim);
        board = std::make_unique<CKtPCIE>();
        board->RescanDevices();
        EXPECT_EQ(board->GetConnectState(), kConnected);
        reader = std::thread([this] { Read(); });
    }
    ~StandInBoard() {
        quit = true;
        reader.join();
        board.reset();
        model.reset();
        sim.reset();
        g_pcieDeviceList.Rescan();
    }

    TempDeviceFolder devices;
    std::unique_ptr<boardsim::BoardSim> sim;
    std::shared_ptr<boardsim::SimBoardModel> model;
    std::unique_ptr<CKtPCIE> board;

private:
    void Read() {
        while (!quit) {
            const int code = board->KtReadDeviceMessage(&g_deviceReply, nullptr, nullptr);
            switch (code) {
                case MSG_NONE:
                    platform::Clock::Sleep(5);
                    break;
                case MSG_WAVE_SET:
                case MSG_WAVE_QUERY:
                case MSG_WAVE_FILE:
                case MSG_WAVE_FILE_READ:
                case MSG_HEAD_VOLTAGE:
                    ReplyWait::Post(code, g_deviceReply);
                    break;
                case MSG_XAAR_REPLY:
                    ReplyWait::Post(code, g_deviceReply);
                    g_evtXaarReply.Set();
                    break;
                default:
                    break;
            }
        }
    }

    std::atomic<bool> quit{false};
    std::thread reader;
};
