// Message boxes, the string table, the UI pump and the random numbers.
#include <gtest/gtest.h>

#include <thread>

#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/StringTable.h"
#include "platform/WaitPumping.h"

namespace {

using namespace platform;

TEST(MessageBox, DefaultAnswersAreTheDefaultButtons) {
    // The expected answers hold only while no handler is installed. MB_DEFBUTTON2 moves the
    // default to the second button, so MB_YESNO with it answers IDNO.
    const struct {
        unsigned flags;
        int answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL | MB_ICONQUESTION, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONWARNING, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
    };
    for (const auto& c : cases) EXPECT_EQ(MessageBox("text", "caption", c.flags), c.answer);
}

TEST(MessageBox, AnInstalledHandlerAnswers) {
    std::string seen;
    // The handler writes to a local by reference, so the previous one must be back before this
    // test returns.
    auto previous =
        SetMessageBoxHandler([&](const std::string& text, const std::string&, unsigned) {
            seen = text;
            return IDNO;
        });
    EXPECT_EQ(MessageBox("Delete?", "", MB_YESNO), IDNO);
    EXPECT_EQ(seen, "Delete?");
    SetMessageBoxHandler(previous);
    EXPECT_EQ(MessageBox("Delete?", "", MB_YESNO), IDYES);
}

// A recorder keeps what its own thread's boxes said while it lives, an
// outer one what its inner ones kept too; a box of another thread is not
// its thread's word.
TEST(MessageBox, ARecorderKeepsTheTextsOfItsThreadsBoxesWhileItLives) {
    auto previous = SetMessageBoxHandler([](const std::string&, const std::string&, unsigned) { return IDOK; });
    MessageBox("before");
    {
        BoxTextRecorder outer;
        MessageBox("first");
        {
            BoxTextRecorder inner;
            // Joined while both recorders live, so the text is missing from them because of its
            // thread and not its timing.
            std::thread([] { MessageBox("another thread's"); }).join();
            MessageBox("second\nline", "", MB_YESNO);
            EXPECT_EQ(inner.Texts(), (std::vector<std::string>{"second\nline"}));
        }
        MessageBox("third");
        EXPECT_EQ(outer.Texts(), (std::vector<std::string>{"first", "second\nline", "third"}));
    }
    BoxTextRecorder after;
    EXPECT_TRUE(after.Texts().empty());
    SetMessageBoxHandler(previous);
}

TEST(StringTable, BuiltInTableAndProvider) {
    EXPECT_FALSE(LoadStringRes(40).empty());
    EXPECT_EQ(LoadStringRes(200), "功能无效!");
    EXPECT_EQ(LoadStringRes(-5), "");
    const auto table = BuiltinStringTable();
    // Strictly rising ids also rule out duplicates; starting at 1 gives each entry a predecessor.
    for (size_t i = 1; i < table.size(); ++i) EXPECT_LT(table[i - 1].id, table[i].id);

    // Replaces one text and hands other ids to the built-in table, which is why 200 still reads
    // the same.
    auto previous = SetStringProvider([](int id) {
        return id == 40 ? std::string("A configuration file is missing!") : BuiltinString(id);
    });
    EXPECT_EQ(LoadStringRes(40), "A configuration file is missing!");
    EXPECT_EQ(LoadStringRes(200), "功能无效!");
    SetStringProvider(previous);
    EXPECT_EQ(LoadStringRes(40), BuiltinString(40));
}

TEST(WaitPumping, PumpsOnlyOnTheUiThread) {
    Event event;
    int pumped = 0;
    // The third pump call sets the event, so a count of exactly 3 below shows that the wait pumps
    // until the event is set and then stops.
    SetUiPump([&] {
        if (++pumped == 3) event.Set();
    });
    // Not yet the UI thread: a plain wait, no pumping.
    EXPECT_FALSE(WaitPumping(event, 30));
    EXPECT_EQ(pumped, 0);

    // Has to follow the plain wait above, which relies on this thread not being marked yet.
    MarkUiThread();
    EXPECT_TRUE(WaitPumping(event, 5000));
    EXPECT_EQ(pumped, 3);

    bool otherPumped = false;
    // The pump is still installed here, so pumping on this thread would raise the count from 3 to
    // 4 or more.
    std::thread other([&] {
        Event never;
        EXPECT_FALSE(WaitPumping(never, 30));
        otherPumped = pumped != 3;
    });
    other.join();
    EXPECT_FALSE(otherPumped);
    // The pump refers to this test's locals and must be gone before they are.
    SetUiPump(nullptr);
}

TEST(Random, FifteenBitSequencePerThread) {
    SRand(1);
    // x = x * 214013 + 2531011 from 1: 2745024, 1210316419, 415139642.
    EXPECT_EQ(Rand(), 41);
    // Each expected number is the state divided by 65536, rounded down: 2745024 gives 41 and
    // 1210316419 gives 18467.
    EXPECT_EQ(Rand(), 18467);
    EXPECT_EQ(Rand(), 6334);
    SRand(1);
    EXPECT_EQ(Rand(), 41);
    // Another thread starts from the seed 1, whatever this one did.
    int first = -1;
    // This thread has just drawn 41 again, so a shared sequence would give 18467 here.
    std::thread([&] { first = Rand(); }).join();
    EXPECT_EQ(first, 41);
    SRand(12345);
    for (int i = 0; i < 1000; ++i) {
        const int r = Rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, kRandMax);
    }
}

}  // namespace
