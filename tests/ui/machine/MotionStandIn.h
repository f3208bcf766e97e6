#pragma once

// The motion control page against the board stand-in: a board of each type
// the page knows ("UV_PCIE_V3", "UV_USB_V3", the older "UV_USB") served on
// a private device folder, the board object the program makes for that
// type, and a reader that plays the board status thread for the replies the
// page waits on. What the board received is read back byte for byte.

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "MachineDialogFrame.h"
#include "MachineSheetHome.h"
#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/SimTestSupport.h"
#include "device/CKtPCIE.h"
#include "device/CKtUSB.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/DeviceReplyBlock.h"
#include "device/FrameHex.h"
#include "device/ReplyWait.h"
#include "platform/Clock.h"
#include "ui/machine/CSystemSettingMotionControl.h"

class MotionStandIn : public MachineSheetHome {
protected:
    void TearDown() override {
        StopBoard();
        MachineSheetHome::TearDown();
    }

    // The store's board type decides what the stand-in plays.
    void StartBoard(const std::string& type) {
        CGlobalParam& s = Store();
        s.OutputInterface = type;
        s.OutputCardNum = 1;
        s.IsDebug = 0;
        s.Language = 0;
        s.VersionSwitch = 0;
        boardsim::BoardSimOptions options;
        options.deviceFolder = devices.Path();
        if (type != "UV_PCIE_V3")
            options.usb = type == "UV_USB" ? boardsim::SimUsbProtocol::Legacy
                                           : boardsim::SimUsbProtocol::Frames;
        sim = std::make_unique<boardsim::BoardSim>(options);
        ASSERT_TRUE(sim->Start());
        model = boardsim::SimBoardModel::Install(*sim);
        if (type == "UV_PCIE_V3")
            board = std::make_unique<CKtPCIE>();
        else
            board = std::make_unique<CKtUSB>();
        board->RescanDevices();
        ASSERT_EQ(board->GetConnectState(), kConnected);
        frame.device = board.get();
        quit = false;
        reader = std::thread([this] { Read(); });
    }
    // The motion page, made on a started board of the type, with the
    // scales the motion tests count in.
    std::unique_ptr<CSystemSettingMotionControl> OpenMotionPage(const std::string& type) {
        CGlobalParam& s = Store();
        s.MmPerPulseX = 0.01;
        s.MmPerPulseY = 0.02;
        s.MmPerPulseZ = 0.005;
        s.PrintVer = 3;
        StartBoard(type);
        auto page = std::make_unique<CSystemSettingMotionControl>(&frame);
        page->EnsureCreated();
        return page;
    }
    void StopBoard() {
        quit = true;
        if (reader.joinable()) reader.join();
        frame.device = nullptr;
        board.reset();
        model.reset();
        sim.reset();
        g_pcieDeviceList.Rescan();
    }

    // What the board took since the last call: frames (without their CRC
    // byte) on the PCIe board, transfers on a USB board.
    std::vector<std::string> Received() {
        std::vector<std::string> list;
        if (sim->UsbPort()) {
            const bool frames = sim->UsbPort()->Protocol() == boardsim::SimUsbProtocol::Frames;
            for (const auto& t : sim->UsbPort()->CommandTransfers())
                list.push_back(ToHex(t, frames && t.size() == 16 ? 15 : t.size()));
            sim->UsbPort()->ClearCommandTransfers();
            return list;
        }
        for (const auto& f : sim->Frames(0)) list.push_back(ToHex(f.bytes, 15));
        sim->ClearFrames();
        return list;
    }

    // Answers for the next question boxes, in order; a question without one
    // gets its default.
    void AnswerQuestions(std::initializer_list<int> answers) {
        questionAnswers.assign(answers.begin(), answers.end());
        platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string&, unsigned flags) {
                boxes.push_back(text);
                if ((flags & platform::MB_BUTTONMASK) == platform::MB_OKCANCEL &&
                    !questionAnswers.empty()) {
                    const int answer = questionAnswers.front();
                    questionAnswers.pop_front();
                    return answer;
                }
                return platform::DefaultAnswer(flags);
            });
    }

    MachineDialogFrame frame;
    TempDeviceFolder devices;
    std::unique_ptr<boardsim::BoardSim> sim;
    std::shared_ptr<boardsim::SimBoardModel> model;
    std::unique_ptr<CVornDeviceInterface> board;
    std::deque<int> questionAnswers;

private:
    void Read() {
        while (!quit) {
            const int code = board->ReadDeviceMessage(&g_deviceReply, nullptr, nullptr);
            switch (code) {
                case MSG_COMPENSATION:
                case MSG_COMPENSATION_SET:
                case MSG_PARAM_BLOCK:
                case MSG_BLOCK_WRITTEN:
                    ReplyWait::Post(code, g_deviceReply);
                    break;
                case MSG_MOTION_PARAM:
                    g_evtMotionParamReply.Set();
                    break;
                case MSG_NONE:
                case MSG_NO_BOARD:
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    break;
                default:
                    break;
            }
        }
    }

    std::atomic<bool> quit{false};
    std::thread reader;
};
