// The board path against the in-process board stand-in, without logging:
// one register read, a frame round trip (a command frame into the command
// FIFO, the board's answer back out of the message FIFO) and data writes to
// a stand-in that takes data without limit.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchBoard.h"
#include "boardsim/BoardSim.h"
#include "config/CGlobalParam.h"
#include "device/CKtPCIE.h"
#include "device/DeviceGlobals.h"
#include "device/PcieCard.h"

namespace {

// Answers every command frame with the message of the next number.
class EchoBoard : public boardsim::SimFrameInterpreter {
public:
    void OnCommandFrame(boardsim::BoardSim& board, int card,
                        const boardsim::SimFrame& frame) override {
        boardsim::SimFrame reply{0x55, 0x00, static_cast<uint8_t>(frame[2] + 1), frame[3], 0x20};
        board.QueueMessage(card, reply);
    }
};

void BM_RegisterRead(benchmark::State& state) {
    BenchBoard bench(std::make_shared<EchoBoard>());
    if (!bench.Ok()) return state.SkipWithError("no stand-in");
    PcieCard* card = bench.Board().Card0();
    uint32_t value = 0;
    for (auto _ : state) benchmark::DoNotOptimize(card->ReadRegister(VIRTEX5_CARD_INDEX, &value));
}
BENCHMARK(BM_RegisterRead);

void BM_FrameRoundTrip(benchmark::State& state) {
    BenchBoard bench(std::make_shared<EchoBoard>());
    if (!bench.Ok()) return state.SkipWithError("no stand-in");
    CKtPCIE& board = bench.Board();
    uint8_t raw[16];
    int length = 0;
    for (auto _ : state) {
        uint8_t frame[16] = {0x55, 0x20, 0x00, 0x13, 0xF0, 0x01};
        board.OutCom(frame, 16, board.CommandTimeout());
        // The decoder has no message table here; a dropped message reads 0,
        // so the round trip is complete when the FIFO is empty again.
        board.ReadDeviceMessage(nullptr, raw, &length);
        if (length != 16) return state.SkipWithError("no answer");
        length = 0;
    }
}
BENCHMARK(BM_FrameRoundTrip);

void BM_DataWrite(benchmark::State& state) {
    BenchBoard bench(std::make_shared<EchoBoard>());
    if (!bench.Ok()) return state.SkipWithError("no stand-in");
    PcieCard* card = bench.Board().Card0();
    std::vector<uint8_t> band(static_cast<std::size_t>(state.range(0)), 0x5A);
    for (auto _ : state) {
        uint32_t length = static_cast<uint32_t>(band.size());
        if (card->WriteData(band.data(), &length) != 1 || length != band.size())
            return state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_DataWrite)->Arg(1 << 20)->Arg(16 << 20)->UseRealTime();

}  // namespace
