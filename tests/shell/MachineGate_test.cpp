// The operation gate against its table, worked out by hand: every state with
// every op, allowed or refused, the state and text it leads to, and the
// companions it keeps.

#include "shell/MachineGate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "MachineTestSupport.h"

namespace {

// The allowed ops of each state, in search order.
std::vector<int> ExpectedRow(int state, int offlineDebugMode) {
    // States that appear neither here nor in the special cases below allow op 11 alone. Op 11 is
    // thus open in every state below 33, and the order within a row counts, because the test
    // compares whole rows.
    static const std::map<int, std::vector<int>> rows = {
        {0, {11, 16}},           {2, {0, 1, 2, 17, 5, 7, 11, 12, 13, 14, 15, 16, 18, 19, 20, 23}},
        {6, {3, 4, 11}},         {10, {8, 10, 11, 2, 17, 18, 19, 20, 22, 23}},
        {21, {6, 11, 0, 16, 7}}, {22, {9, 10, 11}},
        {26, {11, 21}},          {30, {24, 11, 16}},
    };
    // A pause or a continue the board has not confirmed can be cancelled.
    if (state == 11) return offlineDebugMode == 1 ? std::vector<int>{9, 10, 11} : std::vector<int>{10, 11};
    if (state == 12) return {10, 11};
    // From 33 on nothing is allowed, not even op 11, so this check has to come before the fallback
    // at the end.
    if (state >= 33) return {};
    auto it = rows.find(state);
    return it != rows.end() ? it->second : std::vector<int>{11};
}

struct Entered {
    int state;
    int text;
};

// Where an allowed op leads from a state; nullopt when it changes nothing.
std::optional<Entered> ExpectedEffect(int op, int from) {
    switch (op) {
        case 0:
            return Entered{3, 194};
        case 1:
            return Entered{4, 195};
        case 2:
            return Entered{5, 196};
        case 3:
            return Entered{6, 196};
        case 4:
            return Entered{7, 196};
        case 5:
            return Entered{8, 197};
        case 6:
            return Entered{9, 197};
        case 7:
            return Entered{10, 198};
        case 8:
            return Entered{11, 199};
        case 9:
            return Entered{12, 199};
        case 10:
            return Entered{13, 198};
        case 11:
            return Entered{1, 192};
        case 17:
            // This op is the one whose target depends on where it starts: state 2 leads to 15 and
            // state 10 to 16. From any other state it changes neither state nor text.
            if (from == 2) return Entered{15, 196};
            if (from == 10) return Entered{16, 196};
            return std::nullopt;
        case 18:
            return Entered{19, 32918};
        case 20:
            return Entered{25, 196};
        case 21:
            return Entered{25, 196};
        case 22:
            return Entered{28, 196};
        case 23:
            return Entered{29, 4171};
        case 24:
            return Entered{29, 4171};
        default:
            // Ops such as 12 to 16 are allowed in state 2 but lead nowhere: they pass the gate and
            // leave state and text alone.
            return std::nullopt;
    }
}

class MachineGateTest : public ::testing::Test {
protected:
    // The debug mode is read through the function each time the gate needs it, so a test can
    // change the member in mid-run and the gate follows.
    MachineGate gate{&display, [this] { return offlineDebugMode; }};
    RecordingDisplay display;
    int offlineDebugMode = 0;

