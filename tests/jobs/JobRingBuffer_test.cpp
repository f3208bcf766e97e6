/*
 * Exercises a byte ring between one writer and one reader thread, and the manual-reset event,
 * including its abort flag. Write blocks while the ring is full and goes on when a read has made
 * enough room, or gives up on a cancel; Read never waits and returns what is there. The threaded
 * tests first wait for a known fill level, then act, so that they do not depend on which thread
 * runs first.
 */
#include "jobs/JobRingBuffer.h"
#include "platform/HangGuard.h"
#include "platform/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <numeric>
#include <thread>
#include <vector>

namespace {

constexpr int kMiB = 0x100000;

// The same seed gives the same bytes on every run, and the bytes vary enough that a lost, doubled
// or misplaced stretch shows in a comparison. The unsigned product wraps by definition.
std::vector<uint8_t> Pattern(size_t n, uint32_t seed = 1) {
    std::vector<uint8_t> bytes(n);
    uint32_t x = seed;
    for (auto& b : bytes) {
        x = x * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(x >> 24);
    }
    return bytes;
}

using stelmar_test::WaitUntil;

TEST(JobRingBuffer, FullBufferHoldsTheWriterUntilAReadLeavesLessThanOneMiB) {
    JobRingBuffer ring(2 * kMiB);
    const auto data = Pattern(3 * kMiB);
    std::atomic<bool> returned{false};
    std::thread writer([&] {
        ring.Write(data.data(), static_cast<int>(data.size()));
        returned = true;
    });
    // A count at capacity with 1 MiB still to place shows that the writer has no room left.
    // Reading earlier would let it refill, and the counts below would not hold.
    ASSERT_TRUE(WaitUntil([&] { return ring.Count() == 2 * kMiB; }));
    std::vector<uint8_t> out(3 * kMiB);
    EXPECT_EQ(ring.Read(out.data(), kMiB / 2), kMiB / 2);
    // 1.5 MiB left: the writer stays blocked.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_FALSE(returned);
    // The unchanged count shows that the writer has not slipped in a part of its rest either.
    EXPECT_EQ(ring.Count(), 3 * kMiB / 2);
    // 0.9 MiB left: the writer runs and puts its last MiB in.
    const int second = 600 * 1024;
    EXPECT_EQ(ring.Read(out.data() + kMiB / 2, second), second);
    ASSERT_TRUE(WaitUntil([&] { return returned.load(); }));
    writer.join();
    int got = kMiB / 2 + second;
    // One read is enough for the rest: 958464 bytes held and the writer's last 1048576 fit
    // together in the 2 MiB ring.
    got += ring.Read(out.data() + got, 3 * kMiB - got);
    EXPECT_EQ(got, 3 * kMiB);
    EXPECT_EQ(out, data);
}

TEST(JobRingBuffer, WriteAcrossTheEndContinuesAtTheStartAndReadsInOrder) {
    JobRingBuffer ring(16);
    const auto data = Pattern(40, 7);
    std::vector<uint8_t> out(40);
    ring.Write(data.data(), 12);
    // Leaves 2 bytes, so the next 12 make 14 of 16: the block wraps without filling the ring,
    // which would block this single thread for good.
    ASSERT_EQ(ring.Read(out.data(), 10), 10);
    ring.Write(data.data() + 12, 12);  // positions 12..15 then 0..7
    EXPECT_EQ(ring.Count(), 14);
    ASSERT_EQ(ring.Read(out.data() + 10, 14), 14);
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + 24, out.begin()));
    EXPECT_TRUE(ring.IsEmpty());
}

TEST(JobRingBuffer, ReadOfMoreThanHeldTakesWhatIsThereAndSignalsSpace) {
    JobRingBuffer ring(64);
    const auto data = Pattern(20);
    ring.Write(data.data(), 20);
    // Cleared here, so the signal checked below can only come from the Read.
    ring.SpaceEvent().Reset();
    // The filler shows that Read writes nothing past the count it returns.
    std::vector<uint8_t> out(50, 0xEE);
    EXPECT_EQ(ring.Read(out.data(), 50), 20);
    EXPECT_TRUE(ring.IsEmpty());
    EXPECT_TRUE(ring.SpaceEvent().IsSignalled());
    EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin()));
    EXPECT_EQ(out[20], 0xEE);
}

TEST(JobRingBuffer, ReadOfAnEmptyBufferReturnsAtOnce) {
    JobRingBuffer ring(64);
    uint8_t byte = 0;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ring.Read(&byte, 1), 0);
    // A wide bound: it only has to tell a prompt return from a wait, even on a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(ring.Read(&byte, 0), 0);
}

TEST(JobRingBuffer, CancelDropsTheRestOfABlockAtAFullBuffer) {
    std::atomic<int> abort{0};
    JobRingBuffer ring(1024, &abort);
    const auto data = Pattern(4096);
    // Set before the Write, yet the ring is still filled first: 1024 bytes stay and 3072 are
    // dropped. The returned 1 is no byte count.
    abort = 1;
    // Full after 1024 bytes; the cancel ends the wait at once.
    EXPECT_EQ(ring.Write(data.data(), 4096), 1);
    EXPECT_EQ(ring.Count(), 1024);
}

