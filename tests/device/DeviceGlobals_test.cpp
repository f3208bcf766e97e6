// The process-wide events, locks, texts and registered messages.

#include "device/DeviceGlobals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>

#include "platform/WindowRegistry.h"
#include "platform/WaitUntil.h"

namespace {

TEST(DeviceGlobalsTest, EveryEventIsAutoResetAndStartsUnsignalled) {
    std::size_t count = 0;
    // The table points at the live process-wide events, so the loop has to leave each one
    // unsignalled for the tests that run after it.
    const NamedEvent* events = ProcessEvents(&count);
    EXPECT_EQ(count, 47u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
        platform::Event& e = *events[i].event;
        names.insert(events[i].name);
        EXPECT_FALSE(e.IsManualReset()) << events[i].name;
        EXPECT_FALSE(e.TryWait()) << events[i].name << " starts unsignalled";
        e.Set();
        // A successful TryWait takes the signal of an auto-reset event, which is why the same call
        // gives true here and false on the next line.
        EXPECT_TRUE(e.TryWait()) << events[i].name;
        EXPECT_FALSE(e.TryWait()) << events[i].name << " resets itself";
    }
    EXPECT_EQ(names.size(), count) << "no event listed twice";
}

TEST(DeviceGlobalsTest, AReplyWithNoWaiterStaysForTheNextWaiterOnly) {
    // The signal is set before the waiting thread exists. It stays latched until one wait takes
    // it, and the TryWait after the join finds nothing left.
    g_evtCmdReply.Set();
    std::atomic<bool> got{false};
    std::thread late([&] { got = g_evtCmdReply.Wait(1000); });
    late.join();
    EXPECT_TRUE(got);
    EXPECT_FALSE(g_evtCmdReply.TryWait());

    // A sender that resets before it sends does not take a stale reply.
    g_evtMoveDone.Set();
    g_evtMoveDone.Reset();
    EXPECT_FALSE(g_evtMoveDone.Wait(10));
}

TEST(DeviceGlobalsTest, OneReplyWakesOneOfTwoWaiters) {
    std::atomic<int> woken{0};
    auto wait = [&] {
        if (g_evtCmdReply.Wait(2000)) ++woken;
    };
    std::thread a(wait);
    std::thread b(wait);
    g_evtCmdReply.Set();
    // The second Set must wait until the first signal is taken. Two Sets on an event that is still
    // signalled merge into one, and one of the threads would then time out after its 2000 ms.
    ASSERT_TRUE(stelmar_test::WaitUntil([&] { return woken >= 1; }));
    g_evtCmdReply.Set();
    a.join();
    b.join();
    EXPECT_EQ(woken, 2);
    // Had a reply woken both, the second would still be waiting for a taker.
    EXPECT_FALSE(g_evtCmdReply.Wait(0)) << "each reply woke one waiter";
}

TEST(DeviceGlobalsTest, TheTwoMoveEventsDoNotShareASignal) {
    g_evtMoveDone.Set();
    EXPECT_FALSE(g_evtMoveDonePass.TryWait());
    EXPECT_TRUE(g_evtMoveDone.TryWait());
}

TEST(DeviceGlobalsTest, RegisteredMessagesMatchEveryProcessThatRegistersTheText) {
    EXPECT_EQ(g_msgVornMessage, platform::RegisterWindowMessage("VORNMESSAGE"));
    EXPECT_EQ(g_msgUpdateCurTemp, platform::RegisterWindowMessage("UpdateCurTemp"));
    EXPECT_EQ(g_msgUpdateCurVolt, platform::RegisterWindowMessage("UpdateCurVolt"));
    // Windows gives registered messages numbers from 0xC000 to 0xFFFF, apart from the fixed system
    // and application messages.
    EXPECT_GE(g_msgVornMessage, 0xC000u);
    // The set drops duplicates, so a size of 3 proves that the three numbers differ.
    EXPECT_EQ(std::set<uint32_t>({g_msgVornMessage, g_msgUpdateCurTemp, g_msgUpdateCurVolt}).size(),
              3u);
}

TEST(DeviceGlobalsTest, TextsListAndQueueStartAsTheProgramExpects) {
    EXPECT_EQ(g_strInstanceProp, "ST Printer");
    EXPECT_TRUE(g_strUpgradeFile.empty());
    EXPECT_TRUE(g_strCutImagePath.empty());
    EXPECT_TRUE(g_strInputConfirmText.empty());
    EXPECT_EQ(g_pcieDeviceList.Prefix(), "\\\\.\\VornPCIe_");

    // The queue is a global: this holds only if whatever ran earlier in the process left it empty,
    // and the pops below empty it again.
    EXPECT_TRUE(g_passQueue.IsEmpty());
    PassRecord first;
    first.passIndex = 1;
    PassRecord second;
    second.passIndex = 2;
    g_passQueue.Push(first);
    g_passQueue.Push(second);
    PassRecord out;
    ASSERT_TRUE(g_passQueue.Pop(out));
    EXPECT_EQ(out.passIndex, 1);
    ASSERT_TRUE(g_passQueue.Pop(out));
    EXPECT_EQ(out.passIndex, 2);
    EXPECT_FALSE(g_passQueue.Pop(out));
}

}  // namespace
