#pragma once

// The machine dialogs against the board stand-in: the PCIe board object on a
// private device folder served in-process by the stand-in with its board
// model, and a reader that plays the board status thread for the replies the
// dialogs wait on (it sets the reply events as the main frame's does).

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "MachineFakes.h"
#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/SimTestSupport.h"
#include "device/CKtPCIE.h"
#include "device/FrameHex.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"

class ReplyReader {
public:
    explicit ReplyReader(CVornDeviceInterface& board) : m_board(board) {
        m_thread = std::thread([this] { Run(); });
    }
    ~ReplyReader() {
        m_quit = true;
        m_thread.join();
    }

private:
    void Run() {
        while (!m_quit) {
            const int code = m_board.ReadDeviceMessage(&g_deviceReply, nullptr, nullptr);
            if (code == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            else
                Handle(code);
        }
    }

    static void Handle(int code) {
        static const int kReplies[] = {352,  354,  1362, 1375, 3246, 3547, 3552, 3562, 3564, 3566,
                                       3610, 3619, 3625, 3652, 3655, 4005, 4032, 5006, 62241};
        // The height detection's end is an answer and an event alike.
        if (std::find(std::begin(kReplies), std::end(kReplies), code) != std::end(kReplies))
            ReplyWait::Post(code, g_deviceReply);
        struct Sets {
            int code;
            platform::Event* event;
        };
        const Sets kEvents[] = {
            {3089, &g_evtCleanDone},       {3250, &g_evtTravelCheckDone},
            {3601, &g_evtTravelCheckDone}, {3562, &g_evtHeightDetectDone},
            {4022, &g_evtMoveDone},        {5007, &g_evtBeamMoveDone},
            {3642, &g_evtBeamMoveDone},
            {61792, &g_evtMotionParamReply},
        };
        for (const Sets& s : kEvents)
            if (s.code == code) s.event->Set();
    }

    CVornDeviceInterface& m_board;
    std::atomic<bool> m_quit{false};
    std::thread m_thread;
};

// Two KM1024i pairs: pair 0 on voltage channel 0 (index 0), pair 1 on the
// odd channel 5 (index 2), so its left column is head 3.
inline void TwoKm1024iPairs(CGlobalParam& p) {
    p.HeadManufacturer = "KM1024i";
    p.HeadArrayOrder = {"0,0", "1,0", "2,0", "3,0"};
    p.ColorNo = 4;
    p.WhiteColorNo = 0;
    p.GroupNo = 1;
    p.VoltBit = {0, 1, 5, 4};
    p.Voltage = {120, 121, 122, 123};
    p.VoltageLowA = {80, 81, 82, 83};
    p.VoltageLowB = {70, 71, 72, 73};
    p.VoltCorrectionValue = {1.0, 1.0, 1.0, 1.0};
    p.InkType = 0;
    p.InkTypeList = {"UV-A"};
    p.VCVForInkList[0] = {1.0, 1.0, 1.0, 1.0, 0.5, 0.0};
}

class MachineStandInTest : public MachineTestBase {
protected:
    MachineStandInTest() {
        boardsim::BoardSimOptions options;
        options.deviceFolder = devices.Path();
        sim = std::make_unique<boardsim::BoardSim>(options);
        EXPECT_TRUE(sim->Start());
        model = boardsim::SimBoardModel::Install(*sim);
        pcie = std::make_unique<CKtPCIE>();
        pcie->RescanDevices();
        EXPECT_EQ(pcie->GetConnectState(), kConnected);
        frame.device = pcie.get();
        reader = std::make_unique<ReplyReader>(*pcie);
    }
    ~MachineStandInTest() override {
        reader.reset();
        pcie.reset();
        model.reset();
        sim.reset();
        g_pcieDeviceList.Rescan();
    }

    // The frames card 0 received since the last call, bytes 0-14 (the
    // stand-in checks each CRC; a bad one shows as "CRC").
    std::vector<std::string> Sent() {
        std::vector<std::string> lines;
        for (const auto& f : sim->Frames(0))
            lines.push_back(f.crcError ? "CRC" : ToHex(f.bytes, 15));
        sim->ClearFrames();
        return lines;
    }

    // A frame written as its leading bytes, zeros up to byte 14.
    static std::string F(const std::string& head) { return ToHex(Hex(head), 15); }

    TempDeviceFolder devices;
    std::unique_ptr<boardsim::BoardSim> sim;
    std::shared_ptr<boardsim::SimBoardModel> model;
    std::unique_ptr<CKtPCIE> pcie;
    std::unique_ptr<ReplyReader> reader;
};