TEST(JobRingBuffer, CancelWhileTheWriterWaitsReleasesIt) {
    std::atomic<int> abort{0};
    JobRingBuffer ring(1024, &abort);
    const auto data = Pattern(4096);
    std::atomic<bool> returned{false};
    std::thread writer([&] {
        ring.Write(data.data(), 4096);
        returned = true;
    });
    // The flag is raised only once the ring is full and 3072 bytes are left over, so the cancel
    // meets a writer that cannot finish.
    ASSERT_TRUE(WaitUntil([&] { return ring.Count() == 1024; }));
    abort = 1;
    ASSERT_TRUE(WaitUntil([&] { return returned.load(); }));
    writer.join();
    EXPECT_EQ(ring.Count(), 1024);
}

TEST(JobRingBuffer, ClosedBufferDiscardsWrites) {
    JobRingBuffer ring(64);
    ring.m_bClosed = true;
    const auto data = Pattern(200);
    // 200 bytes into a ring of 64 with no reader: a closed ring must return without waiting for
    // space.
    EXPECT_EQ(ring.Write(data.data(), 200), 1);
    EXPECT_TRUE(ring.IsEmpty());
}

TEST(JobRingBuffer, TwoThreadsMoveALongStreamInOrder) {
    JobRingBuffer ring(4096 + 17);  // a capacity that makes every wrap land elsewhere
    const auto data = Pattern(3 * kMiB + 12345, 99);
    std::thread writer([&] {
        size_t at = 0;
        int piece = 1;
        while (at < data.size()) {
            const int n = static_cast<int>(std::min<size_t>(piece, data.size() - at));
            ring.Write(data.data() + at, n);
            at += static_cast<size_t>(n);
            // The sizes run 1, 8, 57, 400, 2801, 9601 and so on, so some blocks are larger than
            // the whole ring of 4113 bytes and need several rounds of reading.
            piece = piece * 7 % 10007 + 1;
        }
    });
    std::vector<uint8_t> out(data.size());
    size_t got = 0;
    int want = 3;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (got < out.size() && std::chrono::steady_clock::now() < end) {
        const int n = static_cast<int>(std::min<size_t>(want, out.size() - got));
        const int k = ring.Read(out.data() + got, n);
        got += static_cast<size_t>(k);
        // Read does not wait on an empty ring, so the loop gives way to the writer itself.
        if (k == 0) std::this_thread::yield();
        want = want * 5 % 9001 + 1;
    }
    writer.join();
    ASSERT_EQ(got, data.size());
    EXPECT_EQ(out, data);
}

TEST(JobRingBuffer, ReaderRacingAWritersLastBlockNeverHangs) {
    // The writer puts its one block in while the reader finds the buffer
    // empty; the reader must take the bytes, not wait for a signal that
    // came before it looked.
    const auto data = Pattern(300);
    // Many rounds, since each one may interleave the two threads differently.
    for (int round = 0; round < 300; ++round) {
        JobRingBuffer ring(1024);
        std::thread writer([&] { ring.Write(data.data(), 300); });
        std::vector<uint8_t> out(300);
        int got = 0;
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (got < 300 && std::chrono::steady_clock::now() < end) got += ring.Read(out.data() + got, 300 - got);
        // The block of 300 fits into 1024, so the writer never waits for space and the join
        // returns even if the reader ran out of time.
        writer.join();
        ASSERT_EQ(got, 300) << round;
    }
}

TEST(ManualResetEvent, StaysSignalledForEveryWaiterUntilReset) {
    CDotnet_ManualResetEvent event(false);
    std::atomic<int> woken{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.emplace_back([&] {
            // This timeout must outlast the sleep below, or the waiters would be gone before Set.
            if (event.Wait(10, false)) ++woken;
        });
    // A thread that starts later than this still passes, because the event stays set.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(woken, 0);
    EXPECT_TRUE(event.Set());
    for (auto& t : waiters) t.join();
    EXPECT_EQ(woken, 3);
    EXPECT_TRUE(event.Wait(10, false));  // still set
    EXPECT_TRUE(event.Reset());
    EXPECT_FALSE(event.IsSignalled());
}

TEST(ManualResetEvent, AbortEndsAWaitAndClosedEventRefuses) {
    std::atomic<int> abort{0};
    CDotnet_ManualResetEvent event(false, &abort);
    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        abort = 1;
    });
    // Nothing sets this event and the wait has no time limit, so only the abort flag can end it;
    // the result is then false.
    EXPECT_FALSE(event.Wait(platform::kInfinite, false));
    setter.join();
    // Cleared, so that the refusals below come from the closing and not from the abort.
    abort = 0;
    EXPECT_EQ(event.Close(), 1);
    EXPECT_FALSE(event.Wait(10, false));
    EXPECT_FALSE(event.Reset());
    EXPECT_FALSE(event.Set());
}

}  // namespace
