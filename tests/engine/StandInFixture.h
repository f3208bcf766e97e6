#pragma once

// The print engine against the board stand-in: the PCIe board object on a
// private device folder served in-process by the stand-in with its board
// model, and a reader that plays the board status thread for the messages a
// print meets (it sets the reply events and moves the machine state).

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <utility>

#include "EngineTestSupport.h"
#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/SimTestSupport.h"
#include "device/CKtPCIE.h"
#include "device/DeviceMessageCode.h"
#include "device/DeviceReplyBlock.h"
#include "device/ReplyWait.h"
#include "platform/HangGuard.h"

// What the status thread does with the messages of a print.
class StatusReader {
public:
    // With the stand-in's news given, a reader that finds nothing waits for
    // the board's next message (or a card's change) instead of asking again
    // after the status thread's pause, which the sped-up clock makes a
    // fraction of a millisecond: the board is asked when it has something to
    // say, at once. The reader holds the news, so a test may end the
    // stand-in before the reader.
    StatusReader(CVornDeviceInterface& board, FakeFrame& frame,
                 std::shared_ptr<const boardsim::SimNews> news = nullptr)
        : m_board(board), m_frame(frame), m_news(std::move(news)) {
        m_thread = std::thread([this] { Run(); });
    }
    ~StatusReader() {
        m_quit = true;
        m_thread.join();
    }

    // The board acknowledged the job's end. Seen here, not on the event: the
    // print thread's wait for a pass still in flight takes the event when
    // the acknowledgement comes before that pass's report (the board
    // dropped the pass). Waited for as for what must come: failing only
    // when the hang guard's real bound runs out.
    bool JobEndCame() const {
        const auto until =
            std::chrono::steady_clock::now() + stelmar_test::WaitBound(std::chrono::seconds(1));
        while (m_jobEndAcks == 0) {
            if (std::chrono::steady_clock::now() >= until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

private:
    void Run() {
        while (!m_quit) {
            const uint64_t seen = m_news ? m_news->Count() : 0;
            const int code = m_board.KtReadDeviceMessage(&g_deviceReply, nullptr, nullptr);
            if (code != MSG_NONE)
                Handle(code);
            else if (m_news)
                m_news->WaitAfter(seen, std::chrono::milliseconds(20));
            else
                platform::Clock::Sleep(40);
        }
    }

    void Handle(int code) {
        static const int kReplies[] = {3224, 3246, 3544, 3547, 3552, 3610, 4005, 4032, 5006};
        if (std::find(std::begin(kReplies), std::end(kReplies), code) != std::end(kReplies)) {
            ReplyWait::Post(code, g_deviceReply);
            return;
        }
        switch (code) {
            case MSG_NO_BOARD:
                m_frame.state = PrintFrame::kOffline;
                break;
            case MSG_PRINTING:
                m_frame.state = PrintFrame::kPrinting;
                g_evtPrintingAck.Set();
                break;
            case 4010:
                g_evtPrintingAck.Set();
                break;
            case MSG_FEED_DONE:
                g_evtMsg4009.Set();
                break;
            case MSG_MOVE_DONE:
                g_evtMoveDone.Set();
                g_evtMoveDonePass.Set();
                break;
            case MSG_JOB_END_ACK:
                ++m_jobEndAcks;
                g_evtJobEndAck.Set();
                break;
            case MSG_PASS_DONE:
                g_evtMsg4031.Set();
                break;
            case MSG_HEIGHT_DETECTED:
                g_evtHeightDetectDone.Set();
                break;
            case MSG_PAUSE_ACK:
                if (m_frame.state != PrintFrame::kSkipWhitePause)
                    m_frame.state = PrintFrame::kPaused;
                g_evtPauseAck.Set();
                break;
            default:
                break;
        }
    }

    CVornDeviceInterface& m_board;
    FakeFrame& m_frame;
    const std::shared_ptr<const boardsim::SimNews> m_news;
    std::atomic<bool> m_quit{false};
    std::atomic<int> m_jobEndAcks{0};
    std::thread m_thread;
};

class StandInTest : public EngineTest {
protected:
    StandInTest() : EngineTest(100.0) {
        boardsim::BoardSimOptions options;
        options.deviceFolder = devices.Path();
        sim = std::make_unique<boardsim::BoardSim>(options);
        EXPECT_TRUE(sim->Start());
        model = boardsim::SimBoardModel::Install(*sim);
        pcie = std::make_unique<CKtPCIE>();
        pcie->RescanDevices();
        EXPECT_EQ(pcie->GetConnectState(), kConnected);
        frame.device = pcie.get();
        reader = std::make_unique<StatusReader>(*pcie, frame, sim->News());
    }
    ~StandInTest() override {
        reader.reset();
        pcie.reset();
        model.reset();
        sim.reset();
        // Lets go of the cards of this test's board.
        g_pcieDeviceList.Rescan();
    }

    TempDeviceFolder devices;
    std::unique_ptr<boardsim::BoardSim> sim;
    std::shared_ptr<boardsim::SimBoardModel> model;
    std::unique_ptr<CKtPCIE> pcie;
    std::unique_ptr<StatusReader> reader;
};
