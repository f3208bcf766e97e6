// The board's language without the transport: encoding a command into its
// frames and decoding a board message into its code and reply values; and
// a whole band through SendPrintData to a stand-in that takes data without
// limit.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchBoard.h"
#include "device/CommandEncoder.h"
#include "device/MessageDecoder.h"

namespace {

struct Command {
    int code;
    CommandParams params;
};

// A mix of the table's kinds: a plain row, a sign-magnitude row, repeats to
// the second card and the second head unit, a head-routed row, a special.
const Command kCommands[] = {
    {3012, {1000, -1, -1, -1, 0}}, {3663, {1, 0, -300, 300, 0}}, {3017, {-1, -1, -1, -1, 0}},
    {3542, {20, 45, -1, -1, 0}},   {3048, {300, 5, -1, -1, 0}},  {62240, {1, 2, 3, -1, 0}},
};

void BM_EncodeCommand(benchmark::State& state) {
    BoardSettings settings;
    settings.outputCardNum = 2;
    settings.moveCardNum = 2;
    std::size_t i = 0;
    for (auto _ : state) {
        const Command& c = kCommands[i++ % std::size(kCommands)];
        FrameBatch batch;
        benchmark::DoNotOptimize(CommandEncoder::Encode(settings, c.code, c.params, batch));
        benchmark::DoNotOptimize(batch);
    }
}
BENCHMARK(BM_EncodeCommand);

// As the board object encodes: the settings taken from the store first.
void BM_EncodeCommandFromStore(benchmark::State& state) {
    BenchBoard bench(nullptr);
    const CGlobalParam& param = *CGlobalParam::GetInstance();
    std::size_t i = 0;
    for (auto _ : state) {
        const Command& c = kCommands[i++ % std::size(kCommands)];
        FrameBatch batch;
        const BoardSettings settings = BoardSettings::FromStore(param);
        benchmark::DoNotOptimize(CommandEncoder::Encode(settings, c.code, c.params, batch));
        benchmark::DoNotOptimize(batch);
    }
}
BENCHMARK(BM_EncodeCommandFromStore);

class NoIo : public MessageIo {
public:
    void Send(const DeviceCommandFrame&, int) override {}
    bool ReadFollowUp(DeviceMessage&) override { return false; }
    void Wait(int) override {}
};

DeviceMessage Message(std::initializer_list<uint8_t> bytes) {
    DeviceMessage m{};
    std::size_t i = 0;
    for (uint8_t b : bytes) m[i++] = b;
    return m;
}

void BM_DecodeMessage(benchmark::State& state) {
    const DeviceMessage messages[] = {
        Message({0x55, 0, 0x01, 0x53, 0x20, 0x01, 0x78, 0x56, 0x34, 0x12}),  // 769 position
        Message({0x55, 0, 0x02, 0x75, 0x3A, 0x03, 1, 2, 3, 4, 5, 6}),        // 1282 voltages
        Message({0x55, 0, 0x95, 0x03, 0x20}),                                // 917 pass done
        Message({0x55, 0, 0x09, 0x81, 0x20, 0, 2, 5, 0, 0, 0, 0, 0}),        // 265 alarm
        Message({0x55, 0, 0x95, 0x37, 0x20, 2, 1, 2, 3, 4, 5, 6}),           // 1941 media
        Message({0x55, 0, 0xB1, 0x07, 0x20}),                                // 1969, last row
    };
    BoardSettings settings;
    NoIo io;
    DeviceReplyBlock reply{};
    std::size_t i = 0;
    for (auto _ : state) {
        const DeviceMessage& m = messages[i++ % std::size(messages)];
        benchmark::DoNotOptimize(MessageDecoder::Decode(settings, io, reply, m, false));
    }
}
BENCHMARK(BM_DecodeMessage);

void BM_SendPrintData(benchmark::State& state) {
    BenchBoard bench(nullptr);
    if (!bench.Ok()) return state.SkipWithError("no stand-in");
    std::vector<uint8_t> band(static_cast<std::size_t>(state.range(0)), 0x5A);
    const int size = static_cast<int>(band.size());
    for (auto _ : state) {
        if (bench.Board().SendPrintData(band.data(), size, nullptr) != size)
            return state.SkipWithError("band not taken");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_SendPrintData)->Arg(100 * 1000 * 1000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
