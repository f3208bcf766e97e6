#pragma once

// The PCIe board object against the stand-in with its board model: frames
// as the board received them and the codes the program reads back.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FrameHex.h"
#include "boardsim/SimBoardModel.h"
#include "device/BoardTestSupport.h"
#include "device/CKtPCIE.h"
#include "device/DeviceReplyBlock.h"
#include "platform/Clock.h"

class ProtocolTest : public BoardTest {
protected:
    // Two output cards when cards is 2; tweak changes the stand-in's options.
    void Connect(int cards = 1, const std::function<void(boardsim::BoardSimOptions&)>& tweak = {}) {
        param->OutputCardNum = cards;
        boardsim::BoardSimOptions options = cards == 2 ? Options({0, 1}) : Options();
        if (tweak) tweak(options);
        sim = &StartBoard(options);
        model = boardsim::SimBoardModel::Install(*sim);
        board = std::make_unique<CKtPCIE>();
        board->RescanDevices();
        ASSERT_EQ(board->GetConnectState(), kConnected);
    }

    void TearDown() override {
        board.reset();
        model.reset();
        BoardTest::TearDown();
    }

    // The next code other than 0, or 0 when none comes within the time.
    int NextCode(int timeoutMs = 2000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            const int code = board->ReadDeviceMessage(&g_deviceReply, raw, &rawLength);
            if (code != 0) return code;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return 0;
    }

    // Reads until the code comes; false when it does not within the time.
    bool Await(int code, int timeoutMs = 3000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            const int got =
                NextCode(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              end - std::chrono::steady_clock::now())
                                              .count()));
            if (got == code) return true;
        }
        return false;
    }

    // The frames card received, as "bytes 0-15".
    std::vector<std::string> Received(int card) const {
        std::vector<std::string> lines;
        for (const auto& f : sim->Frames(card)) lines.push_back(ToHex(f.bytes, 16));
        return lines;
    }

    // Bytes 0-14 as worked out by hand, and the CRC as the bit-by-bit
    // reference works it out.
    static std::string WithCrc(const std::string& head) {
        Bytes16 f = Hex(head);
        f[15] = ReferenceCrc8(f.data(), 15);
        return ToHex(f, 16);
    }

    platform::ScopedClockScale fast{100};
    boardsim::BoardSim* sim = nullptr;
    std::shared_ptr<boardsim::SimBoardModel> model;
    std::unique_ptr<CKtPCIE> board;
    uint8_t raw[16] = {};
    int rawLength = 0;
};
