// A sped-up program waiting on the stand-in in the same process: when the
// stand-in's thread gets no processor for a while (a loaded machine), the
// program's time-out must not run out under it. Each case holds one of the
// stand-in's threads for a stretch of real time far longer than the
// program's time-out at its scale, while a program thread waits for what
// that stand-in thread does.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "boardsim/BoardSim.h"
#include "boardsim/SimScheduler.h"
#include "boardsim/SimTestSupport.h"
#include "platform/Clock.h"
#include "platform/Event.h"

using namespace boardsim;

namespace {

constexpr double kScale = 20.0;
// 50 ms of real time at the scale.
constexpr int kProgramTimeoutMs = 1000;
// How long the stand-in's thread gets no processor: many times the real
// length of the program's time-out, well within the clock's longest hold.
constexpr auto kStarved = std::chrono::milliseconds(300);
static_assert(kStarved < platform::ClockLag::kLongestHold);

// Holds whoever calls Enter until Release, as a thread the machine does
// not run.
class Gate {
public:
    void Enter() {
        std::unique_lock lock(m_mutex);
        m_entered = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
    }
    void WaitEntered() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_entered; });
    }
    void Release() {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_open = false;
};

// A board whose register writes wait at the gate before they are answered.
class GatedInterpreter : public SimFrameInterpreter {
public:
    explicit GatedInterpreter(Gate& gate) : m_gate(gate) {}
    void OnCommandFrame(BoardSim&, int, const SimFrame&) override {}
    void OnRegisterWrite(BoardSim&, int, uint32_t, uint32_t, uint32_t) override { m_gate.Enter(); }

private:
    Gate& m_gate;
};

// Starts what the stand-in is to do, with the gate in its way; it sets
// `done` once the stand-in has done it. Gives what must live until then.
using Start = std::function<std::shared_ptr<void>(Gate& gate, platform::Event& done)>;

struct StarvedCase {
    const char* name;
    Start start;
};

void PrintTo(const StarvedCase& c, std::ostream* out) { *out << c.name; }

std::shared_ptr<void> DriverCallOfTheProgram(Gate& gate, platform::Event& done) {
    struct Held {
        TempDeviceFolder folder;
        std::unique_ptr<BoardSim> board;
        std::unique_ptr<platform::DeviceFile> file;
        std::thread caller;
        ~Held() {
            if (caller.joinable()) caller.join();
        }
    };
    auto held = std::make_shared<Held>();
    BoardSimOptions options;
    options.deviceFolder = held->folder.Path();
    held->board = std::make_unique<BoardSim>(options);
    held->board->SetInterpreter(std::make_shared<GatedInterpreter>(gate));
    EXPECT_TRUE(held->board->Start());
    held->file = std::make_unique<OpenedDevice>("VornPCIe_00");
    held->caller = std::thread([file = held->file.get(), &done] {
        EXPECT_TRUE(WriteReg(*file, 0x44, 7));
        done.Set();
    });
    return held;
}

std::shared_ptr<void> DueWorkOfTheStandIn(Gate& gate, platform::Event& done) {
    auto scheduler = std::make_shared<SimScheduler>();
    scheduler->After(std::chrono::milliseconds(0), [&gate] { gate.Enter(); });
    scheduler->After(std::chrono::milliseconds(0), [&done] { done.Set(); });
    return scheduler;
}

class StarvedStandInTest : public ::testing::TestWithParam<StarvedCase> {};

TEST_P(StarvedStandInTest, TheProgramsTimeOutDoesNotRunOutWhileTheStandInHasNoProcessor) {
    platform::ScopedClockScale fast(kScale);
    Gate gate;
    platform::Event done(true, false);
    std::shared_ptr<void> held = GetParam().start(gate, done);
    gate.WaitEntered();
    std::thread machine([&gate] {
        // The stand-in's thread gets the processor again only this much later.
        std::this_thread::sleep_for(kStarved);
        gate.Release();
    });
    const bool answered = done.Wait(kProgramTimeoutMs);
    machine.join();
    EXPECT_TRUE(answered) << "the program's time-out ran out while the stand-in had no processor";
    held.reset();
}

INSTANTIATE_TEST_SUITE_P(Threads, StarvedStandInTest,
                         ::testing::Values(StarvedCase{"DriverCall", DriverCallOfTheProgram},
                                           StarvedCase{"DueWork", DueWorkOfTheStandIn}),
                         [](const ::testing::TestParamInfo<StarvedCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
