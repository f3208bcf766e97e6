// A print job's message (a refused head layout, a purge error) reaches the
// operator on the user-interface thread: the print thread hands it to the
// road's runner and waits until it has been seen.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "MachineTestSupport.h"
#include "PrintRoadTestSupport.h"
#include "platform/MessageBox.h"
#include "shell/PrintRoad.h"

namespace {

using namespace print_road_test;

class PrintRoadJobMessagesTest : public MachineTest {
protected:
    RecordingTasks tasks;
};

TEST_F(PrintRoadJobMessagesTest, AJobsMessageShowsOnTheUiThreadAndTheJobWaitsForIt) {
    PrintRoad road(*machine, tasks);
    // The "user-interface thread": the test's own, serving one queued action.
    std::mutex mutex;
    std::function<void()> queued;
    std::atomic<bool> ran{false};
    road.SetUiRunner([&](const std::function<void()>& action) {
        {
            std::lock_guard lock(mutex);
            queued = action;
        }
        while (!ran) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    const std::thread::id ui = std::this_thread::get_id();
    std::thread::id shownOn;
    const platform::MessageBoxHandler previous = platform::SetMessageBoxHandler(
        [&](const std::string& text, const std::string&, unsigned) {
            shownOn = std::this_thread::get_id();
            EXPECT_EQ(text, "The head rows cannot be printed.");
            return platform::IDOK;
        });
    std::atomic<bool> returned{false};
    std::thread printThread([&] {
        road.EngineFrame().ShowJobMessage("The head rows cannot be printed.", platform::MB_OK);
        returned = true;
    });
    for (int i = 0; i < 5000; ++i) {
        std::function<void()> action;
        {
            std::lock_guard lock(mutex);
            action.swap(queued);
        }
        if (action) {
            EXPECT_FALSE(returned) << "the job waits for the operator";
            action();
            ran = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    printThread.join();
    platform::SetMessageBoxHandler(previous);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(returned);
    EXPECT_EQ(shownOn, ui) << "shown on the user-interface thread, not the print thread's";
}

}  // namespace