    void Put(uint8_t state, uint16_t text, uint8_t prev = 0) {
        // All fields are set in one Modify, and the kept ones are zeroed so that a value found
        // there later was written by the op under test.
        gate.Modify([&](MachineStateBlock& b) {
            b.Set(state, text);
            b.prevState = prev;
            b.keptState = 0;
            b.keptStateText = 0;
            b.moistKeptState = 0;
            b.moistKeptText = 0;
        });
        // Whatever the display recorded up to now is dropped, so the checks see only what the op
        // itself shows.
        std::lock_guard lock(display.mutex);
        display.texts.clear();
        display.messages.clear();
    }
};

TEST_F(MachineGateTest, RowsHoldTheirOpsInSearchOrder) {
    for (int debug : {0, 1}) {
        // The table is filled anew for each mode. The row of state 11 is the one that differs: it
        // gains op 9 in mode 1.
        gate.FillAllowedOps(debug);
        for (int s = 0; s < kMachineStateCount; ++s) {
            const std::vector<uint8_t> row = gate.AllowedOps(static_cast<uint8_t>(s));
            EXPECT_EQ(std::vector<int>(row.begin(), row.end()), ExpectedRow(s, debug))
                << "state " << s << " debug " << debug;
        }
    }
}

TEST_F(MachineGateTest, EveryStateWithEveryOp) {
    gate.FillAllowedOps(0);
    // No op leads to text 777, and 99 serves as the earlier previous state, so an unwanted write
    // to either field shows up.
    constexpr uint16_t kOldText = 777;
    for (int s = 0; s < kMachineStateCount; ++s) {
        const std::vector<int> allowed = ExpectedRow(s, 0);
        // The range runs past 24, the highest op in the rows, so that ops the table does not know
        // are tested as refused too.
        for (int op = 0; op <= 30; ++op) {
            Put(static_cast<uint8_t>(s), kOldText, 99);
            const bool expectAllowed =
                std::find(allowed.begin(), allowed.end(), op) != allowed.end();
            SCOPED_TRACE("state " + std::to_string(s) + " op " + std::to_string(op));
            ASSERT_EQ(gate.TryEnterOperation(static_cast<uint8_t>(op)), expectAllowed);
            const MachineStateBlock b = gate.Snapshot();
            if (!expectAllowed) {
                EXPECT_EQ(b.state, s);
                EXPECT_EQ(b.stateTextId, kOldText);
                EXPECT_EQ(b.prevState, 99) << "a refused op changes nothing";
                EXPECT_EQ(display.messages, std::vector<unsigned>{200});
                continue;
            }
            // An allowed op records the state it came from even when it leads nowhere, so this
            // check stands before the split on the effect.
            EXPECT_EQ(b.prevState, s);
            EXPECT_TRUE(display.messages.empty());
            const auto effect = ExpectedEffect(op, s);
            if (!effect) {
                EXPECT_EQ(b.state, s);
                EXPECT_EQ(b.stateTextId, kOldText);
                EXPECT_TRUE(display.texts.empty());
                continue;
            }
            EXPECT_EQ(b.state, effect->state);
            EXPECT_EQ(b.stateTextId, effect->text);
            EXPECT_EQ(gate.State(), effect->state);
            EXPECT_EQ(gate.GetStateTextId(), effect->text);
            EXPECT_EQ(display.texts, std::vector<uint16_t>{static_cast<uint16_t>(effect->text)});
        }
    }
}

TEST_F(MachineGateTest, PurgeAndMoisturizeKeepTheStateToReturnTo) {
    gate.FillAllowedOps(0);
    Put(MS_PRINTING, TXT_PRINTING);
    ASSERT_TRUE(gate.TryEnterOperation(OP_PURGE_KEEP));
    EXPECT_EQ(gate.State(), MS_PURGING);
    EXPECT_EQ(gate.Snapshot().keptState, MS_PRINTING);
    EXPECT_EQ(gate.Snapshot().keptStateText, TXT_PRINTING);
    gate.RestoreKeptState();
    EXPECT_EQ(gate.State(), MS_PRINTING);
    EXPECT_EQ(gate.GetStateTextId(), TXT_PRINTING);

    Put(MS_PRINTING, TXT_PRINTING);
    ASSERT_TRUE(gate.TryEnterOperation(OP_PURGE_IN_PRINT));
    EXPECT_EQ(gate.State(), MS_PURGING_IN_PRINT);
    EXPECT_EQ(gate.Snapshot().keptState, MS_PRINTING);

    Put(MS_READY, TXT_READY);
    ASSERT_TRUE(gate.TryEnterOperation(OP_MOISTURIZE_START));
    const MachineStateBlock b = gate.Snapshot();
    EXPECT_EQ(b.state, MS_MOISTURIZE_REQUESTED);
    EXPECT_EQ(b.stateTextId, TXT_MOISTURIZE);
    EXPECT_EQ(b.moistKeptState, MS_READY);
    EXPECT_EQ(b.moistKeptText, TXT_READY);
    // Put had zeroed keptState, so the 0 shows that the moisturizing op did not write there. Were
    // the two shared, a purge and a moisturizing could overwrite each other's way back.
    EXPECT_EQ(b.keptState, 0) << "moisturizing keeps its own state, not the purge's";
}

TEST_F(MachineGateTest, JogAtTheFlashPositionEntersTheFlashState) {
    gate.FillAllowedOps(0);
    Put(MS_READY, TXT_READY);
    // The flag is set after Put and makes the move enter the flash state with its text.
    gate.Modify([](MachineStateBlock& b) { b.jogAtFlashPos = true; });
    ASSERT_TRUE(gate.TryEnterOperation(OP_MOVE));
    EXPECT_EQ(gate.State(), MS_FLASHING);
    EXPECT_EQ(gate.GetStateTextId(), TXT_FLASH);
}

TEST_F(MachineGateTest, OfflineDebugModeOpensTheOfflineStatesOnly) {
    gate.FillAllowedOps(0);
    // The table was filled for mode 0 and stays so. Mode 2 takes effect through the function
    // alone, and only from the offline state: from MS_CLEANING the print is still refused below.
    offlineDebugMode = 2;
    Put(MS_OFFLINE, TXT_OFFLINE);
    EXPECT_TRUE(gate.TryEnterOperation(OP_PRINT));
    EXPECT_EQ(gate.State(), MS_PRINTING);
    Put(MS_OFFLINE, TXT_OFFLINE);
    EXPECT_TRUE(gate.TryEnterOperation(OP_FLUSH)) << "allowed, and changes nothing from 0";
    EXPECT_EQ(gate.State(), MS_OFFLINE);
    Put(MS_CLEANING, TXT_CLEANING);
    EXPECT_FALSE(gate.TryEnterOperation(OP_PRINT));
    // The test without change allows everything everywhere.
    EXPECT_TRUE(gate.IsOperationAllowed(OP_PRINT));
    EXPECT_EQ(gate.State(), MS_CLEANING);

    offlineDebugMode = 0;
    Put(MS_PAUSE_REQUESTED, TXT_PAUSE);
    EXPECT_FALSE(gate.TryEnterOperation(OP_CONTINUE)) << "continue only with debug mode 1";
    // Here it is the table that decides: offlineDebugMode is 0 again, and filling the table with 1
    // adds continue to the row of the requested pause.
    gate.FillAllowedOps(1);
    EXPECT_TRUE(gate.TryEnterOperation(OP_CONTINUE));
}

TEST_F(MachineGateTest, WithoutTheTableEveryOpIsRefused) {
    Put(MS_READY, TXT_READY);
    EXPECT_FALSE(gate.TryEnterOperation(OP_RESET));
    EXPECT_FALSE(gate.IsOperationAllowed(OP_PRINT));
    // Both calls are refused because no table was filled, and each of them tells the operator,
    // hence two messages.
    EXPECT_EQ(display.messages, (std::vector<unsigned>{200, 200}));
}

// Two threads ask at once for ops that exclude each other: exactly one gets
// in, every time.
TEST_F(MachineGateTest, ConcurrentOpsThatExcludeEachOtherNeverBothEnter) {
    gate.FillAllowedOps(0);
    constexpr int kRounds = 2000;
    std::atomic<int> wins{0};
    // The barrier takes the two racers and the main thread, which meet twice in each round. The
    // first meeting releases both ops together after the state was reset; the second makes sure
    // both have finished before wins is read. All three must loop kRounds times, or the others
    // would wait for good.
    std::barrier sync(3);
    auto racer = [&](uint8_t op) {
        for (int i = 0; i < kRounds; ++i) {
            sync.arrive_and_wait();
            if (gate.TryEnterOperation(op)) ++wins;
            sync.arrive_and_wait();
        }
    };
    std::thread print(racer, OP_PRINT);
    std::thread flash(racer, OP_FLASH);
    int doubleEntries = 0;
    for (int i = 0; i < kRounds; ++i) {
        gate.SetState(MS_READY, TXT_READY);
        wins = 0;
        sync.arrive_and_wait();
        sync.arrive_and_wait();
        // A round without a winner counts as wrong too, so the test also catches a gate that turns
        // both ops away.
        if (wins != 1) ++doubleEntries;
    }
    print.join();
    flash.join();
    EXPECT_EQ(doubleEntries, 0);
}

}  // namespace
