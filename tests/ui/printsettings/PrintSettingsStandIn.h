#pragma once

// The print settings pages against the board stand-in: the PCIe board object
// on the test's own device folder served in-process by the stand-in and its
// board model, and a reader that plays the main frame's board status thread
// for the replies the pages wait on.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "PrintSettingsTestSupport.h"
#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/SimTestSupport.h"
#include "device/CKtPCIE.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceReplyBlock.h"
#include "device/FrameHex.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"

namespace stelmar_test {

class SettingsReplyReader {
public:
    explicit SettingsReplyReader(CVornDeviceInterface& board) : m_board(board) {
        m_thread = std::thread([this] { Run(); });
    }
    ~SettingsReplyReader() {
        m_quit = true;
        m_thread.join();
    }
    SettingsReplyReader(const SettingsReplyReader&) = delete;
    SettingsReplyReader& operator=(const SettingsReplyReader&) = delete;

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

    // The answers, posted to the queries waiting for their codes as the
    // status thread posts them, and the codes that set events.
    static void Handle(int code) {
        static const int kReplies[] = {352,  354,  3246, 3544, 3562, 3564, 3566,
                                       3610, 3619, 3625, 4005, 4032, 5006};
        struct Sets {
            int code;
            platform::Event* event;
        };
        const Sets kEvents[] = {{3562, &g_evtHeightDetectDone}, {4022, &g_evtMoveDone}};
        if (std::find(std::begin(kReplies), std::end(kReplies), code) != std::end(kReplies))
            ReplyWait::Post(code, g_deviceReply);
        for (const Sets& s : kEvents)
            if (s.code == code) s.event->Set();
    }

    CVornDeviceInterface& m_board;
    std::atomic<bool> m_quit{false};
    std::thread m_thread;
};

// The board of the test's store on the stand-in; frames read back as text.
class BoardStandIn {
public:
    BoardStandIn() {
        boardsim::BoardSimOptions options;
        options.deviceFolder = devices.Path();
        sim = std::make_unique<boardsim::BoardSim>(options);
        EXPECT_TRUE(sim->Start());
        model = boardsim::SimBoardModel::Install(*sim);
        pcie = std::make_unique<CKtPCIE>();
        pcie->RescanDevices();
        EXPECT_EQ(pcie->GetConnectState(), kConnected);
        reader = std::make_unique<SettingsReplyReader>(*pcie);
    }
    ~BoardStandIn() {
        reader.reset();
        pcie.reset();
        model.reset();
        sim.reset();
        g_pcieDeviceList.Rescan();
    }
    BoardStandIn(const BoardStandIn&) = delete;
    BoardStandIn& operator=(const BoardStandIn&) = delete;

    // Frames card 0 received since the last call, bytes 0-14 ("CRC" for a
    // frame whose check failed).
    std::vector<std::string> Sent() {
        std::vector<std::string> lines;
        for (const auto& f : sim->Frames(0)) lines.push_back(f.crcError ? "CRC" : ToHex(f.bytes, 15));
        sim->ClearFrames();
        return lines;
    }

    // A frame written as its leading bytes, zeros up to byte 14.
    static std::string F(const std::string& head) { return ToHex(Hex(head), 15); }

    TempDeviceFolder devices;
    std::unique_ptr<boardsim::BoardSim> sim;
    std::shared_ptr<boardsim::SimBoardModel> model;
    std::unique_ptr<CKtPCIE> pcie;
    std::unique_ptr<SettingsReplyReader> reader;
};

}  // namespace stelmar_test
